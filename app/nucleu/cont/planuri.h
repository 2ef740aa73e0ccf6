#pragma once
// The plans of the cloud contract without widgets: what the plan section shows, what a plan's
// card and an upgrade card say and allow, the period choice, a plan purchase's picker, totals
// and request, a plan change's texts, the payment-method rule, and the two actions:
// - "cloud_cumpara" {`pachet_id`, `nr_camere`, `luni`, [`camere`], `metoda`} (a plan, or the
//   add-on form of the same request) → `RaspunsPlata`;
// - "cloud_schimba" {`abonament_id`, `pachet_id`, `luni`, `metoda`} → `RaspunsPlata`, whose
//   `mesaj` is "Gata." when the reply has neither a `url` nor a `mesaj`.
// Both throw ApiError as Api::post does. The payment page's address is backend text: it leaves
// the program only through the desktop's safe opener; card data never passes through here.
#include "nucleu/cont/abonament.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

// What a purchase or a change answered.
struct RaspunsPlata {
    QString url;   // the payment page; "" when none
    QString mesaj; // "" when none
};

namespace planuri {

// The plan section: while no plan runs, every plan under "Alege un abonament"; otherwise, for a
// trial or a free plan whose plan is on offer, "Păstrează … după …" with that plan's card, and
// under "Treci pe un plan mai mare" every dearer plan (nothing for the dearest paid plan).
struct Sectiune {
    bool alege = false;               // "Alege un abonament" and `toate`
    QList<PlanSistem> toate;
    std::optional<QString> pastreaza; // the "Păstrează …" line
    std::optional<PlanSistem> planPastrat;
    QList<PlanSistem> maiMari;        // under "Treci pe un plan mai mare"
};
Sectiune sectiune(const InfoCloud& info);

enum class IconButon { Bifa, Cos, Schimba, Upgrade };
struct Buton {
    QString eticheta;
    IconButon icon = IconButon::Cos;
    bool activ = false;
};

// A plan's card.
struct CardPlan {
    bool alTau = false;  // the customer's own paid plan: brand border, "Abonamentul tău"
    QString nume, pret, subtitlu, douasprezece;
    QStringList beneficii;
    Buton buton;
};
CardPlan cardPlan(const PlanSistem& p, const InfoCloud& info);

// An upgrade card from the running plan `curent` to the dearer plan `p`.
struct CardUpgrade {
    QString nume;
    QStringList beneficiiNoi;     // `p`'s benefits that the current plan lacks, by text
    std::optional<QString> nota;  // the days left that come off the price, for a paid origin
    Buton buton;
};
CardUpgrade cardUpgrade(const PlanSistem& p, const AbonamentCloud& curent, const InfoCloud& info);

// A period chip's label: "1 lună"; "3 luni · plătești 2" when discounted, else "3 luni".
QString eticheta(int luni, const InfoCloud& info);
inline constexpr int perioade[] = {1, 3, 6, 12};

// A plan purchase as its dialog holds it.
struct Cumparare {
    PlanSistem plan;
    QStringList alese;    // the chosen cameras' ids, in the order they were chosen
    bool selector = false; // the account has more cameras than the plan includes
    int luni = 1;

    static Cumparare pentru(const PlanSistem& plan, const InfoCloud& info);
    void comuta(const QString& camera, bool aleasa);
    double lunar() const;
    double total(const InfoCloud& info) const; // monthly × the months charged
    QString descriere(const InfoCloud& info) const;  // "… / lună, cu N camere cu clipuri în cloud; …"
    QString linieSelector(const InfoCloud& info) const;
    QString linieTotal(const InfoCloud& info) const;
    QString textTotal(const InfoCloud& info) const;  // `_pret` of the total, for the method
    QJsonObject cerere() const;
};
QString titluCumparare(const PlanSistem& p);
QString notaCumparare();

// A change from the paid plan `curent` to `p`.
struct Schimbare {
    PlanSistem plan;
    AbonamentCloud curent;
    bool maiIeftin = false;
    int luni = 1;

    static Schimbare pentru(const PlanSistem& plan, const AbonamentCloud& curent, const InfoCloud& info);
    QString titlu() const;
    QString text(const InfoCloud& info) const;
    QString buton() const; // "Programează" for a cheaper plan, else "Continuă"
    // The total the method dialog states (only a dearer plan asks for a method).
    QString textTotal(const InfoCloud& info) const;
    QJsonObject cerere(const QString& metoda) const;
};

// The method without a dialog: when the reply lists no methods, "card" when card payment is
// possible, else nothing; `std::nullopt` too when there are methods to choose from (see `areMetode`).
std::optional<QString> metodaFaraDialog(const InfoCloud& info);
// The method dialog's confirming button for the selected code.
QString butonMetoda(const QString& cod);

} // namespace planuri

QCoro::Task<RaspunsPlata> cumparaCloud(QJsonObject cerere);
QCoro::Task<RaspunsPlata> schimbaPlanul(QJsonObject cerere);
