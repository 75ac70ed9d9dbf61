// The local store: its operations, its file and what survives a restart.
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "services/storage_service.h"
#include "wait.h"

using namespace orbit;

namespace {

// Builds a playlist in which only the id and name vary, so tests can tell saves apart by id.
IptvPlaylist playlist(const QString& id, const QString& name = QStringLiteral("Lista")) {
  IptvPlaylist p;
  p.id = id;
  p.name = name;
  p.serverUrl = QStringLiteral("http://srv:8080");
  p.username = QStringLiteral("u");
  p.password = QStringLiteral("p");
  return p;
}

// Builds a history entry whose title and stream URL repeat the id. Every entry has the same
// duration of 100 and the same update time, so the orders checked below come only from the order
// of the saves.
WatchHistoryItem entry(const QString& id, int position = 10) {
  WatchHistoryItem h;
  h.id = id;
  h.title = id;
  h.streamUrl = id;
  h.positionSeconds = position;
  h.durationSeconds = 100;
  h.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
  return h;
}

// Flattens playlists to their ids, so a QCOMPARE failure shows order differences plainly.
QStringList ids(const QList<IptvPlaylist>& list) {
  QStringList out;
  for (const auto& p : list) out << p.id;
  return out;
}

QStringList ids(const QList<WatchHistoryItem>& list) {
  QStringList out;
  for (const auto& h : list) out << h.id;
  return out;
}

}  // namespace

// init gives each test a new temporary directory, and the store file sits in a cfg subfolder that
// only exists once the store opens successfully.
class StorageServiceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_dir;
  QString path() const { return m_dir->filePath(QStringLiteral("cfg/preferences.ini")); }

  // init is awaited before the service is returned, so every test works on a loaded store.
  std::unique_ptr<StorageService> open(const QString& defaultPin = QStringLiteral("0000")) {
    auto service = std::make_unique<StorageService>(path(), defaultPin);
    QCoro::waitFor(service->init());
    return service;
  }

  // What a fresh start would read back.
  std::unique_ptr<StorageService> reopen(std::unique_ptr<StorageService>& service) {
    // Waiting for flushed first makes queued writes reach the file. Resetting before open means
    // two services never hold the same file at once.
    test::waitFor(service->flushed());
    service.reset();
    return open();
  }

  // Writes a raw value as another program (or an older build) would have left it.
  void writeRaw(const QString& key, const QVariant& value) {
    // QSettings writes the value by the time it is destroyed at the end of this scope, so the
    // value is on disk before a store opens the file.
    QSettings settings(path(), QSettings::IniFormat);
    settings.setValue(key, value);
  }

 private Q_SLOTS:
  // Replacing the QTemporaryDir deletes the previous test's directory along with its file.
  void init() { m_dir = std::make_unique<QTemporaryDir>(); }

  void deviceIdIsGeneratedOnce() {
    auto store = open();
    const QString id = store->getDeviceId();
    // The id takes the shape of a MAC address: a fixed first three bytes, then three generated
    // lowercase hex pairs.
    QVERIFY2(QRegularExpression(QStringLiteral("^00:1a:79(:[0-9a-f]{2}){3}$")).match(id).hasMatch(),
             qPrintable(id));
    // After a restart the id must be read back from the file, not generated again.
    store = reopen(store);
    QCOMPARE(store->getDeviceId(), id);
    QCoro::waitFor(store->init());  // a second init keeps the open store
    QCOMPARE(store->getDeviceId(), id);
  }

  void storeThatCannotOpenGivesDefaultsAndIgnoresWrites() {
    // A plain file named cfg makes it impossible to create the store's folder.
    QFile blocker(m_dir->filePath(QStringLiteral("cfg")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    auto store = open();
    QVERIFY(!store->isOpen());
    // When nothing can be read, getDeviceId returns kFallbackDeviceId.
    QCOMPARE(store->getDeviceId(), StorageService::kFallbackDeviceId);
    // The save still reports success even though nothing is kept; the reads that follow show the
    // store stays empty.
    QVERIFY(test::waitFor(store->savePlaylist(playlist(QStringLiteral("a")))));
    QVERIFY(store->getPlaylists().isEmpty());
    store->toggleFavorite(QStringLiteral("x"));
    QVERIFY(!store->isFavorite(QStringLiteral("x")));
    // With no store, parental control reads as enabled, adult categories are not hidden and the
    // default PIN given to open() verifies.
    QVERIFY(store->isParentalEnabled());
    QVERIFY(!store->shouldHideAdultCategories());
    QVERIFY(store->verifyParentalPin(QStringLiteral("0000")));
  }

  void playlistOperations() {
    auto store = open();
    store->savePlaylist(playlist(QStringLiteral("a")));
    store->savePlaylist(playlist(QStringLiteral("b")));
    store->savePlaylist(playlist(QStringLiteral("c")));
    // Saving an existing id replaces that playlist in place, while a new id is appended at the
    // end.
    store->savePlaylist(playlist(QStringLiteral("a"), QStringLiteral("Renomeada")));
    QCOMPARE(ids(store->getPlaylists()), (QStringList{"a", "b", "c"}));  // same id keeps its place
    QCOMPARE(store->getPlaylists().first().name, QStringLiteral("Renomeada"));

    store->setActivePlaylistId(QStringLiteral("b"));
    // Deleting a different playlist keeps the active id, but deleting the active playlist clears
    // it.
    store->deletePlaylist(QStringLiteral("c"));
    QCOMPARE(store->getActivePlaylistId(), QStringLiteral("b"));
    store->deletePlaylist(QStringLiteral("b"));
    QCOMPARE(store->getActivePlaylistId(), std::nullopt);

    store->setActivePlaylistId(QStringLiteral("a"));
    // setPlaylists keeps the active id only while the new list still holds a playlist with that
    // id.
    store->setPlaylists({playlist(QStringLiteral("a")), playlist(QStringLiteral("z"))});
    QCOMPARE(store->getActivePlaylistId(), QStringLiteral("a"));
    store->setPlaylists({playlist(QStringLiteral("z"))});
    QCOMPARE(store->getActivePlaylistId(), std::nullopt);

    store->setActivePlaylistId(QStringLiteral("z"));
    store->clearAllPlaylists();
    // clearAllPlaylists writes an empty JSON array and an empty active value; it does not remove
    // the keys.
    store = reopen(store);
    QVERIFY(store->getPlaylists().isEmpty());
    QCOMPARE(store->getActivePlaylistId(), std::nullopt);
    QSettings raw(path(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("zx_playlists")).toString(), QStringLiteral("[]"));
    QVERIFY(raw.contains(QStringLiteral("zx_active_playlist")));  // cleared, still present
  }

  void historyKeepsFiftyMostRecent() {
    auto store = open();
    // 51 saves with distinct ids: the list is newest first and capped at 50, so "1" drops out and
    // "2" becomes the oldest.
    for (int i = 1; i <= 51; ++i) store->saveWatchHistory(entry(QString::number(i)));
    const auto history = store->getWatchHistory();
    QCOMPARE(history.size(), 50);
    QCOMPARE(history.first().id, QStringLiteral("51"));
    QCOMPARE(history.last().id, QStringLiteral("2"));  // the oldest was pushed out

    // Saving an id that is already present moves it to the front with its new position. The size
    // stays 50, so no duplicate is made.
    store->saveWatchHistory(entry(QStringLiteral("10"), 77));
    QCOMPARE(store->getWatchHistory().size(), 50);
    QCOMPARE(store->getWatchHistory().first().id, QStringLiteral("10"));
    QCOMPARE(store->getWatchProgress(QStringLiteral("10"))->positionSeconds, 77);
    // An entry pushed out of the history has no progress either.
    QVERIFY(!store->getWatchProgress(QStringLiteral("1")));

    store = reopen(store);
    // After a restart the order is still 10, then 51, 50 and the rest.
    QCOMPARE(ids(store->getWatchHistory()).mid(0, 3), (QStringList{"10", "51", "50"}));
  }

  // Recent live channels: newest first, once each, fifty at most, apart from the history.
  void recentLiveChannels() {
    auto store = open();
    // 52 adds, then 40 again: 40 moves to the front without a duplicate, and the cap of 50 drops 1
    // and 2, so "3" is last.
    for (int i = 1; i <= 52; ++i) store->addRecentLiveChannel(QString::number(i));
    store->addRecentLiveChannel(QStringLiteral("40"));
    store = reopen(store);
    const QStringList recent = store->getRecentLiveChannels();
    QCOMPARE(recent.size(), 50);
    QCOMPARE(recent.mid(0, 3), (QStringList{"40", "52", "51"}));
    QCOMPARE(recent.count(QStringLiteral("40")), 1);
    QCOMPARE(recent.last(), QStringLiteral("3"));
    // Adding recent channels creates no history entries.
    QVERIFY(store->getWatchHistory().isEmpty());
  }

  void favouritesKeepInsertionOrder() {
    auto store = open();
    // Toggling adds an id that is absent and removes one that is present.
    store->toggleFavorite(QStringLiteral("a"));
    store = reopen(store);
    QCOMPARE(store->getFavorites(), QStringList{"a"});  // a one-element list survives the file
    store->toggleFavorite(QStringLiteral("b"));
    store->toggleFavorite(QStringLiteral("c"));
    // Removing a and adding it again puts it at the end, giving b, c, a.
    store->toggleFavorite(QStringLiteral("a"));
    QVERIFY(!store->isFavorite(QStringLiteral("a")));
    store->toggleFavorite(QStringLiteral("a"));
    QCOMPARE(store->getFavorites(), (QStringList{"b", "c", "a"}));
    QVERIFY(store->isFavorite(QStringLiteral("a")));
    store->toggleFavorite(QStringLiteral("a"));
    store->toggleFavorite(QStringLiteral("b"));
    store->toggleFavorite(QStringLiteral("c"));
    store = reopen(store);
    // Removing every favourite persists an empty list, not the previous one.
    QCOMPARE(store->getFavorites(), QStringList{});
  }

  void profilesAndKidsMode() {
    auto store = open();
    // With nothing stored there are two built-in profiles, and prof_1 "Geral" is active and is not
    // a kids profile.
    QCOMPARE(store->getProfiles().size(), 2);
    QCOMPARE(store->getActiveProfile().id, QStringLiteral("prof_1"));
    QCOMPARE(store->getActiveProfile().name, QStringLiteral("Geral"));
    QVERIFY(!store->isKidsMode());
    // The built-in prof_2 counts as a kids profile.
    store->setActiveProfileId(QStringLiteral("prof_2"));
    QVERIFY(store->isKidsMode());  // no profile list was ever written
    // An active id that matches no profile falls back to the first profile.
    store->setActiveProfileId(QStringLiteral("gone"));
    QCOMPARE(store->getActiveProfile().id, QStringLiteral("prof_1"));  // the first profile
  }

  void storedProfiles_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("profiles");
    // An empty text or an empty array gives both built-in profiles. An unreadable entry or broken
    // JSON gives only prof_1. A valid stored list replaces the built-ins.
    QTest::newRow("empty text") << "" << QStringList{"prof_1", "prof_2"};
    QTest::newRow("empty list") << "[]" << QStringList{"prof_1", "prof_2"};
    QTest::newRow("unreadable") << "[{\"isKids\":\"yes\"}]" << QStringList{"prof_1"};
    QTest::newRow("broken json") << "[{" << QStringList{"prof_1"};
    QTest::newRow("own list") << R"([{"id":"p9","name":"Vó","isKids":false}])" << QStringList{"p9"};
  }

  void storedProfiles() {
    QFETCH(QString, stored);
    QFETCH(QStringList, profiles);
    // The raw value is written before the store opens, so init reads it.
    writeRaw(QStringLiteral("zx_profiles"), stored);
    auto store = open();
    QStringList got;
    for (const auto& p : store->getProfiles()) got << p.id;
    QCOMPARE(got, profiles);
  }

  void unreadableListsReadEmptyAndStayUntilRewritten() {
    // A positionSeconds stored as a string makes the entry unreadable, and the whole history reads
    // as empty.
    const QString broken = QStringLiteral("[{\"id\":\"x\",\"positionSeconds\":\"5\"}]");
    writeRaw(QStringLiteral("zx_history"), broken);
    writeRaw(QStringLiteral("zx_playlists"), QStringLiteral("{not json"));
    auto store = open();
    QVERIFY(store->getWatchHistory().isEmpty());
    QVERIFY(store->getPlaylists().isEmpty());
    store->setParentalEnabled(false);  // an unrelated write leaves the broken text alone
    store = reopen(store);
    // The broken text is still in the file after an unrelated write and a restart, so reading a
    // key never rewrites it.
    QCOMPARE(QSettings(path(), QSettings::IniFormat).value(QStringLiteral("zx_history")).toString(),
             broken);
    // Saving a history entry replaces the broken text with a list that holds only the new entry.
    store->saveWatchHistory(entry(QStringLiteral("new")));
    store = reopen(store);
    QCOMPARE(ids(store->getWatchHistory()), QStringList{"new"});
  }

  void writesInARowSeeEachOther() {
    auto store = open();
    // Started one after another without waiting: none is lost.
    store->savePlaylist(playlist(QStringLiteral("1")));
    store->savePlaylist(playlist(QStringLiteral("2")));
    store->toggleFavorite(QStringLiteral("f1"));
    store->toggleFavorite(QStringLiteral("f2"));
    store->saveWatchHistory(entry(QStringLiteral("h1")));
    auto last = store->saveWatchHistory(entry(QStringLiteral("h2")));
    QVERIFY(!last.isFinished());  // persisted later, not during the call
    // Reads already include saves that are not yet persisted, so the in-memory state changes when
    // the call is made.
    QCOMPARE(ids(store->getPlaylists()), (QStringList{"1", "2"}));
    // The last write must report success; reopen then also waits for anything still pending.
    QVERIFY(test::waitFor(last));
    store = reopen(store);
    QCOMPARE(ids(store->getPlaylists()), (QStringList{"1", "2"}));
    QCOMPARE(store->getFavorites(), (QStringList{"f1", "f2"}));
    QCOMPARE(ids(store->getWatchHistory()), (QStringList{"h2", "h1"}));
  }

  void fileIsPrivateToItsOwner() {
    auto store = open();
    store->savePlaylist(playlist(QStringLiteral("a")));
    QVERIFY(test::waitFor(store->flushed()));
    // The User bits describe the running user's access and are masked out, so only the owner,
    // group and other bits are compared.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QCOMPARE(QFile::permissions(path()) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);

    // A file left readable by others is tightened when the store opens it.
    store.reset();
    // Group and other read bits are added by hand to the file the previous store wrote.
    QFile::setPermissions(path(), ownerOnly | QFile::ReadGroup | QFile::ReadOther);
    store = open();
    // The check comes after a write and a flush, so it sees the file as the reopened store last
    // saved it.
    store->toggleFavorite(QStringLiteral("x"));
    QVERIFY(test::waitFor(store->flushed()));
    QCOMPARE(QFile::permissions(path()) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
  }

  void parentalPinIsStoredAsAHash() {
    // The default PIN given to the constructor is the one that verifies until a PIN is set.
    auto store = open(QStringLiteral("4826"));
    QVERIFY(store->verifyParentalPin(QStringLiteral("4826")));  // the built-in default
    QVERIFY(!store->verifyParentalPin(QStringLiteral("0000")));

    store->setParentalPin(QStringLiteral("1357"));
    QVERIFY(store->verifyParentalPin(QStringLiteral("1357")));
    QVERIFY(!store->verifyParentalPin(QStringLiteral("4826")));
    store = reopen(store);
    const QString stored =
        QSettings(path(), QSettings::IniFormat).value(QStringLiteral("zx_parental_pin")).toString();
    // The stored value carries the pbkdf2-sha256 prefix and does not contain the plain digits.
    QVERIFY2(stored.startsWith(QLatin1String("pbkdf2-sha256$")), qPrintable(stored));
    QVERIFY(!stored.contains(QLatin1String("1357")));
    QVERIFY(store->verifyParentalPin(QStringLiteral("1357")));
  }

  void plainPinFromAnOlderBuildIsReplacedByItsHash() {
    // A PIN stored without the hash prefix, as writeRaw leaves it.
    writeRaw(QStringLiteral("zx_parental_pin"), QStringLiteral("2468"));
    auto store = open();
    // A wrong PIN still fails against the plain value. The right one verifies, and after a restart
    // the key holds a hash that still verifies.
    QVERIFY(!store->verifyParentalPin(QStringLiteral("1111")));
    QVERIFY(store->verifyParentalPin(QStringLiteral("2468")));
    store = reopen(store);
    const QString stored =
        QSettings(path(), QSettings::IniFormat).value(QStringLiteral("zx_parental_pin")).toString();
    QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$")));
    QVERIFY(store->verifyParentalPin(QStringLiteral("2468")));
  }

  void parentalSwitches() {
    auto store = open();
    QVERIFY(store->isParentalEnabled());
    QVERIFY(!store->shouldHideAdultCategories());
    // Both switches persist across a restart.
    store->setParentalEnabled(false);
    store->setHideAdultCategories(true);
    store = reopen(store);
    QVERIFY(!store->isParentalEnabled());
    QVERIFY(store->shouldHideAdultCategories());
    // A value that cannot be read as a boolean falls back to the default, which is enabled.
    writeRaw(QStringLiteral("zx_parental_enabled"), QStringLiteral("maybe"));
    store = open();
    QVERIFY(store->isParentalEnabled());  // an unreadable switch is its default
  }
};

QTEST_GUILESS_MAIN(StorageServiceTest)
#include "tst_storage_service.moc"
