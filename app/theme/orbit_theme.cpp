/*
 * Builds the one OrbitTheme object and the dark theme tree it exposes. buildDarkTheme allocates an
 * OrbitThemeData plus its color scheme, text, app bar and card objects, each parented to the theme
 * data, and fills them from the palette constants. The OrbitTheme constructor copies the same
 * constants into its own flat properties. instance() creates the object on first use, and create()
 * hands that same object to QML with C++ ownership.
 */
#include "orbit_theme.h"

#include <QQmlEngine>

namespace orbit {
namespace {

// All text styles share one family and differ only in pixel size and weight; pixel size rather
// than point size keeps glyph height in device-independent pixels.
QFont outfit(int pixelSize, QFont::Weight weight) {
  QFont font(QString::fromLatin1(kFontFamily));
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// The returned tree belongs to parent; every sub-object below is parented to theme, so deleting
// theme frees them all.
OrbitThemeData* buildDarkTheme(QObject* parent) {
  auto* theme = new OrbitThemeData(parent);
  theme->dark = true;
  theme->scaffoldBackgroundColor = QColor::fromRgba(palette::background);
  theme->primaryColor = QColor::fromRgba(palette::brandGreen);
  theme->cardColor = QColor::fromRgba(palette::surface);
  theme->dividerColor = QColor::fromRgba(palette::border);
  theme->fontFamily = QString::fromLatin1(kFontFamily);

  auto* scheme = new OrbitColorScheme(theme);
  scheme->primary = QColor::fromRgba(palette::brandGreen);
  scheme->onPrimary = Qt::black;
  scheme->secondary = QColor::fromRgba(palette::brandGreenLight);
  scheme->onSecondary = Qt::black;
  scheme->error = QColor::fromRgba(palette::error);
  scheme->onError = Qt::black;
  scheme->surface = QColor::fromRgba(palette::surface);
  scheme->onSurface = QColor::fromRgba(palette::textPrimary);
  // This is a literal, not palette::background, so it does not follow palette edits and differs
  // from scaffoldBackgroundColor.
  scheme->background = QColor::fromRgba(0xFF121212);
  scheme->onBackground = Qt::white;
  theme->colorScheme = scheme;

  auto* text = new OrbitTextTheme(theme);
  text->displayLarge = outfit(57, QFont::Normal);
  text->displayMedium = outfit(45, QFont::Normal);
  text->displaySmall = outfit(36, QFont::Normal);
  text->headlineLarge = outfit(32, QFont::Normal);
  text->headlineMedium = outfit(28, QFont::Normal);
  text->headlineSmall = outfit(24, QFont::Normal);
  text->titleLarge = outfit(22, QFont::Normal);
  text->titleMedium = outfit(16, QFont::Medium);
  text->titleSmall = outfit(14, QFont::Medium);
  text->bodyLarge = outfit(16, QFont::Normal);
  text->bodyMedium = outfit(14, QFont::Normal);
  text->bodySmall = outfit(12, QFont::Normal);
  text->labelLarge = outfit(14, QFont::Medium);
  text->labelMedium = outfit(12, QFont::Medium);
  text->labelSmall = outfit(11, QFont::Medium);
  text->bodyColor = QColor::fromRgba(palette::textPrimary);
  text->displayColor = QColor::fromRgba(palette::textPrimary);
  theme->textTheme = text;

  auto* appBar = new OrbitAppBarTheme(theme);
  appBar->backgroundColor = QColor::fromRgba(palette::background);
  appBar->elevation = 0;
  appBar->centerTitle = false;
  theme->appBarTheme = appBar;

  auto* card = new OrbitCardTheme(theme);
  card->color = QColor::fromRgba(palette::cardFill);
  card->elevation = 2;
  card->radius = 16;
  card->borderColor = QColor::fromRgba(palette::border);
  card->borderWidth = 1.2;
  theme->cardTheme = card;
  return theme;
}

}  // namespace

// m_darkTheme is built in the initializer list with this as parent, so the tree is complete before
// the palette copies below and lives as long as the theme.
OrbitTheme::OrbitTheme(QObject* parent) : QObject(parent), m_darkTheme(buildDarkTheme(this)) {
  brandGreen = QColor::fromRgba(palette::brandGreen);
  brandGreenLight = QColor::fromRgba(palette::brandGreenLight);
  background = QColor::fromRgba(palette::background);
  surface = QColor::fromRgba(palette::surface);
  cardFill = QColor::fromRgba(palette::cardFill);
  panel = QColor::fromRgba(palette::panel);
  border = QColor::fromRgba(palette::border);
  textPrimary = QColor::fromRgba(palette::textPrimary);
  textSecondary = QColor::fromRgba(palette::textSecondary);
  textMuted = QColor::fromRgba(palette::textMuted);
  textBody = QColor::fromRgba(palette::textBody);
  textDim = QColor::fromRgba(palette::textDim);
  hint = QColor::fromRgba(palette::hint);
  error = QColor::fromRgba(palette::error);
  warning = QColor::fromRgba(palette::warning);
  amber = QColor::fromRgba(palette::amber);
  fontFamily = QString::fromLatin1(kFontFamily);
  iconFontFamily = QString::fromLatin1(kIconFontFamily);
}

OrbitTheme* OrbitTheme::instance() {
  // A function-local static is initialised once, even under concurrent first calls, and is never
  // deleted since it has no parent.
  static OrbitTheme* theme = new OrbitTheme;
  return theme;
}

OrbitTheme* OrbitTheme::create(QQmlEngine*, QJSEngine*) {
  // A QML engine otherwise takes ownership of the object its singleton factory returns and may
  // delete it, leaving instance() holding a dangling pointer.
  QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
  return instance();
}

QColor OrbitTheme::brandGreenAlpha(int alpha) const {
  QColor c = brandGreen;
  // Alpha is clamped, so 300 gives 255 and -5 gives 0.
  c.setAlpha(qBound(0, alpha, 255));
  return c;
}

}  // namespace orbit
