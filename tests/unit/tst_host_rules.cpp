// The Windows host's platform-free rules: window placement at a monitor's DPI, the command line
// as UTF-8 (with the cut and unconvertible arguments), the title bar a theme value asks for, and
// the project's paths.
#include <QTest>

#include "host_rules.h"

using namespace orbit::host;

class HostRulesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void placement_data() {
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("100 %") << 96u << 10 << 1280 << 720;
    QTest::newRow("150 %") << 144u << 15 << 1920 << 1080;
    QTest::newRow("125 %, cut to whole pixels") << 120u << 12 << 1600 << 900;
    QTest::newRow("175 %, cut") << 168u << 17 << 2240 << 1260;
  }
  void placement() {
    QFETCH(unsigned, dpi);
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, height);
    const Placement scaled = scaledPlacement({kOriginX, kOriginY, kWidth, kHeight}, dpi);
    QCOMPARE(scaled, (Placement{x, x, width, height}));
  }

  void arguments() {
    const std::vector<std::u16string> commandLine{u"C:\\Programas\\orbit_iptv.exe", u"--demo", u"orbitplayer://s/ação",
                                                  u"\U0001F4FA", std::u16string(1, char16_t(0xD800)) + u"x"};
    const std::vector<std::string> out = entryArguments(commandLine);
    QCOMPARE(out.size(), size_t(4));  // the program path is not passed on
    QCOMPARE(out[0], std::string("--demo"));
    QCOMPARE(out[1], std::string("orbitplayer://s/a\xC3\xA7\xC3\xA3o"));
    QCOMPARE(out[2], std::string("\xF0\x9F\x93\xBA"));
    QCOMPARE(out[3], std::string());  // an unpaired surrogate cannot be converted

    const std::u16string longArgument(kMaxArgumentChars + 10, u'a');
    QCOMPARE(argumentToUtf8(longArgument).size(), kMaxArgumentChars);
  }

  void titleBar() {
    QCOMPARE(titleBarFor(0u), TitleBar::Dark);
    QCOMPARE(titleBarFor(1u), TitleBar::Light);
    QCOMPARE(titleBarFor(std::nullopt), TitleBar::Unchanged);
  }

  void project() {
    QCOMPARE(projectPaths(L"assets"),
             (ProjectPaths{L"data\\assets", L"data\\icudtl.dat", L"data\\app.so"}));
  }
};

QTEST_APPLESS_MAIN(HostRulesTest)
#include "tst_host_rules.moc"
