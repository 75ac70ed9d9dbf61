/*
 * Backs the profile picker. profiles() turns the stored profiles into maps for the view, and
 * chooseProfile runs a switch as a coroutine. The switch finds the chosen profile, then awaits the
 * parental PIN prompt and the profile's own PIN prompt, in that order, wherever each applies. It
 * calls lockSession for a kids profile and awaits the stored active id. Only after that does it
 * emit profileChanged and then closeRequested. The prompt is a replaceable function: by default it
 * is the parental PIN dialog, shown over promptContext.
 */
#include "profile_dialog.h"

#include <QPointer>

#include <qcoro/qcorofuture.h>

#include "services/parental_control_service.h"
#include "services/storage_service.h"
#include "utils/pin_hash.h"

namespace orbit {

ProfileDialogState::ProfileDialogState(QObject* parent) : ProfileDialogState(StorageService::instance(), parent) {}

ProfileDialogState::ProfileDialogState(StorageService& storage, QObject* parent)
    : QObject(parent), m_storage(storage) {
  // The default prompt reads m_promptContext when it is called, not when it is built, so a
  // promptContext set from QML after construction still applies; setPinPrompt replaces this lambda
  // entirely.
  m_pinPrompt = [this](QString message, QString title, ParentalPinDialog::PinCheck check) {
    return ParentalPinDialog::show(m_promptContext, std::move(message), std::move(title), std::move(check));
  };
  // Forwarding activeProfileChanged as changed makes the view re-read profiles and refresh each
  // entry's active flag.
  connect(&m_storage, &StorageService::activeProfileChanged, this, &ProfileDialogState::changed);
}

QVariantList ProfileDialogState::profiles() const {
  const QString active = m_storage.getActiveProfileId();
  QVariantList list;
  for (const UserProfile& profile : m_storage.getProfiles()) {
    list << QVariantMap{{QStringLiteral("id"), profile.id},
                        {QStringLiteral("name"), profile.name},
                        {QStringLiteral("isKids"), profile.isKids},
                        {QStringLiteral("active"), profile.id == active}};
  }
  return list;
}

QCoro::Task<bool> ProfileDialogState::chooseProfile(QString id) {
  // Picking the profile that is already active only closes the picker, with no prompt and no store
  // write.
  if (id == m_storage.getActiveProfileId()) {
    Q_EMIT closeRequested();
    co_return true;
  }
  std::optional<UserProfile> chosen;
  // There is no break, so if two profiles share an id the last one wins.
  for (const UserProfile& profile : m_storage.getProfiles())
    if (profile.id == id) chosen = profile;
  // An unknown id returns false and emits nothing, so the picker stays open.
  if (!chosen) co_return false;

  // Each co_await can outlive this object; self turns null if it is destroyed, and every resume
  // point checks it before touching members.
  QPointer<ProfileDialogState> self(this);
  // For a profile named Ana this yields the prompt text followed by "Ana": with the name in double
  // quotes.
  const auto quoted = [&](const QString& text) { return text + u'"' + chosen->name + QStringLiteral("\":"); };
  // An empty check asks the prompt for the parental PIN; it is asked only when leaving kids mode
  // for a non-kids profile.
  if (m_storage.isKidsMode() && !chosen->isKids) {
    auto asking = m_pinPrompt(quoted(QStringLiteral("Digite o PIN parental para alternar para o perfil ")),
                              QStringLiteral("Modo Infantil Bloqueado"), {});
    const bool confirmed = co_await asking;
    if (!self || !confirmed) co_return false;
  }
  // An absent or empty profile PIN skips this prompt.
  if (const QString pin = chosen->pin.value_or(QString()); !pin.isEmpty()) {
    // The profile's own PIN, not the parental one.
    auto asking = m_pinPrompt(quoted(QStringLiteral("Digite o PIN do perfil ")), QStringLiteral("Perfil Protegido"),
                              [pin](const QString& typed) { return pinMatches(typed, pin); });
    const bool confirmed = co_await asking;
    if (!self || !confirmed) co_return false;
  }
  // The lock runs before the new id is stored, so it applies even if this object is destroyed
  // during the await below.
  if (chosen->isKids) ParentalControlService::lockSession();
  QFuture<void> stored = m_storage.setActiveProfileId(chosen->id);
  co_await stored;
  // The switch was stored, so it still reports true, but no signal can be sent from a destroyed
  // object.
  if (!self) co_return true;
  Q_EMIT profileChanged();
  Q_EMIT closeRequested();
  co_return true;
}

}  // namespace orbit
