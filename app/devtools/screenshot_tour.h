// Started with "--screenshots DIR": walks through the screens the program can reach, at a
// wide and a narrow window size, writes one PNG per screen and size into DIR, then quits.
// Used by scripts/screenshots.sh to look at the interface as a viewer sees it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

namespace orbit {

class ScreenshotTour : public QObject {
  Q_OBJECT

 public:
  // Long enough for layout, local image loads and entry animations.
  static constexpr int kSettleMs = 900;

  struct Shot {
    QString name;
    std::function<void(QQuickWindow*)> prepare;  // brings the screen up; may be empty
    int settleMs = kSettleMs;
    bool perSize = false;   // prepare again for every window size
  };

  static void startIfRequested(QQuickWindow* window, const QStringList& arguments);

 private:
  ScreenshotTour(QQuickWindow* window, QString directory, std::vector<Shot> shots);
  void next();
  void capture();

  QPointer<QQuickWindow> m_window;
  QString m_directory;
  std::vector<Shot> m_shots;
  std::size_t m_shotIndex = 0;
  std::size_t m_sizeIndex = 0;
};

}  // namespace orbit
