/*
 * Makes outside text fit for file names in two separate ways. Identifiers are forced into a small
 * ASCII set, with a hash suffix when that changed them or the result is reserved; display names
 * keep their characters except the invisible ones, and get an underscore when their stem is
 * reserved. Both ways rely on the same stem test, which looks only before the first dot.
 */
#include "nucleu/nume_sigur.h"

#include <QCryptographicHash>

namespace {

bool caracterPermis(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

qsizetype sfarsitStem(const QString& nume)
{
    const qsizetype punct = nume.indexOf(u'.');
    return punct < 0 ? nume.size() : punct;
}

} // namespace

QString idInNumeFisier(const QString& id)
{
    QString n = id;
    bool inlocuit = false;
    for (QChar& c : n) {
        if (!caracterPermis(c)) {
            c = u'_';
            inlocuit = true;
        }
    }
    if (inlocuit || stemRezervat(n)) {
        // Hashes the original `id`, not `n`: "a:b" and "a/b" are both "a_b" by now, and only the
        // suffix tells them apart.
        const QByteArray h = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex();
        n += u'-' + QString::fromLatin1(h.left(8));
    }
    return n;
}

QString faraCaractereInvizibile(const QString& nume)
{
    QString r;
    r.reserve(nume.size());
    for (qsizetype i = 0; i < nume.size(); ++i) {
        // Whole code points: a format character outside the first plane comes as a pair.
        const bool pereche = nume[i].isHighSurrogate() && i + 1 < nume.size() && nume[i + 1].isLowSurrogate();
        const char32_t c = pereche ? QChar::surrogateToUcs4(nume[i], nume[i + 1]) : char32_t(nume[i].unicode());
        if (QChar::category(c) != QChar::Other_Format) {
            r += nume[i];
            if (pereche)
                r += nume[i + 1];
        }
        // Skips the low half, already handled with its pair; otherwise it would be appended again
        // on its own.
        if (pereche)
            ++i;
    }
    return r;
}

bool stemRezervat(const QString& stem)
{
    QString s = stem.left(sfarsitStem(stem));
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    s = s.toUpper();
    if (s == u"CON" || s == u"PRN" || s == u"AUX" || s == u"NUL")
        return true;
    if (s.size() != 4 || !(s.startsWith(QLatin1String("COM")) || s.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar c = s[3];
    return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

QString faraNumeRezervat(const QString& nume)
{
    if (!stemRezervat(nume))
        return nume;
    QString r = nume;
    qsizetype s = sfarsitStem(r);
    // The underscore goes before trailing blanks: "NUL .txt" becomes "NUL_ .txt".
    while (s > 0 && r[s - 1] == u' ')
        --s;
    r.insert(s, u'_');
    return r;
}
