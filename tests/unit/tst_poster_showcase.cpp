// Which built-in showcase poster a film or series without artwork gets: ids exactly, film names
// equal or containing, series names containing, first row wins; and the photo address.
#include <QTest>

#include "widgets/poster_showcase.h"

using namespace orbit;

class PosterShowcaseTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row gives the kind (series or film), an id, a name and the expected title. An empty title
  // means no showcase poster matched, because a missing "title" key reads back as an empty string.
  // A newline in a title splits it into poster lines.
  void triggers_data() {
    QTest::addColumn<bool>("series");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("film named Stormen") << false << "9" << "Stormen" << "STORMEN";
    // Film names are compared without regard to case, so "STORMEN" finds the same row as
    // "Stormen".
    QTest::newRow("film named STORMEN, any case") << false << "9" << "STORMEN" << "STORMEN";
    // Film names must be equal here, not merely contain the key, so "Stormen 2" gets no poster.
    QTest::newRow("film named Stormen 2") << false << "9" << "Stormen 2" << "";
    // An exact id match wins even when the name matches nothing.
    QTest::newRow("film by id") << false << "stormen_2026" << "Outro" << "STORMEN";
    // This containment match also ignores the case of accented letters: "Ártico" in the name
    // matches the key "ártico".
    QTest::newRow("film name containing ártico") << false << "9" << "Perdida no Ártico" << "PERDIDA\nNO ÁRTICO";
    QTest::newRow("film name containing heroines") << false << "9" << "One Piece Heroines" << "One piece\nHeroines";
    QTest::newRow("film Tainá, small second line") << false << "9" << "Tainá 3"
                                                    << "TAINÁ\nGuardiões da Amazônia";
    // Film and series rules are kept apart: "Chester" gets nothing as a film but a poster as a
    // series.
    QTest::newRow("film named Chester") << false << "9" << "Chester" << "";
    QTest::newRow("series named Chester") << true << "9" << "Chester" << "A HISTÓRIA DA\nRAINHA ESTER";
    QTest::newRow("series, one line of three words") << true << "9" << "Quem Ama Cuida" << "QUEM AMA CUIDA";
    // This name could match more than one series row; the title of the earlier row is returned.
    QTest::newRow("series, first row wins") << true << "9" << "Poliana e Ester" << "A HISTÓRIA DA\nRAINHA ESTER";
    QTest::newRow("series by id") << true << "chiquititas_2023" << "X" << "CHIQUITITAS";
    // Ids are looked up only among the rules of the requested kind, so a film id finds nothing for
    // a series.
    QTest::newRow("series id is not a film id") << true << "stormen_2026" << "X" << "";
    QTest::newRow("nothing matches") << true << "9" << "Duna" << "";
  }
  void triggers() {
    QFETCH(bool, series);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, title);
    // The base only prefixes the photo address; these rows check the title alone.
    const QString base = QStringLiteral("http://127.0.0.1:9");
    const QVariantMap found =
        series ? PosterShowcase::forSeries(id, name, base) : PosterShowcase::forFilm(id, name, base);
    QCOMPARE(found.value(QStringLiteral("title")).toString(), title);
  }

  void describedRow() {
    const QVariantMap film = PosterShowcase::forFilm(QStringLiteral("1"), QStringLiteral("Fragmentada"),
                                                     QStringLiteral("https://photos.example"));
    // The photo address is the base, a slash, the row's photo name and a fixed size and quality
    // query.
    QCOMPARE(film.value(QStringLiteral("photo")).toString(),
             QStringLiteral("https://photos.example/photo-1509198397868-475647b2a1e5?w=600&q=85"));
    QCOMPARE(film.value(QStringLiteral("position")).toString(), QStringLiteral("center"));
    QCOMPARE(film.value(QStringLiteral("baseColor")).toString(), QStringLiteral("#8B0000"));
    QCOMPARE(film.value(QStringLiteral("shade")).toList().size(), 3);  // two stops, the last repeated

    // The lower-case name still finds the row that row 29 shows in capitals.
    const QVariantMap series = PosterShowcase::forSeries(QStringLiteral("1"), QStringLiteral("quem ama cuida"),
                                                         QStringLiteral("https://photos.example"));
    // "lines" holds one list of spans per poster line; the single line of "Quem Ama Cuida" has one
    // span per word.
    const QVariantList spans = series.value(QStringLiteral("lines")).toList().first().toList();
    QCOMPARE(spans.size(), 3);
    // Only the middle word is coloured differently and drawn larger than the others.
    QCOMPARE(spans[1].toMap().value(QStringLiteral("color")).toString(), QStringLiteral("#FACC15"));
    QVERIFY(spans[1].toMap().value(QStringLiteral("scale")).toDouble() > 1.0);
  }
};

QTEST_GUILESS_MAIN(PosterShowcaseTest)
#include "tst_poster_showcase.moc"
