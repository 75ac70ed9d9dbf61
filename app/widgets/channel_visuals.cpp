#include "channel_visuals.h"

#include "utils/channel_cover_filter.h"
#include "utils/channel_names.h"
#include "utils/image_proxy.h"

namespace orbit {

QString ChannelVisuals::coverAddress(const QString& raw) { return ChannelCoverFilter::filter(raw); }

QString ChannelVisuals::proxyAddress(const QString& address, int width) {
  return ImageProxy::fromSettings().proxiedAddress(address, width).value_or(QString());
}

bool ChannelVisuals::isTmdbImage(const QString& address) {
  const QString& host = CoverHosts::fromSettings().tmdbImageHost;
  return !host.isEmpty() && address.contains(host);
}

QString ChannelVisuals::cleanName(const QString& name) { return channelnames::getCleanChannelName(name); }

QString ChannelVisuals::qualityTag(const QString& name) { return channelnames::getQualityTag(name); }

}  // namespace orbit
