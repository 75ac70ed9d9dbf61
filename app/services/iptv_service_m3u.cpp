// Plain M3U lists: one download, one pass, the kinds found replace what was held.
#include <QDebug>

#include "services/iptv_service.h"
#include "services/m3u_loader.h"

namespace orbit {

QCoro::Task<IptvService::Failure> IptvService::loadM3uContent() {
  QPointer<IptvService> self(this);
  const quint64 generation = m_generation;
  auto loading = loadM3u(m_activePlaylist->m3uUrl, favoriteSet(), m_hosts, kM3uTimeoutMs);
  M3uLoad load = co_await loading;
  if (!self || !stillCurrent(generation)) co_return std::nullopt;
  if (!load.catalogue) co_return load.failure;

  // Applied in one step; a kind without entries keeps what it had.
  applyCatalogue(std::move(*load.catalogue));
  co_return std::nullopt;
}

}  // namespace orbit
