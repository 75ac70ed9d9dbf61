// The update offer: whether the published version is newer, and the dialog's state (texts,
// the forced form, opening the download).
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

#include <optional>

#include "utils/json_text.h"

class QQuickItem;

namespace orbit {

struct UpdateOffer {
  QString latestVersion;
  std::optional<QString> releaseNotes;
  QString downloadUrl;
  bool forceUpdate = false;
};

class OrbitUpdateDialog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Shown by checkAndPrompt")
  Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
  Q_PROPERTY(QString latestVersion READ latestVersion CONSTANT)
  Q_PROPERTY(QStringList noteLines READ noteLines CONSTANT)
  Q_PROPERTY(bool forceUpdate READ forceUpdate CONSTANT)

 public:
  OrbitUpdateDialog(UpdateOffer offer, QString currentVersion, QString webPortalUrl,
                    QObject* parent = nullptr);

  // True when published is newer than current, comparing the first three numeric parts.
  static bool isNewerVersion(const QString& published, const QString& current);
  // The offer the "app" section makes to this version, if any.
  static std::optional<UpdateOffer> offerFor(const std::optional<Json>& appConfig,
                                             const QString& currentVersion);
  // Relative download addresses are taken against the web portal.
  static QUrl downloadAddress(const QString& downloadUrl, const QString& webPortalUrl);

  // Reads the published configuration and, when a newer version is offered, opens the dialog
  // over the given item's window. Returns the dialog's state, or null.
  static OrbitUpdateDialog* checkAndPrompt(QQuickItem* shell);
  // Opens the dialog for an offer over the item's window (modal).
  static OrbitUpdateDialog* show(QQuickItem* over, UpdateOffer offer, QString currentVersion,
                                 QString webPortalUrl);

  QString currentVersion() const { return m_currentVersion; }
  QString latestVersion() const { return m_offer.latestVersion; }
  QStringList noteLines() const;
  bool forceUpdate() const { return m_offer.forceUpdate; }

  // "Atualizar Agora": opens the download with the system's handler; the dialog stays open.
  Q_INVOKABLE void handleUpdate();

 private:
  UpdateOffer m_offer;
  QString m_currentVersion;
  QString m_webPortalUrl;
};

}  // namespace orbit
