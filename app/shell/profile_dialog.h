// The profile picker: who is watching. Leaving a kids profile for another kind asks the parental
// PIN, a profile with a PIN of its own asks that one, and choosing a kids profile locks again
// whatever was opened with the parental PIN in this run.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include <qcoro/qcorotask.h>

#include "widgets/parental_pin_dialog.h"

namespace orbit {

class StorageService;

class ProfileDialogState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* promptContext MEMBER m_promptContext)
  Q_PROPERTY(QVariantList profiles READ profiles NOTIFY changed)

 public:
  // The PIN prompt (message, title, the PIN it accepts: none for the parental PIN).
  using PinPrompt = std::function<QCoro::Task<bool>(QString message, QString title, ParentalPinDialog::PinCheck)>;

  explicit ProfileDialogState(QObject* parent = nullptr);
  explicit ProfileDialogState(StorageService& storage, QObject* parent = nullptr);

  // The stored profiles in order: id, name, isKids, active.
  QVariantList profiles() const;

  Q_INVOKABLE void choose(const QString& id) { chooseProfile(id); }
  // Completes with whether the picker closes.
  QCoro::Task<bool> chooseProfile(QString id);

  void setPinPrompt(PinPrompt prompt) { m_pinPrompt = std::move(prompt); }

 Q_SIGNALS:
  void changed();
  void closeRequested();
  // Another profile became the active one.
  void profileChanged();

 private:
  StorageService& m_storage;
  PinPrompt m_pinPrompt;
  QPointer<QQuickItem> m_promptContext;
};

}  // namespace orbit
