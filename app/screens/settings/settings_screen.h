// The settings screen's state: the pane shown (a menu on wide windows, tiles leading to one pane
// on narrow ones), the account summary, the embedded playlist login, the parental switches and
// PIN change, and the choices that only this screen holds (players, mode, language, cache).
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include "screens/login/login_playlist.h"

namespace orbit {

class IptvService;
class StorageService;
class SupabaseService;

class SettingsScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the shell")
  Q_PROPERTY(QStringList paneLabels READ paneLabels CONSTANT)
  Q_PROPERTY(int activeTab READ activeTab WRITE selectPane NOTIFY changed)
  // -1 while the narrow layout shows its tiles.
  Q_PROPERTY(int mobilePane READ mobilePane NOTIFY changed)
  Q_PROPERTY(QString livePlayer MEMBER m_livePlayer NOTIFY changed)
  Q_PROPERTY(QString vodPlayer MEMBER m_vodPlayer NOTIFY changed)
  Q_PROPERTY(QString appMode MEMBER m_appMode NOTIFY changed)
  Q_PROPERTY(QString language MEMBER m_language NOTIFY changed)
  Q_PROPERTY(QString currentPin MEMBER m_currentPin NOTIFY pinFieldsChanged)
  Q_PROPERTY(QString newPin MEMBER m_newPin NOTIFY pinFieldsChanged)
  Q_PROPERTY(QString confirmPin MEMBER m_confirmPin NOTIFY pinFieldsChanged)
  Q_PROPERTY(QString pinMessage READ pinMessage NOTIFY changed)
  Q_PROPERTY(bool pinMessageIsSuccess READ pinMessageIsSuccess NOTIFY changed)
  Q_PROPERTY(bool cacheCleared READ cacheCleared NOTIFY changed)
  Q_PROPERTY(bool hasPlaylist READ hasPlaylist NOTIFY changed)
  Q_PROPERTY(QString userName READ userName NOTIFY changed)
  Q_PROPERTY(QString expiry READ expiry NOTIFY changed)
  Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
  Q_PROPERTY(bool parentalEnabled READ parentalEnabled NOTIFY changed)
  Q_PROPERTY(bool hideAdultCategories READ hideAdultCategories NOTIFY changed)
  Q_PROPERTY(bool hasUnlockedCategories READ hasUnlockedCategories NOTIFY changed)
  // The playlist login of the connection pane; a new one each time the pane is entered.
  Q_PROPERTY(orbit::LoginPlaylistState* login READ login NOTIFY changed)

 public:
  static constexpr int kConnectionPane = 1;
  static constexpr int kPaneCount = 7;
  static constexpr int kNarrowBelowWidth = 750;
  static constexpr int kConnectedSnackMs = 4000;
  static constexpr int kPinSnackMs = 3000;
  static constexpr int kCacheSnackMs = 2000;

  SettingsScreenState(IptvService& iptv, StorageService& storage, SupabaseService* cloud, int initialTab = 0,
                      QObject* parent = nullptr);

  Q_INVOKABLE static bool isNarrow(double width) { return width < kNarrowBelowWidth; }
  static QStringList paneLabels();

  int activeTab() const { return m_activeTab; }
  void selectPane(int pane);
  int mobilePane() const { return m_mobilePane; }
  Q_INVOKABLE void openMobilePane(int pane);
  Q_INVOKABLE void closeMobilePane();

  QString pinMessage() const { return m_pinMessage; }
  bool pinMessageIsSuccess() const { return m_pinMessageIsSuccess; }
  bool cacheCleared() const { return m_cacheCleared; }

  // An active playlist whose user name is not blank.
  bool hasPlaylist() const;
  // The user name, or "Nenhum".
  QString userName() const;
  // The playlist's expiry date, else the account's, else "-".
  QString expiry() const;
  QString deviceId() const;
  bool parentalEnabled() const;
  bool hideAdultCategories() const;
  bool hasUnlockedCategories() const;
  LoginPlaylistState* login() const { return m_login; }

  Q_INVOKABLE void setParentalEnabled(bool enabled) { writeParentalEnabled(enabled); }
  Q_INVOKABLE void setHideAdultCategories(bool hide) { writeHideAdult(hide); }
  Q_INVOKABLE void relock();
  Q_INVOKABLE void savePin() { saveNewPin(); }
  Q_INVOKABLE void clearCache();
  Q_INVOKABLE void logout() { logOut(); }
  Q_INVOKABLE void back() { Q_EMIT backRequested(); }

  QCoro::Task<> writeParentalEnabled(bool enabled);
  QCoro::Task<> writeHideAdult(bool hide);
  QCoro::Task<> saveNewPin();
  QCoro::Task<> logOut();

 Q_SIGNALS:
  void changed();
  void pinFieldsChanged();
  void snackRequested(const QString& text, int durationMs);
  void reloadRequested();
  void backRequested();
  void loggedOut();

 private:
  // A new login state when the connection pane is entered from another.
  void enterPane(int previous, int pane);
  void loginSaved();
  void setPinMessage(const QString& text, bool success);

  IptvService& m_iptv;
  StorageService& m_storage;
  SupabaseService* m_cloud;
  int m_activeTab = 0;
  int m_mobilePane = -1;
  QString m_livePlayer = QStringLiteral("Nativo");
  QString m_vodPlayer = QStringLiteral("Nativo");
  QString m_appMode = QStringLiteral("Meu provedor");
  QString m_language = QStringLiteral("Português");
  QString m_currentPin, m_newPin, m_confirmPin;
  QString m_pinMessage;
  bool m_pinMessageIsSuccess = false;
  bool m_cacheCleared = false;
  QPointer<LoginPlaylistState> m_login;
};

}  // namespace orbit
