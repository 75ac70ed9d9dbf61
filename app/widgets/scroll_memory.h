// Scroll positions kept under a key for as long as the program runs, so a list shows the same
// place when it is built again.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orbit {

class ScrollMemory : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  static ScrollMemory* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE double position(const QString& key) const { return m_positions.value(key, 0.0); }
  Q_INVOKABLE void setPosition(const QString& key, double position) { m_positions.insert(key, position); }

 private:
  QHash<QString, double> m_positions;
};

}  // namespace orbit
