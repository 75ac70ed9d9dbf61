/*
 * Implements the guide grid's time arithmetic and the catch-up request. windowStart and slotLabels
 * place the grid in time, and blockWidth and nowLineX turn minutes into pixels at
 * kPixelsPerMinute. replayRequest builds what a tap on a past programme plays.
 */
#include "guide_timeline.h"

#include "utils/url_helper.h"

namespace orbit::guide {

QDateTime windowStart(const QDateTime& now) {
  const QDateTime hourBefore = now.addSecs(-3600);
  const QTime time = hourBefore.time();
  // QTime is built from hour and minute alone, so seconds drop, and now's time spec is kept. For
  // example, now 14:47 gives hourBefore 13:47, which rounds down to 13:30.
  return QDateTime(hourBefore.date(), QTime(time.hour(), time.minute() < 30 ? 0 : 30), now.timeSpec());
}

QStringList slotLabels(const QDateTime& start) {
  QStringList labels;
  for (int slot = 0; slot < kSlots; ++slot)
    labels << start.addSecs(qint64(slot) * kSlotMinutes * 60).toString(QStringLiteral("HH:mm"));
  return labels;
}

int blockWidth(int durationMinutes) {
  const int minutes = durationMinutes < 1 ? 60 : durationMinutes;
  // For example, 15 minutes gives 90 pixels, raised to 110, and 120 minutes gives 720, cut to 600.
  return qBound(kMinBlockWidth, minutes * kPixelsPerMinute, kMaxBlockWidth);
}

std::optional<int> nowLineX(const QDateTime& start, const QDateTime& now) {
  // Whole minutes only, so a now before start gives a negative x and no line. Past 240 minutes, x
  // exceeds 1440 pixels and there is no line either.
  const qint64 minutes = start.secsTo(now) / 60;
  const qint64 x = minutes * kPixelsPerMinute;
  if (x < 0 || x > kTimelineWidth) return std::nullopt;
  return int(x);
}

PlayRequest replayRequest(const std::optional<IptvPlaylist>& playlist, const LiveChannel& channel,
                          const EpgProgram& program, const QString& selectedCategoryId, const QDateTime& now) {
  if (!playlist || playlist->serverUrl.isEmpty())
    return {channel.name, channel.url, MediaType::live, channel.logo, selectedCategoryId, channel.categoryName};
  // A programme without a start time is taken to start an hour before now, and one without a
  // positive duration to last 60 minutes, the same as blockWidth.
  const QDateTime start = program.startTimeDate().value_or(now.addSecs(-3600));
  const int minutes = program.durationMinutes() < 1 ? 60 : program.durationMinutes();
  // The replay goes out as MediaType::movie, not live, and its artwork falls back to the channel
  // logo when the programme has no poster.
  return {channel.name + QStringLiteral(" • ") + program.title + QStringLiteral(" (Replay)"),
          UrlHelper::buildTimeshiftUrl(playlist->serverUrl, playlist->username, playlist->password,
                                       channel.streamId, start, minutes),
          MediaType::movie,
          program.posterUrl.value_or(channel.logo),
          selectedCategoryId,
          QStringLiteral("Replay: ") + channel.name};
}

}  // namespace orbit::guide
