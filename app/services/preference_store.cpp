#include "preference_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTimer>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

namespace orbit {
namespace {

struct LoadResult {
  bool ok = false;
  QHash<QString, QVariant> values;
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// QSettings guards each write with "<file>.lock". A process killed while creating that lock
// leaves it empty, and QSettings would then block every write on it. A write holds the lock
// for milliseconds, so a lock that stays for seconds was abandoned.
void clearAbandonedLock(const QString& path) {
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.setStaleLockTime(2000);
  if (lock.tryLock(3000)) lock.unlock();
}

// Runs on the writer thread.
LoadResult load(const QString& path) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return {};
  QFile file(path);
  if (!file.exists()) {
    // Created private before anything is written: the file holds provider passwords. Later
    // atomic replacements keep these permissions.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) return {};
    file.close();
  } else if (file.permissions() != kOwnerOnly && !file.setPermissions(kOwnerOnly)) {
    return {};
  }
  clearAbandonedLock(path);
  QSettings settings(path, QSettings::IniFormat);
  if (settings.status() == QSettings::AccessError) return {};
  LoadResult result{true, {}};
  const QStringList keys = settings.allKeys();
  for (const QString& key : keys) result.values.insert(key, settings.value(key));
  return result;
}

bool persist(const QString& path, const QHash<QString, QVariant>& changes) {
  QSettings settings(path, QSettings::IniFormat);
  for (auto it = changes.cbegin(); it != changes.cend(); ++it) settings.setValue(it.key(), it.value());
  settings.sync();
  return settings.status() == QSettings::NoError;
}

QFuture<void> finishedFuture() {
  QPromise<void> done;
  done.start();
  done.finish();
  return done.future();
}

}  // namespace

PreferenceStore::PreferenceStore(QString filePath, QObject* parent)
    : QObject(parent), m_filePath(std::move(filePath)) {
  m_writer.setMaxThreadCount(1);
  // Nothing written is lost when the program ends: pending values reach the disk first.
  if (auto* app = QCoreApplication::instance()) {
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
      flush();
      m_writer.waitForDone();
    });
  }
}

PreferenceStore::~PreferenceStore() {
  if (!m_pending.isEmpty()) flush();
  m_writer.waitForDone();
}

QCoro::Task<bool> PreferenceStore::open() {
  if (m_opened) co_return m_open;
  m_opened = true;
  const QString path = m_filePath;
  QFuture<LoadResult> loading = QtConcurrent::run(&m_writer, [path] { return load(path); });
  LoadResult result = co_await loading;
  m_open = result.ok;
  if (m_open) m_values = std::move(result.values);
  co_return m_open;
}

QFuture<void> PreferenceStore::setValue(const QString& key, const QVariant& value) {
  if (!m_open) return finishedFuture();
  m_values.insert(key, value);
  m_pending.insert(key, value);
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  m_waiting.push_back(promise);
  scheduleFlush();
  return promise->future();
}

QFuture<void> PreferenceStore::flushed() {
  if (!m_open || (m_pending.isEmpty() && m_waiting.empty())) {
    // Everything already handed to the writer: wait for the writer's queue to drain.
    return QtConcurrent::run(&m_writer, [] {});
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  m_waiting.push_back(promise);
  scheduleFlush();
  return promise->future();
}

void PreferenceStore::scheduleFlush() {
  if (m_flushScheduled) return;
  m_flushScheduled = true;
  // Writes made in the same turn of the loop go to disk together.
  QTimer::singleShot(0, this, [this] { flush(); });
}

void PreferenceStore::flush() {
  m_flushScheduled = false;
  if (m_pending.isEmpty() && m_waiting.empty()) return;
  auto changes = std::exchange(m_pending, {});
  auto waiting = std::exchange(m_waiting, {});
  const QString path = m_filePath;
  m_writer.start([path, changes = std::move(changes),
                  waiting = std::move(waiting)] {
    if (!persist(path, changes))
      qWarning().noquote() << "[StorageService] Could not write" << QFileInfo(path).fileName();
    for (const auto& promise : waiting) promise->finish();
  });
}

}  // namespace orbit
