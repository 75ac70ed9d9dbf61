#include "image_cache.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace orbit {
namespace {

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
  auto* cache = new QNetworkDiskCache(manager);
  QDir().mkpath(m_directory);
  cache->setCacheDirectory(m_directory);
  cache->setMaximumCacheSize(kMaxBytes);
  manager->setCache(cache);
  manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  return manager;
}

}  // namespace orbit
