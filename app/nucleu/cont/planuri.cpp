/*
 * Decides which cloud plans are offered, writes their cards, and prices and sends a purchase or a
 * change of plan. sectiune() picks the plans, and cardPlan() and cardUpgrade() turn one into texts
 * and a button. Cumparare and Schimbare are filled by pentru(), then hold the user's choices, from
 * which they derive the totals and the request body for cumparaCloud() or schimbaPlanul(). Amounts
 * are computed here for display: the request bodies carry ids, months, cameras or a payment
 * method, but no price.
 */
#include "nucleu/cont/planuri.h"

#include "nucleu/api.h"
#include "nucleu/cont/texte_abonament.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

#include <algorithm>

namespace planuri {

namespace {

// An id that is not among the plans gives 0, so compared with it any plan with a positive price
// counts as dearer and none as cheaper.
double pretPlan(const InfoCloud& info, const QString& id)
{
    const PlanSistem* p = info.plan(id);
    return p ? p->pretLuna : 0;
}

Buton buton(const PlanSistem& p, const InfoCloud& info, QString eticheta, IconButon icon)
{
    // The order matters: a plan not yet available says so even when the account cannot pay. Both
    // early answers drop the caller's label but keep its icon.
    if (!p.disponibil)
        return {QStringLiteral("În curând"), icon, false};
    if (!info.poatePlati())
        return {QStringLiteral("Sună-ne pentru activare"), icon, false};
    return {std::move(eticheta), icon, true};
}

} // namespace

Sectiune sectiune(const InfoCloud& info)
{
    Sectiune s;
    const AbonamentCloud* cur = info.sistemOrice();
    if (!cur) {
        s.alege = true;
        s.toate = info.sisteme;
        return s;
    }
    // The offer to keep the plan needs the plan to be still listed; its text and `planPastrat` are
    // set together, so the text does not appear without a plan behind it. A trial takes precedence
    // in the wording when the subscription is also free.
    if (cur->proba || cur->gratuit()) {
        if (const PlanSistem* p = info.plan(cur->pachetIdText)) {
            s.pastreaza = QStringLiteral("Păstrează ") + cur->pachet + QStringLiteral(" după ")
                + (cur->proba ? QStringLiteral("probă") : QStringLiteral("perioada gratuită"));
            s.planPastrat = *p;
        }
    }
    const double pret = pretPlan(info, cur->pachetIdText);
    // The comparison is strict: with a current price of 30 and plans at 20, 30 and 50, only the
    // one at 50 is added. This leaves out the current plan and any other at the same price.
    for (const PlanSistem& p : info.sisteme)
        if (p.pretLuna > pret)
            s.maiMari.append(p);
    return s;
}

CardPlan cardPlan(const PlanSistem& p, const InfoCloud& info)
{
    CardPlan c;
    // A trial or free subscription to this plan does not make it the user's own, so its card still
    // gets a purchase or change button instead of "Activ".
    c.alTau = std::any_of(info.abonamente.begin(), info.abonamente.end(), [&p](const AbonamentCloud& a) {
        return a.sistem() && a.activ() && a.pachetIdText == p.idText && !a.proba && !a.gratuit();
    });
    c.nume = p.nume;
    c.pret = info.pret(p.pretLuna);
    c.subtitlu = info.tvaInclus ? QStringLiteral("pe lună cu TVA, tot sistemul") : QStringLiteral("pe lună, tot sistemul");
    c.douasprezece = QStringLiteral("12 luni: plătești ") + QString::number(info.luniDePlata(12));
    c.beneficii = p.beneficii;
    if (c.alTau) {
        c.buton = {QStringLiteral("Activ"), IconButon::Bifa, false};
        return c;
    }
    const bool schimba = info.sistemActiv() != nullptr;
    c.buton = buton(p, info, schimba ? QStringLiteral("Treci pe ") + p.nume : QStringLiteral("Activează"),
                    schimba ? IconButon::Schimba : IconButon::Cos);
    return c;
}

CardUpgrade cardUpgrade(const PlanSistem& p, const AbonamentCloud& curent, const InfoCloud& info)
{
    CardUpgrade c;
    c.nume = p.nume;
    // When the current plan is no longer listed this is null: all benefits then count as new and
    // the difference below is the full price.
    const PlanSistem* vechi = info.plan(curent.pachetIdText);
    // Benefits are compared as exact texts, so one worded differently in the two plans shows as
    // new.
    for (const QString& b : p.beneficii)
        if (!vechi || !vechi->beneficii.contains(b))
            c.beneficiiNoi << b;
    if (curent.platitSauComandat())
        c.nota = QStringLiteral("Zilele rămase din ") + curent.pachet + QStringLiteral(" (")
            + QString::number(curent.zileRamase) + QStringLiteral(") se scad din preț.");
    // From 30 to 50 the button shows +20; the floor at 0 keeps a cheaper plan from showing a
    // negative amount after the plus sign.
    const double diferenta = std::max(0.0, p.pretLuna - (vechi ? vechi->pretLuna : 0));
    c.buton = buton(p, info,
                    QStringLiteral("Upgrade la ") + p.nume + QStringLiteral(" · +") + info.pret(diferenta)
                        + QStringLiteral(" / lună"),
                    IconButon::Upgrade);
    return c;
}

QString eticheta(int luni, const InfoCloud& info)
{
    if (luni == 1)
        return QStringLiteral("1 lună");
    const int platite = info.luniDePlata(luni);
    QString t = QString::number(luni) + QStringLiteral(" luni");
    // The suffix appears when fewer months are paid than received: if luniDePlata(12) gives 10,
    // the label is "12 luni · plătești 10".
    if (platite < luni)
        t += QStringLiteral(" · plătești ") + QString::number(platite);
    return t;
}

Cumparare Cumparare::pentru(const PlanSistem& plan, const InfoCloud& info)
{
    Cumparare c;
    c.plan = plan;
    // Preselects cameras in list order up to the included number. With 8 included, 10 cameras give
    // 8 ticks and a selector; 5 cameras are all ticked and need no selector.
    for (const CameraCloud& cam : info.camere) {
        if (c.alese.size() >= plan.camereIncluse)
            break;
        c.alese << cam.id;
    }
    c.selector = info.camere.size() > plan.camereIncluse;
    return c;
}

// Ticking a camera twice keeps one entry, which matters because lunar() charges by the size of
// `alese`. There is no upper limit here: cameras beyond the included ones raise the price.
void Cumparare::comuta(const QString& camera, bool aleasa)
{
    if (!aleasa)
        alese.removeAll(camera);
    else if (!alese.contains(camera))
        alese << camera;
}

double Cumparare::lunar() const
{
    const qsizetype n = alese.size();
    // Choosing fewer cameras than included does not lower the price. With a plan at 50, 8 included
    // and 5 per extra camera, 10 chosen cameras cost 50 + 2 × 5 = 60.
    if (n <= plan.camereIncluse)
        return plan.pretLuna;
    return plan.pretLuna + double(n - plan.camereIncluse) * plan.pretCameraExtra;
}

double Cumparare::total(const InfoCloud& info) const { return lunar() * info.luniDePlata(luni); }

QString Cumparare::descriere(const InfoCloud& info) const
{
    return info.pret(plan.pretLuna) + QStringLiteral(" / lună, cu ") + QString::number(plan.camereIncluse)
        + QStringLiteral(" camere cu clipuri în cloud; alertele și istoricul pe toate camerele.");
}

QString Cumparare::linieSelector(const InfoCloud& info) const
{
    return QStringLiteral("Camerele cu clipuri în cloud: ") + QString::number(alese.size()) + QStringLiteral(" (în plus față de ")
        + QString::number(plan.camereIncluse) + QStringLiteral(": ") + info.pret(plan.pretCameraExtra)
        + QStringLiteral(" / cameră / lună)");
}

QString Cumparare::linieTotal(const InfoCloud& info) const
{
    const QString linie = info.pret(lunar()) + QStringLiteral(" / lună · total ") + textTotal(info) + u' ' + info.sufixTva();
    // Trimming removes the space left at the end when sufixTva() is empty.
    return linie.trimmed();
}

QString Cumparare::textTotal(const InfoCloud& info) const { return info.pret(total(info)); }

QJsonObject Cumparare::cerere() const
{
    QJsonObject c {{QStringLiteral("pachet_id"), plan.id}, {QStringLiteral("nr_camere"), 1}, {QStringLiteral("luni"), luni}};
    // Without a selector the user had no choice to make, so the body leaves `camere` out instead
    // of sending the preselection.
    if (selector)
        c.insert(QStringLiteral("camere"), QJsonArray::fromStringList(alese));
    return c;
}

QString titluCumparare(const PlanSistem& p) { return QStringLiteral("Abonament ") + p.nume; }

QString notaCumparare()
{
    return QStringLiteral("Abonamentul pornește imediat. Plătești cu cardul, numerar la tehnician sau prin transfer; "
                          "factura apare la Documente. Se reînnoiește automat; poți anula oricând.");
}

Schimbare Schimbare::pentru(const PlanSistem& plan, const AbonamentCloud& curent, const InfoCloud& info)
{
    Schimbare s;
    s.plan = plan;
    s.curent = curent;
    // Decided once, and it steers both the text and the button: a cheaper plan is scheduled for
    // the end of the current period, a dearer or equally priced one starts now.
    s.maiIeftin = plan.pretLuna < pretPlan(info, curent.pachetIdText);
    return s;
}

QString Schimbare::titlu() const { return QStringLiteral("Treci pe ") + plan.nume; }

QString Schimbare::text(const InfoCloud& info) const
{
    if (maiIeftin)
        return QStringLiteral("Rămâi pe ") + curent.pachet + QStringLiteral(" până la ") + texte_abonament::_data(curent.pana)
            + QStringLiteral("; de atunci treci pe ") + plan.nume + QStringLiteral(" și plătești prețul lui (")
            + info.pret(plan.pretLuna) + QStringLiteral(" / lună).");
    return QStringLiteral("Treci acum. Din preț se scad zilele rămase din ") + curent.pachet + QStringLiteral(" (")
        + QString::number(curent.zileRamase) + QStringLiteral(" zile).");
}

QString Schimbare::buton() const { return maiIeftin ? QStringLiteral("Programează") : QStringLiteral("Continuă"); }

QString Schimbare::textTotal(const InfoCloud& info) const
{
    // The deduction is named in words because its amount is not computed here; the figure is the
    // full price of the months to pay.
    return info.pret(plan.pretLuna * info.luniDePlata(luni)) + QStringLiteral(", minus zilele rămase");
}

QJsonObject Schimbare::cerere(const QString& metoda) const
{
    return {{QStringLiteral("abonament_id"), curent.id},
            {QStringLiteral("pachet_id"), plan.id},
            {QStringLiteral("luni"), luni},
            {QStringLiteral("metoda"), metoda}};
}

std::optional<QString> metodaFaraDialog(const InfoCloud& info)
{
    // Even a single entry in `metode` gives nothing here, which leaves the choice to the dialog;
    // the card is taken directly only when the list is empty and card payment is on.
    if (info.metode.isEmpty() && info.plataCard)
        return QStringLiteral("card");
    return std::nullopt;
}

QString butonMetoda(const QString& cod)
{
    return cod == QLatin1String("card") ? QStringLiteral("Plătește cu cardul") : QStringLiteral("Comandă");
}

} // namespace planuri

namespace {

RaspunsPlata raspunsPlata(const QJsonObject& r)
{
    return {json::text(r.value(QLatin1String("url"))), json::text(r.value(QLatin1String("mesaj")))};
}

} // namespace

QCoro::Task<RaspunsPlata> cumparaCloud(QJsonObject cerere)
{
    auto t = Api::post(QString::fromLatin1("cloud_cumpara"), cerere);
    const QJsonObject r = co_await t;
    co_return raspunsPlata(r);
}

QCoro::Task<RaspunsPlata> schimbaPlanul(QJsonObject cerere)
{
    auto t = Api::post(QString::fromLatin1("cloud_schimba"), cerere);
    const QJsonObject r = co_await t;
    RaspunsPlata p = raspunsPlata(r);
    // A change can succeed with neither a payment page nor a message; this gives the caller
    // something to show. cumparaCloud() has no such fallback, so its callers must cope with both
    // fields empty.
    if (p.url.isEmpty() && p.mesaj.isEmpty())
        p.mesaj = QString::fromUtf8("Gata.");
    co_return p;
}
