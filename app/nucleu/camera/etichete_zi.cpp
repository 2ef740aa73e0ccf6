/*
 * Builds the camera screen's day labels, divides its action buttons into rows and lists the
 * timeline's legend. Both day labels take today's date as an argument instead of reading a clock,
 * so the caller decides which calendar counts. The legend takes its class colours from the class
 * table and writes the others out here.
 */
#include "nucleu/camera/etichete_zi.h"

#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/clase_evenimente.h"

#include <array>

using namespace Qt::StringLiterals;

QString numeZiSaptamana(int zi)
{
    static const std::array<QString, 7> zile {u"luni"_s, u"marți"_s, u"miercuri"_s, u"joi"_s,
                                              u"vineri"_s, u"sâmbătă"_s, u"duminică"_s};
    // Monday is 1 but sits at index 0, hence the subtraction. The range is tested first because
    // at() throws outside the array; the weekday 0 of an invalid date gives an empty name.
    return zi >= 1 && zi <= 7 ? zile.at(zi - 1) : QString();
}

QString etichetaZiCamera(QDate zi, QDate azi)
{
    if (!zi.isValid())
        return {};
    QString t = numeZiSaptamana(zi.dayOfWeek()) + u", "_s + QString::number(zi.day()) + u' ' + lunaScurta(zi.month());
    // Yesterday can carry a year too: on 1 January the day before belongs to another year. An
    // invalid `azi` has year 0, which no valid date has, so the label then shows its year and gets
    // no prefix.
    if (zi.year() != azi.year())
        t += u' ' + QString::number(zi.year());
    if (zi == azi)
        return u"Azi · "_s + t;
    if (azi.isValid() && zi == azi.addDays(-1))
        return u"Ieri · "_s + t;
    return t;
}

QString etichetaZi(QDate zi, QDate azi)
{
    if (!zi.isValid())
        return {};
    const QString t = QString::number(zi.day()) + u' ' + lunaScurta(zi.month()) + u' ' + QString::number(zi.year());
    if (zi == azi)
        return u"Azi, "_s + t;
    if (azi.isValid() && zi == azi.addDays(-1))
        return u"Ieri, "_s + t;
    return t;
}

QList<int> randuriActiuni(int n)
{
    if (n <= 0)
        return {};
    if (n <= 5)
        return {n};
    // Both divisions round up. For 11 buttons, 15 / 5 gives 3 rows and 13 / 3 gives 4 in a row, so
    // the sizes are 4, 4, 3, where filling rows of five would give 5, 5, 1.
    const int randuri = (n + 4) / 5;
    const int pe = (n + randuri - 1) / randuri;
    QList<int> r;
    // `ramas` may drop below 0 after a short last row, which also ends the loop.
    for (int ramas = n; ramas > 0; ramas -= pe)
        r << std::min(pe, ramas);
    return r;
}

QList<RandLegenda> randuriLegenda(bool istoric)
{
    // The remarks bring their own leading blank and the full stop is added after them, so the
    // sentences end properly with or without a remark.
    const QString abonament = istoric ? QString() : u" (golurile apar cu abonament)"_s;
    const QString internet = istoric ? QString() : u" (apare cu abonament)"_s;
    // The leading FF of the literals is the alpha, which fromRgba keeps, so these swatches are
    // opaque. The gap row alone passes the fourth member and is hatched.
    return {
        {QColor::fromRgba(0xFF2F7CF6), u"Înregistrare"_s,
         u"Camera a înregistrat. Atinge sau trage bara ca să mergi la un moment."_s},
        {culoareClasa(u"persoana"_s), u"Persoană"_s, u"Momente cu persoane detectate (jumătatea de sus a barei)."_s},
        {culoareClasa(u"vehicul"_s), u"Vehicul"_s, u"Momente cu mașini detectate (jumătatea de jos a barei)."_s},
        {culoareClasa(u"miscare"_s), u"Mișcare"_s, u"Mișcare în imagine (fâșia din mijloc)."_s},
        {QColor::fromRgba(0xFFDC2626), u"Fără înregistrare"_s, u"Camera era oprită sau fără curent"_s + abonament + u'.',
         true},
        {QColor::fromRgba(0xFF94A3B8), u"Fără internet"_s,
         u"Camera a înregistrat, dar nu era legată la internet"_s + internet + u'.'},
        {QColor::fromRgba(0xFF16A34A), u"Salvat"_s,
         u"Clip salvat pe server. Atinge-l ca să-l descarci sau să ștergi salvarea."_s},
        {QColor::fromRgba(0xFF111111), u"Blocat"_s,
         u"Clip păstrat, nu se mai șterge singur. Atinge-l ca să-l descarci sau să-l deblochezi."_s},
        {QColor::fromRgba(0xFF2563EB), u"Se pregătește"_s,
         u"Clipul se copiază pe server; când e gata primești notificare."_s},
        {QColor::fromRgba(0xFF0D9488), u"În cloud Ostrel"_s,
         u"Înregistrare păstrată pe serverul Ostrel: merge și când camera e fără internet."_s},
        // Not the colour in which the bar paints the cloud clips of detections.
        {QColor::fromRgba(0xFFCA8A04), u"Clip detecție în cloud"_s,
         u"Clipul fiecărei detecții, păstrat pe serverul Ostrel (abonament Plus / Pro sau non-stop pe cameră)."_s},
    };
}
