// The M3U line pass: classification, numbering, categories, names, logos and groups.
#include <QDir>
#include <QDirIterator>
#include <QTest>

#include "services/m3u_parser.h"
#include "utils/byte_scan.h"

using namespace orbit;

namespace {

const CoverHosts kHosts{QStringLiteral("images.proxy.test"), QStringLiteral("image.tmdb.org")};

M3uCatalogue parse(const QByteArray& text, QSet<QString> favorites = {}, int pieceSize = 0) {
  M3uParser parser(std::move(favorites), kHosts);
  if (pieceSize <= 0) {
    parser.feed(text);
  } else {
    for (qsizetype at = 0; at < text.size(); at += pieceSize) parser.feed(text.mid(at, pieceSize));
  }
  return parser.finish();
}

// One line per item: kind, id, [group], name, <logo>, url.
QStringList describe(const M3uCatalogue& c) {
  QStringList out;
  for (const auto& x : c.liveChannels)
    out << QStringLiteral("L %1 %2 [%3] %4 <%5> %6%7")
               .arg(x.id, x.number.value_or("-"), x.categoryId, x.name, x.logo, x.url,
                    x.isFavorite ? " *" : "");
  for (const auto& x : c.vodMovies)
    out << QStringLiteral("M %1 [%2] %3 <%4> %5%6")
               .arg(x.streamId, x.categoryId, x.name, x.poster, x.url, x.isFavorite ? " *" : "");
  for (const auto& x : c.seriesList)
    out << QStringLiteral("S %1 [%2] %3 <%4>%5")
               .arg(x.id, x.categoryId, x.name, x.cover, x.isFavorite ? " *" : "");
  return out;
}

QStringList names(const QList<IptvCategory>& categories) {
  QStringList out;
  for (const auto& c : categories) out << c.name;
  return out;
}

}  // namespace

class M3uParserTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void entries_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("channel with logo and group")
        << QByteArray("#EXTM3U\n#EXTINF:-1 tvg-id=\"x\" tvg-logo=\"http://l/a.png\" group-title=\"News\",Canal A\nhttp://s/a.ts\n")
        << QStringList{"L ch_1 #1 [News] Canal A <http://l/a.png> http://s/a.ts"};
    QTest::newRow("two extinf lines: the later wins")
        << QByteArray("#EXTINF:-1 group-title=\"A\",First\n#EXTINF:-1 tvg-logo=\"http://l/2.png\" group-title=\"B\",Second\nhttp://s/1\n")
        << QStringList{"L ch_1 #1 [B] Second <http://l/2.png> http://s/1"};
    QTest::newRow("missing group is Geral, not the previous one")
        << QByteArray("#EXTINF:-1 group-title=\"Esportes\",A\nhttp://s/1\n#EXTINF:-1,B\nhttp://s/2\n")
        << QStringList{"L ch_1 #1 [Esportes] A <> http://s/1", "L ch_2 #2 [Geral] B <> http://s/2"};
    QTest::newRow("unterminated group keeps the previous")
        << QByteArray("#EXTINF:-1 group-title=\"Kids\",A\nhttp://s/1\n#EXTINF:-1 group-title=\"Br,B\nhttp://s/2\n")
        << QStringList{"L ch_1 #1 [Kids] A <> http://s/1", "L ch_2 #2 [Kids] B <> http://s/2"};
    QTest::newRow("MKV in capitals is a film")
        << QByteArray("#EXTINF:-1 group-title=\"Ação\",Filme X\nhttp://s/x.MKV\n")
        << QStringList{"M m_1 [Ação] Filme X <> http://s/x.MKV"};
    QTest::newRow("série group wins over film words and addresses")
        << QByteArray("#EXTINF:-1 group-title=\"Filmes e Séries\",Ep 1\nhttp://s/movie/u/p/1.mp4\n")
        << QStringList{"S s_1 [Filmes e Séries] Ep 1 <>"};
    QTest::newRow("series address, novela group, vod group")
        << QByteArray("#EXTINF:-1,A\nhttp://s/series/u/p/1.mp4\n#EXTINF:-1 group-title=\"NOVELAS\",B\nhttp://s/2\n#EXTINF:-1 group-title=\"VOD Top\",C\nhttp://s/3\n")
        << QStringList{"M m_1 [VOD Top] C <> http://s/3", "S s_1 [Geral] A <>", "S s_2 [NOVELAS] B <>"};
    QTest::newRow("comma in name keeps the part after the last one")
        << QByteArray("#EXTINF:-1 tvg-name=\"A, B\",Globo, HD\nhttp://s/1\n")
        << QStringList{"L ch_1 #1 [Geral] HD <> http://s/1"};
    QTest::newRow("no comma, no extinf")
        << QByteArray("#EXTINF:-1 tvg-logo=\"http://l/x.png\"\nhttp://s/1\nhttp://s/2\n")
        << QStringList{"L ch_1 #1 [Geral] Canal <http://l/x.png> http://s/1", "L ch_2 #2 [Geral] Item <> http://s/2"};
    QTest::newRow("relative logo dropped, escaped logo repaired")
        << QByteArray("#EXTINF:-1 tvg-logo=\"img/a.png\",A\nhttp://s/1\n#EXTINF:-1 tvg-logo=\"\\/\\/cdn\\/b.png\",B\nhttp://s/2\n")
        << QStringList{"L ch_1 #1 [Geral] A <> http://s/1", "L ch_2 #2 [Geral] B <https://cdn/b.png> http://s/2"};
    QTest::newRow("tmdb poster resized, single quotes, logo= spelling")
        << QByteArray("#EXTINF:-1 LOGO = 'https://image.tmdb.org/t/p/original/p.jpg' group-title=\"Filmes\",F\nhttp://s/f\n")
        << QStringList{"M m_1 [Filmes] F <https://image.tmdb.org/t/p/w185/p.jpg> http://s/f"};
    QTest::newRow("CR and CRLF endings, blanks and comments")
        << QByteArray("#EXTM3U\r\n\r\n  #EXTINF:-1,A  \r\n  http://s/1  \r#EXTVLCOPT:http-referrer=x\r\n#EXTINF:-1,B\rhttp://s/2")
        << QStringList{"L ch_1 #1 [Geral] A <> http://s/1", "L ch_2 #2 [Geral] B <> http://s/2"};
    QTest::newRow("latin-1 line") << QByteArray("#EXTINF:-1 group-title=\"S\xe9ries\",Epis\xf3" "dio\nhttp://s/1\n")
                                  << QStringList{"S s_1 [Séries] Episódio <>"};
  }

  void entries() {
    QFETCH(QByteArray, list);
    QFETCH(QStringList, items);
    QCOMPARE(describe(parse(list)), items);
    // Pieces of any size give the same catalogue (lines split across network reads).
    for (int piece : {1, 2, 7})
      QCOMPARE(describe(parse(list, {}, piece)), items);
  }

  void categoriesInOrderOfFirstAppearance() {
    const auto c = parse(
        "#EXTINF:-1 group-title=\"B\",1\nhttp://s/1\n#EXTINF:-1 group-title=\"A\",2\nhttp://s/2\n"
        "#EXTINF:-1 group-title=\"B\",3\nhttp://s/3\n#EXTINF:-1 group-title=\"Filmes\",4\nhttp://s/4.mp4\n");
    QCOMPARE(names(c.liveCategories), (QStringList{"B", "A"}));
    QCOMPARE(names(c.vodCategories), QStringList{"Filmes"});
    QVERIFY(c.seriesCategories.isEmpty());
    QCOMPARE(c.liveCategories[0].id, QStringLiteral("B"));
  }

  void duplicatesAreNotMergedAndFavouritesMarked() {
    const auto c = parse("#EXTINF:-1,A\nhttp://s/1\n#EXTINF:-1,A\nhttp://s/1\n#EXTINF:-1,F\nhttp://s/f.mp4\n",
                         {QStringLiteral("ch_2"), QStringLiteral("m_1")});
    QCOMPARE(describe(c), (QStringList{"L ch_1 #1 [Geral] A <> http://s/1", "L ch_2 #2 [Geral] A <> http://s/1 *",
                                       "M m_1 [Geral] F <> http://s/f.mp4 *"}));
  }

  // The byte scans stop at exactly the bytes they look for, at any place (16 at a time, then
  // one by one); text searches likewise.
  void scansStopAtTheirBytesOnly() {
    const QByteArray stops(" \"',>\t\n\v\f\r");
    const QByteArray passes("a\x01\x08\x0e\x1f<=!\x7f\x80\xff");
    for (int at = 0; at < 40; ++at) {
      for (const char c : stops + passes) {
        const QByteArray text = QByteArray(at, 'x') + c + QByteArray(20, 'y');
        const char* const begin = text.constData();
        const char* const end = begin + text.size();
        QCOMPARE(findValueEnd(begin, end) - begin, stops.contains(c) ? at : text.size());
        QCOMPARE(findEitherByte(begin, end, c, '\n') - begin, qsizetype(at));
        QCOMPARE(findLastByte(begin, end, c) - begin, qsizetype(at));
        QCOMPARE(findLastByte(begin, begin + at, c), nullptr);
      }
      // A "/" counts only before an "s" or an "m" (either case), and not as the last byte.
      for (const char next : QByteArray("sSmMtn/")) {
        const QByteArray text = QByteArray(at, 'x') + '/' + next + QByteArray(20, 'y');
        const char* const begin = text.constData();
        const char* const end = begin + text.size();
        const bool wanted = (next | 0x20) == 's' || (next | 0x20) == 'm';
        QCOMPARE(findByteBeforeLetter(begin, end, '/', 's', 'm') - begin, wanted ? qsizetype(at) : text.size());
        QCOMPARE(findByteBeforeLetter(begin, begin + at + 1, '/', 's', 'm'), begin + at + 1);
      }
      const QByteArray unsafe(" \"'\\\t\x01\x1f");
      for (const char c : unsafe + "a<=/\x7f\x80\xff") {
        const QByteArray text = QByteArray(at, 'x') + c + QByteArray(20, 'y');
        QCOMPARE(hasUnsafeAddressByte(text.constData(), text.constData() + text.size()), unsafe.contains(c));
      }
      // A text is found at any place, up to the very end, and near misses (same first and last
      // bytes) are passed over.
      const std::string_view needle("image.tmdb.org");
      for (const QByteArray& tail : {QByteArray(), QByteArray("/t/p/")}) {
        const QByteArray text = QByteArray(at, 'x') + "imageXtmdb.org" + QByteArray(at % 7, 'y') + "image.tmdb.org" + tail;
        const char* const begin = text.constData();
        const char* const end = begin + text.size();
        QCOMPARE(findText(begin, end, needle) - begin, text.size() - tail.size() - qsizetype(needle.size()));
        QCOMPARE(findText(begin, end - tail.size() - 1, needle), end - tail.size() - 1);
      }
    }
  }

  // Every public playlist of the corpus gives one item per address line.
  void corpusOneItemPerAddress() {
    const QString root = qEnvironmentVariable("ORBIT_SHARED_DATA") + QStringLiteral("/m3u/iptv-org");
    if (!QDir(root).exists()) QSKIP("shared data folder not present");
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.m3u"), QStringLiteral("*.m3u8")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      int addresses = 0;
      for (QByteArray line : bytes.split('\n')) {
        for (const QByteArray& part : line.split('\r')) {
          const QByteArray t = part.trimmed();
          if (!t.isEmpty() && !t.startsWith('#')) ++addresses;
        }
      }
      const auto c = parse(bytes);
      QCOMPARE(c.liveChannels.size() + c.vodMovies.size() + c.seriesList.size(), qsizetype(addresses));
      ++files;
    }
    QVERIFY(files > 300);
  }
};

QTEST_GUILESS_MAIN(M3uParserTest)
#include "tst_m3u_parser.moc"
