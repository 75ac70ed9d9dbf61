// The favourites section: what each tab lists from the loaded catalogue and the stored set,
// kids mode, one id shared by a channel, a film and a series, and the requests it raises.
#include <QSignalSpy>
#include <QTest>

#include "local_services.h"
#include "screens/favorites/favorites_screen.h"
#include "services/parental_control_service.h"

using namespace orbit;

// Each test gets fresh local services holding three channels, one film and one series loaded into
// the catalogue, and a stored favourite set built from them.
class FavoritesScreenTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;

  // Reads the value under `key` from each item, turned into a map, and keeps the list order; an
  // item without that key gives an empty string.
  static QStringList titles(const QVariantList& items, const char* key) {
    QStringList out;
    for (const QVariant& item : items) out << item.toMap()[QLatin1String(key)].toString();
    return out;
  }

 private Q_SLOTS:
  // The channels and the film and series rows are applied as the catalogue before any favourite is
  // stored. The parental service is pointed at this test's storage so that profile changes reach
  // the kids filter.
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    ParentalControlService::useStorage(&m_services->storage);
    M3uCatalogue c;
    const auto channel = [&](const QString& id, const QString& name, const QString& category) {
      using C = CatalogueColumns<LiveChannel>;
      const qsizetype row = c.liveChannels.addRow();
      c.liveChannels.setText(row, C::Id, id);
      c.liveChannels.setText(row, C::Name, name);
      c.liveChannels.setText(row, C::Url, QStringLiteral("http://h/live/%1.ts").arg(id));
      c.liveChannels.setText(row, C::CategoryName, category);
    };
    channel(QStringLiteral("7"), QStringLiteral("Globo"), QStringLiteral("Abertos"));
    channel(QStringLiteral("8"), QStringLiteral("Canal Hot"), QStringLiteral("Variedades"));
    channel(QStringLiteral("9"), QStringLiteral("Band"), QStringLiteral("Abertos"));
    using F = CatalogueColumns<VodMovie>;
    qsizetype row = c.vodMovies.addRow();
    c.vodMovies.setText(row, F::Id, QStringLiteral("7"));
    c.vodMovies.setText(row, F::Name, QStringLiteral("Duna"));
    c.vodMovies.setText(row, F::Year, QStringLiteral("2021"));
    using S = CatalogueColumns<SeriesItem>;
    row = c.seriesList.addRow();
    c.seriesList.setText(row, S::Id, QStringLiteral("7"));
    c.seriesList.setText(row, S::Name, QStringLiteral("Maré Alta"));
    m_services->iptv.applyCatalogue(c);
    // Storage starts empty, so each toggle adds one id, giving the set {7, 8, gone}; "gone"
    // matches nothing in the catalogue and must not show up on any tab.
    for (const QString& id : {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("gone")})
      test::waitFor(m_services->storage.toggleFavorite(id));
  }

  // The static service drops its storage pointer before the storage it points at is destroyed.
  void cleanup() {
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  // Channels come out in catalogue order; Band (9) is not a favourite and "gone" is skipped.
  void tabsFollowTheStoredSet() {
    FavoritesScreenState favorites(m_services->iptv, m_services->storage);
    QCOMPARE(titles(favorites.channels(), "name"), (QStringList{"Globo", "Canal Hot"}));
    QCOMPARE(titles(favorites.films(), "title"), QStringList{"Duna"});  // one id for all three kinds
    QCOMPARE(titles(favorites.series(), "title"), QStringList{"Maré Alta"});

    // After the switch to the kids profile, "Canal Hot" disappears even though its category is
    // "Variedades", so its name alone is enough to remove it.
    test::waitFor(m_services->storage.setActiveProfileId(QStringLiteral("prof_2")));
    QCOMPARE(titles(favorites.channels(), "name"), QStringList{"Globo"});  // kids: no adult channel

    // A second toggle of "7" removes it; the same screen object, with no reload, then reports no
    // films.
    test::waitFor(m_services->storage.toggleFavorite(QStringLiteral("7")));
    QVERIFY(favorites.films().isEmpty());
  }

  // Indexes are positions in each tab's list: channel 1 is "Canal Hot", and series index 3 is out
  // of range and must raise no signal.
  void requests() {
    FavoritesScreenState favorites(m_services->iptv, m_services->storage);
    QSignalSpy plays(&favorites, &FavoritesScreenState::playRequested);
    QSignalSpy films(&favorites, &FavoritesScreenState::openDetailRequested);
    QSignalSpy series(&favorites, &FavoritesScreenState::openSeriesRequested);
    favorites.playChannel(1);
    favorites.openFilm(0);
    favorites.openSeries(0);
    favorites.openSeries(3);
    QCOMPARE(plays.size(), 1);
    // The play request carries name, URL, the kind "live" and an empty fourth argument.
    QCOMPARE(plays[0], (QVariantList{"Canal Hot", "http://h/live/8.ts", "live", QString()}));
    QCOMPARE(films[0][0].toMap()[QStringLiteral("name")].toString(), QStringLiteral("Duna"));
    QCOMPARE(series.size(), 1);
    QCOMPARE(series[0][0].toMap()[QStringLiteral("name")].toString(), QStringLiteral("Maré Alta"));
  }
};

QTEST_GUILESS_MAIN(FavoritesScreenTest)
#include "tst_favorites_screen.moc"
