#include "orbit_update_dialog.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include "services/app_settings.h"
#include "services/platform_plugins.h"
#include "services/supabase_service.h"
#include "url_launcher/url_launcher_api.h"

namespace orbit {
namespace {

const QString kDefaultDownload = QStringLiteral("/orbitplayer.apk");

int part(const QStringList& parts, int index) {
  bool ok = false;
  const int value = parts.value(index).toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

OrbitUpdateDialog::OrbitUpdateDialog(UpdateOffer offer, QString currentVersion, QString webPortalUrl,
                                     QObject* parent)
    : QObject(parent),
      m_offer(std::move(offer)),
      m_currentVersion(std::move(currentVersion)),
      m_webPortalUrl(std::move(webPortalUrl)) {}

bool OrbitUpdateDialog::isNewerVersion(const QString& published, const QString& current) {
  const QStringList a = published.split(u'.');
  const QStringList b = current.split(u'.');
  for (int i = 0; i < 3; ++i) {
    if (part(a, i) != part(b, i)) return part(a, i) > part(b, i);
  }
  return false;
}

std::optional<UpdateOffer> OrbitUpdateDialog::offerFor(const std::optional<Json>& app,
                                                       const QString& currentVersion) {
  if (!app || !app->is_object()) return std::nullopt;
  const QString version = jsonFirstText(*app, {"latest_version", "min_version"}).value_or(QString());
  if (version.isEmpty() || version == currentVersion || !isNewerVersion(version, currentVersion))
    return std::nullopt;
  UpdateOffer offer;
  offer.latestVersion = version;
  offer.releaseNotes = jsonAsText(*app, "release_notes");
  offer.downloadUrl = jsonAsText(*app, "download_url").value_or(kDefaultDownload);
  const auto force = app->find("force_update");
  offer.forceUpdate = force != app->end() && force->is_boolean() && force->get<bool>();
  return offer;
}

QUrl OrbitUpdateDialog::downloadAddress(const QString& downloadUrl, const QString& webPortalUrl) {
  return QUrl(downloadUrl.startsWith(QLatin1String("http")) ? downloadUrl : webPortalUrl + downloadUrl);
}

QStringList OrbitUpdateDialog::noteLines() const {
  if (m_offer.releaseNotes) return {*m_offer.releaseNotes};
  return {QStringLiteral("• Auto-reconexão inteligente contra oscilações de sinal"),
          QStringLiteral("• Função Continuar de onde parou para Filmes e Séries"),
          QStringLiteral("• Ajuste de velocidade de reprodução (0.75x a 2.0x)"),
          QStringLiteral("• Proteção de playlists por Device Key no portal web"),
          QStringLiteral("• Otimização de performance e carregamento de canais")};
}

void OrbitUpdateDialog::handleUpdate() {
  const QUrl url = downloadAddress(m_offer.downloadUrl, m_webPortalUrl);
  auto* launcher = PlatformPlugins::instance().urlLauncher;
  if (!url.isValid() || !launcher || !launcher->launch(url))
    qDebug().noquote() << "[OrbitUpdateDialog] Erro ao abrir download: " + url.toString();
}

OrbitUpdateDialog* OrbitUpdateDialog::checkAndPrompt(QQuickItem* shell) {
  const QString current = AppSettings::instance().appVersion();
  const auto offer = offerFor(SupabaseService::instance().appConfig(), current);
  if (!offer) return nullptr;
  return show(shell, *offer, current, AppSettings::instance().webPortalUrl());
}

OrbitUpdateDialog* OrbitUpdateDialog::show(QQuickItem* over, UpdateOffer offer, QString currentVersion,
                                           QString webPortalUrl) {
  if (!over || !over->window()) return nullptr;  // the shell is no longer shown
  auto* state = new OrbitUpdateDialog(std::move(offer), std::move(currentVersion), std::move(webPortalUrl), over);
  QQmlComponent component(qmlEngine(over), QUrl(QStringLiteral("qrc:/OrbitPlayer/widgets/OrbitUpdateDialog.qml")));
  if (!component.isReady()) {
    qWarning().noquote() << "[OrbitUpdateDialog]" << component.errorString();
    delete state;
    return nullptr;
  }
  QObject* dialog = component.createWithInitialProperties(
      {{QStringLiteral("offer"), QVariant::fromValue(state)},
       {QStringLiteral("parent"), QVariant::fromValue(over->window()->contentItem())}});
  if (!dialog) {
    qWarning().noquote() << "[OrbitUpdateDialog]" << component.errorString();
    delete state;
    return nullptr;
  }
  dialog->setParent(state);
  QMetaObject::invokeMethod(dialog, "open");
  return state;
}

}  // namespace orbit
