#pragma once
// How the subscription page writes amounts and dates, and what the status card of one
// subscription says and offers, without widgets.
//
// - `_lei(x)`: x with no decimals when it is whole, else with two; a decimal comma, no
//   thousands separator, " lei" (49 → "49 lei", 49.5 → "49,50 lei", 1234.567 → "1234,57 lei").
// - `_pret(x, tva, tvaInclus)`: a VAT-inclusive price x as shown: `_lei(x)` when prices
//   include VAT; else the net amount x ÷ (1 + tva/100), rounded half away from zero to cents,
//   through `_lei`, with " + TVA" (121 at 21 % → "100 lei + TVA").
// - `_deplata(x)`: an amount the backend states as due: exactly two decimals, a decimal comma,
//   " lei" ("12,10 lei").
// - `_data(text)`: the day a "YYYY-MM-DD[ time]" text names, as "07.03.2025" (no zone
//   conversion); "" when it does not parse.
#include "nucleu/cont/abonament.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace texte_abonament {

QString _lei(double suma);
QString _pret(double suma, double tva, bool tvaInclus);
QString _deplata(double suma);
QString _data(const QString& text);

// The label of a payment method code: "numerar la tehnicianul Ostrel", "transfer bancar",
// "SEAP + ordin de plată"; any other code unchanged.
QString metoda(const QString& cod);

// What the status card of one subscription shows and offers.
struct CardStare {
    enum class Icon { Clepsidra, Bifa, NorBifa };
    Icon icon = Icon::Clepsidra;
    QString titlu;
    std::optional<QString> ramas;   // "Mai sunt N zile (până la …)", running only
    QString stare;                  // the status text
    bool ambra = false;             // the status text in amber (unpaid or cancelled)
    std::optional<QString> urmator; // "De la … treci pe …."
    bool ceInclude = false;         // the collapsible "Ce include" (not for a package)
    QStringList beneficii;          // its lines
    bool locuriCloud = false;       // the cloud seats line of a running plan
    bool schimbaCamere = false;     // "Schimbă camerele" of a running paid package
    QList<PachetCloud> adaugaCamere; // "Adaugă camere" for each available matching package
    // The row of buttons.
    bool continuaPlata = false;     // opens `url`
    bool verifica = false;
    bool anuleaza = false;
    bool reactiveaza = false;
};
CardStare cardStare(const AbonamentCloud& a, const InfoCloud& info);

// The due-payment card of a seat addition that runs unpaid: its title and line; nothing for
// any other subscription.
struct CardDePlata {
    QString titlu, linie;
};
std::optional<CardDePlata> cardDePlata(const AbonamentCloud& a);

// The cancel confirmation.
QString titluAnulare();
QString textAnulare(const AbonamentCloud& a);

// A package card's price line: each class of `clase` (in order) that the package prices, as
// its label + ": " + the price, joined with " · ", + " / cameră / lună".
QString liniePretPachet(const PachetCloud& p, const InfoCloud& info);

// The fixed texts of the page.
QString faraAbonamentTitlu();
QString faraAbonamentText();
QString numereTitlu();
QString numereText();
QString suplimentTitlu();
QString suplimentText();

} // namespace texte_abonament
