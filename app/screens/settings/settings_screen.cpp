/*
 * Backs the settings screen in QML: which of seven panes is shown, in the wide layout (activeTab)
 * and the narrow tile layout (mobilePane, -1 for the tiles), a fresh playlist login object
 * whenever the connection pane is entered, account details read live from the content and storage
 * services, and the parental switches, PIN change, cache flag and logout. Service signals are
 * forwarded into the single changed signal so every property refreshes together. Each coroutine
 * holds a QPointer across its await and skips its signals if the screen was destroyed meanwhile.
 */
#include "settings_screen.h"

#include <QRegularExpression>

#include <qcoro/qcorofuture.h>

#include "services/app_settings.h"
#include "services/iptv_service.h"
#include "services/parental_control_service.h"
#include "services/platform_plugins.h"
#include "services/storage_service.h"
#include "deep_link/deep_link_api.h"

namespace orbit {

SettingsScreenState::SettingsScreenState(IptvService& iptv, StorageService& storage, SupabaseService* cloud,
                                         int initialTab, QObject* parent)
    : QObject(parent), m_iptv(iptv), m_storage(storage), m_cloud(cloud) {
  // An out-of-range tab is clamped, so 9 becomes 6 and -2 becomes 0; a nonzero tab also opens that
  // pane in the narrow layout, and enterPane(-1, ...) builds the login when the screen opens on
  // the connection pane.
  m_activeTab = qBound(0, initialTab, kPaneCount - 1);
  if (m_activeTab != 0) m_mobilePane = m_activeTab;
  enterPane(-1, m_activeTab);
  connect(&m_iptv, &IptvService::activePlaylistChanged, this, &SettingsScreenState::changed);
  connect(&m_iptv, &IptvService::accountInfoChanged, this, &SettingsScreenState::changed);
  connect(&m_storage, &StorageService::parentalSettingsChanged, this, &SettingsScreenState::changed);
  connect(&m_storage, &StorageService::deviceIdChanged, this, &SettingsScreenState::changed);
}

// Seven labels, matching kPaneCount; index 1 must stay the connection pane that kConnectionPane
// names.
QStringList SettingsScreenState::paneLabels() {
  return {QStringLiteral("Informação Geral"), QStringLiteral("Conexão & Listas"), QStringLiteral("Player de Vídeo"),
          QStringLiteral("Modo do app"),      QStringLiteral("Idioma / Language"), QStringLiteral("Controle parental"),
          QStringLiteral("Limpar Cache")};
}

// --- Panes ----------------------------------------------------------------------------------------

void SettingsScreenState::enterPane(int previous, int pane) {
  // Only a move into the connection pane from another pane builds a login; previous already 1
  // keeps the existing one and whatever was typed into it.
  if (pane != kConnectionPane || previous == kConnectionPane) return;
  if (m_login) m_login->deleteLater();  // its view may still be on its way out
  const auto* deepLink = PlatformPlugins::instance().deepLink;
  // Parented to this screen so it dies with it; a deep link the platform plugin received at launch
  // is handed in, else an empty string.
  m_login = new LoginPlaylistState(m_iptv, m_storage, m_cloud, AppSettings::instance().webPortalUrl(),
                                   deepLink ? deepLink->initialLink() : QString(), {}, this);
  // A successful save runs loginSaved.
  connect(m_login, &LoginPlaylistState::saved, this, &SettingsScreenState::loginSaved);
}

void SettingsScreenState::selectPane(int pane) {
  if (pane < 0 || pane >= kPaneCount) return;
  const int previous = m_activeTab;
  m_activeTab = pane;
  // If the narrow layout already shows the connection pane, its login is kept rather than
  // replaced; openMobilePane makes the same check against activeTab.
  if (m_mobilePane != kConnectionPane) enterPane(previous, pane);
  Q_EMIT changed();
}

void SettingsScreenState::openMobilePane(int pane) {
  if (pane < 0 || pane >= kPaneCount) return;
  const int previous = m_mobilePane;
  m_mobilePane = pane;
  if (m_activeTab != kConnectionPane) enterPane(previous, pane);
  Q_EMIT changed();
}

void SettingsScreenState::closeMobilePane() {
  // Only the narrow layout returns to its tiles; activeTab is left as it was.
  m_mobilePane = -1;
  Q_EMIT changed();
}

void SettingsScreenState::loginSaved() {
  // reloadRequested goes out before both layouts are moved back to pane 0 and a 4-second success
  // snack is requested.
  Q_EMIT reloadRequested();
  m_activeTab = 0;
  m_mobilePane = 0;
  Q_EMIT changed();
  Q_EMIT snackRequested(QStringLiteral("Servidor / Lista conectada com sucesso!"), kConnectedSnackMs);
}

// --- Account --------------------------------------------------------------------------------------

bool SettingsScreenState::hasPlaylist() const {
  const auto& active = m_iptv.activePlaylist();
  // A playlist whose user name is blank or only spaces counts as none.
  return active && !active->username.trimmed().isEmpty();
}

QString SettingsScreenState::userName() const {
  return hasPlaylist() ? m_iptv.activePlaylist()->username : QStringLiteral("Nenhum");
}

QString SettingsScreenState::expiry() const {
  // The playlist's own expiry date wins when present and non-empty; otherwise the account info's
  // "expiryDate", and "-" if that too is absent or empty.
  if (hasPlaylist() && !m_iptv.activePlaylist()->expiryDate.value_or(QString()).isEmpty())
    return *m_iptv.activePlaylist()->expiryDate;
  const QString account =
      m_iptv.accountInfo() ? m_iptv.accountInfo()->value(QStringLiteral("expiryDate")).toString() : QString();
  return account.isEmpty() ? QStringLiteral("-") : account;
}

QString SettingsScreenState::deviceId() const { return m_storage.getDeviceId(); }

// --- Parental control -----------------------------------------------------------------------------

bool SettingsScreenState::parentalEnabled() const { return m_storage.isParentalEnabled(); }

bool SettingsScreenState::hideAdultCategories() const { return m_storage.shouldHideAdultCategories(); }

bool SettingsScreenState::hasUnlockedCategories() const {
  return !ParentalControlService::unlockedCategoryIds().isEmpty();
}

QCoro::Task<> SettingsScreenState::writeParentalEnabled(bool enabled) {
  QPointer<SettingsScreenState> self(this);
  // changed is emitted only after the store write finishes, so the switch re-reads the stored
  // value.
  QFuture<void> written = m_storage.setParentalEnabled(enabled);
  co_await written;
  if (self) Q_EMIT changed();
}

QCoro::Task<> SettingsScreenState::writeHideAdult(bool hide) {
  QPointer<SettingsScreenState> self(this);
  QFuture<void> written = m_storage.setHideAdultCategories(hide);
  co_await written;
  if (self) Q_EMIT changed();
}

void SettingsScreenState::setPinMessage(const QString& text, bool success) {
  m_pinMessage = text;
  m_pinMessageIsSuccess = success;
  Q_EMIT changed();
}

void SettingsScreenState::relock() {
  ParentalControlService::lockSession();
  setPinMessage(QStringLiteral("Conteúdo adulto bloqueado novamente."), true);
}

QCoro::Task<> SettingsScreenState::saveNewPin() {
  // Anchored pattern: exactly four digits, so "123" and "12345" both fail.
  static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
  // All three fields are trimmed first, so surrounding spaces never make a valid PIN fail.
  const QString current = m_currentPin.trimmed();
  const QString fresh = m_newPin.trimmed();
  const QString confirmation = m_confirmPin.trimmed();
  // The stored PIN is compared as the store keeps it (hashed); it is never read back.
  if (!m_storage.verifyParentalPin(current)) {
    setPinMessage(QStringLiteral("Senha atual incorreta."), false);
    co_return;
  }
  if (!fourDigits.match(fresh).hasMatch()) {
    setPinMessage(QStringLiteral("A nova senha deve ter exatamente 4 dígitos numéricos."), false);
    co_return;
  }
  if (confirmation != fresh) {
    setPinMessage(QStringLiteral("As senhas informadas não coincidem."), false);
    co_return;
  }
  QPointer<SettingsScreenState> self(this);
  QFuture<void> written = m_storage.setParentalPin(fresh);
  co_await written;
  if (!self) co_return;
  // The fields are cleared only after the write completes, and pinFieldsChanged tells the bound
  // inputs to empty.
  m_currentPin.clear();
  m_newPin.clear();
  m_confirmPin.clear();
  Q_EMIT pinFieldsChanged();
  setPinMessage(QStringLiteral("Nova senha de controle parental salva com sucesso!"), true);
  Q_EMIT snackRequested(QStringLiteral("Nova senha de controle parental definida!"), kPinSnackMs);
}

// --- Maintenance and logout -----------------------------------------------------------------------

void SettingsScreenState::clearCache() {
  // Sets the flag the view reads and requests a 2-second snack.
  m_cacheCleared = true;
  Q_EMIT changed();
  Q_EMIT snackRequested(QStringLiteral("Cache local removido com sucesso!"), kCacheSnackMs);
}

QCoro::Task<> SettingsScreenState::logOut() {
  QPointer<SettingsScreenState> self(this);
  // loggedOut follows completion of the service logout, and only while this screen still exists.
  auto leaving = m_iptv.logout();
  co_await leaving;
  if (self) Q_EMIT loggedOut();
}

}  // namespace orbit
