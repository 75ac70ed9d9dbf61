// The address the program was started with: an orbitplayer:// link or a plain web address
// given as an argument. Reached by the name "deep_link".
#pragma once

#include <QString>

namespace orbit::deeplink {

inline constexpr const char* kPluginName = "deep_link";

class DeepLinkApi {
 public:
  virtual ~DeepLinkApi() = default;
  // Empty when the program was started without one.
  virtual QString initialLink() const = 0;
};

}  // namespace orbit::deeplink
