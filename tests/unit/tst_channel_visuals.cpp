// Channel-name texts and the image proxy step of the channel views.
#include <QTest>

#include "utils/channel_names.h"
#include "utils/image_proxy.h"

using namespace orbit;

class ChannelVisualsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Quality words and bracket tags go only as whole words, in any case. A name that would become
  // empty is kept as it was, and each bracket pair is removed on its own, not the text between two
  // of them. An accented letter counts as a word boundary, so "ÉHD" loses its "HD".
  void cleanName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clean");
    QTest::newRow("quality word and tag") << "CANAL HD [BR]" << "CANAL";
    QTest::newRow("not a whole word") << "HDTV Brasil" << "HDTV Brasil";
    QTest::newRow("nothing left") << "HD" << "HD";
    QTest::newRow("case and runs of blanks") << "Esporte  fhd   Mais h265" << "Esporte Mais";
    QTest::newRow("shortest bracket") << "[BR] Notícias [24h] Agora" << "Notícias Agora";
    QTest::newRow("accented letters are not word characters") << "ÉHD Canal" << "É Canal";
  }

  void cleanName() {
    QFETCH(QString, name);
    QFETCH(QString, clean);
    QCOMPARE(channelnames::getCleanChannelName(name), clean);
  }

  // The highest quality present wins, with 4k and UHD both giving "4K", and a name with no tag
  // gets "HD".
  void qualityTag_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::newRow("4k") << "Filmes 4k" << "4K";
    QTest::newRow("UHD") << "Esportes UHD" << "4K";
    QTest::newRow("FHD") << "Globo FHD" << "FHD";
    QTest::newRow("HD and SD") << "Canal HD SD" << "HD";
    QTest::newRow("SD alone") << "Canal SD" << "SD";
    QTest::newRow("none") << "Canal" << "HD";
  }

  void qualityTag() {
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QCOMPARE(channelnames::getQualityTag(name), tag);
  }

  // The scheme is dropped and the rest is percent-encoded, slashes and spaces included. An inner
  // ?url= address is decoded and used instead. An address already through the proxy, or with
  // nothing after its scheme, gives no result.
  void proxy_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("proxied");  // empty: the icon fallback
    QTest::newRow("plain address") << "http://logos.test/a b.png" << 112
                                   << "https://img.proxy.test/?url=logos.test%2Fa%20b.png&w=112";
    QTest::newRow("inner address after ?url=, decoded")
        << "http://cdn.test/api/proxy-image?url=https%3A%2F%2Flogos.test%2Fx.png" << 300
        << "https://img.proxy.test/?url=logos.test%2Fx.png&w=300";
    QTest::newRow("already through the proxy") << "https://img.proxy.test/?url=logos.test%2Fx.png&w=112"
                                               << 112 << "";
    QTest::newRow("nothing after the scheme") << "https://" << 112 << "";
  }

  void proxy() {
    QFETCH(QString, address);
    QFETCH(int, width);
    QFETCH(QString, proxied);
    const ImageProxy proxy(QStringLiteral("https://img.proxy.test/"));
    // value_or turns "no result" into an empty string, so the rows can write the icon fallback as
    // "".
    QCOMPARE(proxy.proxiedAddress(address, width).value_or(QString()), proxied);
  }
};

QTEST_GUILESS_MAIN(ChannelVisualsTest)
#include "tst_channel_visuals.moc"
