#include "mpv_backend.h"

#include <malloc.h>
#include <mpv/client.h>

#include <memory>

#include "mpv_core.h"
#include "mpv_player.h"

namespace orbit::video {

MpvBackend::MpvBackend() {
  // Each stream runs a dozen short-lived threads (demuxer, decoders, cache); with an arena per
  // thread, memory they free stays spread over arenas the allocator never returns.
  mallopt(M_ARENA_MAX, 2);
  m_logAnchor = std::make_unique<MpvLogAnchor>();
}

MpvBackend::~MpvBackend() {
  m_logAnchor.reset();
  MpvCore::waitForEndings();
}

std::unique_ptr<VideoPlayer> MpvBackend::createPlayer(const QString& url, const HttpHeaders& headers,
                                                      VideoOutput output, QString* error) {
  return MpvPlayer::create(url, headers, output, m_globalOptions, error);
}

bool MpvBackend::setGlobalOptions(const QVariantMap& options, QString* error) {
  MpvOptionList translated;
  if (!translateOptions(options, &translated, error)) return false;
  MpvOptionList candidate = baseMpvOptions();
  candidate.insert(candidate.end(), translated.begin(), translated.end());

  // Let libmpv judge every value on a throw-away handle before the options are kept.
  std::unique_ptr<mpv_handle, decltype(&mpv_destroy)> probe(mpv_create(), &mpv_destroy);
  if (!probe) {
    if (error) *error = QStringLiteral("libmpv could not be created");
    return false;
  }
  if (!applyMpvOptions(probe.get(), candidate, error)) return false;
  m_globalOptions = std::move(candidate);
  return true;
}

}  // namespace orbit::video
