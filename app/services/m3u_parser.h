// The M3U line pass on one thread: fed the list's bytes as they arrive, it sorts every entry into
// live channel, film or series, numbering each kind from 1 and keeping each kind's categories in
// order of first appearance. Pure: no I/O, no shared state, so it can run on any thread.
// (The loader runs its two halves, M3uLineScanner and M3uCatalogueBuilder, on two threads.)
#pragma once

#include "services/m3u_catalogue_builder.h"
#include "services/m3u_line_scanner.h"

namespace orbit {

class M3uParser {
 public:
  // favorites: ids that get isFavorite. declaredCharset: the server's charset, if any.
  M3uParser(QSet<QString> favorites, CoverHosts hosts, QByteArray declaredCharset = {})
      : m_scanner(std::move(hosts), std::move(declaredCharset)), m_builder(std::move(favorites)) {}

  void feed(QByteArrayView bytes) {
    for (qsizetype at = 0; at < bytes.size(); at += M3uBatch::kMaxPiece) {
      m_scanner.scan(bytes.sliced(at, std::min(M3uBatch::kMaxPiece, bytes.size() - at)), m_batch);
      m_builder.add(m_batch);
    }
  }
  M3uCatalogue finish() {
    m_scanner.finish(m_batch);
    m_builder.add(m_batch);
    return m_builder.finish();
  }

 private:
  M3uLineScanner m_scanner;
  M3uCatalogueBuilder m_builder;
  M3uBatch m_batch;
};

}  // namespace orbit
