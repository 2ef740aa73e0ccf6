#pragma once
// The pieces of the map's route mode around the map: the header card, the legend, the number
// plate badge, the route panel's content and the list of a plate's passes. Built again at each
// load from what the screen holds; a tap reaches the screen through the actions given.
//
// Colours and words by level: the circle on the map of a point whose camera is not on the map
// ("sigur" blue, "probabil" amber, "timp" light blue, "fara_detectie" grey, any other blue);
// the circle in the timeline (the start point green, "sigur" blue, "probabil" amber, the
// others grey); the word in the timeline ("citirea ANPR" for the start point, "sigur",
// "probabil", "neverificat", "fără detecție", none).
//
// Object names for the tests: "antetTraseu" with "placuta", "antetVehicul", "antetLinie";
// "legendaTraseu"; in the panel "titluPanou", "traseuLive", "cardTreceri" ("treceriTitlu",
// "treceriAcum"), "faraPuncte", "eroareTraseu" (the error card of a failed first load),
// "randPunct" (property "punct": its index), "titluNeprinse", "randNeprins" (property
// "camera": its index among the map's cameras), "titluFaraLoc", "randFaraLoc", "notaTraseu";
// in the pass list "titluTreceri", "randTrecere" (property "trecere", "curenta").
#include "nucleu/harta/camere_harta.h"
#include "nucleu/harta/traseu.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Camera;

namespace traseu_ecran {

inline const QColor verde {0x16, 0xA3, 0x4A};
inline const QColor albastru {0x25, 0x63, 0xEB};
inline const QColor ambra {0xF5, 0x9E, 0x0B};
inline const QColor albastruDeschis {0x60, 0xA5, 0xFA};
inline const QColor gri {0x9C, 0xA3, 0xAF};

QColor culoareHarta(const traseu::PunctTraseu& p);
QColor culoareCronologie(const traseu::PunctTraseu& p);
QString cuvant(const traseu::PunctTraseu& p);

// What the pieces show.
struct DateTraseu {
    const traseu::Traseu* traseu = nullptr;   // the route shown (an empty one before any)
    QList<CameraHarta> camere;                // the map's cameras
    QList<std::shared_ptr<Camera>> contului;  // the account's cameras
    QList<traseu::TrecereTraseu> treceri;     // the plate's passes
    std::optional<qint64> evId;               // the current pass
    int tz = 0;
    std::optional<QString> eroare;            // a failed first load: the error card
};

struct ActiuniTraseu {
    std::function<void()> live;         // "Traseu live"
    std::function<void()> treceri;      // the passes card
    std::function<void(int)> punct;     // a timeline row: the point's index
    std::function<void(int)> camera;    // a "NU L-AU VĂZUT" row: the map camera's index
};

// The number plate badge, every size times `marime`.
QWidget* placuta(const QString& text, double marime = 1);
// The header card: the badge (a plate), the vehicle and the counts line.
QWidget* antet(const DateTraseu& d, const QString& placuta);
QWidget* legenda();
// The route panel's list.
QWidget* continutPanou(const DateTraseu& d, const ActiuniTraseu& a);
// The pass list of the bottom sheet; `alege` gets the index of the tapped pass.
QWidget* listaTreceri(const DateTraseu& d, const QString& placuta, std::function<void(int)> alege);

} // namespace traseu_ecran
