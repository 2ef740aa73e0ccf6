#pragma once
// The live event panel ("Mesaje eveniment") that stands beside a camera's picture: the view of
// the panel's feed (StareFluxEvenimente, which asks, polls and merges). From the top, in one
// column:
// - when not compact, the header: the title (18, bold) and, with a session and cameras that
//   have identifiers, the text button "Toate", which opens the event list for the one camera
//   (its first identifier, titled with its name) or for every camera ("Evenimente");
// - when not compact, for exactly one camera the compact chips "Toate", "Detecții",
//   "Online / offline și erori" (the feed's filter), else the legend of the detections
//   (persoana, vehicul, miscare: a 10-pixel dot in the class colour and the 12 muted label);
// - the body: the spinner (34) while a fresh read runs, the error card of a failed one, the
//   rows newest first (rand_flux_evenimente.h), or the empty state (a box and the text of its
//   situation, `textGol`);
// - a gap of 24 at the end.
// A row's look follows the panel: the event that the owner shows (`selectatId`), the events
// that polls brought and were not tapped yet ("nou"), the outlined play symbol when the event
// has a clip or when the owner takes taps (`laApasare`) and the class is not "online",
// "offline" or "eroare".
//
// A click on a row (nothing without a session) clears its "nou" mark and asks `laApasare`;
// when that does not take it and the event has a photo or a clip, the panel opens the event
// detail itself. Times are the camera's: "today" is the site's date (UTC plus the session's
// offset) on the panel's clock, never the machine's.
//
// The feed polls only while the panel is shown and its page is the top route of every
// navigator above it (a page or a dialog pushed above covers it); a panel in no navigator
// polls. Owners give new inputs with `seteaza`: the feed decides whether they are new.
// Cost: one row widget per held event (at most 150), made when its event comes and kept while
// the event stays; a change of the feed only moves, restyles, adds and removes rows.
#include "nucleu/evenimente/stare_flux_evenimente.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class AppState;
class QLabel;
class QVBoxLayout;
class RandFluxEvenimente;
namespace ui {
class Incarcare;
class TextSpatiat;
}

struct ArgumenteFlux {
    QList<CameraPtr> camere {};
    QString titlu = QStringLiteral("Mesaje eveniment");
    std::function<bool(const EvenimentPtr&)> laApasare {}; // true: the owner took the tap
    std::optional<qint64> selectatId {};
    std::optional<QDate> zi {};
    std::optional<QStringList> clase {};
    bool compact = false;
};

class FluxEvenimente : public QWidget {
    Q_OBJECT
public:
    // `ceas`: the clock of the 15 s poll and of the rows' "today"; null: the session's, else
    // the system's.
    FluxEvenimente(AppState* stare, ArgumenteFlux argumente, Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~FluxEvenimente() override;

    // The owner's new inputs (the title, highlight, handlers and compact form apply at once).
    void seteaza(ArgumenteFlux argumente);

    StareFluxEvenimente& stare() { return *flux_; }
    // Whether the panel may poll now (shown, on top of its navigators).
    bool eSus() const;

    // The rows, newest first.
    QList<RandFluxEvenimente*> randuri() const;
    // The empty state's text for a panel with a day or not, fixed classes or not, its number
    // of cameras and its filter.
    static QString textGol(bool zi, bool clase, qsizetype camere, const QString& filtru);

private:
    void arata();
    void aranjeazaRanduri();
    void apasat(const EvenimentPtr& ev);
    void deschideToate();
    AppState* sesiune() const;

    AppState* app_;
    ArgumenteFlux arg_;
    Ceas& ceas_;
    StareFluxEvenimente* flux_;
    QWidget* antet_ = nullptr;
    QLabel* titlu_ = nullptr;
    QWidget* toate_ = nullptr;
    QWidget* chipuri_ = nullptr;
    QWidget* legenda_ = nullptr;
    ui::Incarcare* incarcare_ = nullptr;
    QWidget* eroare_ = nullptr;
    QWidget* gol_ = nullptr;
    ui::TextSpatiat* textGol_ = nullptr;
    QWidget* lista_ = nullptr;
    QVBoxLayout* listaL_ = nullptr;
    QHash<const Eveniment*, RandFluxEvenimente*> randuri_;
};
