// The playlist login screen's state: the device card, the connected list and the saved lists
// with their actions, and the four ways to add an account (a provider server code, an Xtream
// Codes server by hand, the lists attached to a device identifier on the web portal, an M3U
// address). Every asynchronous step stops when the screen went away meanwhile.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace orbit {

class IptvService;
class StorageService;
class SupabaseService;
struct IptvPlaylist;

class LoginPlaylistState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings screen")
  Q_PROPERTY(int selectedTab READ selectedTab WRITE selectTab NOTIFY changed)
  // The form fields, as typed.
  Q_PROPERTY(QString serverCode MEMBER m_serverCode NOTIFY fieldsChanged)
  Q_PROPERTY(QString codeUser MEMBER m_codeUser NOTIFY fieldsChanged)
  Q_PROPERTY(QString codePassword MEMBER m_codePassword NOTIFY fieldsChanged)
  Q_PROPERTY(QString xtreamName MEMBER m_xtreamName NOTIFY fieldsChanged)
  Q_PROPERTY(QString xtreamServer MEMBER m_xtreamServer NOTIFY fieldsChanged)
  Q_PROPERTY(QString xtreamUser MEMBER m_xtreamUser NOTIFY fieldsChanged)
  Q_PROPERTY(QString xtreamPassword MEMBER m_xtreamPassword NOTIFY fieldsChanged)
  Q_PROPERTY(QString deviceField MEMBER m_deviceField NOTIFY fieldsChanged)
  Q_PROPERTY(QString deviceKeyField MEMBER m_deviceKeyField NOTIFY fieldsChanged)
  Q_PROPERTY(QString m3uName MEMBER m_m3uName NOTIFY fieldsChanged)
  Q_PROPERTY(QString m3uUrl MEMBER m_m3uUrl NOTIFY fieldsChanged)
  // Progress and messages.
  Q_PROPERTY(bool isCheckingCode READ isCheckingCode NOTIFY changed)
  Q_PROPERTY(QString resolvedServerName READ resolvedServerName NOTIFY changed)
  Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
  Q_PROPERTY(QString successMessage READ successMessage NOTIFY changed)
  Q_PROPERTY(bool macCopied READ macCopied NOTIFY changed)
  // Read from the store, the cloud link and the content service.
  Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
  Q_PROPERTY(QString deviceKey READ deviceKey NOTIFY changed)
  Q_PROPERTY(QString portalUrl READ portalUrl CONSTANT)
  Q_PROPERTY(bool connected READ connected NOTIFY changed)
  Q_PROPERTY(QString activeName READ activeName NOTIFY changed)
  Q_PROPERTY(QString activeKind READ activeKind NOTIFY changed)
  // {id, name, kind ("Xtream" or "M3U"), active} per saved list, in stored order.
  Q_PROPERTY(QVariantList savedLists READ savedLists NOTIFY changed)

 public:
  static constexpr int kSavedPauseMs = 500;
  static constexpr int kDevicePauseMs = 300;
  static constexpr int kCopiedNoticeMs = 2000;
  static constexpr int kCopiedMarkMs = 3000;

  using Clock = std::function<qint64()>;  // milliseconds since the epoch

  // `cloud` may be null (no cloud link). `startAddress`: the address the program was started with.
  LoginPlaylistState(IptvService& iptv, StorageService& storage, SupabaseService* cloud, QString portalUrl,
                     QString startAddress, Clock clock = {}, QObject* parent = nullptr);
  ~LoginPlaylistState() override;

  // Reads a server code from the start address and listens to the cloud's playlist changes.
  Q_INVOKABLE void start();

  int selectedTab() const { return m_selectedTab; }
  // Clears the red banner; the green one stays.
  void selectTab(int tab);
  bool isCheckingCode() const { return m_isCheckingCode; }
  QString resolvedServerName() const { return m_resolvedServerName; }
  bool isBusy() const { return m_isBusy; }
  QString errorMessage() const { return m_errorMessage; }
  QString successMessage() const { return m_successMessage; }
  bool macCopied() const { return m_macCopied; }
  QString deviceId() const;
  // The cloud link's device key, or "Ativo" while it holds none.
  QString deviceKey() const;
  QString portalUrl() const { return m_portalUrl; }
  bool connected() const;
  QString activeName() const;
  QString activeKind() const;
  QVariantList savedLists() const;

  // The server code of a start address: its "srv" query item, else "code", else the segment
  // after a segment "s". Empty when it has none.
  static QString serverCodeOf(const QString& address);

  // The device field takes the device identifier back whenever it is empty.
  Q_INVOKABLE void refillDeviceField();
  Q_INVOKABLE void checkServerCode() { checkCode(); }
  Q_INVOKABLE void connectWithServerCode() { connectCode(); }
  Q_INVOKABLE void saveXtream() { saveXtreamList(); }
  Q_INVOKABLE void saveM3u() { saveM3uList(); }
  Q_INVOKABLE void connectWithMac() { connectMac(); }
  Q_INVOKABLE void copyMac();
  Q_INVOKABLE void disconnectActivePlaylist() { disconnectList(); }
  Q_INVOKABLE void connectSaved(const QString& id) { connectSavedList(id); }
  Q_INVOKABLE void deleteSaved(const QString& id) { deleteSavedList(id); }
  Q_INVOKABLE void clearSaved() { clearSavedLists(); }

  QCoro::Task<> checkCode();
  QCoro::Task<> connectCode();
  QCoro::Task<> saveXtreamList();
  QCoro::Task<> saveM3uList();
  QCoro::Task<> connectMac();
  QCoro::Task<> disconnectList();
  QCoro::Task<> connectSavedList(QString id);
  QCoro::Task<> deleteSavedList(QString id);
  QCoro::Task<> clearSavedLists();

 Q_SIGNALS:
  void changed();
  void fieldsChanged();
  // A list was saved, connected or pulled from the portal.
  void saved();
  void noticeRequested(const QString& text, int durationMs);

 private:
  void setMessages(const QString& error, const QString& success);
  QString newId(const QString& prefix) const;
  // A refused form: the red banner, nothing else changes.
  void refuse(const QString& message);
  // An action starts: busy, both banners cleared.
  void beginBusy();
  // Saves through the content service, then the banners (the check's warning in red and
  // `savedAnyway` in green, or `success`), a pause and the saved signal.
  QCoro::Task<> saveList(IptvPlaylist playlist, QString success, QString savedAnyway);

  IptvService& m_iptv;
  StorageService& m_storage;
  SupabaseService* m_cloud;
  QString m_portalUrl;
  QString m_startAddress;
  Clock m_clock;
  int m_listener = 0;

  int m_selectedTab = 0;
  QString m_serverCode, m_codeUser, m_codePassword;
  QString m_xtreamName = QStringLiteral("Minha Lista");
  QString m_xtreamServer = QStringLiteral("http://");
  QString m_xtreamUser, m_xtreamPassword;
  QString m_deviceField, m_deviceKeyField;
  QString m_m3uName = QStringLiteral("Lista M3U");
  QString m_m3uUrl = QStringLiteral("http://");
  bool m_isCheckingCode = false;
  QString m_resolvedServerName;
  bool m_isBusy = false;
  QString m_errorMessage;
  QString m_successMessage;
  bool m_macCopied = false;
};

}  // namespace orbit
