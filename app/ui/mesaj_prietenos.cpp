/*
 * Sorts the raw text of a failure into a kind and gives the sentence for that kind. The rules run
 * in a fixed order and the first that holds decides: exact texts of the API layer, whole transport
 * messages, whole replies worded by Qt, status words anywhere in the text, then parser messages. A
 * text that passes them all comes back unchanged. The patterns are static and built on first use.
 */
#include "ui/mesaj_prietenos.h"

#include "nucleu/eroare_api.h"

#include <QRegularExpression>

#include <array>

namespace ui {

// problemaDeConexiune() recognises this sentence and the next by their opening words, so those
// words must change in both places together.
QString textFaraLegatura() { return QStringLiteral("Nu ajungem la server. Verifică internetul și încearcă din nou."); }
QString textServerLent() { return QStringLiteral("Serverul răspunde greu acum. Încearcă din nou peste câteva secunde."); }
QString textSesiune() { return QStringLiteral("Sesiunea a expirat. Ieși din cont și intră din nou."); }
QString textServerDefect()
{
    return QStringLiteral("A apărut o problemă la server. Am notat-o; încearcă din nou puțin mai târziu.");
}
QString textRaspunsNeasteptat() { return QStringLiteral("Am primit un răspuns neașteptat de la server. Încearcă din nou."); }


namespace {

struct Regula {
    TipEroare tip;
    QRegularExpression model;
};

// The group puts all the alternatives under both anchors. Without it, "^a|b$" would accept any
// text that begins with a or ends with b.
QRegularExpression intreg(const QString& model)
{
    return QRegularExpression(QStringLiteral("^(?:") + model + QStringLiteral(")$"),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}
QRegularExpression cuvinte(const QString& model)
{
    // Word boundaries that know letters with diacritics and digits: "4010" and "a500" hold no
    // status, "neautorizată" is not "neautorizat".
    return QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}_])(?:") + model + QStringLiteral(")(?![\\p{L}\\p{N}_])"),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// Whole texts of the network layer: the reply and socket messages of Qt, the parser's.
const std::array<Regula, 3>& reguliTransport()
{
    // tipEroare() picks these entries by position (0, 1, 2), so a reordering here changes what
    // each match means.
    static const std::array<Regula, 3> r{{
        {TipEroare::FaraLegatura,
         intreg(QStringLiteral("connection refused|host .* not found|host not found|network unreachable|"
                               "connection closed|remote host closed( connection)?|"
                               "the remote host closed the connection|network access is disabled\\.?|"
                               "temporary failure in name resolution"))},
        {TipEroare::ServerLent,
         intreg(QStringLiteral("socket operation timed out|connection timed out|operation canceled"))},
        {TipEroare::RaspunsNeasteptat,
         intreg(QStringLiteral("unterminated object|missing name separator|unterminated array|"
                               "missing value separator|illegal value|invalid termination by number|"
                               "illegal number|invalid escape sequence|invalid utf8 string|unterminated string|"
                               "too deeply nested document|too large document|object is missing after a comma|"
                               "garbage at the end of the document"))},
    }};
    return r;
}

} // namespace

TipEroare tipEroare(const QString& brut)
{
    // Only the classification ignores outer blanks; mesajPrietenos() returns an unknown text with
    // its blanks kept. Empty or blank text is Necunoscuta.
    const QString t = brut.trimmed();
    if (t.isEmpty())
        return TipEroare::Necunoscuta;
    // What Api::post says: no internet (refused or timed out) is a missing connection; the
    // server-down text covers a server that does not answer in time or at all.
    if (t == ApiError::textFaraInternet || t == ApiError::textSlaba)
        return TipEroare::FaraLegatura;
    if (t == ApiError::textServer)
        return TipEroare::ServerLent;
    const auto& tr = reguliTransport();
    // The whole text has to match, in any letter case: "Connection refused" is FaraLegatura, while
    // "Connection refused by the bank" goes on to the later rules.
    if (tr[0].model.match(t).hasMatch())
        return TipEroare::FaraLegatura;
    if (tr[1].model.match(t).hasMatch())
        return TipEroare::ServerLent;
    // A reply whose status Qt put into words.
    static const QRegularExpression respinsQt = intreg(QStringLiteral("error transferring .* - server replied: (unauthorized|forbidden)"));
    // The Qt replies are tried before the status words because the transferred address may hold a
    // number. "Error transferring a/401 - server replied: Bad Gateway" is ServerDefect here; the
    // word rule below would take the 401 for an expired session.
    static const QRegularExpression defectQt = intreg(QStringLiteral(
        "error transferring .* - server replied: (internal server error|not implemented|bad gateway|"
        "service unavailable|gateway time-?out)"));
    if (respinsQt.match(t).hasMatch())
        return TipEroare::Sesiune;
    if (defectQt.match(t).hasMatch())
        return TipEroare::ServerDefect;
    // Tried before the server statuses, so a text that holds both 401 and 500 counts as Sesiune.
    static const QRegularExpression sesiune = cuvinte(QStringLiteral("401|403|neautorizat|unauthorized"));
    if (sesiune.match(t).hasMatch())
        return TipEroare::Sesiune;
    // Covers 500 to 504 as separate words: "Eroare 503." matches, "505" and "5030" do not.
    static const QRegularExpression server = cuvinte(QStringLiteral("50[0-4]"));
    if (server.match(t).hasMatch())
        return TipEroare::ServerDefect;
    if (tr[2].model.match(t).hasMatch())
        return TipEroare::RaspunsNeasteptat;
    return TipEroare::Necunoscuta;
}

QString mesajPrietenos(const QString& brut)
{
    // Every kind is listed and there is no default, so a compiler that checks enum switches can
    // point out a kind added without a sentence.
    switch (tipEroare(brut)) {
    case TipEroare::FaraLegatura: return textFaraLegatura();
    case TipEroare::ServerLent: return textServerLent();
    case TipEroare::Sesiune: return textSesiune();
    case TipEroare::ServerDefect: return textServerDefect();
    case TipEroare::RaspunsNeasteptat: return textRaspunsNeasteptat();
    case TipEroare::Necunoscuta: break;
    }
    return brut;
}

bool problemaDeConexiune(const QString& prietenos)
{
    // Looks at the text and not at a TipEroare, so an unreworded message that begins the same way
    // counts too. The second prefix is a QStringLiteral because "ă" does not exist in Latin-1.
    return prietenos.startsWith(QLatin1String("Nu ajungem")) || prietenos.startsWith(QStringLiteral("Serverul răspunde"));
}

} // namespace ui
