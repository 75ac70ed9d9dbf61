/*
 * Keeps one websocket subscription to the row changes of one table binding. subscribe opens the
 * socket; on connect a repeating heartbeat starts and a join is sent, whose reply must echo the
 * binding with an id. After that, a "system" ok emits subscribed, and matching change events emit
 * rowChanged. A lost socket reopens after a delay from m_timing.reconnectMs, and an unanswered
 * heartbeat closes the socket. An unanswered join or an error leaves and rejoins later. m_wanted
 * gates every retry, and unsubscribe, the destructor and a refused join all clear it.
 */
#include "realtime_channel.h"

#include <QDebug>
#include <QUrl>

namespace orbit {
namespace {

// Trailing slashes go first. Replacing the 5 characters "https" with "wss" (or the 4 of "http"
// with "ws") keeps the rest of the address, and the key is percent-encoded for the query.
QString realtimeUrl(QString projectUrl, const QString& anonKey) {
  while (projectUrl.endsWith(u'/')) projectUrl.chop(1);
  if (projectUrl.startsWith(QLatin1String("https://")))
    projectUrl.replace(0, 5, QStringLiteral("wss"));
  else if (projectUrl.startsWith(QLatin1String("http://")))
    projectUrl.replace(0, 4, QStringLiteral("ws"));
  return projectUrl + QStringLiteral("/realtime/v1/websocket?apikey=") +
         QString::fromLatin1(QUrl::toPercentEncoding(anonKey)) + QStringLiteral("&vsn=2.0.0");
}


}  // namespace

RealtimeChannel::RealtimeChannel(QString projectUrl, QString anonKey, QString channelName,
                                 Binding binding, QObject* parent)
    : QObject(parent),
      m_url(realtimeUrl(std::move(projectUrl), anonKey)),
      m_anonKey(std::move(anonKey)),
      m_topic(QStringLiteral("realtime:") + channelName),
      m_binding(std::move(binding)) {
  m_heartbeat.setSingleShot(false);
  m_joinTimeout.setSingleShot(true);
  m_retry.setSingleShot(true);
  // A fresh connection resets the back-off. It also forgets any heartbeat ref from the old
  // connection, which would otherwise count as unanswered at the first beat.
  connect(&m_socket, &QWebSocket::connected, this, [this] {
    m_attempt = 0;
    m_pendingHeartbeat.clear();
    m_heartbeat.start(m_timing.heartbeatMs);
    join();
  });
  connect(&m_socket, &QWebSocket::disconnected, this, &RealtimeChannel::lost);
  connect(&m_socket, &QWebSocket::textMessageReceived, this, &RealtimeChannel::handle);
  connect(&m_heartbeat, &QTimer::timeout, this, &RealtimeChannel::beat);
  // Each unanswered join waits longer: the delay list is indexed by the attempt count, clamped to
  // its last entry.
  connect(&m_joinTimeout, &QTimer::timeout, this, [this] {
    qDebug() << "[SupabaseService] Realtime join not answered; joining again";
    leaveAndRejoinLater(m_timing.reconnectMs.value(std::min<qsizetype>(m_attempt++, m_timing.reconnectMs.size() - 1)));
  });
  // A socket that is still connected only needs a new join; otherwise it is reopened.
  connect(&m_retry, &QTimer::timeout, this, [this] {
    if (!m_wanted) return;
    if (m_socket.state() == QAbstractSocket::ConnectedState)
      join();
    else
      open();
  });
}

RealtimeChannel::~RealtimeChannel() {
  // m_wanted is cleared before the abort, so the disconnect the abort causes does not schedule a
  // retry.
  m_wanted = false;
  m_socket.abort();
}

void RealtimeChannel::subscribe() {
  m_wanted = true;
  open();
}

void RealtimeChannel::unsubscribe() {
  // Cleared first for the same reason: lost() does nothing once the channel is not wanted. The
  // leave is sent only while connected and after a join.
  m_wanted = false;
  m_retry.stop();
  m_joinTimeout.stop();
  m_heartbeat.stop();
  if (m_socket.state() == QAbstractSocket::ConnectedState && !m_joinRef.isEmpty())
    send(Json::array({stdstr(m_joinRef), stdstr(nextRef()), stdstr(m_topic), "phx_leave", Json::object()}));
  m_subscribed = false;
  m_socket.close(QWebSocketProtocol::CloseCodeNormal);
}

void RealtimeChannel::open() {
  if (!m_wanted) return;
  // Aborting first resets the socket, whatever state it was in, before the new open.
  m_socket.abort();
  m_socket.open(QUrl(m_url));
}

// Refs count up from 1 as text. A join uses its ref as both the join ref and the message ref.
QString RealtimeChannel::nextRef() { return QString::number(++m_ref); }

void RealtimeChannel::send(const Json& message) { m_socket.sendTextMessage(dumpJson(message)); }

void RealtimeChannel::join() {
  // Clearing the subscription state lets handle accept this join's reply, which must carry
  // m_joinRef while no binding id is recorded.
  m_subscribed = false;
  m_bindingIds.clear();
  m_joinRef = nextRef();
  const Json change = {{"event", stdstr(m_binding.event)},
                       {"schema", stdstr(m_binding.schema)},
                       {"table", stdstr(m_binding.table)},
                       {"filter", stdstr(m_binding.filter)}};
  const Json payload = {
      {"config",
       {{"broadcast", {{"ack", false}, {"self", false}}},
        {"presence", {{"key", ""}, {"enabled", false}}},
        {"postgres_changes", Json::array({change})},
        {"private", false}}},
      {"access_token", stdstr(m_anonKey)}};
  send(Json::array({stdstr(m_joinRef), stdstr(m_joinRef), stdstr(m_topic), "phx_join", payload}));
  m_joinTimeout.start(m_timing.joinTimeoutMs);
}

void RealtimeChannel::leaveAndRejoinLater(int delayMs) {
  m_joinTimeout.stop();
  if (m_socket.state() == QAbstractSocket::ConnectedState && !m_joinRef.isEmpty())
    send(Json::array({stdstr(m_joinRef), stdstr(nextRef()), stdstr(m_topic), "phx_leave", Json::object()}));
  m_subscribed = false;
  if (m_wanted) m_retry.start(delayMs);
}

void RealtimeChannel::beat() {
  // The ref is cleared by the matching reply in handle. If it is still set at the next tick, close
  // and abort lead to disconnected and so to lost(), which schedules the reconnect.
  if (!m_pendingHeartbeat.isEmpty()) {
    // The last beat went unanswered: the connection is dead even if the socket says otherwise.
    qDebug() << "[SupabaseService] Realtime heartbeat not answered; reconnecting";
    m_socket.close(QWebSocketProtocol::CloseCodeNormal);
    m_socket.abort();
    return;
  }
  m_pendingHeartbeat = nextRef();
  send(Json::array({nullptr, stdstr(m_pendingHeartbeat), "phoenix", "heartbeat", Json::object()}));
}

void RealtimeChannel::lost() {
  m_heartbeat.stop();
  m_joinTimeout.stop();
  m_subscribed = false;
  // A retry already pending, such as one set by leaveAndRejoinLater, is kept rather than doubled.
  // Example: with delays {a, b, c}, attempts 0, 1, 2 and 3 wait a, b, c and c.
  if (!m_wanted || m_retry.isActive()) return;
  const int delay = m_timing.reconnectMs.value(std::min<qsizetype>(m_attempt, m_timing.reconnectMs.size() - 1));
  ++m_attempt;
  m_retry.start(delay);
}

void RealtimeChannel::handle(const QString& text) {
  const Json message = parseJsonOrDiscarded(text);
  // A message is [join ref, ref, topic, event, payload]; anything else, including unparsable text,
  // is dropped.
  if (!message.is_array() || message.size() != 5) return;
  const auto ref = jsonAsText(message[1]);
  const QString topic = jsonAsText(message[2]).value_or(QString());
  const QString event = jsonAsText(message[3]).value_or(QString());
  const Json& payload = message[4];

  if (topic == QLatin1String("phoenix")) {
    if (event == QLatin1String("phx_reply") && ref == m_pendingHeartbeat) m_pendingHeartbeat.clear();
    return;
  }
  if (topic != m_topic) return;
  // A reply counts as the join answer only once per join. A late reply to an older join has
  // another ref, and a repeated reply arrives after the binding id is set.
  if (event == QLatin1String("phx_reply") && ref == m_joinRef && !m_subscribed && m_bindingIds.isEmpty()) {
    handleJoinReply(payload);
  } else if (event == QLatin1String("system")) {
    // subscribed is emitted once per join, and only after the join reply gave the binding id.
    if (jsonAsText(payload, "status") == QStringLiteral("ok") && !m_bindingIds.isEmpty() && !m_subscribed) {
      m_subscribed = true;
      Q_EMIT subscribed();
    }
  } else if (event == QLatin1String("postgres_changes")) {
    const auto ids = payload.find("ids");
    const auto data = payload.find("data");
    if (ids == payload.end() || !ids->is_array() || data == payload.end() || !data->is_object()) return;
    // A change counts only when it names this channel's binding id and its type equals the bound
    // event. A change reporting errors asks for the row to be read again instead of carrying a
    // record.
    const bool ours = std::any_of(ids->begin(), ids->end(), [&](const Json& id) {
      return id.is_number_integer() && m_bindingIds.contains(id.get<qint64>());
    });
    if (!ours || jsonAsText(*data, "type") != m_binding.event) return;
    const auto errors = data->find("errors");
    if (errors != data->end() && !errors->is_null()) {
      Q_EMIT rowNeedsRereading();
      return;
    }
    const auto record = data->find("record");
    if (record != data->end() && record->is_object()) Q_EMIT rowChanged(*record);
  } else if (event == QLatin1String("phx_error")) {
    // A channel error leaves the topic and rejoins after errorRejoinMs, while the channel is still
    // wanted.
    leaveAndRejoinLater(m_timing.errorRejoinMs);
  }
}

// The join reply must say ok and echo exactly one binding equal in event, schema, table and
// filter, with an integer id. Any other reply stops the channel for good: m_wanted is cleared so
// no retry follows, a leave is sent, and failed carries the reason.
void RealtimeChannel::handleJoinReply(const Json& payload) {
  m_joinTimeout.stop();
  const auto response = payload.find("response");
  QString problem;
  if (jsonAsText(payload, "status") != QStringLiteral("ok") || response == payload.end() || !response->is_object()) {
    problem = QStringLiteral("join refused");
  } else {
    const auto changes = response->find("postgres_changes");
    if (changes == response->end() || !changes->is_array() || changes->size() != 1) {
      problem = QStringLiteral("unexpected bindings");
    } else {
      const Json& b = changes->front();
      const bool same = jsonAsText(b, "event") == m_binding.event && jsonAsText(b, "schema") == m_binding.schema &&
                        jsonAsText(b, "table") == m_binding.table && jsonAsText(b, "filter") == m_binding.filter;
      const auto id = b.find("id");
      if (!same || id == b.end() || !id->is_number_integer())
        problem = QStringLiteral("mismatch between server and client bindings for postgres changes");
      else
        m_bindingIds = {id->get<qint64>()};
    }
  }
  if (problem.isEmpty()) return;
  m_wanted = false;
  send(Json::array({stdstr(m_joinRef), stdstr(nextRef()), stdstr(m_topic), "phx_leave", Json::object()}));
  Q_EMIT failed(problem);
}

}  // namespace orbit
