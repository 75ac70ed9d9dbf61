// The four-digit PIN entry: digits, erase and clear, the check against the parental PIN (or a
// profile's own PIN), the error and its shake, and the keyboard. The view is
// ParentalPinDialog.qml; show() opens it and completes with whether the right PIN was confirmed.
#pragma once

#include <QObject>
#include <QFuture>
#include <QPromise>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class QQuickItem;

namespace orbit {

class ParentalPinDialog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Opened by show()")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(int digitCount READ digitCount NOTIFY changed)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

 public:
  static constexpr int kPinLength = 4;
  static constexpr int kShakeMs = 400;
  static constexpr int kClearAfterShakeMs = 300;

  // Whether a typed PIN is the one to accept.
  using PinCheck = std::function<bool(const QString&)>;

  ParentalPinDialog(QString title, QString message, PinCheck check, QObject* parent = nullptr);
  ~ParentalPinDialog() override;

  // Opens the dialog over the item's window; true only when the right PIN was confirmed. Without
  // a check, the stored parental PIN is the one.
  static QCoro::Task<bool> show(QQuickItem* over, QString message, QString title, PinCheck check = {});

  QString title() const { return m_title; }
  QString message() const { return m_message; }
  int digitCount() const { return int(m_digits.size()); }
  bool hasError() const { return m_hasError; }
  QString errorText() const { return m_hasError ? QStringLiteral("Senha incorreta. Tente novamente.") : QString(); }
  bool isFinished() const { return m_finished; }

  Q_INVOKABLE void enterDigit(int digit);
  Q_INVOKABLE void erase();
  Q_INVOKABLE void clear();
  Q_INVOKABLE void confirm();  // "Confirmar": checks when four digits are entered
  Q_INVOKABLE void cancel();   // "Cancelar", Escape, a tap outside
  // A key-down event; returns whether it was handled.
  Q_INVOKABLE bool handleKey(int key);

  QFuture<bool> result() { return m_result.future(); }

 Q_SIGNALS:
  void changed();
  void shakeRequested();
  void finished(bool accepted);

 private:
  void check();
  void finish(bool accepted);

  QString m_title;
  QString m_message;
  PinCheck m_check;
  QStringList m_digits;
  bool m_hasError = false;
  bool m_finished = false;
  QTimer m_clearTimer;
  QPromise<bool> m_result;
};

}  // namespace orbit
