#pragma once
// What the event detail's vehicle block reads of a plate reading (the event's `anpr` map, a few
// event keys and the AI's `persoane`), decided without widgets:
// - `v`: a value of `anpr` in its text form (json::text), trimmed, "" when absent; the two
//   picture addresses are read untrimmed (`adresa`), as sent;
// - `randuriVehicul`: the detail rows, in their fixed order, each only under its condition
//   ("Marcă / model" or, with only a make code, "Marcă" "necunoscută încă"; "Tip"; "Culoare";
//   "Direcție"; "Viteză" while no estimate is sent; "Banda"; "Culoarea plăcuței"; "Țara";
//   "Încredere citire"; "Persoane în mașină (AI)"); "0" counts as none for the speed and lane;
// - `pozeVehicul`: which pictures the block shows and what each falls back to;
// - `butonMarca`: the make naming's code, current make and label, when the user may name it;
// - `blocat`: the account has no plate-reading modules for this event (`anpr.blocat` true).
//
//   for (const RandVehicul& r : randuriVehicul(*ev)) … r.eticheta, r.valoare
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class Eveniment;

namespace vehicul {

// `anpr[cheie]` as trimmed text; "" when absent or null.
QString v(const QJsonObject& anpr, const char* cheie);
// `anpr[cheie]` as text, untrimmed (a picture's address).
QString adresa(const QJsonObject& anpr, const char* cheie);

// `anpr.blocat` is the JSON true.
bool blocat(const Eveniment& ev);

// The AI's count of people in the vehicle: `ai.persoane` when it is a whole JSON number, not
// negative; nothing otherwise (2.5, "2", absent).
std::optional<int> persoaneAi(const Eveniment& ev);

enum class IconRand {
    masina,     // a car: the make
    tip,        // a category symbol
    culoare,    // a palette
    directie,   // up and down arrows
    viteza,     // a speedometer
    banda,      // a road
    placuta,    // a rectangle: the plate's colour
    tara,       // a flag
    incredere,  // a verified badge
    persoane,   // a group of people
};

struct RandVehicul {
    IconRand icon;
    QString eticheta;
    QString valoare;
    bool operator==(const RandVehicul&) const = default;
};

QList<RandVehicul> randuriVehicul(const Eveniment& ev);

// The pictures row. The plate: `foto_placuta` fitted, falling back (when it does not load) to
// the plate cut out of the event photo by `placuta_rect` when both exist, else to the text;
// without `foto_placuta`, the cut-out alone. The driver: `foto_sofer` fitted ("Șoferul"),
// nothing in its box when it does not load; without it, the cut-out by `sofer_rect`
// ("Șoferul (aprox.)"). A box is kept only when it is a JSON object and the event has a photo.
struct PozeVehicul {
    QString fotoPlacuta;
    std::optional<QJsonObject> cutiePlacuta;
    QString fotoSofer;
    std::optional<QJsonObject> cutieSofer;
    QString foto; // the event's photo, the source of the cut-outs

    bool placuta() const { return !fotoPlacuta.isEmpty() || cutiePlacuta.has_value(); }
    bool sofer() const { return !fotoSofer.isEmpty() || cutieSofer.has_value(); }
    bool arata() const { return placuta() || sofer(); }
};

PozeVehicul pozeVehicul(const Eveniment& ev);

// The make naming offered when `poate_denumi` is true and `marca_cod` is not empty: "Corectează
// marca (cod X)" over a known make, "Scrie marca (se aplică tuturor mașinilor cu codul X)"
// otherwise.
struct ButonMarca {
    QString cod;
    QString marca;
    QString eticheta;
};

std::optional<ButonMarca> butonMarca(const Eveniment& ev);

} // namespace vehicul
