#include "pin_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

namespace orbit {
namespace {

// About 60 ms here: slow enough to make guessing costly, quick enough for the PIN dialog.
constexpr int kIterations = 50000;
constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& pin, const QByteArray& salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), salt,
                                            iterations, kKeyLength);
}

// Compares without an early exit, so timing says nothing about where the inputs differ.
bool equalBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

QString hashPin(const QString& pin) {
  QByteArray salt(kSaltLength, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                        kSaltLength / int(sizeof(quint32)));
  return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                     QString::fromLatin1(derive(pin, salt, kIterations).toBase64())}
      .join(u'$');
}

bool isPlainPin(const QString& stored) {
  static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
  return fourDigits.match(stored).hasMatch();
}

bool pinMatches(const QString& pin, const QString& stored) {
  if (isPlainPin(stored)) return equalBytes(pin.toUtf8(), stored.toUtf8());
  const QStringList parts = stored.split(u'$');
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  if (!ok || iterations < 1) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
  return equalBytes(derive(pin, salt, iterations), expected);
}

}  // namespace orbit
