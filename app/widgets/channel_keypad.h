// Typing a channel number on the remote: up to four digits, the channel they find shown while
// typing, and the jump after a pause or on Enter.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

#include "models/catalogue_list.h"

namespace orbit {

class ChannelKeypad : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxDigits = 4;

  explicit ChannelKeypad(int pauseMs, QObject* parent = nullptr);

  // One digit: the buffer grows (a fifth digit starts a new number), the candidate is looked up
  // among `channels`, and the pause starts again.
  void press(int digit, const LiveChannelList& channels);
  // Ends the entry and hands over the candidate, if any.
  std::optional<LiveChannel> take();
  void cancel() { take(); }

  QString buffer() const { return m_buffer; }
  bool active() const { return m_active; }
  const std::optional<LiveChannel>& candidate() const { return m_candidate; }
  QString candidateName() const { return m_candidate ? m_candidate->name : QString(); }

 Q_SIGNALS:
  // The pause after the last digit ran out.
  void paused();

 private:
  QTimer m_timer;
  QString m_buffer;
  bool m_active = false;
  std::optional<LiveChannel> m_candidate;
};

}  // namespace orbit
