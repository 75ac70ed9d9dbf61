// History and profile JSON as kept in the local store.
#include <QTest>

#include "models/media_enums.h"
#include "models/user_profile.h"
#include "models/watch_history_item.h"

using namespace orbit;

class RecordsJsonTest : public QObject {
  Q_OBJECT

  const QDateTime now{QDate(2026, 3, 4), QTime(5, 6, 7)};

 private Q_SLOTS:
  // toJson writes its keys in a fixed order and dumpJson keeps that order, so the whole text is
  // compared exactly.
  void historyRoundTripKeepsKeyOrder() {
    WatchHistoryItem item{QStringLiteral("http://h/movie/u/p/1.mp4"), QStringLiteral("Filme"),
                          QStringLiteral("http://h/movie/u/p/1.mp4"), QStringLiteral("http://img/p.jpg"),
                          125, 5400, MediaType::episode,
                          QDateTime(QDate(2025, 12, 1), QTime(20, 30, 15, 250))};
    const QString text = dumpJson(item.toJson());
    // updatedAt is written without a time zone, to the millisecond (".250").
    QCOMPARE(text, QStringLiteral(
        R"({"id":"http://h/movie/u/p/1.mp4","title":"Filme","streamUrl":"http://h/movie/u/p/1.mp4",)"
        R"("poster":"http://img/p.jpg","positionSeconds":125,"durationSeconds":5400,)"
        R"("type":"episode","updatedAt":"2025-12-01T20:30:15.250"})"));
    // The stored date is present here, so the fallback time "now" goes unused and the item comes
    // back equal.
    QCOMPARE(WatchHistoryItem::fromJson(parseJsonOrDiscarded(text), now), item);
  }

  // A readable false means fromJson returns an empty result. A missing field takes its default,
  // and a missing or bad updatedAt becomes the "now" passed in.
  void historyReading_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDateTime>("updatedAt");

    QTest::newRow("defaults") << QByteArray("{}") << true << 0 << "movie" << now;
    // An unknown type name falls back to movie instead of rejecting the record.
    QTest::newRow("unknown type is movie") << QByteArray(R"({"type":"podcast"})") << true << 0
                                           << "movie" << now;
    QTest::newRow("live") << QByteArray(R"({"type":"live","positionSeconds":3})") << true << 3
                          << "live" << now;
    QTest::newRow("null numbers are zero") << QByteArray(R"({"positionSeconds":null})") << true
                                           << 0 << "movie" << now;
    QTest::newRow("bad date is now") << QByteArray(R"({"updatedAt":"yesterday"})") << true << 0
                                     << "movie" << now;
    // Six fractional digits are rounded to the millisecond: .678901 becomes 679 ms.
    QTest::newRow("microseconds") << QByteArray(R"({"updatedAt":"2024-01-02T03:04:05.678901"})")
                                  << true << 0 << "movie"
                                  << QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 679));  // rounded to the millisecond
    // A field of the wrong JSON kind rejects the whole record, unlike a missing or null one.
    QTest::newRow("text position is unreadable")
        << QByteArray(R"({"positionSeconds":"12"})") << false << 0 << "" << QDateTime();
    QTest::newRow("fractional duration is unreadable")
        << QByteArray(R"({"durationSeconds":12.5})") << false << 0 << "" << QDateTime();
    // Only a JSON object is read.
    QTest::newRow("not an object") << QByteArray("[]") << false << 0 << "" << QDateTime();
  }

  void historyReading() {
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    const auto item = WatchHistoryItem::fromJson(Json::parse(json.toStdString()), now);
    QCOMPARE(bool(item), readable);
    // The remaining columns are fetched only for readable rows; unreadable rows carry
    // placeholders.
    if (!item) return;
    QFETCH(int, position);
    QFETCH(QString, type);
    QFETCH(QDateTime, updatedAt);
    QCOMPARE(item->positionSeconds, position);
    QCOMPARE(toName(item->type), type);
    QCOMPARE(item->updatedAt, updatedAt);
  }

  void profileReading_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("kids");
    // The pin column is a plain string, so the existing comment's "-" stands for no pin, matched
    // through value_or below.
    QTest::addColumn<QString>("pin");  // "-" for absent

    // An empty object still reads, with the default id, name and avatar.
    QTest::newRow("defaults") << QByteArray("{}") << true << "default" << "Principal"
                              << "avatar_1" << false << "-";
    QTest::newRow("full") << QByteArray(R"({"id":"k","name":"Bia","avatar":"3","isKids":true,"pin":"1234"})")
                          << true << "k" << "Bia" << "3" << true << "1234";
    // isKids must be a JSON boolean; the text "true" rejects the profile.
    QTest::newRow("isKids as text is unreadable")
        << QByteArray(R"({"isKids":"true"})") << false << "" << "" << "" << false << "-";
  }

  void profileReading() {
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    const auto profile = UserProfile::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(bool(profile), readable);
    if (!profile) return;
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, avatar);
    QFETCH(bool, kids);
    QFETCH(QString, pin);
    QCOMPARE(profile->id, id);
    QCOMPARE(profile->name, name);
    QCOMPARE(profile->avatar, avatar);
    QCOMPARE(profile->isKids, kids);
    QCOMPARE(profile->pin.value_or(QStringLiteral("-")), pin);
    // Writing a read profile and reading it again gives an equal result, pin or no pin.
    QCOMPARE(UserProfile::fromJson(profile->toJson()), profile);
  }

  void enumNames() {
    // The enum value carries a trailing underscore, but its stored name is plain "auto".
    QCOMPARE(toName(AspectRatioMode::auto_), QStringLiteral("auto"));
    QCOMPARE(aspectRatioModeFromName(QStringLiteral("sixteenNine")), AspectRatioMode::sixteenNine);
    QCOMPARE(toName(PlaylistType::xtream), QStringLiteral("xtream"));
    QVERIFY(!mediaTypeFromName(QStringLiteral("Movie")));  // names are exact
  }
};

QTEST_GUILESS_MAIN(RecordsJsonTest)
#include "tst_records_json.moc"
