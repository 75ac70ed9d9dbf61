// The profile picker: the PIN prompts on the way out of a kids profile and into a protected one,
// the profile's own PIN accepted there instead of the parental one, and the session lock when a
// kids profile is chosen.
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "services/parental_control_service.h"
#include "services/storage_service.h"
#include "shell/profile_dialog.h"
#include "wait.h"

using namespace orbit;

namespace {

// Profiles as a viewer may have them: a general one, a kids one, one with its own PIN.
const char* const kProfiles =
    R"([{"id":"prof_1","name":"Geral","avatar":"1","isKids":false},)"
    R"({"id":"prof_2","name":"Kids","avatar":"2","isKids":true},)"
    R"({"id":"prof_3","name":"Ana","avatar":"3","isKids":false,"pin":"4321"},)"
    R"({"id":"prof_4","name":"Bebê","avatar":"4","isKids":true}])";

struct Prompt {
  QString title;
  QString message;
  bool parental = false;      // no check of its own: the parental PIN
  bool acceptsOwnPin = false;  // the check takes "4321"
  bool acceptsParental = false;
};

}  // namespace

class ProfileDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<StorageService> m_storage;
  std::unique_ptr<ProfileDialogState> m_picker;
  QList<Prompt> m_prompts;
  bool m_confirm = false;

  void activate(const QString& id) { test::waitFor(m_storage->setActiveProfileId(id)); }
  bool choose(const QString& id) { return QCoro::waitFor(m_picker->chooseProfile(id)); }

 private Q_SLOTS:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    const QString file = m_dir->filePath(QStringLiteral("p.ini"));
    QSettings(file, QSettings::IniFormat).setValue(prefkey::kProfiles, QString::fromUtf8(kProfiles));
    m_storage = std::make_unique<StorageService>(file, QStringLiteral("0000"));
    QCoro::waitFor(m_storage->init());
    ParentalControlService::useStorage(m_storage.get());
    m_picker = std::make_unique<ProfileDialogState>(*m_storage);
    m_prompts.clear();
    m_picker->setPinPrompt([this](QString message, QString title, ParentalPinDialog::PinCheck check) -> QCoro::Task<bool> {
      m_prompts << Prompt{title, message, !check, check && check(QStringLiteral("4321")),
                          check && check(QStringLiteral("0000"))};
      co_return m_confirm;
    });
  }

  void cleanup() {
    ParentalControlService::useStorage(nullptr);
    m_picker.reset();
    test::waitFor(m_storage->flushed());
    m_storage.reset();
  }

  void listsStoredProfiles() {
    const QVariantList profiles = m_picker->profiles();
    QCOMPARE(profiles.size(), 4);
    QCOMPARE(profiles[0].toMap()[QStringLiteral("active")].toBool(), true);
    QCOMPARE(profiles[1].toMap()[QStringLiteral("isKids")].toBool(), true);
    QCOMPARE(profiles[3].toMap()[QStringLiteral("name")].toString(), QStringLiteral("Bebê"));
  }

  void activeProfileOnlyCloses() {
    QSignalSpy closes(m_picker.get(), &ProfileDialogState::closeRequested);
    QSignalSpy changes(m_picker.get(), &ProfileDialogState::profileChanged);
    QVERIFY(choose(QStringLiteral("prof_1")));
    QCOMPARE(closes.size(), 1);
    QCOMPARE(changes.size(), 0);
    QVERIFY(m_prompts.isEmpty());
  }

  // Into a kids profile: no PIN, and categories opened in this run lock again.
  void kidsProfileLocksTheSession() {
    ParentalControlService::unlockCategory(QStringLiteral("5"));
    QSignalSpy changes(m_picker.get(), &ProfileDialogState::profileChanged);
    QVERIFY(choose(QStringLiteral("prof_2")));
    QVERIFY(m_prompts.isEmpty());
    QCOMPARE(m_storage->getActiveProfileId(), QStringLiteral("prof_2"));
    QVERIFY(ParentalControlService::unlockedCategoryIds().isEmpty());
    QCOMPARE(changes.size(), 1);
    // Kids to kids asks nothing either.
    QVERIFY(choose(QStringLiteral("prof_4")));
    QVERIFY(m_prompts.isEmpty());
  }

  void leavingKidsNeedsParentalPin() {
    activate(QStringLiteral("prof_2"));
    QSignalSpy closes(m_picker.get(), &ProfileDialogState::closeRequested);
    m_confirm = false;
    QVERIFY(!choose(QStringLiteral("prof_1")));
    QCOMPARE(m_storage->getActiveProfileId(), QStringLiteral("prof_2"));
    QCOMPARE(closes.size(), 0);  // the picker stays open
    QCOMPARE(m_prompts.size(), 1);
    QCOMPARE(m_prompts[0].title, QStringLiteral("Modo Infantil Bloqueado"));
    QCOMPARE(m_prompts[0].message, QStringLiteral("Digite o PIN parental para alternar para o perfil \"Geral\":"));
    QVERIFY(m_prompts[0].parental);

    m_confirm = true;
    QVERIFY(choose(QStringLiteral("prof_1")));
    QCOMPARE(m_storage->getActiveProfileId(), QStringLiteral("prof_1"));
    QCOMPARE(closes.size(), 1);
  }

  // A protected profile takes its own PIN, not the parental one; from kids both are asked.
  void protectedProfileTakesItsOwnPin() {
    m_confirm = true;
    QVERIFY(choose(QStringLiteral("prof_3")));
    QCOMPARE(m_prompts.size(), 1);
    QCOMPARE(m_prompts[0].title, QStringLiteral("Perfil Protegido"));
    QCOMPARE(m_prompts[0].message, QStringLiteral("Digite o PIN do perfil \"Ana\":"));
    QVERIFY(m_prompts[0].acceptsOwnPin);
    QVERIFY(!m_prompts[0].acceptsParental);
    QCOMPARE(m_storage->getActiveProfileId(), QStringLiteral("prof_3"));

    activate(QStringLiteral("prof_2"));
    m_prompts.clear();
    QVERIFY(choose(QStringLiteral("prof_3")));
    QCOMPARE(m_prompts.size(), 2);
    QVERIFY(m_prompts[0].parental);
    QCOMPARE(m_prompts[1].title, QStringLiteral("Perfil Protegido"));
  }
};

QTEST_GUILESS_MAIN(ProfileDialogTest)
#include "tst_profile_dialog.moc"
