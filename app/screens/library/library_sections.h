// The films and series sections: the shared library state with each section's values.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "library_screen.h"

namespace orbit {

class VodScreenState : public LibraryScreenState {
  Q_OBJECT
  QML_ELEMENT

 public:
  // Built anew on each call, but always pointing at the same remembered category.
  static LibraryKind kind();
  static std::optional<QString>& rememberedCategoryId();

  // For creation from QML: delegates to the other constructor with the service instances.
  explicit VodScreenState(QObject* parent = nullptr);
  // Takes the services directly, so other instances can be passed in instead of the process-wide
  // ones.
  VodScreenState(IptvService& iptv, StorageService& storage, QObject* parent = nullptr);
};

class SeriesScreenState : public LibraryScreenState {
  Q_OBJECT
  QML_ELEMENT

 public:
  static LibraryKind kind();
  static std::optional<QString>& rememberedCategoryId();

  // Same delegation as the films section.
  explicit SeriesScreenState(QObject* parent = nullptr);
  SeriesScreenState(IptvService& iptv, StorageService& storage, QObject* parent = nullptr);
};

}  // namespace orbit
