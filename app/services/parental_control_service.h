// Which categories and items count as adult content, whether an adult category is hidden, locked
// behind the parental PIN or open, and which locked categories were opened during this run.
// The settings come from the local store; the opened set lives only as long as the process.
#pragma once

#include <QSet>
#include <QString>

namespace orbit {

class StorageService;

class ParentalControlService {
 public:
  static bool isAdultCategory(const QString& name);
  static bool isAdultContent(const QString& itemName, const QString& categoryName);

  // With the store's kids mode, parental lock and hide switches (the process-wide store unless a
  // test hands another one to useStorage).
  static bool isCategoryLocked(const QString& categoryName, const QString& categoryId = QString());
  static bool shouldHideCategory(const QString& categoryName);

  static void unlockCategory(const QString& categoryId);
  static void lockSession();
  static QSet<QString> unlockedCategoryIds();

  // Tests: the store the rules read (null: the process-wide one).
  static void useStorage(StorageService* storage);

 private:
  static StorageService& storage();
};

}  // namespace orbit
