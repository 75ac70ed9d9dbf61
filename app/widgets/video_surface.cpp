/*
 * Draws the controller's current player in a Qt Quick item. Under OpenGL a framebuffer renderer
 * draws on the render thread; otherwise it draws into a QImage uploaded as a texture. Both paths
 * compare against a generation number that setController() bumps, then drop and rebuild their
 * player renderer. Player callbacks reach the item through a shared FrameSink, which queues
 * update() while the item exists.
 */
#include "video_surface.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGImageNode>

namespace orbit {
namespace {

// The GL function lookup handed to the player, with the current QOpenGLContext as its opaque
// context.
void* resolveGl(void* context, const char* name) {
  return reinterpret_cast<void*>(static_cast<QOpenGLContext*>(context)->getProcAddress(name));
}

// Lives on the render thread; libmpv's render context is made and freed there.
class GlRenderer final : public QQuickFramebufferObject::Renderer {
 public:
  void synchronize(QQuickFramebufferObject* item) override {
    auto* surface = static_cast<VideoSurface*>(item);
    m_window = surface->window();
    // Runs while the GUI thread is blocked; the renderer is rebuilt only after the generation
    // changes, and the old one is freed first.
    if (surface->generation() == m_generation) return;
    m_generation = surface->generation();
    m_renderer.reset();
    video::VideoPlayer* player = surface->currentPlayer();
    if (!player) return;
    std::shared_ptr<VideoSurface::FrameSink> sink = surface->frameSink();
    // The callback holds its own copy of the sink, so its target stays valid after the item is
    // destroyed.
    m_renderer = player->createRenderer(&resolveGl, QOpenGLContext::currentContext(),
                                        [sink] { sink->requestUpdate(); });
  }

  void render() override {
    QOpenGLFramebufferObject* fbo = framebufferObject();
    if (m_renderer) {
      m_renderer->renderOpenGl(int(fbo->handle()), fbo->width(), fbo->height());
      // The player's GL calls change state that the scene graph would otherwise inherit.
      QQuickOpenGLUtils::resetOpenGLState();
    } else {
      QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
      gl->glClearColor(0, 0, 0, 1);
      gl->glClear(GL_COLOR_BUFFER_BIT);
    }
  }

 private:
  QQuickWindow* m_window = nullptr;
  quint64 m_generation = 0;
  std::unique_ptr<video::VideoRenderer> m_renderer;
};

}  // namespace

void VideoSurface::FrameSink::requestUpdate() {
  std::lock_guard lock(mutex);
  // Queued because callers are player threads; the lock keeps the destructor from clearing item
  // between the check and the call.
  if (item) QMetaObject::invokeMethod(item, &QQuickItem::update, Qt::QueuedConnection);
}

VideoSurface::VideoSurface(QQuickItem* parent) : QQuickFramebufferObject(parent) {
  m_sink->item = this;
}

VideoSurface::~VideoSurface() {
  std::lock_guard lock(m_sink->mutex);
  m_sink->item = nullptr;
}

void VideoSurface::setController(VideoController* controller) {
  if (m_controller == controller) return;
  m_controller = controller;
  // The bump makes both renderers drop the old player at their next sync or paint.
  ++m_generation;
  update();
  Q_EMIT controllerChanged();
}

video::VideoPlayer* VideoSurface::currentPlayer() const {
  return m_controller ? m_controller->player() : nullptr;
}

QQuickFramebufferObject::Renderer* VideoSurface::createRenderer() const { return new GlRenderer; }

QSGNode* VideoSurface::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) {
  if (window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL)
    return QQuickFramebufferObject::updatePaintNode(node, data);
  return updateSoftwareNode(node);
}

QSGNode* VideoSurface::updateSoftwareNode(QSGNode* node) {
  // Sizes are in device pixels, so a 640 by 360 item at ratio 2 draws a 1280 by 720 image; an
  // empty size drops the node.
  const QSize size = (boundingRect().size() * window()->effectiveDevicePixelRatio()).toSize();
  if (size.isEmpty()) {
    delete node;
    return nullptr;
  }
  if (m_softwareGeneration != m_generation) {
    m_softwareGeneration = m_generation;
    m_softwareRenderer.reset();
    if (video::VideoPlayer* player = currentPlayer()) {
      std::shared_ptr<FrameSink> sink = m_sink;
      m_softwareRenderer = player->createRenderer(nullptr, nullptr, [sink] { sink->requestUpdate(); });
    }
  }
  if (m_frame.size() != size) m_frame = QImage(size, QImage::Format_RGBX8888);
  if (m_softwareRenderer)
    m_softwareRenderer->renderSoftware(m_frame.bits(), size.width(), size.height(), m_frame.bytesPerLine());
  else
    m_frame.fill(Qt::black);

  auto* image = static_cast<QSGImageNode*>(node);
  if (!image) {
    image = window()->createImageNode();
    image->setOwnsTexture(true);
  }
  image->setTexture(window()->createTextureFromImage(m_frame));
  image->setRect(boundingRect());
  return image;
}

}  // namespace orbit
