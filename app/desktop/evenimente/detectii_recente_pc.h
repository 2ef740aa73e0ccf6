#pragma once
// A column of the account's latest detections (the backend's "evenimente"), newest first, each with the button "Clip sincron" when a clip can
// be shown for it (clipPosibil). The button opens the synchronised detection clip in a dialog
// window: the event's camera and up to three more cameras of its place (the account's cameras
// with the same `loc` and the "playback" right), two columns; "Înapoi la live" closes it. The
// column is on no page now; the activity page's row menu opens the clip through the static
// `deschideClip`.
//
// UI thread only. Cost: one "evenimente" request when the page is made.
#include <QCoroTask>

#include <QList>
#include <QWidget>

#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

class AppState;
class QLabel;
class QVBoxLayout;

class DetectiiRecentePC : public QWidget {
    Q_OBJECT
public:
    explicit DetectiiRecentePC(AppState& stare, QWidget* parinte = nullptr);

    // The cameras of the clip of `ev`: its own camera first, then up to three more of the same
    // place with the "playback" right, in the account's order; empty without its camera.
    static QList<CameraPtr> camerePentru(const Eveniment& ev, const QList<CameraPtr>& camere);

    // Opens the clip of `ev` in a dialog window; ends when the window closes.
    QCoro::Task<> deschideClip(EvenimentPtr ev);
    // The same from any desktop page: the window over `context`, the cameras of `stare`.
    static QCoro::Task<> deschideClip(QWidget* context, const AppState& stare, EvenimentPtr ev);

    // Tests: the events listed.
    const QList<EvenimentPtr>& evenimente() const { return evenimente_; }

private:
    QCoro::Task<> incarca();
    void arata();

    AppState& stare_;
    QList<EvenimentPtr> evenimente_;
    QLabel* stareText_;
    QVBoxLayout* lista_;
};
