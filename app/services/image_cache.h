// Network images the views load go through a disk cache, taken from it without asking the
// server again: a provider's hundreds of logos are fetched once, not on every start.
#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace orbit {

class ImageCacheFactory : public QQmlNetworkAccessManagerFactory {
 public:
  static constexpr qint64 kMaxBytes = 200 * 1024 * 1024;

  // directory: where cached images live (created when missing).
  explicit ImageCacheFactory(QString directory) : m_directory(std::move(directory)) {}
  // The per-user cache folder's "images".
  static QString defaultDirectory();

  QNetworkAccessManager* create(QObject* parent) override;

 private:
  QString m_directory;
};

}  // namespace orbit
