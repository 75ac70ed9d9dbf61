#include "channel_keypad.h"

#include "models/channel_lookup.h"

namespace orbit {

ChannelKeypad::ChannelKeypad(int pauseMs, QObject* parent) : QObject(parent) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(pauseMs);
  connect(&m_timer, &QTimer::timeout, this, &ChannelKeypad::paused);
}

void ChannelKeypad::press(int digit, const LiveChannelList& channels) {
  m_timer.stop();
  m_buffer += QString::number(digit);
  if (m_buffer.size() > kMaxDigits) m_buffer = QString::number(digit);
  const auto row = findChannelByNumber(channels, m_buffer.toInt());
  m_candidate = row ? std::optional<LiveChannel>(channels.at(*row)) : std::nullopt;
  m_active = true;
  m_timer.start();
}

std::optional<LiveChannel> ChannelKeypad::take() {
  m_timer.stop();
  m_active = false;
  m_buffer.clear();
  return std::exchange(m_candidate, std::nullopt);
}

}  // namespace orbit
