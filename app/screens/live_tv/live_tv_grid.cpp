// The live screen's guide grid: the window of the timeline, the blocks of each listed channel
// from the guide cache, and what a tap on a block plays.
#include "live_tv_screen.h"

#include "services/iptv_service.h"
#include "utils/channel_names.h"
#include "utils/clock.h"

namespace orbit {

void LiveTvScreenState::setGridMode(bool grid) {
  // Returns early when unchanged, so changed() is not emitted again.
  if (m_isGridMode == grid) return;
  m_isGridMode = grid;
  // Entering grid mode recomputes the window, which may be stale since the grid was last shown.
  if (grid) refreshGrid();
  Q_EMIT changed();
}

void LiveTvScreenState::refreshGrid() {
  // Time comes from the clock utility, and both the window and the now line derive from this one
  // instant.
  const QDateTime now = QDateTime::fromSecsSinceEpoch(clock::nowUnixSeconds());
  const QDateTime start = guide::windowStart(now);
  m_gridSlots = guide::slotLabels(start);
  // -1 tells the view that the now line falls outside the window.
  m_gridNowX = guide::nowLineX(start, now).value_or(-1);
  Q_EMIT gridChanged();
}

QVariantList LiveTvScreenState::timelineBlocks(int row) const {
  if (row < 0 || row >= m_channels.rowCount()) return {};
  const LiveChannel channel = m_channels.channelAt(row);
  const std::optional<QList<EpgProgram>> entries = m_iptv.getCachedEpg(channel.streamId);
  // A channel with no cached guide gets a single block spanning the whole timeline, marked
  // continuous and titled with the cleaned channel name.
  if (!entries || entries->isEmpty()) {
    return {QVariantMap{{QStringLiteral("title"),
                         QStringLiteral("Transmissão Contínua • ") + channelnames::getCleanChannelName(channel.name)},
                        {QStringLiteral("time"), QString()},
                        {QStringLiteral("width"), guide::kTimelineWidth},
                        {QStringLiteral("onAir"), false},
                        {QStringLiteral("past"), false},
                        {QStringLiteral("continuous"), true}}};
  }
  // One timestamp for every block, so onAir and past are judged against the same instant.
  const qint64 now = clock::nowUnixSeconds();
  QVariantList blocks;
  for (const EpgProgram& program : *entries) {
    blocks << QVariantMap{{QStringLiteral("title"), program.title},
                          {QStringLiteral("time"), program.formattedTime()},
                          {QStringLiteral("width"), guide::blockWidth(program.durationMinutes())},
                          {QStringLiteral("onAir"), program.isAirNow(now)},
                          {QStringLiteral("past"), program.isPast(now)},
                          {QStringLiteral("continuous"), false}};
  }
  return blocks;
}

void LiveTvScreenState::tapTimelineBlock(int row, int block) {
  if (row < 0 || row >= m_channels.rowCount()) return;
  const LiveChannel channel = m_channels.channelAt(row);
  const std::optional<QList<EpgProgram>> entries = m_iptv.getCachedEpg(channel.streamId);
  // Only a past programme at a valid index is replayed. A tap on any other block, or when no guide
  // is cached, plays the channel live under its own category rather than the listed one.
  if (entries && block >= 0 && block < entries->size() && entries->at(block).isPast()) {
    requestPlay(guide::replayRequest(m_iptv.activePlaylist(), channel, entries->at(block), m_selectedCategoryId));
    return;
  }
  playLive(channel, channel.categoryId, channel.categoryName);
}

}  // namespace orbit
