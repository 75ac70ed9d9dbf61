// The key-value preference file under the local store: an INI file read once into memory.
// Reads are served from memory; a write changes memory at once and is persisted afterwards, in
// order, on a writer thread. The file is private to its owner and replaced atomically.
#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <QVariant>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

namespace orbit {

class PreferenceStore : public QObject {
  Q_OBJECT

 public:
  explicit PreferenceStore(QString filePath, QObject* parent = nullptr);
  ~PreferenceStore() override;

  // Creates the file (owner-only) when missing and reads it. False when it cannot be opened;
  // the store then gives no values and ignores writes. Later calls keep the first result.
  QCoro::Task<bool> open();
  bool isOpen() const { return m_open; }
  const QString& filePath() const { return m_filePath; }

  bool contains(const QString& key) const { return m_values.contains(key); }
  QVariant value(const QString& key) const { return m_values.value(key); }

  // Completes when the value is on disk (at once when the store is not open).
  QFuture<void> setValue(const QString& key, const QVariant& value);

  // Completes when everything written so far is on disk.
  QFuture<void> flushed();

 private:
  void scheduleFlush();
  void flush();

  QString m_filePath;
  bool m_open = false;
  bool m_opened = false;
  QHash<QString, QVariant> m_values;
  QHash<QString, QVariant> m_pending;
  std::vector<std::shared_ptr<QPromise<void>>> m_waiting;
  bool m_flushScheduled = false;
  QThreadPool m_writer;  // one thread: writes reach the disk in the order they were made
};

}  // namespace orbit
