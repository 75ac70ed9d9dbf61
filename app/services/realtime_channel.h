// One subscription to row changes over the backend's realtime socket (Phoenix channels,
// protocol 2.0.0): join with a postgres_changes binding, check the reply, heartbeats every
// 25 s, and reconnect and rejoin with a backoff when the socket or the join is lost.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWebSocket>

#include "utils/json_text.h"

namespace orbit {

class RealtimeChannel : public QObject {
  Q_OBJECT

 public:
  struct Binding {
    QString event = QStringLiteral("UPDATE");
    QString schema = QStringLiteral("public");
    QString table;
    QString filter;  // "column=eq.value"; the value is matched case-sensitively
  };
  struct Timing {
    int heartbeatMs = 25000;
    int joinTimeoutMs = 10000;
    int errorRejoinMs = 1000;
    QList<int> reconnectMs = {1000, 2000, 5000, 10000};  // then every last value
  };

  // channelName is the part after "realtime:" in the topic.
  RealtimeChannel(QString projectUrl, QString anonKey, QString channelName, Binding binding,
                  QObject* parent = nullptr);
  ~RealtimeChannel() override;

  void setTiming(Timing timing) { m_timing = std::move(timing); }

  void subscribe();
  // Leaves the channel and closes the socket; no reconnection afterwards.
  void unsubscribe();
  bool isSubscribed() const { return m_subscribed; }
  const QString& topic() const { return m_topic; }

 Q_SIGNALS:
  // Changes flow from now on (anything committed before was missed).
  void subscribed();
  // The new row of a change.
  void rowChanged(const orbit::Json& record);
  // The change could not be carried whole: read the row again.
  void rowNeedsRereading();
  // The server refused the join or answered another binding; the channel has left.
  void failed(const QString& reason);

 private:
  void open();
  void join();
  void leaveAndRejoinLater(int delayMs);
  void send(const Json& message);
  QString nextRef();
  void handle(const QString& text);
  void handleJoinReply(const Json& payload);
  void beat();
  void lost();

  QString m_url;
  QString m_anonKey;
  QString m_topic;
  Binding m_binding;
  Timing m_timing;

  QWebSocket m_socket;
  QTimer m_heartbeat;
  QTimer m_joinTimeout;
  QTimer m_retry;
  int m_ref = 0;
  QString m_joinRef;
  QString m_pendingHeartbeat;  // ref of a heartbeat not answered yet
  QList<qint64> m_bindingIds;
  int m_attempt = 0;
  bool m_wanted = false;
  bool m_subscribed = false;
};

}  // namespace orbit
