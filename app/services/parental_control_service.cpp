/*
 * Judges adult content by its name alone. It combines that judgement with the store's kids-mode,
 * parental and hiding switches to decide whether a category is hidden or locked. Opened category
 * ids are kept in a process-wide set that lockSession empties. useStorage can swap in another
 * store.
 */
#include "parental_control_service.h"

#include <QRegularExpression>
#include <QStringList>

#include "services/storage_service.h"
#include "widgets/parental_pin_dialog.h"

namespace orbit {
namespace {

QSet<QString>& unlocked() {
  static QSet<QString> ids;
  return ids;
}

StorageService*& storageOverride() {
  static StorageService* storage = nullptr;
  return storage;
}

}  // namespace

// Text is lower-cased and trimmed, and blank text is never adult. Keywords match anywhere, so
// "canais adultos" hits "adulto". The short words in the pattern need word edges, so "photos" does
// not hit "hot", while "[ 18+ ]" does.
bool ParentalControlService::isAdultCategory(const QString& name) {
  static const QStringList kKeywords = {
      "xxx",      "+18",      "18+",     "adulto",   "adultos", "adult",     "adults",
      "erotic",   "erotico",  "eroticos", "erótico", "eróticos", "erotica",  "erótica",
      "playboy",  "brazzers", "penthouse", "redlight", "hustler", "venus",   "onlyfans",
      "porno",    "porn",     "hardcore", "softcore", "privilege", "sexxy"};
  // \b counts ASCII word characters only (no Unicode properties): "privê" ends at "ê".
  static const QRegularExpression kPattern(
      QStringLiteral("(\\b(hot|sexy|sex|prive|privê|babes|fetish)\\b|\\[\\s*xxx\\s*\\]|\\(\\s*xxx\\s*\\)|"
                     "\\[\\s*\\+?18\\+?\\s*\\]|\\(\\s*\\+?18\\+?\\s*\\))"),
      QRegularExpression::CaseInsensitiveOption);
  const QString text = name.toLower().trimmed();
  if (text.isEmpty()) return false;
  for (const QString& keyword : kKeywords)
    if (text.contains(keyword)) return true;
  return kPattern.match(text).hasMatch();
}

bool ParentalControlService::isAdultContent(const QString& itemName, const QString& categoryName) {
  return isAdultCategory(categoryName) || isAdultCategory(itemName);
}

// Kids mode locks every adult category, whatever the parental switch or the unlocked set say.
// Otherwise only adult categories with parental control on can lock. One without an id stays
// locked, since no id can be unlocked for it.
bool ParentalControlService::isCategoryLocked(const QString& categoryName, const QString& categoryId) {
  const bool adult = isAdultCategory(categoryName);
  if (storage().isKidsMode()) return adult;
  if (!storage().isParentalEnabled() || !adult) return false;
  return categoryId.isEmpty() || !unlocked().contains(categoryId);
}

// Kids mode hides adult categories whatever the hide switch says.
bool ParentalControlService::shouldHideCategory(const QString& categoryName) {
  if (!isAdultCategory(categoryName)) return false;
  return storage().isKidsMode() || storage().shouldHideAdultCategories();
}

void ParentalControlService::unlockCategory(const QString& categoryId) { unlocked().insert(categoryId); }

void ParentalControlService::lockSession() { unlocked().clear(); }

QSet<QString> ParentalControlService::unlockedCategoryIds() { return unlocked(); }

QCoro::Task<bool> ParentalControlService::promptPin(QQuickItem* context, QString message, QString title) {
  return ParentalPinDialog::show(context, std::move(message), std::move(title));
}

void ParentalControlService::useStorage(StorageService* storage) { storageOverride() = storage; }

StorageService& ParentalControlService::storage() {
  return storageOverride() ? *storageOverride() : StorageService::instance();
}

}  // namespace orbit
