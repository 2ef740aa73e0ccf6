#pragma once
// The live event panel ("Mesaje eveniment") that sits under a camera's picture: a stand-in view
// over the panel's feed (StareFluxEvenimente, which asks, polls and merges). When not compact, a
// header with the title and "Toate" (the camera's event list) and, for one camera, the chips
// "Toate", "Detecții", "Online / offline și erori"; then the spinner, the error card, the empty
// state or the rows, newest first: the class dot, the label or description, the short time,
// a "nou" mark, the highlight of `selectatId`, and a small photo (fetched through the
// snapshot request of the program's HTTP factory, at most 4 MB, decoded on a worker with an
// allocation limit at the row's size, kept in a small cache shared by every panel; a photo
// that cannot be had leaves a grey placeholder). Texts of events are shown as plain text.
//
// A click on a row clears its "nou" mark and asks `laApasare`; when that does not take it and
// the event has a photo or a clip, the panel opens the event detail itself.
//
// The feed polls only while the panel is shown and its page is the top route of every
// navigator above it (a page or a dialog pushed above covers it); a panel in no navigator
// polls. Owners give new inputs with `seteaza`: the feed decides whether they are new.
// Cost: one row widget per held event (at most 150), rebuilt on each change of the feed.
#include "nucleu/evenimente/stare_flux_evenimente.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppState;
class QVBoxLayout;
class QHBoxLayout;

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
    // `ceas`: the clock of the 15 s poll; null: the session's, else the system's.
    FluxEvenimente(AppState* stare, ArgumenteFlux argumente, Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~FluxEvenimente() override;

    // The owner's new inputs (the highlight, the handlers and the compact form apply at once).
    void seteaza(ArgumenteFlux argumente);

    StareFluxEvenimente& stare() { return *flux_; }
    // Whether the panel may poll now (shown, on top of its navigators).
    bool eSus() const;

private:
    void reconstruieste();
    void apasat(const EvenimentPtr& ev);
    QWidget* rand(const EvenimentPtr& ev);

    AppState* app_;
    ArgumenteFlux arg_;
    StareFluxEvenimente* flux_;
    QWidget* antet_ = nullptr;
    QWidget* chipuri_ = nullptr;
    QVBoxLayout* corp_ = nullptr;
};
