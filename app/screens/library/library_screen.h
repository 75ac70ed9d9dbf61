// The films and series sections' shared state: categories with the "continue", favourite and
// recent collections, the list of the choice with its search, the highlighted card, and the
// detail request. The two screens differ only in the values of LibraryKind and in the list
// they read (library_items.h).
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "library_items.h"

namespace orbit {

class IptvService;
class StorageService;

// What tells the two sections apart.
struct LibraryKind {
  QString initialCategory;   // selection until a category is chosen
  QString defaultWord;       // the default category's name contains it (lower case)
  QString initialChosenId;   // the card highlighted when the screen first opens
  QString favoritesTitle;
  QString fallbackTitle;     // header without a visible category of the selection
  bool searchesGenre = false;
  std::optional<QString>* remembered;  // the process-wide last category
};

class LibraryScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made as the films or the series section")
  Q_PROPERTY(QQuickItem* promptContext MEMBER m_promptContext)
  Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY changed)
  Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
  Q_PROPERTY(orbit::LibraryItemModel* items READ items CONSTANT)
  Q_PROPERTY(QString hoveredItemId READ hoveredItemId NOTIFY changed)
  Q_PROPERTY(QString lastChosenItemId READ lastChosenItemId NOTIFY changed)

 public:
  static inline const QString kContinue = QStringLiteral("continue");
  static inline const QString kFavorites = QStringLiteral("favorites");
  static inline const QString kRecent = QStringLiteral("recent");
  static inline const QString kAll = QStringLiteral("all");

  // The PIN prompt (message, title): true when the right PIN was entered.
  using PinPrompt = std::function<QCoro::Task<bool>(QString message, QString title)>;

  LibraryScreenState(LibraryKind kind, std::unique_ptr<LibrarySource> source, StorageService& storage,
                     QObject* parent = nullptr);
  ~LibraryScreenState() override;

  // Screen start: the category to show and its fetch.
  Q_INVOKABLE void start();
  Q_INVOKABLE void dispose() { m_shown = false; }

  // A category button of either layout (PIN first when locked; remembered; fetched).
  Q_INVOKABLE void chooseCategory(const QString& id) { selectCategory(id); }
  QCoro::Task<> selectCategory(QString id);
  // The wide layout's collection pills (not remembered) and the narrow layout's chips
  // (remembered).
  Q_INVOKABLE void showCollection(const QString& id, bool remember);

  Q_INVOKABLE void clearSearch() { setSearchQuery(QString()); }
  Q_INVOKABLE void hoverItem(const QString& id, bool entered);
  // A card's tap: remembered as the last chosen one, and handed to the shell.
  Q_INVOKABLE void openItemAt(int row);
  Q_INVOKABLE void back() { Q_EMIT backRequested(); }

  QString selectedCategoryId() const { return m_selectedCategoryId; }
  QString searchQuery() const { return m_searchQuery; }
  void setSearchQuery(const QString& query);
  QString title() const;
  // Visible categories: id, name, locked.
  QVariantList categories() const;
  LibraryItemModel* items() { return &m_items; }
  QString hoveredItemId() const { return m_hoveredItemId.value_or(QString()); }
  QString lastChosenItemId() const { return m_lastChosenItemId; }

  void setPinPrompt(PinPrompt prompt) { m_pinPrompt = std::move(prompt); }

 Q_SIGNALS:
  void changed();
  void backRequested();
  void openRequested(const QVariantMap& item);

 private:
  QList<IptvCategory> visibleCategories() const;
  void rebuild();
  QCoro::Task<> fetch(QString id);

  LibraryKind m_kind;
  std::unique_ptr<LibrarySource> m_source;
  StorageService& m_storage;
  PinPrompt m_pinPrompt;
  QPointer<QQuickItem> m_promptContext;
  bool m_shown = false;

  QString m_selectedCategoryId;
  QString m_searchQuery;
  std::optional<QString> m_hoveredItemId;
  QString m_lastChosenItemId;
  LibraryItemModel m_items;
};

}  // namespace orbit
