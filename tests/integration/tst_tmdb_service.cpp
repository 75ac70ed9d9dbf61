// TMDB look-ups: title clean-up, the hit chosen, and one request per title for the whole run.
#include <QTest>

#include "provider_emulator.h"
#include "services/tmdb_service.h"

using namespace orbit;

// Tests that need a live endpoint share one provider emulator, started once in initTestCase and
// dropped in cleanupTestCase; the other tests point at an address where no server answers.
class TmdbServiceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ProviderEmulator> m_provider;

 private Q_SLOTS:
  void initTestCase() {
    m_provider = std::make_unique<test::ProviderEmulator>();
    // ok() is true only once the emulator has reported its port; a failure in initTestCase skips
    // every test in the class.
    QVERIFY(m_provider->ok());
  }
  void cleanupTestCase() { m_provider.reset(); }

  // Each row pairs a raw title with the expected look-up text. A parenthesised note goes only when
  // a year follows it, tags go only as whole words and in any case, and runs of blanks and tabs
  // become one space.
  void cleanTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("clean");
    QTest::newRow("parenthesised notes before a year") << "Filme (Legendado) (2020)" << "Filme";
    QTest::newRow("brackets and tags") << "[4K] Avatar (2009) FHD" << "Avatar";
    QTest::newRow("number and tag") << "Duna #2 HD" << "Duna";
    QTest::newRow("note without year stays") << "Filme (Dublado)" << "Filme (Dublado)";
    QTest::newRow("tags need word boundaries") << "HDTV Shadow" << "HDTV Shadow";
    QTest::newRow("codec tags in any case") << "Matrix hevc h265 uhd" << "Matrix";
    QTest::newRow("blanks collapsed") << "  A   B\t\tC  " << "A B C";
  }

  void cleanTitle() {
    QFETCH(QString, title);
    QFETCH(QString, clean);
    QCOMPARE(TmdbService::cleanTitle(title), clean);
  }

  void oneRequestPerTitle() {
    TmdbService tmdb(m_provider->base(), QStringLiteral("https://image.tmdb.org"), QStringLiteral("k"));
    // "Duna HD" cleans to "Duna", so this is the first of the two requests counted below.
    const auto hit = QCoro::waitFor(tmdb.search(QStringLiteral("Duna HD")));
    QVERIFY(hit);
    // The first result has no poster: the later one with a poster is the hit.
    QCOMPARE(hit->posterUrl, QStringLiteral("https://image.tmdb.org/t/p/w500/duna.jpg"));
    QCOMPARE(hit->backdropUrl, QStringLiteral("https://image.tmdb.org/t/p/w1280/duna-bg.jpg"));
    QCOMPARE(hit->voteAverage, 7.8);
    QCOMPARE(hit->overview, QStringLiteral("Sinopse de Duna."));

    // "[4K] DUNA #1" cleans to "DUNA", and the expected cached entry shows that remembered titles
    // match regardless of case.
    QCOMPARE(QCoro::waitFor(tmdb.search(QStringLiteral("[4K] DUNA #1"))), hit);  // same entry
    QVERIFY(!QCoro::waitFor(tmdb.search(QStringLiteral("Sem resultado algum"))));
    QVERIFY(!QCoro::waitFor(tmdb.search(QStringLiteral("sem resultado ALGUM FHD"))));  // remembered miss
    QVERIFY(!QCoro::waitFor(tmdb.search(QStringLiteral("X [HD]"))));  // one character: never asked
    // The two requests are "Duna" and "Sem resultado algum"; the cached hit, the remembered miss
    // and the one-letter "X" add none.
    QCOMPARE(tmdb.requestCount(), 2);
  }

  void failuresAreRememberedMisses() {
    // Nothing listens here, so the single look-up fails, and "matrix" must be answered from the
    // remembered failure without a second request.
    TmdbService tmdb(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("https://image.tmdb.org"), QStringLiteral("k"));
    QVERIFY(!QCoro::waitFor(tmdb.search(QStringLiteral("Matrix"))));
    QVERIFY(!QCoro::waitFor(tmdb.search(QStringLiteral("matrix"))));
    QCOMPARE(tmdb.requestCount(), 1);
  }

  void noKeyNoRequest() {
    // With an empty API key, search returns no hit and makes no request at all.
    TmdbService tmdb(m_provider->base(), QStringLiteral("https://image.tmdb.org"), QString());
    QVERIFY(!QCoro::waitFor(tmdb.search(QStringLiteral("Duna"))));
    QCOMPARE(tmdb.requestCount(), 0);
  }

  void metadataFromJson() {
    // The fields are deliberately unusable: an empty poster path, a null backdrop and a vote
    // average sent as a string.
    const TmdbMetadata m = TmdbMetadata::fromJson(
        Json::parse(R"({"poster_path":"","backdrop_path":null,"vote_average":"8"})"), QStringLiteral("https://img"));
    QVERIFY(!m.posterUrl);  // an empty path is no poster
    QVERIFY(!m.backdropUrl);
    QCOMPARE(m.voteAverage, 0.0);  // not a number
  }
};

// The GUI-less main still creates an application object, which the network requests and
// QCoro::waitFor need for their event loop.
QTEST_GUILESS_MAIN(TmdbServiceTest)
#include "tst_tmdb_service.moc"
