#include "image_cache.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace orbit {
namespace {

constexpr int kKeepDays = 30;

// Keeps every good image answer: many logo servers send neither validators nor an expiry, and
// the toolkit would not store those at all.
class ImageDiskCache : public QNetworkDiskCache {
 public:
  using QNetworkDiskCache::QNetworkDiskCache;

  QIODevice* prepare(const QNetworkCacheMetaData& original) override {
    QNetworkCacheMetaData metaData(original);
    const int status = metaData.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) return nullptr;
    metaData.setSaveToDisk(true);
    if (!metaData.expirationDate().isValid())
      metaData.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(kKeepDays));
    return QNetworkDiskCache::prepare(metaData);
  }
};

class CachingAccessManager : public QNetworkAccessManager {
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& original,
                               QIODevice* data) override {
    QNetworkRequest request(original);
    if (op == GetOperation) {
      // Artwork does not change under the same address; logos rarely say how long they keep.
      request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
      request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    }
    return QNetworkAccessManager::createRequest(op, request, data);
  }
};

}  // namespace

QString ImageCacheFactory::defaultDirectory() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
      .filePath(QStringLiteral("images"));
}

QNetworkAccessManager* ImageCacheFactory::create(QObject* parent) {
  auto* manager = new CachingAccessManager(parent);
  auto* cache = new ImageDiskCache(manager);
  QDir().mkpath(m_directory);
  cache->setCacheDirectory(m_directory);
  cache->setMaximumCacheSize(kMaxBytes);
  manager->setCache(cache);
  manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  return manager;
}

}  // namespace orbit
