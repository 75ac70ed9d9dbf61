// The start-up options of the video back end and how libmpv takes them.
#include <QTest>

#include "main.h"
#include "mpv_backend.h"
#include "mpv_options.h"

using namespace orbit;
using namespace orbit::video;

namespace {

// A back end that refuses any non-empty option map and records what it was given.
class RejectingBackend final : public VideoPlayerApi {
 public:
  // Every map passed in, kept in call order for the fallback test.
  QList<QVariantMap> calls;
  // Accepts only the empty map and refuses any other, setting the error text when a pointer is
  // given.
  bool setGlobalOptions(const QVariantMap& options, QString* error) override {
    calls << options;
    if (options.isEmpty()) return true;
    if (error) *error = QStringLiteral("no");
    return false;
  }
  std::unique_ptr<VideoPlayer> createPlayer(const QString&, const HttpHeaders&, VideoOutput,
                                            QString*) override {
    return nullptr;
  }
};

// Returns the option's value, or "<absent>" when it is missing, so a missing option and an empty
// value look different in failure output.
QString valueOf(const MpvOptionList& list, const char* name) {
  for (const auto& [n, v] : list)
    if (n == name) return QString::fromUtf8(v);
  return QStringLiteral("<absent>");
}

}  // namespace

class VideoOptionsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // libmpv requires the C numeric locale, so it is set once before any test runs.
  void initTestCase() { std::setlocale(LC_NUMERIC, "C"); }

  void startupOptionsTranslate() {
    MpvOptionList out;
    QString error;
    // Translation turns the app's option map into mpv name and value pairs, and must succeed for
    // the startup options.
    QVERIFY2(translateOptions(app::videoBackendOptions(), &out, &error), qPrintable(error));
    QCOMPARE(valueOf(out, mpvname::kHrSeek), QStringLiteral("no"));
    QCOMPARE(valueOf(out, mpvname::kProfile), QStringLiteral("low-latency"));
    QCOMPARE(valueOf(out, mpvname::kHwdec), QStringLiteral("auto-safe"));
    QCOMPARE(valueOf(out, mpvname::kCachePauseWait), QStringLiteral("2"));
    QCOMPARE(valueOf(out, mpvname::kCacheSecs), QStringLiteral("4"));
    QCOMPARE(valueOf(out, mpvname::kNetworkTimeout), QStringLiteral("10"));
    QCOMPARE(valueOf(out, mpvname::kStreamLavfOptions),
             QStringLiteral("reconnect=1,reconnect_delay_max=3,timeout=10000000"));
  }

  void rejectedMaps_data() {
    QTest::addColumn<QVariantMap>("options");
    QTest::newRow("unknown key") << QVariantMap{{"turbo", true}};
    QTest::newRow("unknown decoder") << QVariantMap{{"video.decoders", QStringList{"Magic"}}};
    QTest::newRow("bad buffer") << QVariantMap{{"player", QVariantMap{{"buffer", "fast"}}}};
    // A comma inside a value would add another lavf option to the comma-joined list, so the value
    // must be refused.
    QTest::newRow("injected lavf option")
        << QVariantMap{{"player", QVariantMap{{"avio.reconnect", "1,rw_timeout=1"}}}};
    QTest::newRow("fastSeek not boolean") << QVariantMap{{"fastSeek", "yes"}};
  }

  void rejectedMaps() {
    QFETCH(QVariantMap, options);
    MpvBackend backend;
    const auto before = backend.globalOptions();
    QString error;
    // A refused map must report an error and leave the previously taken options unchanged.
    QVERIFY(!backend.setGlobalOptions(options, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(backend.globalOptions() == before);  // nothing taken
  }

  // libmpv itself accepts every translated value.
  void realBackendTakesStartupOptions() {
    MpvBackend backend;
    QString error;
    QVERIFY2(backend.setGlobalOptions(app::videoBackendOptions(), &error), qPrintable(error));
    // ytdl is set to "no" in what the back end took, even though the startup check above does not
    // name it.
    QCOMPARE(valueOf(backend.globalOptions(), mpvname::kYtdl), QStringLiteral("no"));
    QVERIFY(backend.setGlobalOptions({}, &error));  // defaults again
    // After the empty map no profile option remains.
    QCOMPARE(valueOf(backend.globalOptions(), mpvname::kProfile), QStringLiteral("<absent>"));
  }

  void fallsBackToDefaultsWhenRejected() {
    RejectingBackend backend;
    // registerVideoBackend tries the app's options first, then the empty map once, and returns
    // false because the app's options were refused even though the fallback was accepted.
    QVERIFY(!app::registerVideoBackend(&backend));
    QCOMPARE(backend.calls.size(), 2);
    QCOMPARE(backend.calls[0], app::videoBackendOptions());
    QVERIFY(backend.calls[1].isEmpty());
    QVERIFY(!app::registerVideoBackend(nullptr));  // no back end registered: no crash
  }
};

QTEST_GUILESS_MAIN(VideoOptionsTest)
#include "tst_video_options.moc"
