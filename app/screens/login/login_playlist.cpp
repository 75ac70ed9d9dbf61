/*
 * Implements the playlist login screen's state. The constructor forwards store and content-service
 * changes to `changed`; start subscribes to the cloud's playlist changes and pre-fills the server
 * code from the start address. Each add-an-account coroutine checks its trimmed fields, calls
 * beginBusy, builds an IptvPlaylist and passes it to saveList, which sets the banners and emits
 * `saved` after a short pause. The coroutines keep a QPointer to this and test it before updating
 * banners or emitting, so results that arrive after the screen is gone are dropped. m_isBusy and
 * the two banners are the shared progress state, and setMessages always emits `changed`.
 */
#include "login_playlist.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <exception>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include "services/iptv_service.h"
#include "services/storage_service.h"
#include "services/supabase_service.h"
#include "utils/url_helper.h"

namespace orbit {
namespace {

// Wraps text in double quotes for the banners, e.g. AB12 becomes "AB12".
QString quoted(const QString& text) { return u'"' + text + u'"'; }

// The exception's text is read as UTF-8 and appended to a failure banner.
QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace

// Without an injected clock the wall clock in milliseconds is used; an injected one makes the
// generated ids predictable.
LoginPlaylistState::LoginPlaylistState(IptvService& iptv, StorageService& storage, SupabaseService* cloud,
                                       QString portalUrl, QString startAddress, Clock clock, QObject* parent)
    : QObject(parent),
      m_iptv(iptv),
      m_storage(storage),
      m_cloud(cloud),
      m_portalUrl(std::move(portalUrl)),
      m_startAddress(std::move(startAddress)),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); })) {
  // Saved-list, device and active-list changes all re-evaluate the read-only properties through
  // the single `changed` signal.
  connect(&m_storage, &StorageService::playlistsChanged, this, &LoginPlaylistState::changed);
  connect(&m_storage, &StorageService::deviceIdChanged, this, &LoginPlaylistState::changed);
  connect(&m_iptv, &IptvService::activePlaylistChanged, this, &LoginPlaylistState::changed);
  // Puts the stored device identifier into the device field at construction, and emits
  // fieldsChanged when it does.
  refillDeviceField();
}

LoginPlaylistState::~LoginPlaylistState() {
  // m_listener is nonzero only after start registered one, so a screen that was never started
  // unregisters nothing.
  if (m_cloud && m_listener) m_cloud->removeCloudPlaylistsListener(m_listener);
}

void LoginPlaylistState::start() {
  // The guard keeps repeated start calls to one registration; the callback holds a QPointer, so it
  // does nothing once this object is destroyed.
  if (m_cloud && !m_listener) {
    QPointer<LoginPlaylistState> self(this);
    m_listener = m_cloud->addCloudPlaylistsListener([self] {
      if (self) Q_EMIT self->changed();
    });
  }
  // Only a code found in the start address fills the field and starts a lookup, which runs without
  // being awaited.
  const QString code = serverCodeOf(m_startAddress);
  if (code.isEmpty()) return;
  m_serverCode = code;
  Q_EMIT fieldsChanged();
  checkCode();
}

// Example: a path of /app/s/AB12 splits into app, s, AB12; "s" sits at index 1, so AB12 is
// returned. A path that ends with "s" yields empty.
QString LoginPlaylistState::serverCodeOf(const QString& address) {
  const QUrl url(address.trimmed());
  if (!url.isValid()) return {};
  const QUrlQuery query(url);
  // "srv" is tried first; an empty "srv" item falls through to "code".
  for (const QString& key : {QStringLiteral("srv"), QStringLiteral("code")}) {
    const QString value = query.queryItemValue(key, QUrl::FullyDecoded);
    if (!value.isEmpty()) return value;
  }
  const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
  const qsizetype at = segments.indexOf(QStringLiteral("s"));
  return at >= 0 && at + 1 < segments.size() ? segments[at + 1] : QString();
}

// --- What the panels show -----------------------------------------------------------------------

void LoginPlaylistState::selectTab(int tab) {
  // Only the red banner is cleared, and the device field is refilled if the user had emptied it.
  m_selectedTab = tab;
  m_errorMessage.clear();
  refillDeviceField();
  Q_EMIT changed();
}

QString LoginPlaylistState::deviceId() const { return m_storage.getDeviceId(); }

QString LoginPlaylistState::deviceKey() const {
  // Falls back to "Ativo" both without a cloud link and while the link holds no key.
  return m_cloud && m_cloud->deviceKey() ? *m_cloud->deviceKey() : QStringLiteral("Ativo");
}

bool LoginPlaylistState::connected() const { return m_iptv.activePlaylist().has_value(); }

QString LoginPlaylistState::activeName() const { return connected() ? m_iptv.activePlaylist()->name : QString(); }

QString LoginPlaylistState::activeKind() const {
  if (!connected()) return {};
  return m_iptv.activePlaylist()->type == PlaylistType::xtream ? QStringLiteral("Xtream Codes")
                                                                : QStringLiteral("Link M3U");
}

QVariantList LoginPlaylistState::savedLists() const {
  // With no active list the id is empty, and the isEmpty test keeps a stored list with an empty id
  // from being marked active.
  const QString activeId = connected() ? m_iptv.activePlaylist()->id : QString();
  QVariantList rows;
  for (const IptvPlaylist& playlist : m_storage.getPlaylists()) {
    rows.append(QVariantMap{
        {QStringLiteral("id"), playlist.id},
        {QStringLiteral("name"), playlist.name},
        {QStringLiteral("kind"), playlist.type == PlaylistType::xtream ? QStringLiteral("Xtream") : QStringLiteral("M3U")},
        {QStringLiteral("active"), !activeId.isEmpty() && playlist.id == activeId}});
  }
  return rows;
}

void LoginPlaylistState::refillDeviceField() {
  // Text already in the field is kept; only an empty field takes the identifier back.
  if (!m_deviceField.isEmpty()) return;
  m_deviceField = deviceId();
  Q_EMIT fieldsChanged();
}

void LoginPlaylistState::setMessages(const QString& error, const QString& success) {
  m_errorMessage = error;
  m_successMessage = success;
  Q_EMIT changed();
}

// The id is the prefix followed by the clock value, e.g. clock 42 with "pl_" gives "pl_42".
QString LoginPlaylistState::newId(const QString& prefix) const { return prefix + QString::number(m_clock()); }

// --- Left panel ---------------------------------------------------------------------------------

void LoginPlaylistState::copyMac() {
  // The clipboard may be absent, but the copied mark and notice are shown anyway.
  if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(deviceId());
  m_macCopied = true;
  Q_EMIT changed();
  Q_EMIT noticeRequested(QStringLiteral("Endereço MAC copiado com sucesso!"), kCopiedNoticeMs);
  // The mark stays for 3000 ms, longer than the 2000 ms notice; the timer is tied to this object,
  // so it does not fire after destruction.
  QTimer::singleShot(kCopiedMarkMs, this, [this] {
    m_macCopied = false;
    Q_EMIT changed();
  });
}

// Logs out, then clears the stored active id; the existing red banner is passed through unchanged
// and only the green one is set.
QCoro::Task<> LoginPlaylistState::disconnectList() {
  QPointer<LoginPlaylistState> self(this);
  m_isBusy = true;
  Q_EMIT changed();
  auto leaving = m_iptv.logout();
  co_await leaving;
  QFuture<void> stored = m_storage.setActivePlaylistId(QString());
  co_await stored;
  if (!self) co_return;
  m_isBusy = false;
  setMessages(m_errorMessage, QStringLiteral("Lista desconectada com sucesso."));
}

// An id that matches no stored list does nothing: busy is not set and `saved` is not emitted.
QCoro::Task<> LoginPlaylistState::connectSavedList(QString id) {
  QPointer<LoginPlaylistState> self(this);
  for (const IptvPlaylist& playlist : m_storage.getPlaylists()) {
    if (playlist.id != id) continue;
    m_isBusy = true;  // stays set: the settings screen replaces this one
    Q_EMIT changed();
    auto switching = m_iptv.setPlaylist(playlist);
    co_await switching;
    if (self) Q_EMIT saved();
    co_return;
  }
}

QCoro::Task<> LoginPlaylistState::deleteSavedList(QString id) {
  QPointer<LoginPlaylistState> self(this);
  QFuture<void> deleted = m_storage.deletePlaylist(id);
  co_await deleted;
  // With a cloud link the deletion is pushed to the cloud before the active list is checked.
  if (m_cloud) {
    auto pushing = m_cloud->pushPlaylistsToCloud(true);
    co_await pushing;
  }
  // Logs out only when the deleted list was the active one.
  if (m_iptv.activePlaylist() && m_iptv.activePlaylist()->id == id) {
    auto leaving = m_iptv.logout();
    co_await leaving;
  }
  if (self) Q_EMIT changed();
}

QCoro::Task<> LoginPlaylistState::clearSavedLists() {
  QPointer<LoginPlaylistState> self(this);
  QFuture<void> cleared = m_storage.clearAllPlaylists();
  co_await cleared;
  if (m_cloud) {
    auto pushing = m_cloud->pushPlaylistsToCloud(true);
    co_await pushing;
  }
  // Logout is unconditional here because no stored list remains.
  auto leaving = m_iptv.logout();
  co_await leaving;
  if (self) Q_EMIT changed();
}

// --- Adding an account --------------------------------------------------------------------------

void LoginPlaylistState::refuse(const QString& message) {
  m_errorMessage = message;
  Q_EMIT changed();
}

void LoginPlaylistState::beginBusy() {
  m_isBusy = true;
  setMessages(QString(), QString());
}

QCoro::Task<> LoginPlaylistState::saveList(IptvPlaylist playlist, QString success, QString savedAnyway) {
  QPointer<LoginPlaylistState> self(this);
  // Every saved account is forced to one connection and marked active, whatever the form held.
  playlist.maxConnections = 1;
  playlist.isActive = true;
  auto saving = m_iptv.validateAndSavePlaylist(std::move(playlist));
  co_await saving;
  if (!self) co_return;
  // A message left on the content service after saving means the check warned but the list was
  // kept, so both banners appear together.
  const std::optional<QString> warning = m_iptv.errorMessage();
  m_isBusy = false;
  if (warning)
    setMessages(*warning, savedAnyway);
  else
    setMessages(QString(), success);
  // The pause lets the banner show before `saved` hands control back; `saved` is emitted even
  // after a warning.
  co_await QCoro::sleepFor(std::chrono::milliseconds(kSavedPauseMs));
  if (self) Q_EMIT saved();
}

QCoro::Task<> LoginPlaylistState::checkCode() {
  // An empty trimmed code returns without touching any state.
  const QString code = m_serverCode.trimmed();
  if (code.isEmpty()) co_return;
  QPointer<LoginPlaylistState> self(this);
  m_isCheckingCode = true;
  m_errorMessage.clear();
  Q_EMIT changed();
  try {
    std::optional<QVariantMap> server;  // none without a cloud link
    if (m_cloud) {
      auto looking = m_cloud->validateServerCode(code);
      server = co_await looking;
    }
    if (!self) co_return;
    m_isCheckingCode = false;
    // Without a cloud link `server` stays empty, so the code is reported as not found.
    if (!server) {
      m_resolvedServerName.clear();
      m_errorMessage = QStringLiteral("Código de servidor ") + quoted(code) + QStringLiteral(" não encontrado no sistema.");
    } else {
      m_resolvedServerName = server->value(QStringLiteral("name")).toString();
    }
  } catch (const std::exception&) {
    if (!self) co_return;
    m_isCheckingCode = false;
  }
  Q_EMIT changed();
}

QCoro::Task<> LoginPlaylistState::connectCode() {
  const QString code = m_serverCode.trimmed();
  const QString user = m_codeUser.trimmed();
  const QString password = m_codePassword.trimmed();
  // All three trimmed fields are required before any lookup starts.
  if (code.isEmpty() || user.isEmpty() || password.isEmpty()) {
    refuse(QStringLiteral("Por favor, informe o código do servidor, usuário e senha."));
    co_return;
  }
  QPointer<LoginPlaylistState> self(this);
  beginBusy();
  try {
    std::optional<QVariantMap> server;
    if (m_cloud) {
      auto looking = m_cloud->validateServerCode(code);
      server = co_await looking;
    }
    if (!self) co_return;
    if (!server) {
      m_isBusy = false;
      setMessages(QStringLiteral("Código de servidor ") + quoted(code) + QStringLiteral(" não localizado."), QString());
      co_return;
    }
    const QString name = server->value(QStringLiteral("name")).toString();
    IptvPlaylist playlist;
    // The id uses the server_code from the cloud's row, not the typed code, e.g. row code AB with
    // clock 42 gives "srv_AB_42".
    playlist.id = QStringLiteral("srv_") + server->value(QStringLiteral("server_code")).toString() + u'_' +
                  QString::number(m_clock());
    playlist.name = name;
    playlist.type = PlaylistType::xtream;
    playlist.serverUrl = server->value(QStringLiteral("server_url")).toString();
    playlist.backupUrl = server->value(QStringLiteral("backup_url")).toString();
    playlist.username = user;
    playlist.password = password;
    // saveList is awaited inside the try, so an exception raised while saving also reaches the
    // catch below.
    auto saving = saveList(std::move(playlist), QStringLiteral("Conectado com sucesso ao ") + name + u'!',
                           QStringLiteral("Servidor ") + name + QStringLiteral(" salvo nas configurações!"));
    co_await saving;
  } catch (const std::exception& error) {
    if (!self) co_return;
    m_isBusy = false;
    setMessages(QStringLiteral("Falha ao autenticar no servidor: ") + errorText(error), QString());
  }
}

QCoro::Task<> LoginPlaylistState::saveXtreamList() {
  const QString name = m_xtreamName.trimmed();
  const QString server = m_xtreamServer.trimmed();
  const QString user = m_xtreamUser.trimmed();
  const QString password = m_xtreamPassword.trimmed();
  if (name.isEmpty() || server.isEmpty() || user.isEmpty() || password.isEmpty() || server == QLatin1String("http://")) {
    refuse(QStringLiteral("Por favor, preencha todos os campos do servidor Xtream Codes."));
    co_return;
  }
  // The cleaned address is used both as the server URL and as the base of the generated M3U
  // address.
  const QString cleaned = UrlHelper::cleanServerUrl(server);
  beginBusy();
  IptvPlaylist playlist;
  playlist.id = newId(QStringLiteral("pl_"));
  playlist.name = name;
  playlist.type = PlaylistType::xtream;
  playlist.serverUrl = cleaned;
  playlist.username = user;
  playlist.password = password;
  playlist.m3uUrl = cleaned + QStringLiteral("/get.php?username=") + user + QStringLiteral("&password=") + password +
                    QStringLiteral("&type=m3u_plus&output=ts");
  auto saving = saveList(std::move(playlist), QStringLiteral("Lista conectada com sucesso!"),
                         QStringLiteral("Lista salva nas configurações do aparelho!"));
  co_await saving;
}

QCoro::Task<> LoginPlaylistState::saveM3uList() {
  const QString name = m_m3uName.trimmed();
  const QString url = m_m3uUrl.trimmed();
  if (name.isEmpty() || url.isEmpty() || url == QLatin1String("http://")) {
    refuse(QStringLiteral("Informe o nome e o link completo da lista M3U."));
    co_return;
  }
  beginBusy();
  IptvPlaylist playlist;
  playlist.id = newId(QStringLiteral("pl_"));
  playlist.name = name;
  playlist.m3uUrl = url;
  // An address that carries Xtream credentials is stored as an Xtream account, keeping the
  // original link as its M3U address.
  if (const auto credentials = UrlHelper::parseM3uCredentials(url)) {
    playlist.type = PlaylistType::xtream;
    playlist.serverUrl = credentials->server;
    playlist.username = credentials->username;
    playlist.password = credentials->password;
  } else {
    playlist.type = PlaylistType::m3u;
  }
  auto saving =
      saveList(std::move(playlist), QStringLiteral("Lista M3U processada com sucesso!"), QStringLiteral("Lista M3U salva com sucesso!"));
  co_await saving;
}

QCoro::Task<> LoginPlaylistState::connectMac() {
  // The identifier is trimmed and lowercased, and the stored identifier is normalized the same way
  // before they are compared.
  const QString identifier = m_deviceField.trimmed().toLower();
  if (identifier.isEmpty()) {
    refuse(QStringLiteral("Por favor, digite o endereço MAC do seu aparelho."));
    co_return;
  }
  // The backend matches identifiers with a pattern in which "*" is a wildcard.
  if (identifier.contains(u'*')) {
    refuse(QStringLiteral("O endereço MAC não pode conter \"*\"."));
    co_return;
  }
  QPointer<LoginPlaylistState> self(this);
  beginBusy();
  try {
    // Adopting another device's identifier needs the typed key to equal the device_key of the
    // cloud's row; without a cloud link there is no row, so it is refused. The device's own
    // identifier skips this check.
    if (identifier != m_storage.getDeviceId().trimmed().toLower()) {
      std::optional<Json> row;
      if (m_cloud) {
        auto looking = m_cloud->lookUpDevice(identifier);
        row = co_await looking;
      }
      if (!self) co_return;
      const QString key = m_deviceKeyField.trimmed();
      const std::optional<QString> stored = row ? jsonAsText(*row, "device_key") : std::nullopt;
      if (!stored || key.isEmpty() || *stored != key) {
        m_isBusy = false;
        setMessages(QStringLiteral("O MAC e a chave do aparelho não conferem."), QString());
        co_return;
      }
    }
    // The identifier is stored first, and the sync is what brings in the lists attached to it on
    // the portal.
    QFuture<void> adopted = m_storage.setDeviceId(identifier);
    co_await adopted;
    if (m_cloud) {
      auto syncing = m_cloud->syncDeviceWithCloud();
      co_await syncing;
    }
    if (!self) co_return;
    // No lists after syncing means nothing to load, so the flow stops with a red banner and
    // `saved` is not emitted.
    if (m_storage.getPlaylists().isEmpty()) {
      m_isBusy = false;
      setMessages(QStringLiteral("Nenhuma playlist ativa vinculada a este MAC. Acesse o portal web para enviar a sua "
                                 "lista primeiro."),
                  QString());
      co_return;
    }
    // The content service is initialized with the synced lists before success is shown, followed
    // by a 300 ms pause and `saved`.
    auto loading = m_iptv.init();
    co_await loading;
    if (!self) co_return;
    m_isBusy = false;
    setMessages(QString(), QStringLiteral("Aparelho conectado com sucesso!"));
    co_await QCoro::sleepFor(std::chrono::milliseconds(kDevicePauseMs));
    if (self) Q_EMIT saved();
  } catch (const std::exception& error) {
    if (!self) co_return;
    m_isBusy = false;
    setMessages(QStringLiteral("Erro ao conectar via MAC: ") + errorText(error), QString());
  }
}

}  // namespace orbit
