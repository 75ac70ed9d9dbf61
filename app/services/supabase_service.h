// The cloud link: this installation's device row in the hosted backend. The row carries the
// device's playlists (attached on the web portal or pushed from here), followed live through a
// realtime channel; the provider can send a short message through it. Also the published
// remote configuration and the provider server codes.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/backend_rest_client.h"
#include "services/iptv_service.h"
#include "services/realtime_channel.h"

namespace orbit {

class StorageService;

class SupabaseService : public QObject, public PlaylistCloudSync {
  Q_OBJECT

 public:
  static constexpr int kLocalWriteWindowMs = 1500;

  SupabaseService(StorageService& storage, IptvService& iptv, QString projectUrl, QString anonKey,
                  QObject* parent = nullptr);
  ~SupabaseService() override;
  // The process-wide service, on AppSettings; it becomes the content service's cloud sync.
  static SupabaseService& instance();

  QCoro::Task<> init();
  bool isInitialized() const { return m_isInitialized; }

  // Registers or reads the device row, takes its playlists and favourites, follows its changes.
  // The row, or none on any failure.
  QCoro::Task<std::optional<Json>> syncDeviceWithCloud();
  QCoro::Task<> pushPlaylistsToCloud(bool force = false);
  // The row of another identifier (the login screen checks its device key before adopting it).
  QCoro::Task<std::optional<Json>> lookUpDevice(QString identifier);
  const std::optional<QString>& deviceKey() const { return m_deviceKey; }

  // Told after the cloud replaced the saved playlists: the shell's callback first, then the
  // listeners in the order they were added.
  std::function<void()> onCloudPlaylistsUpdated;
  int addCloudPlaylistsListener(std::function<void()> listener);
  void removeCloudPlaylistsListener(int id);
  void notifyCloudPlaylistsUpdated();
  // Set by an open player: (title, message).
  std::function<void(const QString&, const QString&)> onBroadcastMessage;

  // Remote configuration and server codes.
  QCoro::Task<std::optional<Json>> fetchRemoteConfig(bool forceRefresh = false);
  // The "app" section; none without a document, without the key, or when it is not an object.
  std::optional<Json> appConfig() const;
  // {"server_code", "name", "server_url", "backup_url"}, or none.
  QCoro::Task<std::optional<QVariantMap>> validateServerCode(QString code);

  // PlaylistCloudSync
  void pushPlaylists() override;
  void signOut() override;

 private:
  void setupRealtimeSubscription(const QString& identifier);
  QCoro::Task<> handleRealtimeUpdate(Json record);
  QCoro::Task<> adoptCloudPlaylists(const Json& playlists, bool keepCurrent);
  bool ensureClient();

  StorageService& m_storage;
  IptvService& m_iptv;
  QString m_projectUrl;
  QString m_anonKey;
  std::unique_ptr<BackendRestClient> m_client;
  std::unique_ptr<RealtimeChannel> m_channel;
  bool m_isInitialized = false;
  bool m_isLocalWrite = false;
  // What the row holds, compared by content (the backend reorders keys inside objects).
  nlohmann::json m_lastCloudPlaylists;
  std::optional<QString> m_deviceKey;
  std::optional<QString> m_lastBroadcastMessage;
  std::optional<Json> m_remoteConfig;
  QList<std::pair<int, std::function<void()>>> m_listeners;
  int m_nextListenerId = 1;
};

}  // namespace orbit
