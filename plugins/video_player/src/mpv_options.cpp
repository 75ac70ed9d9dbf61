/*
 * Turns the application's option map into ordered libmpv name and value pairs, and sets such lists
 * on a handle. translateOptions hands each key to a translator that appends to a local list and
 * writes *out only when every key succeeded. applyMpvOptions sets the pairs in list order and
 * stops at the first refusal, putting the name, the value and libmpv's error text into *error.
 */
#include "mpv_options.h"

#include <mpv/client.h>

#include <QStringList>

namespace orbit::video {
namespace {

bool fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// libmpv 0.35 takes one hardware decoding API or a selection mode, not a list. Any hardware
// decoder in the preference list becomes "auto-safe" (the platform's safe APIs in order, software
// last); a list of software decoding alone becomes "no".
bool translateDecoders(const QVariant& value, MpvOptionList* out, QString* error) {
  static const QStringList kHardware = {"D3D11", "NVDEC", "DXVA", "MediaCodec", "VideoToolbox",
                                        "VT", "VAAPI", "CUDA"};
  static const QString kSoftware = QStringLiteral("FFmpeg");
  if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
    return fail(error, QStringLiteral("video.decoders must be a list"));
  // kHardware.contains compares case-sensitively, so "d3d11" counts as unknown. Example: NVDEC
  // with FFmpeg gives auto-safe; FFmpeg alone gives no.
  bool hardware = false;
  const QStringList decoders = value.toStringList();
  if (decoders.isEmpty()) return fail(error, QStringLiteral("video.decoders is empty"));
  for (const QString& decoder : decoders) {
    if (kHardware.contains(decoder))
      hardware = true;
    else if (decoder != kSoftware)
      return fail(error, QStringLiteral("unknown decoder %1").arg(decoder));
  }
  out->emplace_back(mpvname::kHwdec, hardware ? "auto-safe" : "no");
  return true;
}

// "buffer" is "min+max" in milliseconds: playback waits for min before resuming and reads
// ahead up to max. "avio.*" are the network input's own options.
bool translatePlayerProperties(const QVariant& value, MpvOptionList* out, QString* error) {
  if (value.typeId() != QMetaType::QVariantMap)
    return fail(error, QStringLiteral("player must be a map"));
  const QVariantMap properties = value.toMap();
  QStringList lavf;
  for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
    const QString text = it.value().toString();
    if (it.key() == QLatin1String("buffer")) {
      const QStringList parts = text.split(u'+');
      bool okMin = false, okMax = false;
      // A missing part reads as empty text and fails toInt. Example: "500+30000" gives cache yes,
      // cache-pause-wait 0.5 and cache-secs 30; "500" fails the two-part check and "3000+500"
      // fails because max is below min.
      const int minMs = parts.value(0).toInt(&okMin);
      const int maxMs = parts.value(1).toInt(&okMax);
      if (parts.size() != 2 || !okMin || !okMax || minMs < 0 || maxMs < minMs)
        return fail(error, QStringLiteral("invalid buffer %1").arg(text));
      out->emplace_back(mpvname::kCache, "yes");
      out->emplace_back(mpvname::kCachePauseWait, QByteArray::number(minMs / 1000.0));
      out->emplace_back(mpvname::kCacheSecs, QByteArray::number(maxMs / 1000.0));
    } else if (it.key().startsWith(QLatin1String("avio."))) {
      // mid(5) drops the "avio." prefix, so "avio.timeout" becomes "timeout"; commas and equals
      // signs in the value are refused because the joined list uses them as separators.
      const QString name = it.key().mid(5);
      if (name.isEmpty() || text.isEmpty() || text.contains(u',') || text.contains(u'='))
        return fail(error, QStringLiteral("invalid %1").arg(it.key()));
      lavf << name + u'=' + text;
      if (name == QLatin1String("timeout")) {
        bool ok = false;
        // The timeout is in microseconds and, besides going into the list, sets libmpv's network
        // timeout in seconds: "5000000" gives 5.
        const qint64 micros = text.toLongLong(&ok);
        if (!ok || micros <= 0) return fail(error, QStringLiteral("invalid avio.timeout"));
        out->emplace_back(mpvname::kNetworkTimeout, QByteArray::number(micros / 1e6));
      }
    } else {
      return fail(error, QStringLiteral("unknown player property %1").arg(it.key()));
    }
  }
  // All avio entries become one option in the map's key order, for example
  // "reconnect=1,timeout=5000000".
  if (!lavf.isEmpty()) out->emplace_back(mpvname::kStreamLavfOptions, lavf.join(u',').toUtf8());
  return true;
}

}  // namespace

// MpvBackend puts these in front of the translated options, so they are present even for an empty
// option map.
MpvOptionList baseMpvOptions() {
  // Provider lists are played as they are: no site extractors.
  return {{mpvname::kYtdl, "no"}};
}

bool translateOptions(const QVariantMap& options, MpvOptionList* out, QString* error) {
  // Built locally so that *out stays untouched when any key fails.
  MpvOptionList result;
  for (auto it = options.cbegin(); it != options.cend(); ++it) {
    const QString& key = it.key();
    const QVariant& value = it.value();
    if (key == QLatin1String("fastSeek")) {
      if (value.typeId() != QMetaType::Bool) return fail(error, QStringLiteral("fastSeek must be a boolean"));
      // True turns precise seeking off; false leaves libmpv's default.
      result.emplace_back(mpvname::kHrSeek, value.toBool() ? "no" : "default");
    } else if (key == QLatin1String("lowLatency")) {
      bool ok = false;
      const int level = value.toInt(&ok);
      // Any level above 0 selects the same profile, 0 adds nothing, and negative or non-numeric
      // values are rejected.
      if (!ok || level < 0) return fail(error, QStringLiteral("lowLatency must be a number"));
      if (level > 0) result.emplace_back(mpvname::kProfile, "low-latency");
    } else if (key == QLatin1String("video.decoders")) {
      if (!translateDecoders(value, &result, error)) return false;
    } else if (key == QLatin1String("player")) {
      if (!translatePlayerProperties(value, &result, error)) return false;
    } else {
      return fail(error, QStringLiteral("unknown option %1").arg(key));
    }
  }
  *out = std::move(result);
  return true;
}

bool applyMpvOptions(mpv_handle* handle, const MpvOptionList& options, QString* error) {
  for (const auto& [name, value] : options) {
    // Options are set by name in list order, so a later pair with the same name is set after an
    // earlier one.
    const int rc = mpv_set_option_string(handle, name.constData(), value.constData());
    if (rc < 0)
      return fail(error, QStringLiteral("%1=%2: %3")
                             .arg(QString::fromUtf8(name), QString::fromUtf8(value),
                                  QString::fromUtf8(mpv_error_string(rc))));
  }
  return true;
}

}  // namespace orbit::video
