// A poster looked up in TMDB for a title, for views whose item came without one. Only the
// first request does anything; the service's cache answers repeated titles without asking.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace orbit {

class TmdbService;

class TmdbPosterLookup : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
  Q_PROPERTY(QString posterUrl READ posterUrl NOTIFY changed)
  Q_PROPERTY(bool tried READ tried NOTIFY changed)

 public:
  explicit TmdbPosterLookup(QObject* parent = nullptr);
  TmdbPosterLookup(TmdbService& tmdb, QObject* parent = nullptr);

  Q_INVOKABLE void lookUp() { run(); }
  QCoro::Task<> run();

  QString posterUrl() const { return m_posterUrl; }
  bool tried() const { return m_tried; }

 Q_SIGNALS:
  void changed();

 private:
  TmdbService& m_tmdb;
  QString m_title;
  QString m_posterUrl;
  bool m_tried = false;
};

}  // namespace orbit
