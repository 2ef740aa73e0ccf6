#include "nucleu/redactare.h"

#include <QRegularExpression>

namespace {

const QString masca = QStringLiteral("***");

// Names under which a secret travels, in queries, forms and JSON bodies.
const QString chei = QStringLiteral(
    "t|tok|token|tok_talk|tokTalk|access_token|refresh_token|auth|parola|parola_noua|parola_veche|password|"
    "pass|pwd|cod|code|pin|secret|sig|signature");

const QRegularExpression& reInterogare()
{
    // key=value in a query string or a form body.
    static const QRegularExpression re(QStringLiteral("([?&;]|\\b)(%1)=([^&#\\s\"']*)").arg(chei),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& reJson()
{
    // "key": "value" and "key": 123 in JSON text.
    static const QRegularExpression re(
        QStringLiteral("(\"(?:%1)\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|-?[0-9][0-9.eE+-]*)").arg(chei),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& reBearer()
{
    static const QRegularExpression re(QStringLiteral("\\b(Bearer|Basic)\\s+[A-Za-z0-9._~+/=-]+"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& reFlux()
{
    // /v2/live/<name>.<n>.<token>/ — the third part is the viewing token.
    static const QRegularExpression re(QStringLiteral("(/v2/(?:live|playback)/[A-Za-z0-9_-]+\\.\\d+\\.)[A-Za-z0-9_-]+"));
    return re;
}

const QRegularExpression& reLoopback()
{
    // Loopback stream addresses carry the upstream address, token included, in Base64.
    static const QRegularExpression re(QStringLiteral("(/es/)[A-Za-z0-9_-]{8,}(\\.mkv)?"));
    return re;
}

} // namespace

QString redacteaza(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString s = text;
    s.replace(reBearer(), QStringLiteral("\\1 ") + masca);
    s.replace(reJson(), QStringLiteral("\\1\"") + masca + u'"');
    s.replace(reInterogare(), QStringLiteral("\\1\\2=") + masca);
    s.replace(reFlux(), QStringLiteral("\\1") + masca);
    s.replace(reLoopback(), QStringLiteral("\\1") + masca + QStringLiteral("\\2"));
    return s;
}
