/*
 * Turns a provider title into TMDB metadata. It strips noise from the title, runs a pt-BR multi
 * search and builds a rating, a synopsis and sized poster and backdrop addresses from the best
 * hit. The lower-cased cleaned title keys a cache that holds hits and misses alike, so repeated
 * titles reuse one answer. instance() builds a single service from AppSettings on first use.
 */
#include "tmdb_service.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUrl>

#include "services/app_settings.h"
#include "utils/http_client.h"

namespace orbit {
namespace {

// Gives none for a missing or empty path. Otherwise it joins base, size and path, e.g. base B,
// "/t/p/w500" and "/abc.jpg" give "B/t/p/w500/abc.jpg".
std::optional<QString> imageUrl(const std::optional<QString>& path, const QString& base,
                                const char* size) {
  if (!path || path->isEmpty()) return std::nullopt;
  return base + QLatin1String(size) + *path;
}

// JavaScript's encodeURIComponent: everything but A-Z a-z 0-9 - _ . ! ~ * ' ( ) is escaped.
QString encodeUriComponent(const QString& text) {
  // The output holds only ASCII, so fromLatin1 loses nothing, e.g. "Tropa de Elite" becomes
  // "Tropa%20de%20Elite".
  return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

}  // namespace

// vote_average is taken only when it is a number and stays 0 otherwise. A missing overview becomes
// an empty string, while missing image paths leave both addresses as none.
TmdbMetadata TmdbMetadata::fromJson(const Json& hit, const QString& imageBaseUrl) {
  TmdbMetadata m;
  m.posterPath = jsonAsText(hit, "poster_path");
  m.backdropPath = jsonAsText(hit, "backdrop_path");
  const auto vote = hit.find("vote_average");
  if (vote != hit.end() && vote->is_number()) m.voteAverage = vote->get<double>();
  m.overview = jsonAsText(hit, "overview").value_or(QString());
  m.posterUrl = imageUrl(m.posterPath, imageBaseUrl, "/t/p/w500");
  m.backdropUrl = imageUrl(m.backdropPath, imageBaseUrl, "/t/p/w1280");
  return m;
}

TmdbService::TmdbService(QString apiBaseUrl, QString imageBaseUrl, QString apiKey, QObject* parent)
    : QObject(parent),
      m_apiBaseUrl(std::move(apiBaseUrl)),
      m_imageBaseUrl(std::move(imageBaseUrl)),
      m_apiKey(std::move(apiKey)) {}

// The function-local static is built once, from the settings as they are on the first call. Later
// changes to those settings do not reach it.
TmdbService& TmdbService::instance() {
  const AppSettings& s = AppSettings::instance();
  static TmdbService* service =
      new TmdbService(s.tmdbApiBaseUrl(), s.tmdbImageBaseUrl(), s.tmdbApiKey());
  return *service;
}

// The steps run in order: bracketed notes, parenthesised groups holding four digits, whole-word
// quality tags, "#n", then blank collapsing and trimming. For example, "[PT] Matrix (1999) FHD #2"
// passes through " Matrix   " and becomes "Matrix".
QString TmdbService::cleanTitle(const QString& title) {
  static const QRegularExpression brackets(QStringLiteral("\\[.*?\\]"));
  static const QRegularExpression yearGroup(QStringLiteral("\\(.*?\\d{4}.*?\\)"));
  static const QRegularExpression tags(QStringLiteral("\\b(FHD|HD|SD|4K|UHD|H265|HEVC)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression number(QStringLiteral("#\\d+"));
  static const QRegularExpression blanks(QStringLiteral("\\s{2,}"));
  QString text = title;
  text.remove(brackets);
  text.remove(yearGroup);
  text.remove(tags);
  text.remove(number);
  text.replace(blanks, QStringLiteral(" "));
  return text.trimmed();
}

QCoro::Task<std::optional<TmdbMetadata>> TmdbService::search(QString title) {
  const QString cleaned = cleanTitle(title);
  // Titles that clean to fewer than two characters, or a service without a key, return none with
  // no request, no count and no cache entry.
  if (cleaned.size() < 2 || m_apiKey.isEmpty()) co_return std::nullopt;
  const QString key = cleaned.toLower();
  // A cached answer, a remembered miss included, returns at once without a request.
  if (const auto it = m_cache.constFind(key); it != m_cache.cend()) co_return *it;

  HttpRequest request;
  request.url = QUrl(m_apiBaseUrl + QStringLiteral("/3/search/multi?api_key=") + m_apiKey +
                         QStringLiteral("&query=") + encodeUriComponent(cleaned) +
                         QStringLiteral("&language=pt-BR"),
                     QUrl::StrictMode);
  request.timeoutMs = kTimeoutMs;
  // Counts only requests actually sent, never answers served from the cache.
  ++m_requests;
  auto pending = HttpClient::send(request);
  const HttpResponse response = co_await pending;

  std::optional<TmdbMetadata> result;
  if (response.failed()) {
    qDebug().noquote() << QStringLiteral("[TmdbService] Error searching \"%1\": %2")
                              .arg(cleaned, response.error);
  } else if (response.status == 200) {
    const Json body = parseJsonOrDiscarded(response.text());
    if (body.is_discarded()) {
      qDebug().noquote() << QStringLiteral("[TmdbService] Error searching \"%1\": %2")
                                .arg(cleaned, QStringLiteral("resposta não é JSON"));
    } else if (body.is_object()) {
      const auto results = body.find("results");
      if (results != body.end() && results->is_array() && !results->empty()) {
        // Prefers the first object result whose poster_path is present and not null. Failing that,
        // the first result is used, but only if it is an object.
        const Json* hit = nullptr;
        for (const Json& candidate : *results) {
          if (!candidate.is_object()) continue;
          const auto poster = candidate.find("poster_path");
          if (poster != candidate.end() && !poster->is_null()) {
            hit = &candidate;
            break;
          }
        }
        if (!hit && results->front().is_object()) hit = &results->front();
        if (hit) result = TmdbMetadata::fromJson(*hit, m_imageBaseUrl);
      }
    }
  }
  // Every outcome is stored, network errors and non-200 statuses included, so the same cleaned
  // title is never asked for again by this service.
  m_cache.insert(key, result);
  co_return result;
}

}  // namespace orbit
