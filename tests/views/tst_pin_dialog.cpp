// The PIN dialog: digits, erase and clear, the check at the fourth digit, the wrong-PIN error with
// its shake and the emptied dots, the keyboard, and the ways it closes.
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app_view.h"
#include "widgets/parental_pin_dialog.h"

using namespace orbit;

namespace {

ParentalPinDialog::PinCheck acceptOnly(const QString& right) {
  return [right](const QString& pin) { return pin == right; };
}

}  // namespace

class PinDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QQuickView> m_view;

  // Opens the dialog over the application view; `result` is set when it completes.
  ParentalPinDialog* open(std::optional<bool>& result, const QString& right = QStringLiteral("4321")) {
    result.reset();
    auto task = ParentalPinDialog::show(m_view->rootObject(), QStringLiteral("Digite o PIN para continuar."),
                                        QStringLiteral("Categoria Bloqueada"), acceptOnly(right));
    task.then([&result](bool accepted) { result = accepted; });
    return m_view->contentItem()->findChild<ParentalPinDialog*>();
  }

  QQuickItem* item(const char* name) const {
    return m_view->contentItem()->findChild<QQuickItem*>(QLatin1String(name));
  }

  void type(const QString& keys) {
    for (const QChar c : keys) QTest::keyClick(m_view.get(), Qt::Key(Qt::Key_0 + c.digitValue()));
  }

 private Q_SLOTS:
  // Each test leaves no dialog behind.
  void cleanup() { QTRY_VERIFY(!m_view->contentItem()->findChild<ParentalPinDialog*>()); }

  void initTestCase() {
    m_view = test::showAppView({420, 860});
    QVERIFY(m_view);
  }

  // Logic alone: four digits check at once, a fifth is ignored, erase and clear.
  void entryRules() {
    ParentalPinDialog pin(QStringLiteral("t"), QStringLiteral("m"), acceptOnly(QStringLiteral("1234")));
    QVERIFY(!pin.handleKey(Qt::Key_Return));  // Enter with no digits passes on
    for (int d : {1, 2, 3}) pin.enterDigit(d);
    QVERIFY(!pin.handleKey(Qt::Key_Enter));    // nor with three
    pin.erase();
    QCOMPARE(pin.digitCount(), 2);
    pin.clear();
    QCOMPARE(pin.digitCount(), 0);
    for (int d : {1, 2, 3, 5}) pin.enterDigit(d);
    QVERIFY(pin.hasError());
    QCOMPARE(pin.errorText(), QStringLiteral("Senha incorreta. Tente novamente."));
    pin.enterDigit(9);  // a fifth digit is ignored
    QCOMPARE(pin.digitCount(), 4);
    QVERIFY(pin.hasError());
    // The dots empty after the shake and a pause; the message stays until the next key.
    QTRY_COMPARE_WITH_TIMEOUT(pin.digitCount(), 0, 2000);
    QVERIFY(pin.hasError());
    pin.enterDigit(1);
    QVERIFY(!pin.hasError());
    QVERIFY(!pin.isFinished());
  }

  void rightPinByKeyboard() {
    std::optional<bool> result;
    ParentalPinDialog* pin = open(result);
    QVERIFY(pin);
    QTRY_VERIFY(item("pinTitle") && item("pinTitle")->isVisible());
    QCOMPARE(item("pinTitle")->property("text").toString(), QStringLiteral("Categoria Bloqueada"));
    type(QStringLiteral("4321"));
    QTRY_COMPARE(result, std::optional<bool>(true));
  }

  void wrongPinThenRight() {
    std::optional<bool> result;
    ParentalPinDialog* pin = open(result);
    QTRY_VERIFY(item("pinTitle") && item("pinTitle")->isVisible());
    type(QStringLiteral("0000"));
    QTRY_COMPARE(item("pinError")->property("text").toString(), QStringLiteral("Senha incorreta. Tente novamente."));
    QVERIFY(!result);
    QTRY_COMPARE_WITH_TIMEOUT(pin->digitCount(), 0, 2000);
    type(QStringLiteral("4321"));
    QTRY_COMPARE(result, std::optional<bool>(true));
  }

  void closingOtherwiseGivesFalse_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Cancelar") << "cancel";
    QTest::newRow("tap outside") << "outside";
  }

  void closingOtherwiseGivesFalse() {
    QFETCH(QString, how);
    std::optional<bool> result;
    open(result);
    QTRY_VERIFY(item("pinCancel") && item("pinCancel")->isVisible());
    type(QStringLiteral("43"));
    if (how == QLatin1String("escape")) QTest::keyClick(m_view.get(), Qt::Key_Escape);
    if (how == QLatin1String("cancel")) QMetaObject::invokeMethod(item("pinCancel"), "clicked");
    if (how == QLatin1String("outside")) QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(result, std::optional<bool>(false));
  }
};

QTEST_MAIN(PinDialogTest)
#include "tst_pin_dialog.moc"
