/*
 * Every engine gets one shared ScrollMemory, kept under C++ ownership so QML never deletes it.
 */
#include "scroll_memory.h"

#include <QQmlEngine>

namespace orbit {

ScrollMemory* ScrollMemory::create(QQmlEngine*, QJSEngine*) {
  static ScrollMemory* memory = new ScrollMemory;
  QQmlEngine::setObjectOwnership(memory, QQmlEngine::CppOwnership);
  return memory;
}

}  // namespace orbit
