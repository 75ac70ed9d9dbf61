// The plug-ins the host registered, as the application reached them at start.
#pragma once

namespace orbit {
namespace urllauncher {
class UrlLauncherApi;
}
namespace deeplink {
class DeepLinkApi;
}
namespace video {
class VideoPlayerApi;
}

struct PlatformPlugins {
  urllauncher::UrlLauncherApi* urlLauncher = nullptr;
  deeplink::DeepLinkApi* deepLink = nullptr;
  video::VideoPlayerApi* videoPlayer = nullptr;

  static PlatformPlugins& instance() {
    static PlatformPlugins plugins;
    return plugins;
  }
};

}  // namespace orbit
