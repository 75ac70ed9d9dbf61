// The rules behind the channel views, for QML: usable artwork addresses, the proxy step, the
// TMDB host test and the channel-name texts.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orbit {

class ChannelVisuals : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  static ChannelVisuals* create(QQmlEngine*, QJSEngine*) { return new ChannelVisuals; }

  // A usable image address, or "" for the icon fallback.
  Q_INVOKABLE static QString coverAddress(const QString& raw);
  // The proxy's address for an image that failed to load, or "" for the icon fallback.
  Q_INVOKABLE static QString proxyAddress(const QString& address, int width);
  Q_INVOKABLE static bool isTmdbImage(const QString& address);
  Q_INVOKABLE static QString cleanName(const QString& name);
  Q_INVOKABLE static QString qualityTag(const QString& name);
};

}  // namespace orbit
