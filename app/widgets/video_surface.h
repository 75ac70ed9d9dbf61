// The picture of a player: drawn by libmpv into the item's framebuffer on OpenGL, or into an
// image by the software renderer where the scene graph has no OpenGL (offscreen tests). The
// item fills itself; the view sizes it to the chosen aspect ratio.
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>

#include "services/video_controller.h"

namespace orbit {

class VideoSurface : public QQuickFramebufferObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(orbit::VideoController* controller READ controller WRITE setController NOTIFY controllerChanged)

 public:
  explicit VideoSurface(QQuickItem* parent = nullptr);
  ~VideoSurface() override;

  VideoController* controller() const { return m_controller; }
  void setController(VideoController* controller);

  Renderer* createRenderer() const override;

  // Read by the renderer while the GUI thread waits: the player to draw and its generation.
  video::VideoPlayer* currentPlayer() const;
  quint64 generation() const { return m_generation; }

  // A libmpv thread asks for a new picture; safe from any thread while the item lives.
  struct FrameSink {
    std::mutex mutex;
    QQuickItem* item = nullptr;
    void requestUpdate();
  };
  std::shared_ptr<FrameSink> frameSink() const { return m_sink; }

 Q_SIGNALS:
  void controllerChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

 private:
  QSGNode* updateSoftwareNode(QSGNode* node);

  QPointer<VideoController> m_controller;
  quint64 m_generation = 0;
  std::shared_ptr<FrameSink> m_sink = std::make_shared<FrameSink>();
  // Software path only (drawn on the GUI thread).
  std::unique_ptr<video::VideoRenderer> m_softwareRenderer;
  quint64 m_softwareGeneration = 0;
  QImage m_frame;
};

}  // namespace orbit
