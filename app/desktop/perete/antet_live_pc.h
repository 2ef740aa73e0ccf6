#pragma once
// What the Monitor page shows for its state, as pure functions: which of the three views, the
// toolbar's title, subtitle and actions, the recordings jump and the detection clip's cameras.
// The page builds its widgets from these; the tests read them as tables.
//
// Cost: linear in the wall's cameras.
#include "nucleu/buton.h"
#include "nucleu/modele.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace live_pc {

// The view of the wall area: the clip while one is set, else the enlarged camera while it
// names a camera of the account, else the wall.
enum class Vedere { Perete, Mare, Clip };
Vedere vedere(bool clip, const CameraPtr& mare);

// The toolbar's actions, left to right.
enum class Actiune {
    ToateLaOra,    // "Toate camerele la ora detecției"
    DoarCamera,    // "Doar camera detecției"
    InapoiLaGrila, // "Înapoi la grilă"
    Segment,       // the column count, 1 to 7 (labelled with the cells n × n)
    Pauza,         // pause every stream / start again
    Redare,        // "Înregistrări" or "Redare sincronă"
    SalveazaGrila, // "Salvează grila"
    Detectii,      // show or hide the detections panel
};

struct IntrareAntet {
    QString numeGrila;
    bool clip = false;
    bool mareSetat = false;     // an identifier is set as enlarged (known to the account or not)
    CameraPtr mare;             // the enlarged camera's record, or null
    int inGrila = 0;            // cameras of the visible cells
    bool cameraClipCunoscuta = false; // the clip's event names a camera of the account
    bool pauza = false;
    bool detectiiVizibile = true;
};

struct Antet {
    QString titlu, subtitlu;
    QList<Actiune> actiuni;
    QString textRedare;   // "Înregistrări" / "Redare sincronă"
    QString indiciuPauza; // "Pauză la toate (Spațiu)" / "Pornește (Spațiu)"
    QString indiciuDetectii;
};
Antet antet(const IntrareAntet& s);

inline const QString subtitluPerete =
    QStringLiteral("Trage camerele din stânga pe grilă · dublu-clic: cameră mare · 1–7: număr de camere");

// The segmented control's label for `cols` columns: the number of cells.
QString etichetaColoane(int cols);

// The cameras of the recordings jump: the enlarged camera alone, else the wall's cameras with
// the "playback" right, in cell order; at most the first 4.
QStringList camereRedare(const CameraPtr& mare, const QList<CameraPtr>& inGrila);
// The camera-local moment `inapoiS` seconds before `acumUtc` (UTC plus the site's offset), as a
// time without zone.
QDateTime momentLocal(const QDateTime& acumUtc, int tzSecunde, int inapoiS);

// The clip's cameras and columns. The enlarged camera alone when one is set (none when it names
// no camera of the account), else the wall's cameras, at most 16 (a wider grid of clips would
// lay the rest out of sight, with sessions nobody sees); when that leaves none, the event's
// camera. Columns from the count before that fall-back: ≤1 → 1, ≤4 → 2, ≤9 → 3, else 4.
struct CamereClip {
    QList<CameraPtr> camere;
    int coloane = 1;
};
inline constexpr int maxCamereClip = 16;
CamereClip camereClip(bool mareSetat, const CameraPtr& mare, const QList<CameraPtr>& inGrila,
                      const CameraPtr& cameraEveniment);

// The enlarged camera's relay buttons: those on its device and channel, channel above 0, in
// order.
QList<Buton> butoaneCamera(const QList<Buton>& butoane, const Camera& camera);

// The status bar's middle text.
QString textFlux(int cols, bool mareSetat);
inline const QString textTaste = QStringLiteral("Spațiu: pauză · 1–7: grilă · Esc: înapoi · F11: ecran complet");

} // namespace live_pc
