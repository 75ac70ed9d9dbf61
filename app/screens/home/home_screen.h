// The home section's state: the account, profile and device facts of the dashboard, the clock
// and its Portuguese date, the recent film releases (fetched once when nothing is loaded) and
// the requests it hands to the shell. The rules that need no state are plain functions.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "models/catalogue_items.h"

namespace orbit {

class IptvService;
class StorageService;

namespace home {

// The category that most likely holds new releases; hidden categories count only when
// nothing else is left. None without categories.
std::optional<IptvCategory> findReleaseCategory(const QList<IptvCategory>& categories,
                                                const std::function<bool(const QString&)>& hidden);
// The year text when it is usable, else a four-digit year in brackets in the name, else the
// current year.
QString extractYear(const QString& name, const QString& year, int currentYear);
// A release title without bracketed notes, years in parentheses and quality or language tags.
QString cleanDisplayTitle(const QString& title);
// "Terça, 15 De Dezembro".
QString formatPortugueseDate(const QDate& date);

}  // namespace home

class HomeScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString dateText READ dateText NOTIFY clockTicked)
  Q_PROPERTY(bool isAccount READ isAccount NOTIFY changed)
  Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
  Q_PROPERTY(QString username READ username NOTIFY changed)
  Q_PROPERTY(QString expiryDate READ expiryDate NOTIFY changed)
  Q_PROPERTY(int favoritesCount READ favoritesCount NOTIFY changed)
  Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
  Q_PROPERTY(QString profileName READ profileName NOTIFY changed)
  Q_PROPERTY(QVariantList releases READ releases NOTIFY changed)
  Q_PROPERTY(int filmCount READ filmCount NOTIFY changed)
  Q_PROPERTY(bool releasesLoading READ releasesLoading NOTIFY changed)
  Q_PROPERTY(bool catalogueLoading READ catalogueLoading NOTIFY changed)

 public:
  static constexpr int kMaxReleases = 25;
  static constexpr int kCategoryWaitStepMs = 300;
  static constexpr int kCategoryWaitSteps = 20;
  static constexpr int kRetryRedrawMs = 1200;

  explicit HomeScreenState(QObject* parent = nullptr);
  HomeScreenState(IptvService& iptv, StorageService& storage, QObject* parent = nullptr);

  // Screen start: the clock, then the releases once.
  Q_INVOKABLE void start();
  Q_INVOKABLE void dispose();
  QCoro::Task<> loadReleasesAutomatically();

  // The round history button: reload, and draw again a little later.
  Q_INVOKABLE void handleRetry();
  Q_INVOKABLE void openRelease(int index);

  QString dateText() const { return home::formatPortugueseDate(m_now.date()); }
  bool isAccount() const;
  QString accountName() const;
  QString username() const;
  QString expiryDate() const;
  int favoritesCount() const;
  QString deviceId() const;
  QString profileName() const;
  // The first films of the service: name, shown title, year text, poster.
  QVariantList releases() const;
  int filmCount() const;
  bool releasesLoading() const { return m_releasesLoading; }
  bool catalogueLoading() const;

 Q_SIGNALS:
  void changed();
  void clockTicked();
  void openDetailRequested(const QVariantMap& film);
  void reloadRequested();

 private:
  QCoro::Task<> fetchReleases();

  IptvService& m_iptv;
  StorageService& m_storage;
  bool m_shown = false;
  QTimer m_clock;
  QDateTime m_now = QDateTime::currentDateTime();
  bool m_releasesLoading = false;
};

}  // namespace orbit
