// The programme guide grid's arithmetic (a four-hour window of 30-minute slots, 6 pixels a
// minute) and the catch-up request built for a past programme.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/catalogue_items.h"
#include "models/epg_program.h"
#include "models/iptv_playlist.h"
#include "models/media_enums.h"

namespace orbit::guide {

inline constexpr int kSlots = 8;
inline constexpr int kSlotMinutes = 30;
inline constexpr int kSlotWidth = 180;
inline constexpr int kPixelsPerMinute = kSlotWidth / kSlotMinutes;
inline constexpr int kTimelineWidth = kSlots * kSlotWidth;
inline constexpr int kMinBlockWidth = 110;
inline constexpr int kMaxBlockWidth = 600;

// An hour before now, minutes down to 0 or 30, seconds 0 (14:47 gives 13:30).
QDateTime windowStart(const QDateTime& now);
// "13:30", "14:00", ... for the eight slots.
QStringList slotLabels(const QDateTime& start);
// A programme's block: its minutes (60 when below 1) at 6 pixels each, held within 110 and 600.
int blockWidth(int durationMinutes);
// Where the now line stands, when it falls inside the timeline.
std::optional<int> nowLineX(const QDateTime& start, const QDateTime& now);

// What the screen asks the shell to play.
struct PlayRequest {
  QString title;
  QString url;
  MediaType type = MediaType::live;
  QString artworkUrl;
  QString categoryId;
  QString categoryName;
  bool operator==(const PlayRequest&) const = default;
};

// The replay of a past programme, or the channel live when no catch-up address can be built
// (no active playlist or no server address).
PlayRequest replayRequest(const std::optional<IptvPlaylist>& playlist, const LiveChannel& channel,
                          const EpgProgram& program, const QString& selectedCategoryId,
                          const QDateTime& now = QDateTime::currentDateTime());

}  // namespace orbit::guide
