// Row changes over the realtime socket of the backend stand-in: subscription, the change of
// this row only, and recovery after lost sockets, a restarted server and silent heartbeats.
#include <QSignalSpy>
#include <QTest>

#include "backend_emulator.h"
#include "services/realtime_channel.h"

using namespace orbit;

// One emulator and one subscribed channel serve all test functions. These run in declaration order
// and share the subscription, so unsubscribeStops, which ends it, comes last.
class RealtimeChannelTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::BackendEmulator> m_backend;
  std::unique_ptr<RealtimeChannel> m_channel;

  // Writes the message into row 0A's broadcast_message and waits up to 5 s for one rowChanged. The
  // result is true only if the record carries that message and no second change is queued. It
  // returns false at once if the SQL fails.
  bool changeArrives(const QString& message) {
    QSignalSpy changed(m_channel.get(), &RealtimeChannel::rowChanged);
    if (!m_backend->sql("UPDATE mac_devices SET broadcast_message='" + message + "' WHERE mac_address='00:1A:79:00:00:0A'"))
      return false;
    if (!changed.wait(5000)) return false;
    const Json record = changed.takeFirst().at(0).value<Json>();
    return record["broadcast_message"] == stdstr(message) && changed.isEmpty();
  }

 private Q_SLOTS:
  void initTestCase() {
    m_backend = std::make_unique<test::BackendEmulator>();
    QVERIFY(m_backend->ok());
    // Two rows: 0A is the one the channel is bound to, and 0b is a second device whose changes
    // must not arrive.
    QVERIFY(m_backend->sql(QStringLiteral(
        "INSERT INTO mac_devices(mac_address) VALUES ('00:1A:79:00:00:0A'), ('00:1a:79:00:00:0b')")));
    RealtimeChannel::Binding binding;
    binding.table = QStringLiteral("mac_devices");
    // The filter and the topic below use the same eq expression. The topic the channel reports
    // gains a "realtime:" prefix, as checked after subscribing.
    binding.filter = QStringLiteral("mac_address=eq.00:1A:79:00:00:0A");
    m_channel = std::make_unique<RealtimeChannel>(
        m_backend->base(), test::BackendEmulator::kAnonKey,
        QStringLiteral("public:mac_devices:mac_address=eq.00:1A:79:00:00:0A"), binding);
    RealtimeChannel::Timing timing;
    // A 400 ms heartbeat and reconnect delays of 100 and 200 ms keep every recovery within the
    // tests' waits.
    timing.heartbeatMs = 400;
    timing.reconnectMs = {100, 200};
    m_channel->setTiming(timing);
    QSignalSpy subscribed(m_channel.get(), &RealtimeChannel::subscribed);
    m_channel->subscribe();
    QVERIFY(subscribed.wait(10000));
    QCOMPARE(m_channel->topic(), QStringLiteral("realtime:public:mac_devices:mac_address=eq.00:1A:79:00:00:0A"));
  }

  void cleanupTestCase() {
    m_channel.reset();
    m_backend.reset();
  }

  void changesOfThisRowOnly() {
    QSignalSpy changed(m_channel.get(), &RealtimeChannel::rowChanged);
    // The other row changes first; the change to this row that follows must be the only one the
    // spy has seen.
    QVERIFY(m_backend->sql(QStringLiteral("UPDATE mac_devices SET broadcast_message='x' WHERE mac_address='00:1a:79:00:00:0b'")));
    QVERIFY(changeArrives(QStringLiteral("Olá, assinante")));
    QCOMPARE(changed.size(), 1);  // the other row's change never came
  }

  void recovers_data() {
    QTest::addColumn<QByteArray>("trouble");
    QTest::newRow("sockets dropped") << QByteArray("drop-sockets");
    QTest::newRow("server restarted") << QByteArray("restart");
    QTest::newRow("heartbeats unanswered") << QByteArray("heartbeats off");
  }

  void recovers() {
    QFETCH(QByteArray, trouble);
    // The spy is attached before the trouble is sent, so a re-subscription that happens before
    // wait() starts is still counted by size() below.
    QSignalSpy subscribed(m_channel.get(), &RealtimeChannel::subscribed);
    QVERIFY(m_backend->command(trouble));
    if (trouble == "heartbeats off") {
      // 1500 ms covers several 400 ms beats; heartbeats are switched back on afterwards so the
      // reopened socket can stay up.
      QTest::qWait(1500);  // a beat goes unanswered, the socket is closed and opened again
      QVERIFY(m_backend->command("heartbeats on"));
    }
    QVERIFY(subscribed.wait(10000) || subscribed.size() > 0);
    // Each row writes its own trouble name as the message, so the value differs from the previous
    // row's and a change is produced.
    QVERIFY(changeArrives(QString::fromLatin1(trouble)));
  }

  void unsubscribeStops() {
    QSignalSpy changed(m_channel.get(), &RealtimeChannel::rowChanged);
    m_channel->unsubscribe();
    QVERIFY(!m_channel->isSubscribed());
    // The update hits the bound row, yet no rowChanged may arrive within the 500 ms that follow.
    QVERIFY(m_backend->sql(QStringLiteral("UPDATE mac_devices SET broadcast_message='depois' WHERE mac_address='00:1A:79:00:00:0A'")));
    QTest::qWait(500);
    QCOMPARE(changed.size(), 0);
  }
};

QTEST_GUILESS_MAIN(RealtimeChannelTest)
#include "tst_realtime_channel.moc"
