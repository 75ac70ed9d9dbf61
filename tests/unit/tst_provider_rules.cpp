// Provider text rules: charsets, guide Base64, artwork addresses.
#include <QTest>

#include "utils/channel_cover_filter.h"
#include "utils/text_decoding.h"

using namespace orbit;

namespace {
// By the rows below, addresses on the first host pass through unchanged, and poster sizes on the
// second host are rewritten to w185.
const CoverHosts kHosts{QStringLiteral("images.proxy.test"), QStringLiteral("image.tmdb.org")};
}

class ProviderRulesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The charset named in the content type is used when it is known. Otherwise the body is read as
  // UTF-8 if it is valid UTF-8, and as Latin-1 if not.
  void decodeBody_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");
    const QByteArray utf8 = QStringLiteral("Séries").toUtf8();
    const QByteArray latin1 = QStringLiteral("Séries").toLatin1();
    QTest::newRow("undeclared utf-8") << utf8 << QByteArray("audio/x-mpegurl") << "Séries";
    QTest::newRow("undeclared latin-1") << latin1 << QByteArray() << "Séries";
    QTest::newRow("declared latin-1") << latin1 << QByteArray("text/plain; charset=ISO-8859-1") << "Séries";
    QTest::newRow("declared utf-8 quoted") << utf8 << QByteArray("text/plain; charset=\"UTF-8\"") << "Séries";
    // JSON without a charset goes through the same guess, so valid UTF-8 stays UTF-8.
    QTest::newRow("json without charset") << utf8 << QByteArray("application/json") << "Séries";
    // The UTF-8 byte order mark is removed from the text.
    QTest::newRow("bom dropped") << QByteArray("\xEF\xBB\xBF#EXTM3U") << QByteArray() << "#EXTM3U";
    // An unknown charset falls back to the guess used for an undeclared body.
    QTest::newRow("unknown charset falls back") << utf8 << QByteArray("text/plain; charset=x-nope")
                                                << "Séries";
  }

  void decodeBody() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, text);
    QCOMPARE(orbit::decodeBody(body, contentType), text);
  }

  void base64Text_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("standard") << QString::fromLatin1(QStringLiteral("Notícias 24h").toUtf8().toBase64())
                              << "Notícias 24h";
    // Both Base64 alphabets are read: "_" here decodes like "/". The expected text is three
    // question marks; the backslash only escapes the third.
    QTest::newRow("url-safe alphabet") << "Pz8_" << "??\?";
    // Missing "=" padding is restored before decoding.
    QTest::newRow("padding missing") << "w6k" << "é";
    // Percent escapes are undone first; "%3D" is the "=" padding.
    QTest::newRow("percent-escaped padding") << "ZmFrZSBwcm9ncmFtbWU%3D" << "fake programme";
    // Blanks are trimmed before decoding, and the trimmed result is returned.
    QTest::newRow("blanks around") << "  ZmFrZQ==  " << "fake";
    // A value that does not decode comes back exactly as sent, blanks included.
    QTest::newRow("plain text stays as sent") << " Jornal Nacional " << " Jornal Nacional ";
    // Base64 that decodes to bytes that are not valid UTF-8 is also returned untouched.
    QTest::newRow("not utf-8 stays") << QString::fromLatin1(QByteArray("\xff\xfe\xfd").toBase64())
                                     << QString::fromLatin1(QByteArray("\xff\xfe\xfd").toBase64());
    QTest::newRow("empty") << "" << "";
  }

  void base64Text() {
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(decodeBase64Text(value), text);
  }

  // Each row gives a raw artwork text, the server base (empty for none) and the address expected,
  // where empty means dropped.
  void coverFilter_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absolute") << " http://cdn/logo.png " << "" << "http://cdn/logo.png";
    // The literal words "null" and "undefined" count as no artwork, even when a server is given.
    QTest::newRow("null text") << "null" << "" << "";
    QTest::newRow("undefined") << "undefined" << "http://s" << "";
    QTest::newRow("quoted") << "\" https://cdn/a.png \"" << "" << "https://cdn/a.png";
    QTest::newRow("single quoted") << "'https://cdn/a.png'" << "" << "https://cdn/a.png";
    // Escaped slashes are unescaped, and an address starting with "//" gets https.
    QTest::newRow("escaped protocol-relative") << "\\/\\/cdn.tv\\/a.png" << "" << "https://cdn.tv/a.png";
    // Backslashes become forward slashes before the address is checked.
    QTest::newRow("backslashes") << "http:\\\\cdn\\a.png" << "" << "http://cdn/a.png";
    QTest::newRow("relative dropped without server") << "images/a.png" << "" << "";
    // A trailing slash on the server and a leading slash on the path are joined with a single
    // slash.
    QTest::newRow("relative with server") << "images/a.png" << "http://srv:80/" << "http://srv:80/images/a.png";
    QTest::newRow("rooted with server") << "/images/a.png" << "http://srv:80" << "http://srv:80/images/a.png";
    // Paths under /api/ stay relative even when a server is given.
    QTest::newRow("api path kept") << "/api/proxy-image?u=x" << "http://srv" << "/api/proxy-image?u=x";
    QTest::newRow("api path without server") << "/api/logo/1" << "" << "/api/logo/1";
    QTest::newRow("proxy host unchanged") << "https://images.proxy.test/?url=x&w=1" << "" << "https://images.proxy.test/?url=x&w=1";
    QTest::newRow("inline image") << "data:image/png;base64,AAAA" << "" << "data:image/png;base64,AAAA";
    // Only the size segment after /t/p/ changes; the scheme and file name are kept.
    QTest::newRow("tmdb original") << "https://image.tmdb.org/t/p/original/x.jpg" << "" << "https://image.tmdb.org/t/p/w185/x.jpg";
    QTest::newRow("tmdb w500") << "http://image.tmdb.org/t/p/w500/y.jpg" << "" << "http://image.tmdb.org/t/p/w185/y.jpg";
    QTest::newRow("tmdb, not a poster") << "https://image.tmdb.org/logo.png" << "" << "https://image.tmdb.org/logo.png";
    // The rewrite keys on the path text, so a copy of the poster path on another host is also
    // resized.
    QTest::newRow("tmdb path elsewhere") << "https://cdn.tv/image.tmdb.org/t/p/w500/z.jpg" << ""
                                         << "https://cdn.tv/image.tmdb.org/t/p/w185/z.jpg";
    // Schemes other than http, https and data are dropped.
    QTest::newRow("other scheme") << "ftp://cdn/a.png" << "" << "";
  }

  void coverFilter() {
    QFETCH(QString, raw);
    QFETCH(QString, server);
    QFETCH(QString, expected);
    QCOMPARE(ChannelCoverFilter::filter(raw, server, kHosts), expected);
    // The same rule on UTF-8, appended after what the buffer holds.
    QByteArray out("x");
    // For dropped rows the expected text is empty, so the buffer must still hold only "x".
    ChannelCoverFilter::filterUtf8(raw.toUtf8(), server, kHosts, out);
    QCOMPARE(out, "x" + expected.toUtf8());
  }
};

QTEST_GUILESS_MAIN(ProviderRulesTest)
#include "tst_provider_rules.moc"
