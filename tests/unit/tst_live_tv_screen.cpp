// The live TV screen's rules over a catalogue made by hand: which category and channel it opens
// on, what each collection lists, search, titles and counts, the selection check, protected
// categories, favourites, the numeric jump and the play requests.
#include <QSignalSpy>
#include <QTest>

#include "local_services.h"
#include "screens/live_tv/live_tv_screen.h"
#include "services/parental_control_service.h"

using namespace orbit;

namespace {

struct Channel {
  QString id;
  QString name;
  QString categoryId;
  QString number;
};

using Categories = QList<std::pair<QString, QString>>;  // id, name

LiveChannelList channelList(const QList<Channel>& channels, const Categories& categories) {
  LiveChannelList list;
  using C = CatalogueColumns<LiveChannel>;
  for (const Channel& c : channels) {
    const qsizetype row = list.addRow();
    list.setText(row, C::Id, c.id);
    list.setText(row, C::Name, c.name);
    list.setText(row, C::Url, QStringLiteral("http://h/live/u/p/%1.ts").arg(c.id));
    list.setText(row, C::Logo, QStringLiteral("http://h/logo/%1.png").arg(c.id));
    list.setText(row, C::CategoryId, c.categoryId);
    for (const auto& [id, name] : categories)
      if (id == c.categoryId) list.setText(row, C::CategoryName, name);
    if (!c.number.isEmpty()) list.setText(row, C::Number, c.number);
  }
  return list;
}

QStringList listedIds(LiveTvScreenState& screen) {
  QStringList ids;
  for (int row = 0; row < screen.channels()->rowCount(); ++row) ids << screen.channels()->channelAt(row).id;
  return ids;
}

// A PIN prompt that answers as told and remembers what it was asked.
struct ScriptedPrompt {
  bool answer = false;
  QStringList asked;
  LiveTvScreenState::PinPrompt prompt() {
    return [this](QString message, QString title) -> QCoro::Task<bool> {
      asked << title + u'|' + message;
      co_return answer;
    };
  }
};

const Categories kCategories{{QStringLiteral("1"), QStringLiteral("Filmes 24h")},
                             {QStringLiteral("196"), QStringLiteral("Esportes")},
                             {QStringLiteral("5"), QStringLiteral("Adultos")},
                             {QStringLiteral("7"), QStringLiteral("Notícias")}};

const QList<Channel> kChannels{
    {QStringLiteral("11"), QStringLiteral("Cine Max HD"), QStringLiteral("1"), QStringLiteral("#1")},
    {QStringLiteral("12"), QStringLiteral("Sport 12 FHD"), QStringLiteral("196"), QStringLiteral("#2")},
    {QStringLiteral("13"), QStringLiteral("Arena Esporte"), QStringLiteral("196"), QStringLiteral("#12")},
    {QStringLiteral("14"), QStringLiteral("Bola Viva"), QStringLiteral("196"), QStringLiteral("#123")},
    {QStringLiteral("15"), QStringLiteral("Hot Club"), QStringLiteral("5"), QStringLiteral("#15")},
    {QStringLiteral("16"), QStringLiteral("NOTÍCIAS Já"), QStringLiteral("7"), QString()},
    {QStringLiteral("17"), QStringLiteral("Sexy Hot Kids"), QStringLiteral("7"), QString()},
};

}  // namespace

class LiveTvScreenTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  ScriptedPrompt m_pin;

  void load(const Categories& categories, const QList<Channel>& channels) {
    QList<IptvCategory> list;
    for (const auto& [id, name] : categories) list << IptvCategory{id, name};
    m_services->iptv.applyCatalogue({list, channelList(channels, categories)});
  }

  std::unique_ptr<LiveTvScreenState> open() {
    auto screen = std::make_unique<LiveTvScreenState>(m_services->iptv, m_services->storage, 50);
    screen->setPinPrompt(m_pin.prompt());
    screen->start();
    return screen;
  }

  void profile(bool kids) {
    test::waitFor(m_services->storage.setActiveProfileId(kids ? QStringLiteral("prof_2") : QStringLiteral("prof_1")));
  }

 private Q_SLOTS:
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    ParentalControlService::useStorage(&m_services->storage);
    ParentalControlService::lockSession();
    LiveTvScreenState::rememberedCategoryId().reset();
    LiveTvScreenState::rememberedChannel().reset();
    m_pin = {};
  }

  void cleanup() {
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  void startCategory_data() {
    QTest::addColumn<Categories>("categories");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    const QString none;
    QTest::newRow("nothing visible") << Categories{} << none << QStringLiteral("cat_eventos");
    QTest::newRow("id 196 without the word")
        << Categories{{"1", "Filmes"}, {"196", "Esportes"}, {"3", "Eventos"}} << none << QStringLiteral("196");
    QTest::newRow("eventos in the name")
        << Categories{{"1", "Filmes"}, {"3", "Grandes EVENTOS"}} << none << QStringLiteral("3");
    QTest::newRow("a locked default is skipped")
        << Categories{{"9", "Eventos Adultos"}, {"2", "Notícias"}} << none << QStringLiteral("2");
    QTest::newRow("all locked: the first")
        << Categories{{"9", "Adultos"}, {"8", "Canais +18"}} << none << QStringLiteral("9");
    QTest::newRow("remembered collection")
        << Categories{{"1", "Filmes"}} << QStringLiteral("recent") << QStringLiteral("recent");
    QTest::newRow("remembered category")
        << Categories{{"1", "Filmes"}, {"196", "Esportes"}} << QStringLiteral("1") << QStringLiteral("1");
    QTest::newRow("remembered category gone")
        << Categories{{"1", "Filmes"}, {"196", "Esportes"}} << QStringLiteral("44") << QStringLiteral("196");
  }

  void startCategory() {
    QFETCH(Categories, categories);
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    // One channel, so that the categories are taken (a list without channels keeps the old).
    load(categories, {{QStringLiteral("1"), QStringLiteral("Canal"), QStringLiteral("0"), QString()}});
    if (!remembered.isEmpty()) LiveTvScreenState::rememberedCategoryId() = remembered;
    auto screen = open();
    QCOMPARE(screen->selectedCategoryId(), expected);
    QCOMPARE(LiveTvScreenState::rememberedCategoryId(), std::optional<QString>(expected));
    if (categories.isEmpty()) QCOMPARE(screen->title(), QStringLiteral("Canais ao Vivo"));
  }

  // The section reopens on the last category and, when it fits, the last channel.
  void reopensWhereItWas() {
    load(kCategories, kChannels);
    {
      auto screen = open();
      QCOMPARE(screen->selectedCategoryId(), QStringLiteral("196"));
      QCOMPARE(screen->selectedChannelId(), QStringLiteral("12"));  // the category's first
      screen->selectChannelAt(1);
      QCOMPARE(screen->selectedChannelId(), QStringLiteral("13"));
    }
    {
      auto screen = open();
      QCOMPARE(screen->selectedChannelId(), QStringLiteral("13"));
      QCOMPARE(screen->title(), QStringLiteral("Esportes"));
      QCoro::waitFor(screen->selectCategory(QStringLiteral("7")));
      QCOMPARE(screen->selectedChannelId(), QStringLiteral("16"));
    }
    // A remembered channel of another category gives way to the category's first.
    LiveTvScreenState::rememberedCategoryId() = QStringLiteral("1");
    auto screen = open();
    QCOMPARE(screen->selectedChannelId(), QStringLiteral("11"));
  }

  void listRules_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("kids");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("title");
    QTest::newRow("category") << "196" << false << "" << QStringList{"12", "13", "14"} << "Esportes";
    QTest::newRow("12: names and numbers")
        << "196" << false << "12" << QStringList{"12", "13", "14"} << "Esportes";
    QTest::newRow("123: number only") << "196" << false << "123" << QStringList{"14"} << "Esportes";
    QTest::newRow("names ignore case") << "196" << false << "ARENA" << QStringList{"13"} << "Esportes";
    QTest::newRow("accents ignore case") << "7" << false << "notícias" << QStringList{"16"} << "Notícias";
    QTest::newRow("numbers as typed") << "196" << false << "#12" << QStringList{"13", "14"} << "Esportes";
    QTest::newRow("blank matches no name") << "196" << false << "  " << QStringList{} << "Esportes";
    QTest::newRow("kids drop adult channels") << "7" << true << "" << QStringList{"16"} << "Notícias";
    QTest::newRow("favourites, service order")
        << "favorites" << false << "" << QStringList{"11", "14"} << "Canais Favoritos";
    QTest::newRow("recent, service order") << "recent" << false << "" << QStringList{"12", "16"} << "Canais Recentes";
    QTest::newRow("unknown id: first visible's name") << "44" << false << "" << QStringList{} << "Filmes 24h";
  }

  void listRules() {
    QFETCH(QString, category);
    QFETCH(bool, kids);
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    QFETCH(QString, title);
    load(kCategories, kChannels);
    for (const QString& id : {QStringLiteral("14"), QStringLiteral("film_9"), QStringLiteral("11")})
      test::waitFor(m_services->storage.toggleFavorite(id));
    for (const QString& id : {QStringLiteral("16"), QStringLiteral("12")})
      test::waitFor(m_services->storage.addRecentLiveChannel(id));
    profile(kids);
    LiveTvScreenState::rememberedCategoryId() = category;
    auto screen = open();
    if (screen->selectedCategoryId() != category) QCoro::waitFor(screen->selectCategory(category));
    // Typed letter by letter, so the narrowing path runs too.
    for (qsizetype n = 1; n <= query.size(); ++n) screen->setSearchQuery(query.left(n));
    QCOMPARE(listedIds(*screen), expected);
    QCOMPARE(screen->title(), title);
    // Erasing back to nothing lists the whole collection again.
    screen->clearSearch();
    QVERIFY(listedIds(*screen).size() >= expected.size());
  }

  void counts() {
    load(kCategories, kChannels);
    for (const QString& id : {QStringLiteral("film_9"), QStringLiteral("series_3")})
      test::waitFor(m_services->storage.toggleFavorite(id));
    test::waitFor(m_services->storage.addRecentLiveChannel(QStringLiteral("12")));
    auto screen = open();
    QCOMPARE(screen->favoritesCount(), 2);  // films and series count too
    QCOMPARE(screen->recentCount(), 1);
    QVariantMap counts;
    for (const QVariant& entry : screen->categories())
      counts[entry.toMap()[QStringLiteral("id")].toString()] = entry.toMap()[QStringLiteral("count")];
    QCOMPARE(counts, (QVariantMap{{"1", 1}, {"196", 3}, {"5", 1}, {"7", 2}}));
    const QVariantMap adult = screen->categories()[2].toMap();
    QVERIFY(adult[QStringLiteral("locked")].toBool());

    // Favourites without channels list nothing, yet count.
    QCoro::waitFor(screen->selectCategory(QStringLiteral("favorites")));
    QCOMPARE(screen->channels()->rowCount(), 0);
    QVERIFY(!screen->selectedChannel());
  }

  // A listed channel is always selected; the check does not touch the remembered channel.
  void selectionCheck() {
    load(kCategories, kChannels);
    auto screen = open();
    screen->selectChannelAt(2);
    QCOMPARE(screen->selectedChannelId(), QStringLiteral("14"));
    screen->setSearchQuery(QStringLiteral("arena"));
    QCOMPARE(screen->selectedChannelId(), QStringLiteral("13"));
    QCOMPARE(LiveTvScreenState::rememberedChannel()->id, QStringLiteral("14"));
    screen->setSearchQuery(QStringLiteral("nada disso"));
    QCOMPARE(screen->selectedChannelId(), QStringLiteral("13"));  // an empty list keeps it
  }

  void protectedCategory() {
    load(kCategories, kChannels);
    auto screen = open();
    m_pin.answer = false;
    QCoro::waitFor(screen->selectCategory(QStringLiteral("5")));
    QCOMPARE(screen->selectedCategoryId(), QStringLiteral("196"));
    QCOMPARE(m_pin.asked, QStringList{"Categoria Protegida|Digite a senha de 4 dígitos para acessar \"Adultos\":"});

    QCoro::waitFor(screen->selectMobileCategory(QStringLiteral("5")));
    QCOMPARE(m_pin.asked.last(), QStringLiteral("Categoria Protegida|Digite o PIN para desbloquear \"Adultos\":"));
    QCOMPARE(screen->selectedCategoryId(), QStringLiteral("196"));

    m_pin.answer = true;
    QCoro::waitFor(screen->selectCategory(QStringLiteral("5")));
    QCOMPARE(screen->selectedCategoryId(), QStringLiteral("5"));
    QCOMPARE(screen->selectedChannelId(), QStringLiteral("15"));
    QVERIFY(ParentalControlService::unlockedCategoryIds().contains(QStringLiteral("5")));
    QVERIFY(!screen->categories()[2].toMap()[QStringLiteral("locked")].toBool());
    // Open now: no second prompt.
    QCoro::waitFor(screen->selectCategory(QStringLiteral("196")));
    QCoro::waitFor(screen->selectCategory(QStringLiteral("5")));
    QCOMPARE(m_pin.asked.size(), 3);
  }

  void favourites() {
    load(kCategories, kChannels);
    auto screen = open();
    QCoro::waitFor(screen->toggleFavorite(screen->channels()->channelAt(1)));
    QVERIFY(m_services->storage.isFavorite(QStringLiteral("13")));
    QVERIFY(screen->channels()->data(screen->channels()->index(1), LiveChannelModel::IsFavoriteRole).toBool());
    QCoro::waitFor(screen->selectCategory(QStringLiteral("favorites")));
    QCOMPARE(listedIds(*screen), QStringList{"13"});
    QCOMPARE(screen->selectedChannelId(), QStringLiteral("13"));
    QVERIFY(screen->detail()[QStringLiteral("isFavorite")].toBool());
    QCoro::waitFor(screen->toggleFavorite(*screen->selectedChannel()));
    QCOMPARE(listedIds(*screen), QStringList{});
  }

  void playRequests() {
    load(kCategories, kChannels);
    auto screen = open();
    QSignalSpy plays(screen.get(), &LiveTvScreenState::playRequested);
    screen->playChannelAt(1);
    screen->selectChannelAt(0);
    screen->playSelectedLive();
    QCOMPARE(plays.size(), 2);
    QCOMPARE(plays[0], (QVariantList{"Arena Esporte", "http://h/live/u/p/13.ts", "live", "http://h/logo/13.png",
                                     "196", "Esportes"}));
    QCOMPARE(plays[1][0].toString(), QStringLiteral("Sport 12 FHD"));
    QCOMPARE(plays[1][5].toString(), QStringLiteral("Esportes"));
    // No guide: no replay from the start.
    screen->playSelectedFromStart();
    QCOMPARE(plays.size(), 2);
  }

  // Typed numbers jump and play with the channel's own category; the remembered channel stays.
  void numericJump() {
    load(kCategories, kChannels);
    auto screen = open();
    QSignalSpy plays(screen.get(), &LiveTvScreenState::playRequested);
    QVERIFY(!screen->handleKey(Qt::Key_Return, false));  // nothing typed: not ours
    QVERIFY(screen->handleKey(Qt::Key_1, false));
    QVERIFY(!screen->handleKey(Qt::Key_5, true));  // auto-repeat
    QVERIFY(screen->handleKey(Qt::Key_5, false));
    QCOMPARE(screen->keypadBuffer(), QStringLiteral("15"));
    QCOMPARE(screen->keypadCandidateName(), QStringLiteral("Hot Club"));
    QVERIFY(screen->handleKey(Qt::Key_Enter, false));
    QCOMPARE(plays.size(), 1);
    QCOMPARE(plays[0][4].toString(), QStringLiteral("5"));
    QCOMPARE(plays[0][5].toString(), QStringLiteral("Adultos"));
    QCOMPARE(screen->selectedChannelId(), QStringLiteral("15"));
    QCOMPARE(LiveTvScreenState::rememberedChannel()->id, QStringLiteral("12"));
    QVERIFY(!screen->keypadActive());

    // After the pause; a number that finds nothing plays nothing.
    screen->onDigitPressed(9);
    screen->onDigitPressed(9);
    QTRY_VERIFY(!screen->keypadActive());
    QCOMPARE(plays.size(), 1);

    QSignalSpy back(screen.get(), &LiveTvScreenState::backRequested);
    QVERIFY(screen->handleKey(Qt::Key_Back, false));
    QCOMPARE(back.size(), 1);
    QVERIFY(!screen->handleKey(Qt::Key_A, false));
  }

  // The detail panel without a guide: the cleaned name, the fallback texts, no replay.
  void detailWithoutGuide() {
    load(kCategories, kChannels);
    auto screen = open();
    const QVariantMap detail = screen->detail();
    QCOMPARE(detail[QStringLiteral("title")].toString(), QStringLiteral("Sport 12"));
    QCOMPARE(detail[QStringLiteral("qualityTag")].toString(), QStringLiteral("FHD"));
    QCOMPARE(detail[QStringLiteral("subtitle")].toString(), QStringLiteral("Sport 12 FHD • Esportes"));
    QCOMPARE(detail[QStringLiteral("posterUrl")].toString(), QStringLiteral("http://h/logo/12.png"));
    QCOMPARE(detail[QStringLiteral("nowTime")].toString(), QString());
    QVERIFY(!detail[QStringLiteral("canReplay")].toBool());
    QCOMPARE(detail[QStringLiteral("synopsis")].toString(),
             QStringLiteral("Acompanhe a programação oficial do canal ao vivo em alta definição com áudio surround."));
    // Without a guide the grid row is one continuous block that plays live.
    const QVariantList blocks = screen->timelineBlocks(0);
    QCOMPARE(blocks.size(), 1);
    QCOMPARE(blocks[0].toMap()[QStringLiteral("title")].toString(), QStringLiteral("Transmissão Contínua • Sport 12"));
    QSignalSpy plays(screen.get(), &LiveTvScreenState::playRequested);
    screen->tapTimelineBlock(0, 0);
    QCOMPARE(plays.size(), 1);
    QCOMPARE(plays[0][2].toString(), QStringLiteral("live"));
  }
};

QTEST_GUILESS_MAIN(LiveTvScreenTest)
#include "tst_live_tv_screen.moc"
