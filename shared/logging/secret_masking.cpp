#include "shared/logging/secret_masking.h"

#include "shared/logging/log.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <utility>

namespace tervane::shared {

namespace {
constexpr auto kMask = "***";

// Always secret, wherever they appear.
constexpr std::array<QStringView, 9> secretNames{u"password", u"new_password", u"old_password",
                                                 u"token",    u"access_token", u"refresh_token",
                                                 u"access",   u"refresh",      u"secret"};
// Secret only beside an e-mail: the code that confirms a password reset.
constexpr QStringView confirmationCode = u"code";

bool isConfirmationCode(QStringView name, const Json &object)
{
    return name.compare(confirmationCode, Qt::CaseInsensitive) == 0
           && (object.contains("email") || object.contains("Email") || object.contains("EMAIL"));
}

// Where the bracket at `open` closes, reading JSON strings (and their escapes) as strings; -1 when
// the text ends first.
qsizetype matchingClose(const QString &text, qsizetype open)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
        } else if (c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u'}' || c == u']') {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

QString namesPattern(bool withCode)
{
    QStringList names;
    for (QStringView name : secretNames)
        names << name.toString();
    if (withCode)
        names << confirmationCode.toString();
    return names.join(u'|');
}

// Fields in text that is not JSON: a quoted name whose quoted value may hold escaped quotes (or
// is cut off by the end of the text), a quoted name with a bare value, a map or form field, and
// the credentials of an Authorization header.
QString maskTextFields(QString text, bool withCode)
{
    static const auto rules = [] {
        struct Rules {
            QRegularExpression quotedString, quotedBare, plain, authorization;
        };
        std::array<Rules, 2> made;
        for (int i = 0; i < 2; ++i) {
            const QString names = namesPattern(i == 1);
            const auto insensitive = QRegularExpression::CaseInsensitiveOption;
            made[i].quotedString = QRegularExpression(
                QStringLiteral(R"re(("(?:%1)"\s*:\s*)"(?:[^"\\]|\\.)*(?:"|\\?$))re").arg(names), insensitive);
            made[i].quotedBare = QRegularExpression(
                QStringLiteral(R"re(("(?:%1)"\s*:\s*)(?!["\s])[^,}\]\s]+)re").arg(names), insensitive);
            made[i].plain = QRegularExpression(
                QStringLiteral(R"re(\b((?:%1)\s*[:=]\s*)(?!["\s])[^,}&\s]+)re").arg(names), insensitive);
            made[i].authorization =
                QRegularExpression(QStringLiteral(R"re(\b(Authorization\s*[:=]\s*)("?)[^"\n,}]+)re"), insensitive);
        }
        return made;
    }();
    const auto &rule = rules[withCode ? 1 : 0];
    text.replace(rule.quotedString, QStringLiteral(R"(\1"***")"));
    text.replace(rule.quotedBare, QStringLiteral("\\1***"));
    text.replace(rule.plain, QStringLiteral("\\1***"));
    text.replace(rule.authorization, QStringLiteral("\\1\\2***"));
    return text;
}

bool mentionsEmail(const QString &text)
{
    static const QRegularExpression email(QStringLiteral(R"re(\bemail"?\s*[:=])re"),
                                          QRegularExpression::CaseInsensitiveOption);
    return text.contains(email);
}

bool isDocument(const Json &value)
{
    return !value.is_discarded() && (value.is_object() || value.is_array());
}
} // namespace

bool isSecretFieldName(QStringView name)
{
    for (QStringView secret : secretNames) {
        if (name.compare(secret, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Json maskSecretFieldsOf(const Json &value)
{
    if (value.is_object()) {
        Json result = Json::object();
        for (const auto &[key, item] : value.items()) {
            const QString name = QString::fromStdString(key);
            const bool secret = isSecretFieldName(name) || isConfirmationCode(name, value);
            result[key] = secret && !item.is_null() ? Json(kMask) : maskSecretFieldsOf(item);
        }
        return result;
    }
    if (value.is_array()) {
        Json result = Json::array();
        for (const auto &item : value)
            result.push_back(maskSecretFieldsOf(item));
        return result;
    }
    return value;
}

// Every JSON document in the text (the whole text, or one inside a log line) is read as JSON and
// masked by field; what is not JSON is masked by its field names.
QString maskSecrets(const QString &text)
{
    const bool withCode = mentionsEmail(text);
    QString result;
    QString plain;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype open = from;
        while (open < text.size() && text.at(open) != u'{' && text.at(open) != u'[')
            ++open;
        plain += QStringView(text).mid(from, open - from);
        if (open >= text.size())
            break;
        const qsizetype close = matchingClose(text, open);
        const Json document = close < 0 ? Json(Json::value_t::discarded)
                                        : parseJson(QStringView(text).mid(open, close - open + 1).toUtf8());
        if (!isDocument(document)) {
            plain += text.at(open);
            from = open + 1;
            continue;
        }
        result += maskTextFields(std::exchange(plain, QString()), withCode);
        const Json cleaned = maskSecretFieldsOf(document);
        result += cleaned == document ? text.mid(open, close - open + 1) : QString::fromUtf8(toBytes(cleaned));
        from = close + 1;
    }
    result += maskTextFields(plain, withCode);
    return result;
}

} // namespace tervane::shared
