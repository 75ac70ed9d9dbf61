// The dark theme every screen uses: the palette tokens and the theme built from them.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Forward declarations suffice because create only takes these as pointers.
class QQmlEngine;
class QJSEngine;

namespace orbit {

namespace palette {
// Each token is a QRgb read through QColor::fromRgba, so the top byte is alpha; all tokens here
// set it to FF, fully opaque.
inline constexpr QRgb brandGreen = 0xFF10B981;
inline constexpr QRgb brandGreenLight = 0xFF34D399;
inline constexpr QRgb background = 0xFF060F0B;
inline constexpr QRgb surface = 0xFF0B1B15;
inline constexpr QRgb cardFill = 0xFF0C1E17;
inline constexpr QRgb panel = 0xFF10261E;
inline constexpr QRgb border = 0xFF153327;
inline constexpr QRgb textPrimary = 0xFFF5F5F1;
inline constexpr QRgb textSecondary = 0xFF8FA39A;
inline constexpr QRgb textMuted = 0xFF8BA59B;
inline constexpr QRgb textBody = 0xFF9DB0A7;
inline constexpr QRgb textDim = 0xFF557367;
inline constexpr QRgb hint = 0xFF6B8478;
inline constexpr QRgb error = 0xFFEF4444;
inline constexpr QRgb warning = 0xFFF59E0B;
inline constexpr QRgb amber = 0xFFFBBF24;
}  // namespace palette

// Plain Latin-1 names, converted with QString::fromLatin1 wherever a family is set.
inline constexpr const char* kFontFamily = "Outfit";
inline constexpr const char* kIconFontFamily = "Material Icons";

// Declares a CONSTANT QML property backed by a public member of the same name, then switches back
// to private. Every class using it therefore needs its own public: before later public members.
// CONSTANT means no change signal, so members must be filled before QML reads them, as
// buildDarkTheme and the OrbitTheme constructor do.
#define ORBIT_CONSTANT(Type, name) \
  Q_PROPERTY(Type name MEMBER name CONSTANT) \
 public:                                      \
  Type name;                                  \
                                              \
 private:

// QML_ANONYMOUS lets QML use these objects through property values without being able to create
// them by name; the same holds for the other sub-theme classes.
class OrbitColorScheme : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  ORBIT_CONSTANT(QColor, primary)
  ORBIT_CONSTANT(QColor, onPrimary)
  ORBIT_CONSTANT(QColor, secondary)
  ORBIT_CONSTANT(QColor, onSecondary)
  ORBIT_CONSTANT(QColor, error)
  ORBIT_CONSTANT(QColor, onError)
  ORBIT_CONSTANT(QColor, surface)
  ORBIT_CONSTANT(QColor, onSurface)
  ORBIT_CONSTANT(QColor, background)
  ORBIT_CONSTANT(QColor, onBackground)
 public:
  using QObject::QObject;
};

// The toolkit's dark text styles, set in Outfit.
class OrbitTextTheme : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  ORBIT_CONSTANT(QFont, displayLarge)
  ORBIT_CONSTANT(QFont, displayMedium)
  ORBIT_CONSTANT(QFont, displaySmall)
  ORBIT_CONSTANT(QFont, headlineLarge)
  ORBIT_CONSTANT(QFont, headlineMedium)
  ORBIT_CONSTANT(QFont, headlineSmall)
  ORBIT_CONSTANT(QFont, titleLarge)
  ORBIT_CONSTANT(QFont, titleMedium)
  ORBIT_CONSTANT(QFont, titleSmall)
  ORBIT_CONSTANT(QFont, bodyLarge)
  ORBIT_CONSTANT(QFont, bodyMedium)
  ORBIT_CONSTANT(QFont, bodySmall)
  ORBIT_CONSTANT(QFont, labelLarge)
  ORBIT_CONSTANT(QFont, labelMedium)
  ORBIT_CONSTANT(QFont, labelSmall)
  ORBIT_CONSTANT(QColor, bodyColor)
  ORBIT_CONSTANT(QColor, displayColor)
 public:
  using QObject::QObject;
};

// Filled once by buildDarkTheme with the background color, no elevation and a left-aligned title.
class OrbitAppBarTheme : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  ORBIT_CONSTANT(QColor, backgroundColor)
  ORBIT_CONSTANT(qreal, elevation)
  ORBIT_CONSTANT(bool, centerTitle)
 public:
  using QObject::QObject;
};

class OrbitCardTheme : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  ORBIT_CONSTANT(QColor, color)
  ORBIT_CONSTANT(qreal, elevation)
  ORBIT_CONSTANT(qreal, radius)
  ORBIT_CONSTANT(QColor, borderColor)
  ORBIT_CONSTANT(qreal, borderWidth)  // drawn inside the edge
 public:
  using QObject::QObject;
};

// Root of the dark theme tree; the four pointer properties point at children that this object owns
// through QObject parenting.
class OrbitThemeData : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  ORBIT_CONSTANT(bool, dark)
  ORBIT_CONSTANT(QColor, scaffoldBackgroundColor)
  ORBIT_CONSTANT(QColor, primaryColor)
  ORBIT_CONSTANT(QColor, cardColor)
  ORBIT_CONSTANT(QColor, dividerColor)
  ORBIT_CONSTANT(QString, fontFamily)
  ORBIT_CONSTANT(OrbitColorScheme*, colorScheme)
  ORBIT_CONSTANT(OrbitTextTheme*, textTheme)
  ORBIT_CONSTANT(OrbitAppBarTheme*, appBarTheme)
  ORBIT_CONSTANT(OrbitCardTheme*, cardTheme)
 public:
  using QObject::QObject;
};

// The palette tokens and darkTheme, as one QML singleton.
class OrbitTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  ORBIT_CONSTANT(QColor, brandGreen)
  ORBIT_CONSTANT(QColor, brandGreenLight)
  ORBIT_CONSTANT(QColor, background)
  ORBIT_CONSTANT(QColor, surface)
  ORBIT_CONSTANT(QColor, cardFill)
  ORBIT_CONSTANT(QColor, panel)
  ORBIT_CONSTANT(QColor, border)
  ORBIT_CONSTANT(QColor, textPrimary)
  ORBIT_CONSTANT(QColor, textSecondary)
  ORBIT_CONSTANT(QColor, textMuted)
  ORBIT_CONSTANT(QColor, textBody)
  ORBIT_CONSTANT(QColor, textDim)
  ORBIT_CONSTANT(QColor, hint)
  ORBIT_CONSTANT(QColor, error)
  ORBIT_CONSTANT(QColor, warning)
  ORBIT_CONSTANT(QColor, amber)
  ORBIT_CONSTANT(QString, fontFamily)
  ORBIT_CONSTANT(QString, iconFontFamily)
  Q_PROPERTY(OrbitThemeData* darkTheme READ darkTheme CONSTANT)

 public:
  // Public so QML tooling can see a constructor, but a separately constructed object shares
  // nothing with instance().
  explicit OrbitTheme(QObject* parent = nullptr);

  // The process-wide object, created lazily and reused by create().
  static OrbitTheme* instance();
  // The QML singleton factory; both engine arguments are ignored and the same instance is always
  // returned.
  static OrbitTheme* create(QQmlEngine*, QJSEngine*);

  // Always the tree built in the constructor; it never changes, matching the CONSTANT property.
  OrbitThemeData* darkTheme() const { return m_darkTheme; }

  // brandGreen with the given alpha (0x0D to 0x55 for tinted fills and glows).
  Q_INVOKABLE QColor brandGreenAlpha(int alpha) const;

 private:
  // Owned through QObject parenting to this, so there is no explicit delete.
  OrbitThemeData* m_darkTheme;
};

#undef ORBIT_CONSTANT

}  // namespace orbit
