/*
 * Backs the home dashboard. Free functions pick a release category and tidy film names and dates,
 * and HomeScreenState turns the content and storage services into QML properties. The constructor
 * forwards service signals to changed so that every property is read again, and a one-second timer
 * refreshes the date text. Nothing ticks or loads until start runs: it starts the clock and, when
 * no films are loaded, waits for categories and fetches one category's films, which releases()
 * then lists up to kMaxReleases. dispose stops the clock and makes pending waits and redraws give
 * up.
 */
#include "home_screen.h"

#include <QRegularExpression>

#include <qcoro/qcorotimer.h>

#include "screens/movie_detail/movie_detail.h"
#include "services/iptv_service.h"
#include "services/parental_control_service.h"
#include "services/storage_service.h"

namespace orbit {
namespace home {

std::optional<IptvCategory> findReleaseCategory(const QList<IptvCategory>& categories,
                                                const std::function<bool(const QString&)>& hidden) {
  // With no categories there is nothing to choose. Hidden categories are dropped next, but if that
  // leaves nothing, the full list is searched instead.
  if (categories.isEmpty()) return std::nullopt;
  QList<IptvCategory> candidates;
  for (const IptvCategory& category : categories)
    if (!hidden(category.name)) candidates << category;
  if (candidates.isEmpty()) candidates = categories;
  // Returns the first candidate, in list order, that the test accepts, and hands the test the
  // lowered name. The passes below run in falling priority: with candidates "Ação" and "Cinema
  // 2025", the first pass finds nothing and the second picks "Cinema 2025".
  const auto first = [&](const std::function<bool(const IptvCategory&, const QString&)>& wanted)
      -> std::optional<IptvCategory> {
    for (const IptvCategory& category : candidates)
      if (wanted(category, category.name.toLower())) return category;
    return std::nullopt;
  };
  const auto containsAny = [](const QString& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* word) { return name.contains(QString::fromUtf8(word)); });
  };
  if (auto found = first([&](const IptvCategory&, const QString& name) { return containsAny(name, {"lançamento", "lancamento"}); }))
    return found;
  if (auto found = first([&](const IptvCategory&, const QString& name) {
        return containsAny(name, {"cinema", "estreia", "novidade", "2026", "2025", "release"});
      }))
    return found;
  // The id test compares exact text, while the name test looks for a substring, so "filmes" also
  // matches. If no pass matches, the first candidate is returned, so a non-empty input always
  // yields a category.
  if (auto found = first([](const IptvCategory& category, const QString& name) {
        return category.id == QLatin1String("64") || name.contains(QLatin1String("filme"));
      }))
    return found;
  return candidates.first();
}

QString extractYear(const QString& name, const QString& year, int currentYear) {
  // Empty, "0" and "null" count as no year. Otherwise a four-digit year in round or square
  // brackets, with blanks allowed inside, is taken from the name: "Filme [ 1999 ]" gives "1999".
  // With no such year, the current year is returned as text.
  if (!year.isEmpty() && year != QLatin1String("0") && year != QLatin1String("null")) return year;
  static const QRegularExpression bracketed(QStringLiteral("[\\(\\[]\\s*(\\d{4})\\s*[\\)\\]]"));
  const QRegularExpressionMatch match = bracketed.match(name);
  return match.hasMatch() ? match.captured(1) : QString::number(currentYear);
}

QString cleanDisplayTitle(const QString& title) {
  static const QRegularExpression squares(QStringLiteral("\\[.*?\\]"));
  static const QRegularExpression yearNotes(QStringLiteral("\\(.*?\\d{4}.*?\\)"));
  static const QRegularExpression tags(QStringLiteral("\\b(FHD|HD|SD|4K|UHD|H265|HEVC|DUBLADO|LEGENDADO|NACIONAL)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression blanks(QStringLiteral("\\s{2,}"));
  // Square brackets go first, then parentheses holding four digits, then whole-word tags in any
  // case, and runs of blanks shrink to one. For example, "Rio [4K] (2021) FHD" becomes "Rio". If
  // nothing is left, as with "[HD]", the raw title is kept so the card never shows an empty name.
  QString cleaned = title;
  cleaned.remove(squares).remove(yearNotes).remove(tags).replace(blanks, QStringLiteral(" "));
  cleaned = cleaned.trimmed();
  return cleaned.isEmpty() ? title : cleaned;
}

QString formatPortugueseDate(const QDate& date) {
  static const char* const kWeekdays[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
  static const char* const kMonths[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  // An invalid date gives an empty string. Qt numbers weekdays from Monday as 1 and months from 1,
  // hence the minus one on both indexes.
  if (!date.isValid()) return {};
  return QString::fromUtf8(kWeekdays[date.dayOfWeek() - 1]) + QStringLiteral(", ") + QString::number(date.day()) +
         QStringLiteral(" De ") + QString::fromUtf8(kMonths[date.month() - 1]);
}

}  // namespace home

HomeScreenState::HomeScreenState(QObject* parent)
    : HomeScreenState(IptvService::instance(), StorageService::instance(), parent) {}

HomeScreenState::HomeScreenState(IptvService& iptv, StorageService& storage, QObject* parent)
    : QObject(parent), m_iptv(iptv), m_storage(storage) {
  // The timer ticks only once start runs. Each tick stores the time, which dateText reads and from
  // which releases() takes the current year.
  m_clock.setInterval(1000);
  connect(&m_clock, &QTimer::timeout, this, [this] {
    m_now = QDateTime::currentDateTime();
    Q_EMIT clockTicked();
  });
  // Any change in catalogue, playlist, loading state, favourites, profile or device id re-emits
  // changed, which every property except dateText notifies on.
  for (auto signal : {&IptvService::catalogueChanged, &IptvService::activePlaylistChanged, &IptvService::loadingChanged})
    connect(&m_iptv, signal, this, &HomeScreenState::changed);
  for (auto signal : {&StorageService::favoritesChanged, &StorageService::activeProfileChanged,
                      &StorageService::deviceIdChanged})
    connect(&m_storage, signal, this, &HomeScreenState::changed);
}

void HomeScreenState::start() {
  // Repeat calls are ignored, so the clock and the release load start once per showing.
  if (m_shown) return;
  m_shown = true;
  m_clock.start();
  loadReleasesAutomatically();
}

void HomeScreenState::dispose() {
  m_shown = false;
  m_clock.stop();
}

QCoro::Task<> HomeScreenState::loadReleasesAutomatically() {
  // If films are already loaded there is nothing to do. Otherwise categories are polled up to 20
  // times at 300 ms, about six seconds. The check after each sleep stops the wait if the object
  // was destroyed or disposed.
  if (!m_iptv.vodMovies().isEmpty()) co_return;
  QPointer<HomeScreenState> self(this);
  for (int step = 0; step < kCategoryWaitSteps && m_iptv.vodCategories().isEmpty(); ++step) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(kCategoryWaitStepMs));
    if (!self || !self->m_shown) co_return;
  }
  // After the wait, still having no categories means giving up, and films that arrived meanwhile
  // mean another load already ran.
  if (m_iptv.vodCategories().isEmpty() || !m_iptv.vodMovies().isEmpty()) co_return;
  auto fetching = fetchReleases();
  co_await fetching;
}

QCoro::Task<> HomeScreenState::fetchReleases() {
  QPointer<HomeScreenState> self(this);
  // The flag is raised before the category is picked so QML sees loading during the fetch. With no
  // category it drops again at once.
  m_releasesLoading = true;
  Q_EMIT changed();
  const auto category = home::findReleaseCategory(m_iptv.vodCategories(), &ParentalControlService::shouldHideCategory);
  if (category) {
    auto fetching = m_iptv.fetchVodForCategory(category->id);
    co_await fetching;
    // If the object died during the fetch, its members must not be touched, so the flag is left
    // alone.
    if (!self) co_return;
  }
  m_releasesLoading = false;
  Q_EMIT changed();
}

void HomeScreenState::handleRetry() {
  // changed is sent before the shell's reload so the view redraws now, and again after
  // kRetryRedrawMs if still shown. The timer is bound to this object, so it does not fire after
  // the object is destroyed.
  Q_EMIT changed();
  Q_EMIT reloadRequested();
  QTimer::singleShot(kRetryRedrawMs, this, [this] {
    if (m_shown) Q_EMIT changed();
  });
}

void HomeScreenState::openRelease(int index) {
  const VodMovieList& films = m_iptv.vodMovies();
  // The bound uses the same cap as releases(), so the index is a row of that list.
  if (index < 0 || index >= std::min<qsizetype>(films.size(), kMaxReleases)) return;
  Q_EMIT openDetailRequested(MovieDetailState::filmFields(films.at(index)));
}

bool HomeScreenState::isAccount() const {
  const auto& playlist = m_iptv.activePlaylist();
  // A playlist counts as an account only when its username has more than blanks. The account
  // getters below return empty text otherwise.
  return playlist && !playlist->username.trimmed().isEmpty();
}

QString HomeScreenState::accountName() const { return isAccount() ? m_iptv.activePlaylist()->name.toUpper() : QString(); }

QString HomeScreenState::username() const { return isAccount() ? m_iptv.activePlaylist()->username : QString(); }

QString HomeScreenState::expiryDate() const {
  return isAccount() ? m_iptv.activePlaylist()->expiryDate.value_or(QString()) : QString();
}

int HomeScreenState::favoritesCount() const { return int(m_storage.getFavorites().size()); }

QString HomeScreenState::deviceId() const { return m_storage.getDeviceId(); }

QString HomeScreenState::profileName() const {
  const QList<UserProfile> profiles = m_storage.getProfiles();
  const QString active = m_storage.getActiveProfileId();
  // Returns the active profile's name when its id is found, else the first profile's name, else
  // empty when there are no profiles.
  for (const UserProfile& profile : profiles)
    if (profile.id == active) return profile.name;
  return profiles.isEmpty() ? QString() : profiles.first().name;
}

QVariantList HomeScreenState::releases() const {
  const VodMovieList& films = m_iptv.vodMovies();
  // The year comes from the last clock tick, or from construction time before start. It fills in
  // for films with no usable year.
  const int currentYear = m_now.date().year();
  QVariantList list;
  for (qsizetype row = 0; row < std::min<qsizetype>(films.size(), kMaxReleases); ++row) {
    const VodMovie film = films.at(row);
    list << QVariantMap{{QStringLiteral("name"), film.name},
                        {QStringLiteral("title"), home::cleanDisplayTitle(film.name)},
                        {QStringLiteral("year"), home::extractYear(film.name, film.year, currentYear)},
                        {QStringLiteral("poster"), film.poster}};
  }
  return list;
}

bool HomeScreenState::catalogueLoading() const { return m_iptv.isLoading(); }

int HomeScreenState::filmCount() const { return int(m_iptv.vodMovies().size()); }

}  // namespace orbit
