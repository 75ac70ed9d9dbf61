// Credentials never reach the log, whoever wrote the line.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "utils/log_handler.h"
#include "utils/log_redaction.h"

using namespace orbit;

class LogRedactionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void redact_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("player api query")
        << "[IptvService] GET http://h:8080/player_api.php?username=ana&password=s3cr3t&action=get_live_streams"
        << "[IptvService] GET http://h:8080/player_api.php?username=***&password=***&action=get_live_streams";
    QTest::newRow("get.php, password first")
        << "http://h/get.php?password=p%40ss&username=u&type=m3u" << "http://h/get.php?password=***&username=***&type=m3u";
    QTest::newRow("live path") << "Opening http://h:80/live/ana/s3cr3t/1234.m3u8 now"
                               << "Opening http://h:80/live/***/***/1234.m3u8 now";
    QTest::newRow("movie path") << "http://h/movie/ana/pw/9.mkv" << "http://h/movie/***/***/9.mkv";
    QTest::newRow("series path") << "http://h/series/ana/pw/77.mp4" << "http://h/series/***/***/77.mp4";
    QTest::newRow("timeshift path")
        << "http://h/timeshift/ana/pw/60/2024-01-01:10-00/5.ts"
        << "http://h/timeshift/***/***/60/2024-01-01:10-00/5.ts";
    QTest::newRow("user info") << "https://ana:pw@h.tv/x" << "https://***:***@h.tv/x";
    QTest::newRow("api key") << "GET /3/search/multi?api_key=0123abcd&query=Duna"
                             << "GET /3/search/multi?api_key=***&query=Duna";
    QTest::newRow("json fields") << R"({"username":"ana","password":"pw","device_key":"123456"})"
                                 << R"({"username":"***","password":"***","device_key":"***"})";
    QTest::newRow("bearer and jwt")
        << "Authorization: Bearer abc.def-ghi apikey eyJhbGciOi.eyJzdWIiOi.sig_123"
        << "Authorization: Bearer *** apikey ***";
    QTest::newRow("ordinary text untouched") << "[PlayerScreen] Live channel 12 opened (movie/series)"
                                             << "[PlayerScreen] Live channel 12 opened (movie/series)";
  }

  void redact() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(redactSecrets(line), expected);
  }

  void configuredSecretsAreRemoved() {
    QCOMPARE(redactSecrets(QStringLiteral("key=abcdef123456 short=abc"),
                           {QStringLiteral("abcdef123456"), QStringLiteral("abc")}),
             QStringLiteral("key=*** short=abc"));
  }

  // Qt's own warnings and error texts go through the same handler.
  void qtErrorTextsAreRedacted() {
    // A local server that answers 404: Qt's error text then carries the whole address.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&server] {
      QTcpSocket* socket = server.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [socket] {
        socket->readAll();
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
      });
    });

    QStringList lines;
    installLogHandler({QStringLiteral("deployment-secret-key")},
                      [&](const QString& line) { lines << line; });
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(
        QStringLiteral("http://127.0.0.1:%1/live/ana/pw1/7.ts?username=ana&password=pw1")
            .arg(server.serverPort())))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    qWarning().noquote() << "[IptvService] Failed:" << reply->errorString()
                         << "deployment-secret-key";
    qInstallMessageHandler(nullptr);

    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QLatin1String("server replied")), qPrintable(lines[0]));
    QVERIFY2(!lines[0].contains(QLatin1String("ana")) && !lines[0].contains(QLatin1String("pw1")) &&
                 !lines[0].contains(QLatin1String("deployment-secret-key")),
             qPrintable(lines[0]));
    QVERIFY(lines[0].contains(QLatin1String("/live/***/***/7.ts?username=***&password=***")));
  }
};

QTEST_GUILESS_MAIN(LogRedactionTest)
#include "tst_log_redaction.moc"
