/*
 * Decides which filter chips the classic camera design shows, in which state, and what note goes
 * with the chosen filter. cipuriFiltre walks the fixed key list, asks the caller's counter about
 * each key, and derives the label and the colour from the same key. The keys "faranet", "salvat"
 * and "blocat" are answered here before the class table is asked, except in notaFiltru, which goes
 * straight to that table.
 */
#include "nucleu/camera/filtre_clasice.h"

#include "nucleu/evenimente/clase_evenimente.h"

using namespace Qt::StringLiterals;

const QList<QString>& cheiFiltre()
{
    static const QList<QString> chei {u"persoana"_s, u"vehicul"_s, u"miscare"_s, u"fata"_s,
                                      u"faranet"_s,  u"salvat"_s,  u"blocat"_s};
    return chei;
}

QString etichetaFiltru(const QString& cheie)
{
    if (cheie == u"faranet")
        return u"Fără internet"_s;
    if (cheie == u"salvat")
        return u"Salvate"_s;
    if (cheie == u"blocat")
        return u"Blocate"_s;
    const QString e = etichetaClasa(cheie);
    return e.isEmpty() ? cheie : e;
}

namespace {

QColor culoareFiltru(const QString& cheie)
{
    if (cheie == u"faranet")
        return QColor::fromRgba(0xFF94A3B8);
    if (cheie == u"salvat")
        return QColor::fromRgba(0xFF16A34A);
    if (cheie == u"blocat")
        return QColor::fromRgba(0xFF111111);
    return culoareClasa(cheie);
}

} // namespace

QList<CipFiltruDate> cipuriFiltre(const std::function<int(const QString&)>& numar, const std::optional<QString>& filtru)
{
    QList<CipFiltruDate> r;
    CipFiltruDate toate;
    toate.eticheta = u"Toate"_s;
    toate.culoare = QColor::fromRgba(0xFF2F7CF6);
    toate.rotund = false;
    toate.ales = !filtru;
    r << toate;
    for (const QString& k : cheiFiltre()) {
        // Calling an empty std::function throws, so a missing counter counts as 0.
        const int n = numar ? numar(k) : 0;
        // An optional without a value equals no key, so without a filter none of these chips is
        // chosen.
        const bool ales = filtru == k;
        if (n <= 0 && !ales)
            continue;
        CipFiltruDate c;
        c.cheie = k;
        c.eticheta = etichetaFiltru(k) + u' ' + QString::number(n);
        c.culoare = culoareFiltru(k);
        c.numar = n;
        c.ales = ales;
        // A chip that gets here with count 0 is the chosen one, as the others were skipped above:
        // it is dimmed but still reacts.
        c.stins = n == 0;
        c.reactioneaza = n != 0 || ales;
        r << c;
    }
    return r;
}

NotaFiltru notaFiltru(const QString& filtru, qsizetype filtrate)
{
    // The note names the class; a derived filter has no class label and shows its key.
    const QString clasa = etichetaClasa(filtru);
    const QString e = clasa.isEmpty() ? filtru : clasa;
    // The label is lowered inside this sentence ("3 clipuri cu persoană") but keeps its capital in
    // the quoted form below.
    if (filtrate > 0)
        return {QString::number(filtrate) + u" clipuri cu "_s + e.toLower() + u" · redarea sare singură de la unul la altul"_s,
                false};
    return {u"Nicio detecție de tip „"_s + e + u"” în această zi."_s, true};
}
