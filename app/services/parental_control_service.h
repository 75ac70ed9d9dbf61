// Which categories and items count as adult content, whether an adult category is hidden, locked
// behind the parental PIN or open, and which locked categories were opened during this run.
// The settings come from the local store; the opened set lives only as long as the process.
#pragma once

#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

class QQuickItem;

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

  // The PIN dialog over the item's window: true only when the parental PIN was confirmed.
  static QCoro::Task<bool> promptPin(QQuickItem* context, QString message, QString title);

  // Tests: the store the rules read (null: the process-wide one).
  static void useStorage(StorageService* storage);

 private:
  static StorageService& storage();
};

}  // namespace orbit
