// The channel views: a logo loaded directly, through the image proxy after a failure, or the
// icon fallback; the showcase poster's choice and fit; the channel row's number; the disk cache
// network images go through.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app_view.h"
#include "provider_emulator.h"
#include "services/image_cache.h"

using namespace orbit;

// Each case shows a QML snippet in a fresh view, backed by a local provider emulator that counts
// requests per path.
class ChannelViewsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ProviderEmulator> m_provider;
  // The view is replaced by each show and reset in cleanup, so no view outlives its case.
  std::unique_ptr<QQuickView> m_view;

  // Returns null when the snippet could not be shown, so wrapping a call in QVERIFY catches QML
  // errors.
  QQuickItem* show(const QByteArray& body) {
    m_view = test::showSnippet(body);
    return m_view ? m_view->rootObject() : nullptr;
  }

  // Searches by objectName under the root object, so a view must already be showing.
  QQuickItem* find(const char* name) const {
    return m_view->rootObject()->findChild<QQuickItem*>(QLatin1String(name));
  }
  // Counts the requests the emulator logged under "image-proxy"; resetStats sets it back to zero.
  int proxyRequests() { return m_provider->stats().value(QStringLiteral("image-proxy")).toInt(); }

 private Q_SLOTS:
  void initTestCase() {
    m_provider = std::make_unique<test::ProviderEmulator>();
    // The emulator must be running before the variables below are set, since they embed its port.
    QVERIFY(m_provider->ok());
    // Read once, at first use: the proxy and the TMDB image host are the local provider.
    // The proxy is told apart by its host name: "localhost", where the logos are on 127.0.0.1.
    qputenv("ORBIT_IMAGE_PROXY_BASE_URL",
            QStringLiteral("http://localhost:%1/image-proxy/").arg(m_provider->port()).toUtf8());
    // TMDB-style poster addresses point at the emulator's /posters path.
    qputenv("ORBIT_TMDB_IMAGE_BASE_URL", (m_provider->base() + QStringLiteral("/posters")).toUtf8());
  }

  void cleanup() { m_view.reset(); }

  void thumbnail_data() {
    QTest::addColumn<QString>("logo");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<int>("proxied");  // requests the proxy sees
    // "%1" is replaced with the emulator base, where /logos answers with an image.
    QTest::newRow("loads directly") << "%1/logos/1.png" << false << 0;
    QTest::newRow("null: icon, no request") << "null" << true << 0;
    QTest::newRow("empty: icon, no request") << "" << true << 0;
    // The direct load fails on the missing path, then exactly one proxy request succeeds.
    QTest::newRow("fails, loads through the proxy") << "%1/missing/1.png" << false << 1;
    // An address already under the proxy base is not retried through the proxy. The single proxy
    // request is the first load itself, and its failure leaves the icon showing.
    QTest::newRow("already through the proxy: no second round") << "%2/image-proxy/" << true << 1;
  }

  void thumbnail() {
    QFETCH(QString, logo);
    QFETCH(bool, fallback);
    QFETCH(int, proxied);
    m_provider->resetStats();
    const QString proxyBase = QStringLiteral("http://localhost:%1").arg(m_provider->port());
    // Only addresses containing '%' are filled in; "null" and "" are used exactly as given.
    const QString address = logo.contains(u'%') ? QString(logo).replace(QStringLiteral("%1"), m_provider->base())
                                                      .replace(QStringLiteral("%2"), proxyBase)
                                                : logo;
    QVERIFY(show("ChannelTileThumbnail { objectName: 'thumb'; size: 56; logoUrl: '" + address.toUtf8() + "' }"));
    QQuickItem* thumb = find("thumb");
    // Status 1 is Ready. The wait ends at whichever comes first, a loaded image or the fallback.
    QTRY_VERIFY(thumb->property("showsFallback").toBool() ||
                find("thumbnailImage")->property("status").toInt() == 1 /* Ready */);
    // The extra wait lets a late proxy retry be counted before the comparisons.
    QTest::qWait(100);
    QCOMPARE(thumb->property("showsFallback").toBool(), fallback);
    QCOMPARE(find("thumbnailFallback")->isVisible(), fallback);
    QCOMPARE(proxyRequests(), proxied);
    // The proxied address asks for width 112, which is twice the item size of 56.
    if (proxied && !fallback) QVERIFY(thumb->property("proxied").toString().endsWith(QStringLiteral("&w=112")));
  }

  void showcase_data() {
    QTest::addColumn<QString>("poster");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("shown");  // "" for the icon
    QTest::addColumn<bool>("covers");
    QTest::newRow("nothing: icon") << "" << "null" << "" << false;
    // Where both exist, the poster is shown over the logo and set to cover the card.
    QTest::newRow("TMDB poster covers the card") << "%1/posters/p.jpg" << "%1/logos/2.png" << "%1/posters/p.jpg" << true;
    QTest::newRow("logo alone is shown whole") << "" << "%1/logos/2.png" << "%1/logos/2.png" << false;
  }

  void showcase() {
    QFETCH(QString, poster);
    QFETCH(QString, logo);
    QFETCH(QString, shown);
    QFETCH(bool, covers);
    const QString base = m_provider->base();
    // Only texts with a placeholder are filled with the emulator base, so "" and "null" pass
    // unchanged.
    const auto fill = [&](const QString& text) { return (text.contains(u'%') ? text.arg(base) : text).toUtf8(); };
    QVERIFY(show("ChannelShowcasePoster { objectName: 'showcase'; posterUrl: '" + fill(poster) + "'; logoUrl: '" +
                 fill(logo) + "' }"));
    QQuickItem* showcase = find("showcase");
    // The address is whatever the showcase displays, and it is empty when the icon is used.
    QCOMPARE(showcase->property("address").toString(), QString::fromUtf8(fill(shown)));
    QCOMPARE(showcase->property("covers").toBool(), covers);
  }

  // Artwork is fetched once: the second request is answered from the disk cache.
  void imagesComeFromTheDiskCache() {
    QTemporaryDir cache;
    // Pointing the cache at a fresh temporary folder means it starts empty and is removed
    // afterwards.
    ImageCacheFactory factory(cache.path());
    // The owner parents the manager, so the manager is freed when the case ends.
    QObject owner;
    QNetworkAccessManager* manager = factory.create(&owner);
    m_provider->resetStats();
    const QUrl logo(m_provider->base() + QStringLiteral("/logos/77.png"));
    // The same request is made twice; only the first may reach the emulator.
    for (int i = 0; i < 2; ++i) {
      QNetworkReply* reply = manager->get(QNetworkRequest(logo));
      QTRY_VERIFY(reply->isFinished());
      QCOMPARE(reply->error(), QNetworkReply::NoError);
      QVERIFY(!reply->readAll().isEmpty());
      reply->deleteLater();
    }
    // One "logos" hit for two requests shows the second was served from the disk cache.
    QCOMPARE(m_provider->stats().value(QStringLiteral("logos")).toInt(), 1);
  }

  void tileNumber() {
    QVERIFY(show("ChannelTile { objectName: 'tile'; width: 360; channelId: '77'; name: 'Canal FHD'; logo: '';"
                 " number: ''; isFavorite: true }"));
    QStringList texts;
    for (QQuickItem* item : find("tile")->findChildren<QQuickItem*>())
      if (item->inherits("QQuickText")) texts << item->property("text").toString();
    QVERIFY2(texts.contains(QStringLiteral("#77")), qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(QStringLiteral("FHD")));
    QVERIFY(texts.contains(QStringLiteral("Transmissão Ao Vivo")));
    QVERIFY(texts.contains(QStringLiteral("favorite")));  // the filled heart
  }
};

QTEST_MAIN(ChannelViewsTest)
#include "tst_channel_views.moc"
