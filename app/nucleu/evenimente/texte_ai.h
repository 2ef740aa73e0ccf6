#pragma once
// What the views show of an event's AI annotation: the verdict text, the risk label and the
// detail rows. Pure functions of the record; none fails on any JSON value, and a code that
// a label map does not know yields its stated fallback or nothing.
#include "nucleu/evenimente/eveniment.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// "Persoană reală", "Vehicul real", "Alarmă reală", "Alarmă falsă" or "Neclar" from `ai.clasa`
// (a "reala" verdict takes its word from the tags "persoana"/"grup", then "vehicul"); nothing
// for an event with a plate (it shows its plate instead) or another verdict.
std::optional<QString> textVerdictAi(const Eveniment& ev);

struct RiscAi {
    QString eticheta; // "Risc ridicat" or "Risc mediu"
    QColor culoare;   // the palette's error or amber colour at the time of the call
};
// From `ai.risc` "ridicat" or "mediu"; nothing for anything else. Views follow the label with
// ": " and `ai.motiv_risc` trimmed when that is not empty.
std::optional<RiscAi> riscAi(const Eveniment& ev);

// The kind of icon in front of a detail row; the views map it to their icons.
enum class IconAi {
    copil,         // a person whose age reads "copil"
    persoana,      // a person outline
    vehicul,       // a car outline: a vehicle the AI described
    animal,        // a paw
    vehiculCamera, // a filled car: a vehicle the camera itself reported
    obiecte,       // a shapes symbol
    caroserie,     // a delivery truck: body and inscriptions
    particularitati, // an information sign
    scena,         // a landscape
    cauza,         // a light bulb: the probable cause of a false alarm
};

struct RandAi {
    IconAi icon;
    QString text;
    bool operator==(const RandAi&) const = default;
};

// The rows describing the analysis, in this order: each person, each vehicle, each animal,
// each vehicle the camera reported, each object, body and inscriptions, particularities, the
// scene, the false-alarm cause. Empty when the event has no AI details.
QList<RandAi> detaliiAi(const Eveniment& ev);

// The vehicle's estimated speed (`anpr.viteza_est`) and the speed limit (`anpr.limita`), each
// read as a whole number (a JSON integer or a text of one); the limit is 50 when it does not
// read. Nothing when the speed does not read.
struct VitezaEstimata {
    int viteza;
    int limita;
    bool operator==(const VitezaEstimata&) const = default;
};
std::optional<VitezaEstimata> vitezaEstimata(const Eveniment& ev);
