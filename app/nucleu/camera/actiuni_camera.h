#pragma once
// The rules of the camera screen's action buttons, without widgets: which buttons the row
// holds in the screen's state, in which order, with which label, and which are disabled or
// highlighted; the relay buttons that belong to the camera; the address a local recording
// films; and the neighbour a swipe moves to.
//
//   StareActiuni s {.live = true, .vorbirePosibila = true};
//   actiuniCamera(s)   // Vorbește, Captură, Filmează
//
// A button whose condition fails is absent, not disabled. The icons belong to the screen that
// draws the row (ecrane/camera/actiuni_camera.h); here each button is told apart by its kind
// and, for a relay, by the relay's identifier.
#include "nucleu/buton.h"
#include "nucleu/modele.h"

#include <QList>
#include <QString>

#include <optional>

enum class FelActiune { Vorbeste, Captura, Filmeaza, Misca, SalveazaClip, Blocheaza, Usa, Releu };

// What the row depends on.
struct StareActiuni {
    bool live = false;             // the live picture shows
    bool vorbirePosibila = false;  // Vorbire::posibila(camera)
    bool vorbesc = false;          // a talk runs
    bool seConecteaza = false;     // a talk is starting
    bool pozaInCurs = false;       // a snapshot is being saved
    bool filmeaza = false;         // a local recording runs
    bool ptz = false;              // the camera has "ptz"
    bool ptzDeschis = false;       // the pan-tilt-zoom panel is open
    bool detectieAleasa = false;   // a detection clip shows in place of the recording
    bool areInregistrator = false; // non-empty recorder device
    bool fragmentPosibil = false;  // actions on kept intervals are offered
    bool usa = false;              // the camera has "usa"
    bool privat = false;           // private mode: the camera shows nothing, so nothing to keep
    QList<Buton> relee = {};       // the camera's relay buttons (butoaneCamera)
    std::optional<qint64> releuInCurs = {}; // the relay whose press is being handled
};

struct Actiune {
    FelActiune fel = FelActiune::Captura;
    QString eticheta;
    bool dezactivat = false;
    bool activ = false;  // highlighted; for Vorbeste and Filmeaza also the "running" icon
    qint64 buton = 0;    // the relay's id (Releu only)
    bool operator==(const Actiune&) const = default;
};

// The buttons of the row, in order:
//   Vorbește/Închide (live and talk possible; disabled while connecting; active while talking),
//   Captură (live; disabled while a snapshot saves), Filmează/Oprește (live; active while
//   filming), Mișcă (live and "ptz"; active while the panel is open), Salvează clip (not live,
//   no detection clip, a recorder device), Blochează (not live, no detection clip, intervals
//   possible), Ușa ("usa"), then each relay (disabled while any press is in flight; active
//   for the one in flight).
QList<Actiune> actiuniCamera(const StareActiuni& s);

// The relay buttons of a camera on recorder device `echipament`, channel `canal`, in list
// order: those with a channel of 1 or more on that device and channel. None for an empty
// device.
QList<Buton> butoaneCamera(const QList<Buton>& toate, const QString& echipament, int canal);

// The stream a local recording films: `mp4Hd` while the live picture plays HD and it is not
// empty, otherwise `mp4` (possibly empty: nothing to film).
QString urlFilmare(bool hd, const QString& mp4, const QString& mp4Hd);

// The cameras a swipe moves among: all of `camere` in live-like mode, otherwise only those
// with "playback"; null entries skipped.
QList<CameraPtr> candidatiGlisare(const QList<CameraPtr>& camere, bool caLive);

// The index of the neighbour of the camera `id` in `candidati` in `directie` (+1, −1),
// wrapping at both ends; a camera not in the list counts as the first. None for fewer than two
// candidates.
std::optional<qsizetype> indexVecin(const QList<CameraPtr>& candidati, const QString& id, int directie);
