// Built-in showcase posters for films and series without usable artwork: the first row of the
// kind's table whose trigger matches the item (its id exactly, or its lower-cased name) gives
// the title lines, their position, the colours and the background photo.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orbit {

class PosterShowcase : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  static PosterShowcase* create(QQmlEngine*, QJSEngine*) { return new PosterShowcase; }

  // An empty map when no row matches. Otherwise:
  //   title      the title lines joined by "\n" (spans of a line joined as they read)
  //   lines      list of lines, each a list of spans {text, scale, color, italic}
  //   position   "top", "center" or "bottom"
  //   baseColor  "#RRGGBB"
  //   shade      three gradient stops {position, color} of the overlay, top to bottom
  //   photo      the stock-photo address: `photoBase` + path + "?w=600&q=85"
  static QVariantMap forFilm(const QString& id, const QString& name, const QString& photoBase);
  static QVariantMap forSeries(const QString& id, const QString& name, const QString& photoBase);

  // The same, with the stock-photo base address of the settings.
  Q_INVOKABLE static QVariantMap film(const QString& id, const QString& name);
  Q_INVOKABLE static QVariantMap series(const QString& id, const QString& name);
};

}  // namespace orbit
