// The application root and the start page, instantiated offscreen.
#include <QFontInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app_view.h"
#include "theme/orbit_theme.h"

using namespace orbit;

class StartPageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QQuickView> m_view;

 private Q_SLOTS:
  // Runs once before every other slot, so all the tests below share this one application view; a
  // failed QVERIFY here stops the whole run before any test slot executes.
  void initTestCase() {
    m_view = test::showAppView();
    QVERIFY(m_view);
  }

  // Reads the declared properties straight off the root object, so it checks what the QML declares
  // rather than anything drawn on screen.
  void rootDeclaresTitleAndLocale() {
    QObject* root = m_view->rootObject();
    QCOMPARE(root->property("title").toString(), QStringLiteral("OrbitPlayer"));
    QCOMPARE(root->property("supportedLocales").toStringList(), QStringList{"en_US"});
    QCOMPARE(root->property("themeAnimationDuration").toInt(), 200);
    // A QColor built from three components is fully opaque, so this also requires the root color
    // to have full alpha.
    QCOMPARE(root->property("color").value<QColor>(), QColor(0x06, 0x0F, 0x0B));
  }

  // The page on its own: in the application it shows only while start-up runs, which here ends
  // at once (no playlist, no cloud link).
  void startPageShowsRingAndText() {
    // Loads the page by itself in its own view with no initial properties, so its text stays
    // visible however quickly start-up finishes in the full application.
    const auto view = test::showModuleView(QStringLiteral("shell/StartPage.qml"), {});
    QVERIFY(view);
    auto* text = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("startPageText"));
    QVERIFY(text);
    QVERIFY(text->isVisible());
    QCOMPARE(text->property("text").toString(), QStringLiteral("Iniciando OrbitPlayer..."));
    const QFont font = text->property("font").value<QFont>();
    // QFontInfo reports the family that was actually matched, so this fails if the requested
    // family falls back to some other installed font.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Outfit"));  // the bundled face, not a stand-in
    QCOMPARE(view->rootObject()->objectName(), QStringLiteral("startPage"));
    QCOMPARE(view->rootObject()->width(), 1280.0);
  }

  // Each row pairs a token name with its expected 32-bit ARGB value; the row is named after the
  // token, so a failure points straight at it.
  void themeTokens_data() {
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<uint>("argb");
    const std::pair<const char*, uint> tokens[] = {
        {"brandGreen", 0xFF10B981},   {"brandGreenLight", 0xFF34D399}, {"background", 0xFF060F0B},
        {"surface", 0xFF0B1B15},      {"cardFill", 0xFF0C1E17},        {"panel", 0xFF10261E},
        {"border", 0xFF153327},       {"textPrimary", 0xFFF5F5F1},     {"textSecondary", 0xFF8FA39A},
        {"textMuted", 0xFF8BA59B},    {"textBody", 0xFF9DB0A7},        {"textDim", 0xFF557367},
        {"hint", 0xFF6B8478},         {"error", 0xFFEF4444},           {"warning", 0xFFF59E0B},
        {"amber", 0xFFFBBF24}};
    for (const auto& [name, argb] : tokens) QTest::newRow(name) << QByteArray(name) << argb;
  }

  void themeTokens() {
    QFETCH(QByteArray, token);
    QFETCH(uint, argb);
    // Read through QML, as the views read them.
    QQmlComponent component(m_view->engine());
    // The QML source is given inline, so an empty URL is enough; the two imports make the
    // OrbitTheme singleton reachable from this tiny component, and its only property binds to the
    // token by name.
    component.setData("import QtQuick\nimport OrbitPlayer\nQtObject { property color c: OrbitTheme." +
                          token + " }",
                      QUrl());
    // QQmlComponent::create hands the object to the caller, so the unique_ptr deletes it when the
    // row ends.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // Comparing rgba() integers makes alpha count as well as the three color channels.
    QCOMPARE(object->property("c").value<QColor>().rgba(), argb);
  }

  // Checks the C++ theme object against the palette constants, so the tokens QML reads above and
  // these fields must agree.
  void darkThemeIsBuiltFromTheTokens() {
    OrbitThemeData* theme = OrbitTheme::instance()->darkTheme();
    QVERIFY(theme->dark);
    QCOMPARE(theme->scaffoldBackgroundColor.rgba(), palette::background);
    QCOMPARE(theme->colorScheme->primary.rgba(), palette::brandGreen);
    QCOMPARE(theme->colorScheme->onPrimary, QColor(Qt::black));
    QCOMPARE(theme->colorScheme->background.rgba(), 0xFF121212u);
    QCOMPARE(theme->colorScheme->onBackground, QColor(Qt::white));
    QCOMPARE(theme->textTheme->bodyMedium.family(), QStringLiteral("Outfit"));
    QCOMPARE(theme->appBarTheme->backgroundColor.rgba(), palette::background);
    QVERIFY(!theme->appBarTheme->centerTitle);
    // QCOMPARE on doubles is fuzzy, so 1.2 need not be exactly representable in binary for this to
    // pass.
    QCOMPARE(theme->cardTheme->radius, 16.0);
    QCOMPARE(theme->cardTheme->borderWidth, 1.2);
    QCOMPARE(theme->cardTheme->color.rgba(), palette::cardFill);
  }
};

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(StartPageTest)
#include "tst_start_page.moc"
