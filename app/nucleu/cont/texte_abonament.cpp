/*
 * Writes the Romanian texts of the subscription screens and decides which actions a subscription's
 * card offers. The amount and date formatters at the top feed the larger builders: cardStare fills
 * the main card from an AbonamentCloud and InfoCloud, cardDePlata makes the separate payment card
 * or nothing, and liniePretPachet lists a package's prices. The functions only read their
 * arguments and share no state, so they can be called in any order.
 */
#include "nucleu/cont/texte_abonament.h"

#include "nucleu/cont/texte_cont.h"

#include <cmath>

namespace {

// Two decimals and a decimal comma; never "-0,00".
QString douaZecimale(double x)
{
    // A small negative such as -0.001 rounds to "-0.00", hence the sign is removed after
    // formatting, not before.
    QString t = QString::number(x, 'f', 2);
    if (t == QLatin1String("-0.00"))
        t = QStringLiteral("0.00");
    return t.replace(u'.', u',');
}

// Half away from zero, to cents.
double laBani(double x) { return std::round(x * 100) / 100; }

} // namespace

namespace texte_abonament {

QString _lei(double suma)
{
    // NaN and infinity become 0 here, before the whole-number test and the integer cast below.
    if (!std::isfinite(suma))
        suma = 0;
    // Whole sums lose their decimals: 25 gives "25 lei", 25.5 gives "25,50 lei". The 1e15 limit
    // keeps the cast to qint64 in range, where an overflow would be undefined; larger sums take
    // the two-decimal form.
    const QString t = suma == std::floor(suma) && std::fabs(suma) < 1e15 ? QString::number(qint64(suma)) : douaZecimale(suma);
    return t + QStringLiteral(" lei");
}

QString _pret(double suma, double tva, bool tvaInclus)
{
    if (tvaInclus)
        return _lei(suma);
    // `suma` contains the tax, so it is divided out: 121 at 21 gives 121 / 1.21 = 100, shown as
    // "100 lei + TVA". Rounding to cents first lets _lei recognise a whole net sum despite
    // floating-point residue. A rate of -100 would divide by zero, which the next line turns into
    // 0.
    const double net = laBani(suma / (1 + tva / 100));
    return _lei(std::isfinite(net) ? net : 0) + QStringLiteral(" + TVA");
}

// Unlike _lei, keeps the decimals on whole sums too: 25 gives "25,00 lei".
QString _deplata(double suma) { return douaZecimale(std::isfinite(suma) ? suma : 0) + QStringLiteral(" lei"); }

QString _data(const QString& text)
{
    QString t = text;
    const qsizetype blanc = t.indexOf(u' ');
    // The first blank becomes the ISO separator, so "2025-03-04 10:00:00" is parsed as
    // "2025-03-04T10:00:00". A text that yields no day gives "".
    if (blanc >= 0)
        t[blanc] = u'T';
    const std::optional<QDate> zi = _ziuaScrisa(t);
    return zi ? zi->toString(QStringLiteral("dd.MM.yyyy")) : QString();
}


QString metoda(const QString& cod)
{
    if (cod == QLatin1String("numerar"))
        return QStringLiteral("numerar la tehnicianul Ostrel");
    if (cod == QLatin1String("transfer"))
        return QStringLiteral("transfer bancar");
    if (cod == QLatin1String("seap"))
        return QStringLiteral("SEAP + ordin de plată");
    // An unknown code is shown as it came, so a new method still appears in the sentence.
    return cod;
}

CardStare cardStare(const AbonamentCloud& a, const InfoCloud& info)
{
    CardStare c;
    const bool activ = a.activ(), camera = a.camera();
    const bool neplatit = a.platit == false;
    const QString pana = _data(a.pana);
    c.icon = !activ ? CardStare::Icon::Clepsidra : camera ? CardStare::Icon::NorBifa : CardStare::Icon::Bifa;
    c.titlu = camera ? QString(a.pachet + QStringLiteral(" · ") + QString::number(a.camere.size()) + QStringLiteral(" camere"))
                     : QString(QStringLiteral("Abonament ") + a.pachet);
    // The singular has its own verb and noun: 1 gives "Mai este o zi", 5 gives "Mai sunt 5 zile".
    // An inactive subscription has no remaining-time line.
    if (activ)
        c.ramas = QStringLiteral("Mai ")
            + (a.zileRamase == 1 ? QStringLiteral("este o zi")
                                 : QString(QStringLiteral("sunt ") + QString::number(a.zileRamase) + QStringLiteral(" zile")))
            + QStringLiteral(" (până la ") + pana + u')';
    // The first match wins, so the order is a priority: an unconfirmed payment hides everything
    // else, and a sum still due comes before the trial, free and renewal texts. The last branch is
    // reached only by an active subscription that is none of these and does not renew.
    if (!activ)
        c.stare = QStringLiteral("Plata nu e încă confirmată.");
    else if (neplatit)
        c.stare = QStringLiteral("De plătit: ") + _lei(a.suma) + QStringLiteral(" (") + metoda(a.plataMetoda)
            + QStringLiteral(") până la ") + _data(a.plataTermen)
            + QStringLiteral(". Abonamentul e activ de acum; dacă plata nu ajunge până atunci, se oprește.");
    else if (a.proba)
        c.stare = QStringLiteral("Perioadă de probă gratuită până la ") + pana
            + QStringLiteral(". Nu se plătește nimic automat; după probă îl poți activa de aici.");
    else if (a.gratuit())
        c.stare = QStringLiteral("Oferit gratuit de Ostrel până la ") + pana + u'.';
    else if (a.reinnoire)
        c.stare = QStringLiteral("Se reînnoiește automat pe ") + pana + QStringLiteral(": ")
            + _lei(a.sumaReinnoire.value_or(a.suma)) + QStringLiteral(" pentru încă ") + QString::number(a.luni)
            + (a.luni == 1 ? QStringLiteral(" lună.") : QStringLiteral(" luni."));
    else
        c.stare = QStringLiteral("Anulat: nu mai ești taxat. Activ până la ") + pana + u'.';
    // Amber marks a sum due or a cancelled subscription. Trials and free plans are excluded
    // because not renewing is normal for them.
    c.ambra = neplatit || (activ && !a.reinnoire && !a.proba && !a.gratuit());
    if (!a.urmator.isEmpty())
        c.urmator = QStringLiteral("De la ") + pana + QStringLiteral(" treci pe ") + a.urmator + u'.';
    if (!camera) {
        c.ceInclude = true;
        // info.plan may find nothing; the benefits then keep their default.
        if (const PlanSistem* p = info.plan(a.pachetIdText))
            c.beneficii = p->beneficii;
    }
    c.locuriCloud = activ && !camera;
    if (activ && camera && a.platitSauComandat()) {
        c.schimbaCamere = true;
        // Cameras can be added only from the package already held, and only while it is still on
        // offer.
        for (const PachetCloud& p : info.pachete)
            if (p.idText == a.pachetIdText && p.disponibil)
                c.adaugaCamere.append(p);
    }
    // An inactive subscription gets in whatever its payment state, to continue or verify the
    // payment. An active one must be paid or ordered, and then `reinnoire` picks exactly one of
    // cancel and reactivate.
    if (!activ || a.platitSauComandat()) {
        c.continuaPlata = !activ && !a.url.isEmpty();
        c.verifica = !activ;
        c.anuleaza = activ && a.reinnoire;
        c.reactiveaza = activ && !a.reinnoire;
    }
    return c;
}

std::optional<CardDePlata> cardDePlata(const AbonamentCloud& a)
{
    // Needs a subscription by places that is active and not marked as paid; otherwise there is no
    // card.
    if (!a.locuri() || !a.activ() || a.platit == true)
        return std::nullopt;
    QString linie = QString::number(a.nrCamere) + u' '
        + (a.nrCamere == 1 ? QStringLiteral("cameră adăugată") : QStringLiteral("camere adăugate"))
        + QStringLiteral(" în abonament");
    if (!a.plataTermen.isEmpty())
        linie += QStringLiteral(" · termen ") + a.plataTermen.left(10);
    return CardDePlata {QStringLiteral("De plată: ") + _deplata(a.suma), linie};
}

QString titluAnulare() { return QStringLiteral("Anulezi abonamentul?"); }

QString textAnulare(const AbonamentCloud& a)
{
    return QStringLiteral("Nu vei mai fi taxat la următoarea dată (") + _data(a.pana)
        + QStringLiteral("). Rămâne activ până atunci; după aceea alertele și clipurile din cloud se opresc, iar "
                         "înregistrările din cloud se șterg.");
}

QString liniePretPachet(const PachetCloud& p, const InfoCloud& info)
{
    QStringList parti;
    // The order and labels come from `info.clase`, not from the price map; a class the package has
    // no price for is skipped, so no zero price is shown.
    for (const auto& [clasa, eticheta] : info.clase) {
        const auto it = p.preturi.constFind(clasa);
        if (it != p.preturi.cend())
            parti << eticheta + QStringLiteral(": ") + info.pret(*it);
    }
    return parti.join(QStringLiteral(" · ")) + QStringLiteral(" / cameră / lună");
}

QString faraAbonamentTitlu() { return QStringLiteral("Fără abonament"); }
QString faraAbonamentText()
{
    return QStringLiteral("Ai live, înregistrările de pe echipament și detecțiile. Clipul unei detecții stă pe serverul "
                          "Ostrel doar 1 oră; nu primești alerte când un echipament cade.");
}
QString numereTitlu() { return QStringLiteral("Numere de înmatriculare"); }
QString numereText()
{
    return QStringLiteral("Lista neagră (alarmă) și lista albă (fără notificări), pentru camerele care citesc numerele");
}
QString suplimentTitlu() { return QStringLiteral("Supliment: non-stop în cloud"); }
QString suplimentText()
{
    return QStringLiteral("Camera înregistrează permanent pe serverul Ostrel, pe fluxul secundar (SD), chiar și când "
                          "înregistratorul e offline, furat sau distrus. La fiecare detecție se păstrează și un clip la "
                          "calitatea camerei. 24 de ore, 7 sau 30 de zile.");
}

} // namespace texte_abonament
