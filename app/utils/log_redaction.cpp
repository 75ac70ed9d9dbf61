#include "log_redaction.h"

#include <QRegularExpression>

namespace orbit {
namespace {

struct Rule {
  QRegularExpression pattern;
  QString replacement;
};

const std::vector<Rule>& rules() {
  static const std::vector<Rule> kRules = [] {
    const auto ci = QRegularExpression::CaseInsensitiveOption;
    return std::vector<Rule>{
        // Query values: ?username=..&password=..&api_key=..
        {QRegularExpression(
             QStringLiteral(R"re(([?&](?:username|password|user|pass|pwd|passwd|api_key|apikey|key|)re"
                            R"re(token|access_token|device_key|mac_key)=)[^&#\s"'<>]*)re"),
             ci),
         QStringLiteral("\\1***")},
        // Stream paths: /live/USER/PASS/..., also /timeshift/USER/PASS/...
        {QRegularExpression(
             QStringLiteral(R"re((/(?:live|movie|series|timeshift)/)[^/\s?#"'<>]+/[^/\s?#"'<>]+/)re"),
             ci),
         QStringLiteral("\\1***/***/")},
        // scheme://user:pass@host
        {QRegularExpression(QStringLiteral(R"re(([a-z][a-z0-9+.-]*://)[^/\s@:"']+:[^/\s@"']*@)re"), ci),
         QStringLiteral("\\1***:***@")},
        // JSON fields
        {QRegularExpression(
             QStringLiteral(R"re(("(?:password|username|device_key|apikey|api_key)"\s*:\s*)"[^"]*")re"),
             ci),
         QStringLiteral("\\1\"***\"")},
        // Headers and tokens
        {QRegularExpression(QStringLiteral(R"re(\b(bearer\s+)[A-Za-z0-9._~+/=-]+)re"), ci),
         QStringLiteral("\\1***")},
        {QRegularExpression(
             QStringLiteral(R"re(\beyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)re")),
         QStringLiteral("***")},
    };
  }();
  return kRules;
}

}  // namespace

QString redactSecrets(const QString& text, const QStringList& secrets) {
  QString out = text;
  for (const QString& secret : secrets) {
    // Very short values would blank out ordinary words; keys are long.
    if (secret.size() >= 8) out.replace(secret, kRedacted);
  }
  for (const Rule& rule : rules()) out.replace(rule.pattern, rule.replacement);
  return out;
}

}  // namespace orbit
