/*
 * Backs the QML PIN pad. Digits pile up to four, and the fourth digit, confirm or Enter runs the
 * check. A wrong PIN raises the error and the shake, then a timer clears the digits. The outcome
 * goes once into a promise whose future show() awaits, with finish() as the single exit.
 */
#include "parental_pin_dialog.h"

#include <QDebug>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <qcoro/qcorofuture.h>

#include "services/storage_service.h"

namespace orbit {

ParentalPinDialog::ParentalPinDialog(QString title, QString message, PinCheck check, QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_message(std::move(message)), m_check(std::move(check)) {
  if (!m_check) m_check = [](const QString& pin) { return StorageService::instance().verifyParentalPin(pin); };
  // Started here so result() hands out a running future before any outcome exists.
  m_result.start();
  m_clearTimer.setSingleShot(true);
  // Fires once the shake has played after a wrong PIN; a dialog already finished keeps its digits.
  connect(&m_clearTimer, &QTimer::timeout, this, [this] {
    if (m_finished) return;
    m_digits.clear();
    Q_EMIT changed();
  });
}

// A dialog destroyed without an answer reports false, so an awaiting show() still resumes; an
// answered one is left as it is.
ParentalPinDialog::~ParentalPinDialog() { finish(false); }

void ParentalPinDialog::enterDigit(int digit) {
  // Out-of-range digits and a fifth digit are dropped; typing again hides the error and cancels
  // the pending clear.
  if (m_finished || digit < 0 || digit > 9 || m_digits.size() >= kPinLength) return;
  m_hasError = false;
  m_clearTimer.stop();
  m_digits << QString::number(digit);
  Q_EMIT changed();
  if (m_digits.size() == kPinLength) check();
}

void ParentalPinDialog::erase() {
  if (m_digits.isEmpty()) return;
  m_hasError = false;
  m_clearTimer.stop();
  m_digits.removeLast();
  Q_EMIT changed();
}

void ParentalPinDialog::clear() {
  m_hasError = false;
  m_clearTimer.stop();
  m_digits.clear();
  Q_EMIT changed();
}

void ParentalPinDialog::confirm() {
  if (m_digits.size() == kPinLength) check();
}

void ParentalPinDialog::cancel() { finish(false); }

void ParentalPinDialog::check() {
  if (m_finished) return;
  if (m_check(m_digits.join(QString()))) {
    finish(true);
    return;
  }
  // Only the dialog hears of a wrong PIN: nothing is logged or stored.
  m_hasError = true;
  Q_EMIT changed();
  Q_EMIT shakeRequested();
  m_clearTimer.start(kShakeMs + kClearAfterShakeMs);
}

void ParentalPinDialog::finish(bool accepted) {
  // std::exchange lets the first call win: later ones, such as the destructor's, return without
  // touching the promise.
  if (std::exchange(m_finished, true)) return;
  m_clearTimer.stop();
  m_result.addResult(accepted);
  m_result.finish();
  Q_EMIT finished(accepted);
}

bool ParentalPinDialog::handleKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {  // the numeric keypad sends the same keys
    enterDigit(key - Qt::Key_0);
    return true;
  }
  switch (key) {
    case Qt::Key_Backspace: erase(); return true;
    case Qt::Key_Escape: cancel(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_digits.size() != kPinLength) return false;
      check();
      return true;
    default: return false;
  }
}

QCoro::Task<bool> ParentalPinDialog::show(QQuickItem* over, QString message, QString title, PinCheck check) {
  if (!over || !over->window()) co_return false;
  QQuickItem* host = over->window()->contentItem();
  // The state hangs off the window's content item, so it goes with the window; the QML dialog
  // hangs off the state, so deleting the state removes the view too.
  auto* state = new ParentalPinDialog(std::move(title), std::move(message), std::move(check), host);
  QQmlComponent component(qmlEngine(over), QUrl(QStringLiteral("qrc:/OrbitPlayer/widgets/ParentalPinDialog.qml")));
  QObject* dialog = component.isReady()
                        ? component.createWithInitialProperties({{QStringLiteral("pin"), QVariant::fromValue(state)},
                                                                 {QStringLiteral("parent"), QVariant::fromValue(host)}})
                        : nullptr;
  if (!dialog) {
    qWarning().noquote() << "[ParentalPinDialog]" << component.errorString();
    delete state;
    co_return false;
  }
  dialog->setParent(state);
  QMetaObject::invokeMethod(dialog, "open");
  QPointer<ParentalPinDialog> guard(state);  // the window may go first
  QFuture<bool> outcome = state->result();
  const bool accepted = co_await outcome;
  // If the window took the state down, its destructor already resolved the future as false and the
  // guard is null; otherwise deletion is deferred to the event loop.
  if (guard) guard->deleteLater();
  co_return accepted;
}

}  // namespace orbit
