// The application's entry: video back-end options, date formatting, local store, root view.
#pragma once

#include <QVariantMap>

#include <qcoro/qcorotask.h>

namespace orbit {
class AppHost;
namespace video {
class VideoPlayerApi;
}

namespace app {

// The options every player starts with, in the application's own keys.
QVariantMap videoBackendOptions();

// Registers the back end with videoBackendOptions(); when it rejects them, registers it again
// with its defaults. Returns whether the options were taken.
bool registerVideoBackend(video::VideoPlayerApi* api);

// Loads Outfit and Material Icons from the assets folder and makes Outfit the default font.
void loadBundledFonts(const QString& assetsPath);

QCoro::Task<> main(AppHost* host);

}  // namespace app
}  // namespace orbit
