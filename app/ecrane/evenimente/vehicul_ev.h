#pragma once
// The vehicle block of an event's detail, shown under the event's heading when the event carries
// a plate reading. A card, top to bottom:
// - the plate drawn as a plate (heavy black letters, wide spacing, a white box with a dark
//   border) and "Toate trecerile", which opens the event list of that plate's passes ("Trecerile
//   lui " + plate; vehicles only, the vehicle search on with the plate, no device or camera);
// - "Traseu pe hartă" while the map offers vehicle routes: the route of this pass;
// - the pictures row, each picture an equal share under its caption on a 90 px black box:
//   "Plăcuța" (the separate plate picture fitted; when it does not load, the plate cut out of
//   the event photo, or "Poza plăcuței nu e disponibilă") and "Șoferul" (the driver's picture;
//   nothing when it does not load) or "Șoferul (aprox.)" (the driver cut out of the photo);
// - the make naming ("Corectează marca (cod X)" / "Scrie marca (se aplică tuturor mașinilor cu
//   codul X)"), run by the detail's `denumesteMarca`; a saved make reaches the shared record,
//   whose change rebuilds the detail and with it this block;
// - "Viteză estimativă" with the estimate against the limit (50 when none reads);
// - the detail rows (nucleu/evenimente/vehicul_eveniment.h), or "Camera n-a trimis alte detalii
//   despre vehicul la această trecere.".
// Without the plate-reading modules (`anpr.blocat`), the plate row and the offer card alone:
// the padlock, "Cu modulele ANPR mai vezi", five lines and "Vezi modulele ANPR" (the modules'
// catalogue on "anpr_poarta").
//
// The block lives as long as the detail; `reconstruieste` redraws it from the record, keeping
// the pictures, which are fetched once (only through the photo loader, http and https).
// Backend texts are shown as plain text.
#include "nucleu/evenimente/eveniment.h"

#include <QFrame>
#include <QPointer>

#include <optional>
#include <utility>

class AppState;
class EvenimentScreen;
class QVBoxLayout;

class VehiculEv : public QFrame {
    Q_OBJECT
public:
    VehiculEv(EvenimentScreen* ecran, AppState* stare, EvenimentPtr ev, QWidget* parinte = nullptr);

    // Redraws the block when the record (its make) or the map's route flag changed since it was
    // last drawn.
    void reconstruieste();

    // A caption in the muted colour above a 90 px black box with rounded corners that holds
    // `poza` centred; named `nume`.
    static QWidget* pozaMica(const QString& legenda, QWidget* poza, const QString& nume);

    // The pictures row; null when the event has none or the block is the offer.
    QWidget* poze() const { return poze_; }

private:
    void vehicul();
    void vehiculFaraPro();
    QWidget* randPlacuta();
    QWidget* faPoze();

    QPointer<EvenimentScreen> ecran_;
    QPointer<AppState> stare_;
    EvenimentPtr ev_;
    QVBoxLayout* col_;
    QWidget* poze_ = nullptr;
    std::optional<std::pair<quint64, bool>> desenat_; // the record's revision and the route flag drawn
};
