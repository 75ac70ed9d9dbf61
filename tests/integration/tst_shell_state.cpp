// The navigation shell's state: the layout rule, sections and overlays, the start-up sequence
// without a reachable cloud, and the reload with its snack bar.
#include <QSignalSpy>
#include <QTest>

#include "local_services.h"
#include "provider_emulator.h"
#include "services/supabase_service.h"
#include "shell/main_navigation_shell.h"

using namespace orbit;

// Each test function builds its own services and shell, so nothing carries over between them.
class ShellStateTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void layout_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("narrow");
    // The rows trace the narrow rule: 749 wide is narrow and 750 is not, while 900x1000 is narrow
    // despite its width because it is taller than wide.
    QTest::newRow("749x500") << 749.0 << 500.0 << true;
    QTest::newRow("750x500") << 750.0 << 500.0 << false;
    QTest::newRow("900x1000 portrait") << 900.0 << 1000.0 << true;
    QTest::newRow("1280x720") << 1280.0 << 720.0 << false;
  }

  void layout() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, narrow);
    QCOMPARE(MainNavigationShellState::isNarrow(width, height), narrow);
  }

  void sectionsAndOverlays() {
    test::LocalServices services;
    // No cloud service is passed; the shell works from the local IPTV service alone.
    MainNavigationShellState shell(nullptr, services.iptv);
    shell.playMedia(QStringLiteral("Canal"), QStringLiteral("http://h/1.ts"), QStringLiteral("live"),
                    QStringLiteral("http://h/1.png"), QStringLiteral("5"), QStringLiteral("Notícias"));
    QVERIFY(shell.showPlayer());
    shell.stopPlayer();
    QVERIFY(!shell.showPlayer());
    // Stopping hides the player but keeps its title and category.
    QCOMPARE(shell.property("playerTitle").toString(), QStringLiteral("Canal"));  // kept for the next time
    QCOMPARE(shell.property("playerCategoryName").toString(), QStringLiteral("Notícias"));

    shell.showAddPlaylistDialog();
    // The add-playlist dialog opens section 5 on settings tab 1; navigating to another section
    // puts the tab back to 0.
    QCOMPARE(shell.currentIndex(), 5);
    QCOMPARE(shell.settingsTab(), 1);
    shell.navigate(2);
    QCOMPARE(shell.currentIndex(), 2);
    QCOMPARE(shell.settingsTab(), 0);

    shell.openSeriesDetail({{QStringLiteral("name"), QStringLiteral("Série")}});
    QVERIFY(shell.hasSelectedSeries());
    shell.selectSection(4);  // the sidebar closes the detail
    QVERIFY(!shell.hasSelectedSeries());
    QCOMPARE(shell.currentIndex(), 4);
    shell.selectSection(7);  // no such section: nothing changes
    QCOMPARE(shell.currentIndex(), 4);

    shell.showAddPlaylistDialog();
    shell.playMedia(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("movie"), QString());
    shell.openSeriesDetail({{QStringLiteral("name"), QStringLiteral("Série")}});
    // Logging out clears everything set just before: section 0, tab 0, no player, no series detail
    // and no reload.
    shell.loggedOut();
    QCOMPARE(shell.currentIndex(), 0);
    QCOMPARE(shell.settingsTab(), 0);
    QVERIFY(!shell.showPlayer() && !shell.hasSelectedSeries() && !shell.isReloading());
  }

  // No cloud: one log line, and the catalogue of the stored playlist all the same.
  void startsWithoutCloud() {
    test::ProviderEmulator provider;
    QVERIFY(provider.ok());
    test::LocalServices services;
    IptvPlaylist playlist;
    playlist.id = QStringLiteral("pl_1");
    // The stored playlist points at a running provider, so the catalogue can load even though the
    // cloud cannot be reached.
    playlist.serverUrl = provider.base();
    playlist.username = QStringLiteral("demo");
    playlist.password = QStringLiteral("demo123");
    test::waitFor(services.storage.savePlaylist(playlist));
    SupabaseService cloud(services.storage, services.iptv, QStringLiteral("http://127.0.0.1:9"), QStringLiteral("key"));
    MainNavigationShellState shell(&cloud, services.iptv);
    // The exact debug line must appear; ignoreMessage both requires it and keeps it out of the
    // output.
    QTest::ignoreMessage(QtDebugMsg, "[Main] Supabase sync error: the device could not be synchronised");
    shell.start(nullptr);
    // Booting is already true when start returns, before any network answer.
    QVERIFY(shell.isBooting());
    QTRY_VERIFY_WITH_TIMEOUT(!shell.isBooting(), 20000);
    // The catalogue was loaded from the stored playlist after the cloud sync failed.
    QVERIFY(!services.iptv.liveChannels().isEmpty());

    // A reload sets the flag for its duration and ends with the snack bar.
    QSignalSpy snacks(&shell, &MainNavigationShellState::snackRequested);
    shell.reloadContent();
    // The flag is set as soon as reloadContent returns and stays set until the reload finishes.
    QVERIFY(shell.isReloading());
    QTRY_VERIFY_WITH_TIMEOUT(!shell.isReloading(), 20000);
    QCOMPARE(snacks.size(), 1);
    QCOMPARE(snacks[0][0].toString(), QStringLiteral("Catálogo OrbitPlayer sincronizado com sucesso!"));
    // The snack bar carries its text and a duration of 4000.
    QCOMPARE(snacks[0][1].toInt(), 4000);
  }

  // With no stored playlist and no cloud service, booting still ends, and the catalogue stays
  // empty.
  void startsWithNothingStored() {
    test::LocalServices services;
    MainNavigationShellState shell(nullptr, services.iptv);
    shell.start(nullptr);
    QTRY_VERIFY(!shell.isBooting());
    QVERIFY(services.iptv.liveChannels().isEmpty());
  }
};

QTEST_GUILESS_MAIN(ShellStateTest)
#include "tst_shell_state.moc"
