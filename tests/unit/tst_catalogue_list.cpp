// Compact catalogue lists: records come back as they went in, categories filter and drop, copies
// stay independent.
#include <QTest>

#include <thread>
#include <vector>

#include "models/catalogue_list.h"
#include "utils/large_pages.h"

using namespace orbit;

namespace {

// Builds a channel that is fully determined by n. Only odd n get a logo, only multiples of 3 are
// favourites, and number is left absent when numbered is false. The name holds non-ASCII text so
// that UTF-8 storage is exercised.
LiveChannel channel(int n, const QString& category, bool numbered = true) {
  LiveChannel c;
  c.id = QString::number(n);
  c.streamId = c.id;
  c.name = QStringLiteral("Canal %1 — Notícias").arg(n);
  c.logo = n % 2 ? QStringLiteral("http://l/%1.png").arg(n) : QString();
  c.url = QStringLiteral("http://s/live/u/p/%1.m3u8").arg(n);
  c.categoryId = category;
  c.categoryName = category + QStringLiteral(" nome");
  if (numbered) c.number = QStringLiteral("#%1").arg(n);
  c.isFavorite = n % 3 == 0;
  return c;
}

}  // namespace

class CatalogueListTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void recordsRoundTrip() {
    LiveChannelList list;
    QList<LiveChannel> expected;
    // Every fifth row (n % 5 == 0) is unnumbered, and the categories cycle through seven values.
    for (int n = 1; n <= 3000; ++n) {  // enough to fill several blocks
      expected << channel(n, QStringLiteral("c%1").arg(n % 7), n % 5 != 0);
      list.append(expected.back());
    }
    QCOMPARE(list.size(), 3000);
    for (int i = 0; i < 3000; ++i) QCOMPARE(list.at(i), expected[i]);
    // Row 4 holds n = 5, which was built unnumbered; it must read back as nullopt, not as an empty
    // string.
    QCOMPARE(list.at(4).number, std::nullopt);  // absent stays absent
    int visited = 0;
    for (const LiveChannel& c : list) visited += c.id.isEmpty() ? 0 : 1;
    QCOMPARE(visited, 3000);

    VodMovieList films;
    VodMovie m;
    m.streamId = QStringLiteral("9");
    m.name = QStringLiteral("Ação");
    // A fractional rating must come back exactly for the whole record to compare equal.
    m.rating = 7.25;
    m.year = QStringLiteral("2024");
    m.url = QStringLiteral("http://s/movie/u/p/9.mkv");
    m.categoryId = QStringLiteral("60");
    m.isFavorite = true;
    films.append(m);
    QCOMPARE(films.first(), m);

    SeriesItemList series;
    SeriesItem s;
    s.id = s.seriesId = QStringLiteral("s_1");
    s.name = QStringLiteral("Série");
    s.backdrop = QStringLiteral("http://b");
    s.plot = QStringLiteral("Uma história.");
    s.rating = 8;
    series.append(s);
    QCOMPARE(series.first(), s);
  }

  void categoriesFilterAndDrop() {
    LiveChannelList list;
    // Channels 1–4 go into category A and 5–10 into B.
    for (int n = 1; n <= 10; ++n) list.append(channel(n, n <= 4 ? QStringLiteral("A") : QStringLiteral("B")));
    const LiveChannelList a = list.ofCategory(QStringLiteral("A"));
    QCOMPARE(a.size(), 4);
    // The filtered list keeps the original order, so its row 3 is channel 4, which is also row 3
    // of the full list.
    QCOMPARE(a.at(3), list.at(3));
    QVERIFY(list.ofCategory(QStringLiteral("none")).isEmpty());

    // Removing A drops it in place and keeps B's order, so the list then runs from channel 5 to
    // channel 10.
    list.removeCategory(QStringLiteral("A"));
    QCOMPARE(list.size(), 6);
    QCOMPARE(list.first(), channel(5, QStringLiteral("B")));
    QCOMPARE(list.last(), channel(10, QStringLiteral("B")));
    // Appending a whole list adds its rows at the end: four more rows, ending with channel 4.
    list.append(a);
    QCOMPARE(list.size(), 10);
    QCOMPARE(list.last(), channel(4, QStringLiteral("A")));

    // Ratings (kept only up to the last rated row) and favourites follow their rows.
    VodMovieList films;
    QList<VodMovie> made;
    for (int n = 1; n <= 8; ++n) {
      VodMovie m;
      m.streamId = QString::number(n);
      m.categoryId = n % 2 ? QStringLiteral("A") : QStringLiteral("B");
      // Only n = 3 and n = 6 are rated (3.5 and 6.5), and only n = 6 is a favourite, so rows 7 and
      // 8 lie past the last rated row.
      m.rating = n == 3 || n == 6 ? n + 0.5 : 0;
      m.isFavorite = n == 6;
      made << m;
      films.append(m);
    }
    const VodMovieList b = films.ofCategory(QStringLiteral("B"));
    films.removeCategory(QStringLiteral("A"));
    // Both the filtered copy and the list left after the removal must hold n = 2, 4, 6, 8, which
    // are made[1], [3], [5] and [7]; n = 6 must keep 6.5 and its favourite flag.
    for (const VodMovieList* l : {&b, &std::as_const(films)}) {
      QCOMPARE(l->size(), 4);
      for (int i = 0; i < 4; ++i) QCOMPARE(l->at(i), made[2 * i + 1]);
    }
  }

  void copiesAreIndependent() {
    LiveChannelList original;
    original.append(channel(1, QStringLiteral("A")));
    // The copy starts out sharing storage with the original, so neither the append nor the
    // setFavorite may show through to the original.
    LiveChannelList copy = original;
    copy.append(channel(2, QStringLiteral("A")));  // writes into the shared last block
    copy.setFavorite(0, true);
    QCOMPARE(original.size(), 1);
    QCOMPARE(original.first(), channel(1, QStringLiteral("A")));
    QCOMPARE(copy.at(1), channel(2, QStringLiteral("A")));
    QVERIFY(copy.isFavorite(0));
  }

  void bigListsKeepEveryRow() {
    // Enough rows for the storage to move to huge pages and to span several 2 MiB pieces.
    LiveChannelList list;
    constexpr int kRows = 60000;
    for (int n = 0; n < kRows; ++n) list.append(channel(n, QStringLiteral("Cat %1").arg(n % 50)));
    const LiveChannelList copy = list;
    for (const LiveChannelList* l : {&std::as_const(list), &copy}) {
      QCOMPARE(l->size(), kRows);
      // Every seventh row is sampled, in both the list and its copy.
      for (int n = 0; n < kRows; n += 7) QCOMPARE(l->at(n), channel(n, QStringLiteral("Cat %1").arg(n % 50)));
    }
  }

  // Tables built on two threads while a reserve keeps pieces ready take ready and fresh pieces
  // alike, and every row reads back.
  void readyPiecesFillTables() {
    // The reserve stays alive for the whole test, so both builders run while it holds pieces
    // ready.
    const LargePieceReserve reserve(2);
    constexpr int kRows = 20000;
    LiveChannelList lists[2];
    std::vector<std::thread> builders;
    // Each thread appends only to its own list; the lambda captures that list by reference.
    for (LiveChannelList& list : lists)
      builders.emplace_back([&list] {
        for (int n = 0; n < kRows; ++n) list.append(channel(n, QStringLiteral("Cat %1").arg(n % 9)));
      });
    // Both threads are joined before any row is read, so every append has finished.
    for (std::thread& builder : builders) builder.join();
    for (const LiveChannelList& list : lists) {
      QCOMPARE(list.size(), kRows);
      for (int n = 0; n < kRows; n += 13) QCOMPARE(list.at(n), channel(n, QStringLiteral("Cat %1").arg(n % 9)));
    }
  }

  void sharedValuesAreStoredOnce() {
    LiveChannelList few, many;
    few.append(channel(1, QStringLiteral("Categoria com um nome bem comprido")));
    // The 1000 rows share one category. Their cost over a single row must stay under 160 bytes a
    // row, which fails if each row also keeps the category's roughly 70 bytes next to its own
    // roughly 100.
    for (int n = 0; n < 1000; ++n) many.append(channel(1, QStringLiteral("Categoria com um nome bem comprido")));
    // A row keeps its own texts (about 100 bytes here) but not its category's 70 again.
    QVERIFY2(many.memoryBytes() - few.memoryBytes() < 1000 * 160, qPrintable(QString::number(many.memoryBytes())));
  }

  // Addresses keep their folder once per table; they read back whole whatever their shape, and
  // a table with more folders than it numbers keeps the rest whole.
  void addressesReadBackWhole() {
    // The addresses cover a repeated folder, an empty string, text with no slash, a bare trailing
    // slash, a path starting at the root and non-ASCII characters.
    const QStringList addresses{"http://s:8080/live/u/p/1.ts", "http://s:8080/live/u/p/2.ts", "http://logos.example/a.png",
                                "", "sem-barra", "http://s/", "/a/", "http://exemplo.com.br/ção/é.png",
                                "http://s:8080/live/u/p/3.ts"};
    LiveChannelList list;
    for (const QString& a : addresses) {
      LiveChannel c = channel(1, QStringLiteral("c"));
      c.url = c.logo = a;
      list.append(c);
    }
    // Every row is in category "c", so this copy holds all the rows, rebuilt into a new table.
    const LiveChannelList copy = list.ofCategory(QStringLiteral("c"));
    for (const LiveChannelList* l : {&std::as_const(list), &copy}) {
      for (qsizetype row = 0; row < addresses.size(); ++row) {
        QCOMPARE(l->at(row).url, addresses[row]);
        QCOMPARE(l->at(row).logo, addresses[row]);
        // equals compares the stored column with UTF-8 bytes; rejecting one extra character at
        // either end shows that only a whole match counts.
        QVERIFY(l->equals(row, LiveChannelList::Columns::Url, addresses[row].toUtf8()));
        QVERIFY(!l->equals(row, LiveChannelList::Columns::Url, (addresses[row] + u'x').toUtf8()));
        QVERIFY(!l->equals(row, LiveChannelList::Columns::Url, ("x" + addresses[row]).toUtf8()));
      }
    }

    TextTable table(1);
    constexpr int kRows = 70000;  // more folders than a table numbers
    for (int n = 0; n < kRows; ++n) table.setAddress(table.addRow(), 0, QByteArray("http://h/") + QByteArray::number(n) + "/f.ts");
    // Every 997th row is sampled. The last row is checked on its own because 69999 is not a
    // multiple of 997 (997 × 70 = 69790).
    for (int n = 0; n < kRows; n += 997)
      QCOMPARE(table.text(n, 0), QStringLiteral("http://h/%1/f.ts").arg(n));
    QCOMPARE(table.text(kRows - 1, 0), QStringLiteral("http://h/%1/f.ts").arg(kRows - 1));
  }

  void longFieldsAreCut() {
    TextTable table(2);
    const qsizetype row = table.addRow();
    // A field 10 bytes longer than kMaxField is stored cut to exactly kMaxField.
    table.set(row, 0, QByteArray(TextTable::kMaxField + 10, 'x'));
    QCOMPARE(table.bytes(row, 0).size(), TextTable::kMaxField);
    // Column 1 was never set, so it reads as absent and optionalText gives nullopt.
    QVERIFY(table.isAbsent(row, 1));
    QCOMPARE(table.optionalText(row, 1), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(CatalogueListTest)
#include "tst_catalogue_list.moc"
