#include "nucleu/redactare.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <utility>

namespace {

const QString masca = QStringLiteral("***");

// ---- names ----------------------------------------------------------------------------------

// Words that make a name secret wherever they stand in it ("token_cont", "pin_hash").
const QSet<QString>& cuvinteSecrete()
{
    static const QSet<QString> s = {
        QStringLiteral("tok"),        QStringLiteral("token"),       QStringLiteral("tokens"),
        QStringLiteral("parola"),     QStringLiteral("parole"),      QStringLiteral("password"),
        QStringLiteral("passwd"),     QStringLiteral("passphrase"),  QStringLiteral("pass"),
        QStringLiteral("pwd"),        QStringLiteral("secret"),      QStringLiteral("secrets"),
        QStringLiteral("pin"),        QStringLiteral("cod"),         QStringLiteral("code"),
        QStringLiteral("otp"),        QStringLiteral("sig"),         QStringLiteral("signature"),
        QStringLiteral("auth"),       QStringLiteral("authorization"), QStringLiteral("cookie"),
        QStringLiteral("cookies"),    QStringLiteral("session"),     QStringLiteral("sid"),
        QStringLiteral("jwt"),        QStringLiteral("bearer"),      QStringLiteral("credential"),
        QStringLiteral("credentials"),
        // Pictures carried inline (a face photo of an access terminal): personal data, and long.
        QStringLiteral("b64"),        QStringLiteral("base64"),
    };
    return s;
}

// Plural names: their value is a count when it is a bare whole number ("tokens: 3 left").
const QSet<QString>& cuvinteNumarabile()
{
    static const QSet<QString> s = {QStringLiteral("tokens"), QStringLiteral("parole"), QStringLiteral("secrets"),
                                    QStringLiteral("cookies"), QStringLiteral("credentials")};
    return s;
}

// Words beside "cod" or "code" that make it an ordinary code, not an access one ("cod_postal",
// "marca_cod", "error_code").
const QSet<QString>& calificativeCod()
{
    static const QSet<QString> s = {
        QStringLiteral("postal"),  QStringLiteral("post"),    QStringLiteral("zip"),    QStringLiteral("fiscal"),
        QStringLiteral("tara"),    QStringLiteral("country"), QStringLiteral("judet"),  QStringLiteral("marca"),
        QStringLiteral("eroare"),  QStringLiteral("error"),   QStringLiteral("stare"),  QStringLiteral("status"),
        QStringLiteral("produs"),  QStringLiteral("product"), QStringLiteral("culoare"), QStringLiteral("color"),
        QStringLiteral("limba"),   QStringLiteral("language"), QStringLiteral("caen"),  QStringLiteral("bare"),
        QStringLiteral("bar"),     QStringLiteral("qr"),      QStringLiteral("clasa"),  QStringLiteral("tip"),
    };
    return s;
}

// Endings and parts of a name written without separators ("accesstoken", "xapikey").
const QStringList& terminatiiSecrete()
{
    static const QStringList l = {QStringLiteral("token"),    QStringLiteral("tokens"), QStringLiteral("password"),
                                  QStringLiteral("passwd"),   QStringLiteral("secret"), QStringLiteral("cookie"),
                                  QStringLiteral("signature"), QStringLiteral("sessionid")};
    return l;
}
const QStringList& partiSecrete()
{
    static const QStringList l = {QStringLiteral("apikey"), QStringLiteral("accesskey"), QStringLiteral("secretkey"),
                                  QStringLiteral("privatekey")};
    return l;
}

// A name with its JSON escapes ("\u0074oken", at any level of escaping) decoded.
QString faraEscapeJson(QString n)
{
    static const QRegularExpression re(QStringLiteral("\\\\*u([0-9A-Fa-f]{4})"));
    if (!n.contains(u'\\'))
        return n;
    QString r;
    qsizetype copiat = 0;
    for (auto it = re.globalMatch(n); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += QStringView(n).mid(copiat, m.capturedStart() - copiat);
        r += QChar(char16_t(m.capturedView(1).toUInt(nullptr, 16)));
        copiat = m.capturedEnd();
    }
    return r + QStringView(n).mid(copiat);
}

// The lower-case words of a name: split at every character that is not a letter or digit and
// where camel case starts a new word ("parolaNoua", "XApiKey"). JSON escapes and percent
// escapes are decoded first (twice, for a name encoded twice).
QStringList cuvinteNume(QStringView nume)
{
    QString n = faraEscapeJson(nume.toString());
    for (int i = 0; i < 2 && n.contains(u'%'); ++i)
        n = QString::fromUtf8(QByteArray::fromPercentEncoding(n.toUtf8()));
    QStringList cuvinte;
    QString curent;
    const auto inchide = [&] {
        if (!curent.isEmpty())
            cuvinte.append(std::exchange(curent, {}));
    };
    for (qsizetype i = 0; i < n.size(); ++i) {
        const QChar c = n[i];
        if (!c.isLetterOrNumber()) {
            inchide();
            continue;
        }
        if (c.isUpper() && !curent.isEmpty()) {
            const QChar p = n[i - 1];
            const bool urmeazaMica = i + 1 < n.size() && n[i + 1].isLower();
            if (p.isLower() || p.isDigit() || (p.isUpper() && urmeazaMica))
                inchide();
        }
        curent += c.toLower();
    }
    inchide();
    return cuvinte;
}

bool secreta(const QStringList& cuvinte)
{
    const QString lipit = cuvinte.join(QString());
    if (lipit == u"t") // the media services' token parameter
        return true;
    const bool codObisnuit = std::any_of(cuvinte.cbegin(), cuvinte.cend(),
                                         [](const QString& c) { return calificativeCod().contains(c); });
    for (const QString& c : cuvinte) {
        if ((c == u"cod" || c == u"code") && codObisnuit)
            continue;
        if (cuvinteSecrete().contains(c))
            return true;
    }
    // A key whose last word is "key" ("key", "api_key", "signing-key"): the key itself.
    if (!cuvinte.isEmpty() && cuvinte.last() == u"key")
        return true;
    for (const QString& t : terminatiiSecrete()) {
        if (lipit.endsWith(t))
            return true;
    }
    for (const QString& p : partiSecrete()) {
        if (lipit.contains(p))
            return true;
    }
    return false;
}

// Whether a name names a password (chosen by a person, so it may hold any character).
bool parolaIn(const QStringList& cuvinte)
{
    static const QSet<QString> s = {QStringLiteral("parola"),  QStringLiteral("parole"), QStringLiteral("password"),
                                    QStringLiteral("passwd"),  QStringLiteral("passphrase"), QStringLiteral("pass"),
                                    QStringLiteral("pwd")};
    return std::any_of(cuvinte.cbegin(), cuvinte.cend(), [](const QString& c) { return s.contains(c); })
        || cuvinte.join(QString()).endsWith(QLatin1String("password"));
}

// Headers whose whole value is a credential, whatever stands in it (schemes, parameters,
// several cookies): masked to the end of their line wherever they appear.
bool antetIntreg(const QStringList& cuvinte)
{
    return cuvinte.contains(QStringLiteral("authorization")) || cuvinte.contains(QStringLiteral("cookie"));
}

// ---- where a value ends ---------------------------------------------------------------------

qsizetype barePrecedente(const QString& s, qsizetype i)
{
    qsizetype n = 0;
    while (i - n - 1 >= 0 && s[i - n - 1] == u'\\')
        ++n;
    return n;
}

// The closing quote of a string that began just before `de`, at escaping level `nivel` (0 for
// plain JSON, 1 for JSON inside a JSON string, 3 inside that...): a quote preceded by a run
// of backslashes that leaves exactly `nivel` of them once the escaped pairs are taken out.
// -1 when the string does not end.
qsizetype sfarsitSir(const QString& s, qsizetype de, QChar ghilimea, qsizetype nivel)
{
    const qsizetype masc = 2 * nivel + 1;
    for (qsizetype j = de; j < s.size(); ++j) {
        if (s[j] == ghilimea && (barePrecedente(s, j) & masc) == nivel)
            return j;
    }
    return -1;
}

// The end (exclusive) of a JSON array or object that begins at `p`, strings skipped.
qsizetype sfarsitContainer(const QString& s, qsizetype p, qsizetype nivel)
{
    int adancime = 0;
    for (qsizetype j = p; j < s.size(); ++j) {
        const QChar c = s[j];
        if ((c == u'"' || c == u'\'') && (barePrecedente(s, j) & (2 * nivel + 1)) == nivel) {
            const qsizetype k = sfarsitSir(s, j + 1, c, nivel);
            if (k < 0)
                return s.size();
            j = k;
        } else if (c == u'[' || c == u'{') {
            ++adancime;
        } else if ((c == u']' || c == u'}') && --adancime == 0) {
            return j + 1;
        }
    }
    return s.size();
}

bool incepeParametru(const QString& s, qsizetype i)
{
    // "*" too: the name may hold a value masked already ("t%3D***=").
    static const QRegularExpression re(QStringLiteral("\\G[A-Za-z0-9_.%*\\-]+="));
    return re.match(s, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).hasMatch();
}

// The end of a value written without quotes: at white space or a quote (plain or escaped);
// in JSON also at the punctuation that follows a value; in a query or form at the "&" or ";"
// that starts the next parameter. Anything else ("#", "&", "'") belongs to the value.
qsizetype sfarsitSimplu(const QString& s, qsizetype p, bool json, bool formular)
{
    qsizetype j = p;
    for (; j < s.size(); ++j) {
        const QChar c = s[j];
        if (c.isSpace() || c == u'"' || c == u'<' || c == u'>')
            break;
        if (c == u'\\') {
            qsizetype k = j;
            while (k < s.size() && s[k] == u'\\')
                ++k;
            if (k < s.size() && s[k] == u'"')
                break;
        }
        if (json && (c == u',' || c == u'}' || c == u']'))
            break;
        if (formular && (c == u'&' || c == u';') && incepeParametru(s, j + 1))
            break;
    }
    return j;
}

// The end of the line from `p`, before its CR, taking in the following lines that hold
// nothing but credential characters: a token that a line break split.
qsizetype sfarsitLinie(const QString& s, qsizetype p)
{
    static const QRegularExpression continuare(QStringLiteral("\\G[ \\t]*[A-Za-z0-9._~+/=\\-]+[ \\t]*(?=\\r?\\n|$)"));
    qsizetype lf = s.indexOf(u'\n', p);
    for (;;) {
        if (lf < 0)
            return s.size();
        const qsizetype sfarsit = lf > p && s[lf - 1] == u'\r' ? lf - 1 : lf;
        const auto m = continuare.match(s, lf + 1, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return sfarsit;
        const qsizetype urm = s.indexOf(u'\n', m.capturedEnd());
        if (urm < 0)
            return m.capturedEnd();
        lf = urm;
    }
}

// Whether a bare whole number stands at `p`, ending the value (a count, not a secret).
bool numarSimplu(const QString& s, qsizetype p)
{
    static const QRegularExpression re(QStringLiteral("\\G\\d{1,6}(?![^\\s,;.)}\\]])"));
    return re.match(s, p, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).hasMatch();
}

bool laInceputDeLinie(const QString& s, qsizetype i)
{
    while (i > 0 && (s[i - 1] == u' ' || s[i - 1] == u'\t'))
        --i;
    return i == 0 || s[i - 1] == u'\n';
}

QString intreGhilimele(qsizetype nivel, QChar ghilimea = u'"')
{
    const QString d = QString(nivel, u'\\') + ghilimea;
    return d + masca + d;
}

// ---- the passes -----------------------------------------------------------------------------

// A name, bare or in quotes (the quotes themselves escaped when the JSON sits inside a JSON
// string), then "=" or ":".
const QRegularExpression& reCheie()
{
    // A quoted name may hold JSON escapes ("\u0074oken"), and JSON lets white space, line
    // breaks included, stand around its colon.
    static const QRegularExpression re(QStringLiteral(
        "(?<![A-Za-z0-9_.%\\\\-])(?:(\\\\*)([\"']))?"
        "((?:[A-Za-z%]|(?(2)\\\\+u[0-9A-Fa-f]{4}|(?!)))(?:[A-Za-z0-9_.%\\-]|(?(2)\\\\+u[0-9A-Fa-f]{4}|(?!)))*)"
        "(?(2)\\1\\2\\s*|[ \\t]*)([=:])(?(2)\\s*|[ \\t]*)"));
    return re;
}

const QRegularExpression& reSchema()
{
    static const QRegularExpression re(
        QStringLiteral("^(?:bearer|basic|digest|token|negotiate|ntlm|apikey|jwt|hoba|mutual|vapid|aws4-hmac-sha256)[ \\t]+(?=\\S)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Every value under a secret name.
QString cheiValori(const QString& s)
{
    QString r;
    qsizetype copiat = 0;
    qsizetype de = 0;
    for (;;) {
        const QRegularExpressionMatch m = reCheie().match(s, de);
        if (!m.hasMatch())
            break;
        const QStringList cuvinte = cuvinteNume(m.capturedView(3));
        if (!secreta(cuvinte)) {
            de = m.capturedEnd(3);
            continue;
        }
        const bool citat = m.capturedLength(2) > 0;
        const qsizetype nivelCheie = citat ? m.capturedLength(1) : 0;
        const bool egal = m.capturedView(4) == u"=";
        const qsizetype p = m.capturedEnd(0);
        if (std::all_of(cuvinte.cbegin(), cuvinte.cend(),
                        [](const QString& c) { return cuvinteNumarabile().contains(c) || !cuvinteSecrete().contains(c); })
            && std::any_of(cuvinte.cbegin(), cuvinte.cend(), [](const QString& c) { return cuvinteNumarabile().contains(c); })
            && numarSimplu(s, p)) {
            de = p; // a count ("tokens: 3 left")
            continue;
        }

        qsizetype b = p;
        while (b < s.size() && s[b] == u'\\')
            ++b;
        qsizetype sfarsit = p;
        QString inlocuire = masca;
        if (!citat && !egal && (antetIntreg(cuvinte) || laInceputDeLinie(s, m.capturedStart(0)))) {
            // A header, or a "name: value" line: the value runs to the end of the line.
            sfarsit = sfarsitLinie(s, p);
            if (cuvinte.contains(QStringLiteral("authorization"))) {
                const auto schema = reSchema().match(s.mid(p, sfarsit - p));
                if (schema.hasMatch())
                    inlocuire = schema.captured() + masca;
            }
        } else if (b < s.size() && (s[b] == u'"' || s[b] == u'\'')) {
            // A quoted value, whole, whatever it holds.
            const QString deschidere = s.mid(p, b - p + 1);
            const qsizetype inchis = sfarsitSir(s, b + 1, s[b], b - p);
            sfarsit = inchis < 0 ? s.size() : inchis + 1;
            inlocuire = deschidere + masca;
            if (inchis >= 0)
                inlocuire += deschidere;
        } else if (p < s.size() && (s[p] == u'[' || s[p] == u'{')) {
            sfarsit = sfarsitContainer(s, p, nivelCheie);
            // Outside JSON, whatever sticks to the list belongs to the same value.
            if (!citat)
                sfarsit = sfarsitSimplu(s, sfarsit, false, egal);
            inlocuire = citat ? intreGhilimele(nivelCheie) : masca;
        } else {
            // A password may hold "&" and "=": in a form it runs to the next blank, never cut
            // short where the next parameter seems to begin.
            sfarsit = sfarsitSimplu(s, p, citat, egal && !parolaIn(cuvinte));
            if (citat)
                inlocuire = intreGhilimele(nivelCheie);
        }
        if (sfarsit <= p) {
            de = p; // nothing to hide
            continue;
        }
        r += QStringView(s).mid(copiat, p - copiat);
        r += inlocuire;
        copiat = sfarsit;
        de = sfarsit;
    }
    if (copiat == 0)
        return s;
    r += QStringView(s).mid(copiat);
    return r;
}

// Maps and hashes written by the debug stream ("QMap((\"token\", QVariant(QString, \"abc\")))"):
// the value of each pair whose key is secret, whole (a quoted text, or everything up to the
// pair's closing parenthesis).
QString dumpuriQt(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("\\(\"((?:[^\"\\\\]|\\\\.)*)\", (?:QVariant\\([A-Za-z0-9_:<>* ]*, )?"));
    if (!s.contains(QLatin1String("\", ")))
        return s;
    QString r;
    qsizetype copiat = 0;
    for (auto it = re.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype p = m.capturedEnd();
        if (p < copiat || !cheieSecreta(m.capturedView(1)))
            continue;
        qsizetype sfarsit = p;
        if (p < s.size() && s[p] == u'"') {
            const qsizetype k = sfarsitSir(s, p + 1, u'"', 0);
            sfarsit = k < 0 ? s.size() : k + 1;
        } else {
            int adancime = 0;
            for (; sfarsit < s.size(); ++sfarsit) {
                const QChar c = s[sfarsit];
                if (c == u'"') {
                    const qsizetype k = sfarsitSir(s, sfarsit + 1, u'"', 0);
                    if (k < 0) {
                        sfarsit = s.size();
                        break;
                    }
                    sfarsit = k;
                } else if (c == u'(') {
                    ++adancime;
                } else if (c == u')' && adancime-- == 0) {
                    break;
                }
            }
        }
        if (sfarsit <= p)
            continue;
        r += QStringView(s).mid(copiat, p - copiat);
        r += u'"' + masca + u'"';
        copiat = sfarsit;
    }
    if (copiat == 0)
        return s;
    r += QStringView(s).mid(copiat);
    return r;
}

// One run of percent-encoded text: decoded, masked like any text and, when that hid
// something, encoded again. Only the part from the first to the last change is encoded anew;
// the rest keeps the escapes it came with.
QString secventaCodificata(const QString& run)
{
    const QByteArray octeti = run.toLatin1();
    QByteArray decodat;
    QList<qsizetype> inceput; // where in `octeti` each decoded byte starts
    for (qsizetype i = 0; i < octeti.size();) {
        inceput.append(i);
        // The run holds "%" only as the start of an escape.
        if (octeti[i] == '%' && i + 2 < octeti.size()) {
            decodat += char(QByteArray::fromHex(octeti.mid(i + 1, 2)).at(0));
            i += 3;
        } else {
            decodat += octeti[i];
            i += 1;
        }
    }
    inceput.append(octeti.size());
    const QString text = QString::fromUtf8(decodat);
    const QString mascat = redacteaza(text);
    if (mascat == text)
        return run;
    // What changed, byte by byte: the text before and after stays as it was written.
    const QByteArray nou = mascat.toUtf8();
    const QByteArray vechi = text.toUtf8();
    qsizetype pre = 0;
    while (pre < nou.size() && pre < vechi.size() && nou[pre] == vechi[pre])
        ++pre;
    qsizetype suf = 0;
    while (suf < nou.size() - pre && suf < vechi.size() - pre && nou[nou.size() - 1 - suf] == vechi[vechi.size() - 1 - suf])
        ++suf;
    // Invalid UTF-8 does not survive decoding as it was: then all of it is encoded anew.
    if (vechi != decodat)
        return QString::fromLatin1(QUrl::toPercentEncoding(mascat, "*+"));
    return QString::fromLatin1(octeti.left(inceput[pre])) + QString::fromLatin1(QUrl::toPercentEncoding(
               QString::fromUtf8(nou.mid(pre, nou.size() - pre - suf)), "*+"))
        + QString::fromLatin1(octeti.mid(inceput[vechi.size() - suf]));
}

// Text in percent escapes (an address carried inside another one, at any depth).
QString codificate(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("(?:[A-Za-z0-9._~+*\\-]|%[0-9A-Fa-f]{2})++"));
    QString r;
    qsizetype copiat = 0;
    for (auto it = re.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.capturedView().contains(u'%'))
            continue;
        const QString inlocuit = secventaCodificata(m.captured());
        if (inlocuit == m.capturedView())
            continue;
        r += QStringView(s).mid(copiat, m.capturedStart() - copiat);
        r += inlocuit;
        copiat = m.capturedEnd();
    }
    if (copiat == 0)
        return s;
    r += QStringView(s).mid(copiat);
    return r;
}

struct Inlocuire {
    QRegularExpression re;
    QString cu;
};

const QList<Inlocuire>& inlocuiri()
{
    constexpr auto fara = QRegularExpression::CaseInsensitiveOption;
    static const QList<Inlocuire> l = {
        // Bearer and Basic credentials, with the lines that hold only the rest of a split token.
        {QRegularExpression(QStringLiteral("\\b(Bearer|Basic)\\s+[A-Za-z0-9._~+/=\\-]+"
                                           "(?:[ \\t]*\\r?\\n[ \\t]*[A-Za-z0-9._~+/=\\-]+(?=[ \\t]*(?:\\r?\\n|$)))*"),
                            fara),
         QStringLiteral("\\1 ") + masca},
        // The user information of an address: scheme://user:password@host.
        {QRegularExpression(QStringLiteral("\\b([a-z][a-z0-9+.\\-]*://)[^\\s/?#\"'<>\\\\]+@"), fara),
         QStringLiteral("\\1") + masca + u'@'},
        // The per-run secret segment of the loopback servers.
        {QRegularExpression(QStringLiteral("(://127\\.0\\.0\\.1:\\d+/)[0-9a-f]{32}(?=[/?#\\s\"']|$)"), fara),
         QStringLiteral("\\1") + masca},
        // /v2/live/<name>.<n>.<token>/: the part after the last ".<n>." of the segment is the
        // viewing token (the name may hold dots). JSON may write the slashes as "\/".
        // Any version of the path ("/v3/"), and dots written as "%2E".
        {QRegularExpression(QStringLiteral("(\\\\?/v\\d+\\\\?/(?:live|playback)\\\\?/[^/\\s?#\"'\\\\]*(?:\\.|%2E)\\d+(?:\\.|%2E))"
                                           "[^/\\s?#\"'\\\\]+"),
                            fara),
         QStringLiteral("\\1") + masca},
        // Kept-clip downloads and cloud files carry the viewing token as a path segment:
        // /pbapi/fragf/<interval>/<camera>/<token>/… and /pbapi/cloudf/<camera>/<token>/….
        {QRegularExpression(QStringLiteral("(\\\\?/pbapi\\\\?/fragf\\\\?/[^/\\s?#\"'\\\\]+\\\\?/[^/\\s?#\"'\\\\]+\\\\?/)"
                                           "[^/\\s?#\"'\\\\]+"),
                            fara),
         QStringLiteral("\\1") + masca},
        {QRegularExpression(QStringLiteral("(\\\\?/pbapi\\\\?/cloudf\\\\?/[^/\\s?#\"'\\\\]+\\\\?/)[^/\\s?#\"'\\\\]+"), fara),
         QStringLiteral("\\1") + masca},
        // A password reset or recovery link carries its one-time code as a path segment.
        {QRegularExpression(QStringLiteral("(\\\\?/(?:reset|resetare|recuperare)\\\\?/)[^/\\s?#\"'\\\\]+"), fara),
         QStringLiteral("\\1") + masca},
        // A single-use share code: "ostrel-acces:" and the token that grants the access.
        {QRegularExpression(QStringLiteral("\\b(ostrel-acces:)[^\\s\"'\\\\,;)}\\]]+"), fara),
         QStringLiteral("\\1") + masca},
        // Loopback stream addresses carry the upstream address, token included, in Base64.
        {QRegularExpression(QStringLiteral("(/es/)[A-Za-z0-9_\\-]{8,}(\\.mkv)?"), fara),
         QStringLiteral("\\1") + masca + QStringLiteral("\\2")},
        // A JSON Web Token anywhere: header and payload are Base64 JSON objects ("eyJ").
        {QRegularExpression(QStringLiteral("\\beyJ[A-Za-z0-9_\\-]{4,}\\.[A-Za-z0-9_\\-]{2,}\\.[A-Za-z0-9_\\-]*")), masca},
    };
    return l;
}

} // namespace

bool cheieSecreta(QStringView nume) { return secreta(cuvinteNume(nume)); }

namespace {

// A map's values: "***" under a secret key, redacted otherwise.
template <class Harta> Harta dupaChei(Harta m)
{
    for (auto it = m.begin(); it != m.end(); ++it)
        *it = cheieSecreta(it.key()) ? QVariant(masca) : redacteazaValoare(*it);
    return m;
}

} // namespace

QString redacteaza(const QString& text)
{
    // A mask can bring out another secret (a key that now stands alone, an address decoded
    // differently): the passes run again until nothing changes, so masking the result once
    // more gives the same text. Text without secrets takes one round.
    QString s = text;
    for (int runda = 0; runda < 8 && !s.isEmpty(); ++runda) {
        QString t = s;
        for (const Inlocuire& i : inlocuiri())
            t.replace(i.re, i.cu);
        t = codificate(dumpuriQt(cheiValori(t)));
        if (t == s)
            break;
        s = std::move(t);
    }
    return s;
}

QVariant redacteazaValoare(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return redacteaza(v.toString());
    case QMetaType::QByteArray:
        return redacteaza(QString::fromUtf8(v.toByteArray()));
    case QMetaType::QStringList: {
        QStringList l = v.toStringList();
        for (QString& x : l)
            x = redacteaza(x);
        return l;
    }
    case QMetaType::QVariantMap:
        return dupaChei(v.toMap());
    case QMetaType::QVariantHash:
        return dupaChei(v.toHash());
    case QMetaType::QVariantList: {
        QVariantList l = v.toList();
        for (QVariant& x : l)
            x = redacteazaValoare(x);
        return l;
    }
    case QMetaType::QJsonObject:
        return QJsonObject::fromVariantMap(redacteazaValoare(v.toJsonObject().toVariantMap()).toMap());
    case QMetaType::QJsonArray:
        return QJsonArray::fromVariantList(redacteazaValoare(v.toJsonArray().toVariantList()).toList());
    case QMetaType::QJsonValue:
        return QJsonValue::fromVariant(redacteazaValoare(v.toJsonValue().toVariant()));
    default:
        return v;
    }
}
