// The application root in an offscreen window, as the view tests need it.
#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

#include "main.h"

void qml_register_types_OrbitPlayer();

namespace orbit::test {

// One view of the application's QML module on its own, with its required properties.
inline std::unique_ptr<QQuickView> showModuleView(const QString& file, const QVariantMap& properties,
                                                  QSize size = {1280, 720}) {
  qml_register_types_OrbitPlayer();
  app::loadBundledFonts(QStringLiteral(ORBIT_ASSETS_DIR));
  auto view = std::make_unique<QQuickView>();
  view->engine()->addImportPath(QStringLiteral("qrc:/"));
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  view->resize(size);
  view->setInitialProperties(properties);
  view->setSource(QUrl(QStringLiteral("qrc:/OrbitPlayer/") + file));
  if (view->status() != QQuickView::Ready) {
    qWarning() << view->errors();
    return nullptr;
  }
  view->show();
  if (!QTest::qWaitForWindowExposed(view.get())) return nullptr;
  return view;
}

// An item by object name among the visual descendants (Repeater delegates included, which
// findChild does not see).
inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = findItem(child, name)) return found;
  return nullptr;
}

// A few lines of QML over the module's types, inside an Item; null with the errors logged.
inline std::unique_ptr<QQuickView> showSnippet(const QByteArray& body, QSize size = {400, 300}) {
  qml_register_types_OrbitPlayer();
  auto view = std::make_unique<QQuickView>();
  view->engine()->addImportPath(QStringLiteral("qrc:/"));
  view->resize(size);
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  QQmlComponent component(view->engine());
  component.setData("import QtQuick\nimport OrbitPlayer\nItem {\n" + body + "\n}", QUrl());
  auto* root = qobject_cast<QQuickItem*>(component.create());
  if (!root) {
    qWarning() << component.errors();
    return nullptr;
  }
  view->setContent(QUrl(), &component, root);
  view->show();
  return view;
}

// The application root; null (with the reason in the test log) when it cannot be created.
inline std::unique_ptr<QQuickView> showAppView(QSize size = {1280, 720}) {
  return showModuleView(QStringLiteral("OrbitPlayerApp.qml"), {}, size);
}

}  // namespace orbit::test
