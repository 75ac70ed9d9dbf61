/*
 * Supplies the two library sections' fixed values and wiring. Each section's kind() bundles its
 * starting category, default-category word, first highlighted card, favourites and fallback
 * titles, genre-search flag and a pointer to that section's own remembered category. Each
 * constructor passes that kind, with a films or series source, to the shared LibraryScreenState.
 * The parentless constructors use the IptvService and StorageService instances, while the others
 * take the services explicitly.
 */
#include "library_sections.h"

#include "services/iptv_service.h"
#include "services/storage_service.h"

namespace orbit {

// A function-local static, so one remembered category outlives every VodScreenState and is shared
// by all of them; LibraryKind holds a pointer to it.
std::optional<QString>& VodScreenState::rememberedCategoryId() {
  static std::optional<QString> id;
  return id;
}

LibraryKind VodScreenState::kind() {
  // Fields follow LibraryKind's declaration order; searchesGenre is false for films.
  return {QStringLiteral("64"),          QStringLiteral("lançamento"),          QStringLiteral("2122914"),
          QStringLiteral("Meus Favoritos"), QStringLiteral("Filmes - Lançamentos"), false,
          &rememberedCategoryId()};
}

VodScreenState::VodScreenState(QObject* parent)
    : VodScreenState(IptvService::instance(), StorageService::instance(), parent) {}

VodScreenState::VodScreenState(IptvService& iptv, StorageService& storage, QObject* parent)
    : LibraryScreenState(kind(), LibrarySource::films(iptv), storage, parent) {}

// A separate static from the films one, so each section remembers its own category.
std::optional<QString>& SeriesScreenState::rememberedCategoryId() {
  static std::optional<QString> id;
  return id;
}

// Differs from the films kind only in its values, with searchesGenre set to true.
LibraryKind SeriesScreenState::kind() {
  return {QStringLiteral("110"),
          QStringLiteral("novelas br"),
          QStringLiteral("59992"),
          QStringLiteral("Minhas Séries Favoritas"),
          QStringLiteral("Novelas BR"),
          true,
          &rememberedCategoryId()};
}

SeriesScreenState::SeriesScreenState(QObject* parent)
    : SeriesScreenState(IptvService::instance(), StorageService::instance(), parent) {}

SeriesScreenState::SeriesScreenState(IptvService& iptv, StorageService& storage, QObject* parent)
    : LibraryScreenState(kind(), LibrarySource::series(iptv), storage, parent) {}

}  // namespace orbit
