#pragma once
// The camera screen's full-screen view of the live picture or of a detection clip: on black,
// the picture fills the view inside the swipe between cameras (with the camera's name
// announced when a swipe opened the screen); over it, while live, the status badge in the top
// left corner ("LIVE", then the quality and bit rate once bytes arrive), the talk badge near
// the bottom while a talk connects or runs, and, when talk is possible for the camera, a
// round microphone in the bottom right corner; always "Ieși din ecranul complet" in the top
// right corner (lower while a clip shows, whose own buttons sit there) and "Înapoi" in the
// bottom left corner. Nothing else: the actions, the quality chooser and the sound button
// belong to the page.
//
//   auto* v = new EcranCompletLive(stare, pagina);   // while _fs and (live or a clip shows)
//   v->seteazaActiuni(randActiuni);                  // talk and swipe run through the page's row
//
// It follows the state's `schimbat` and its talk object's: the picture is replaced only when
// what it shows changes (live ↔ clip, another event); a quality or sound change retunes the
// live player in place. The live player's start calls the state's `_livePornit`. The swipe
// runs the row's `_alta` (which opens the neighbour in full screen while the screen is in it)
// and names the neighbour with `_vecinNume`; without a row there is no swipe and the talk
// button does nothing. Every callback checks that the state and the view still exist.
// UI thread only.
#include "nucleu/valoare_notificata.h"

#include <QPointer>
#include <QWidget>

class ActiuniCamera;
class ClipDetectie;
class LivePlayer;
class PlaybackScreenState_;
class QAbstractButton;
class QLabel;
class Vorbire;

namespace ui {
class EtichetaCamera;
class Glisare;
} // namespace ui

class EcranCompletLive : public QWidget {
    Q_OBJECT
public:
    // Reads `stare`, which outlives the view or deletes it with the screen.
    explicit EcranCompletLive(PlaybackScreenState_& stare, QWidget* parinte = nullptr);
    ~EcranCompletLive() override;

    // The page's row of actions, whose `_vorbeste`, `_alta` and `_vecinNume` the view runs.
    void seteazaActiuni(ActiuniCamera* actiuni);
    // Shows what the state holds now.
    void reconstruieste();

    static const QString textVorbesti;      // "Vorbești · apasă microfonul ca să închei"
    static const QString textSeConecteaza;  // "Se conectează vorbirea…"

    // Tests: the parts as shown now (null while absent or hidden).
    ui::Glisare* glisare() const { return glisare_; }
    LivePlayer* livePlayer() const;
    ClipDetectie* clip() const;
    ui::EtichetaCamera* eticheta() const;
    QLabel* insigna() const;
    QLabel* insignaVorbire() const;
    QAbstractButton* butonVorbire() const;
    QAbstractButton* butonIesire() const;
    QAbstractButton* butonInapoi() const;
    // The live player's bit rate, as the badge follows it.
    ValoareNotificata<double>& bps() { return bps_; }

protected:
    void resizeEvent(QResizeEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    class Buton;
    void arataImaginea();
    void actualizeazaInsigna();
    void aseaza();
    void urmaresteVorbirea();

    PlaybackScreenState_& stare_;
    QPointer<PlaybackScreenState_> viu_;
    QPointer<ActiuniCamera> actiuni_;
    ValoareNotificata<double> bps_ {0.0};
    bool peHd_ = false;

    ui::Glisare* glisare_ = nullptr;
    QWidget* zona_ = nullptr;                 // the picture's box inside the swipe
    QPointer<LivePlayer> live_;
    QPointer<ClipDetectie> clip_;
    QPointer<ui::EtichetaCamera> eticheta_;
    QLabel* insigna_ = nullptr;
    QLabel* insignaVorbire_ = nullptr;
    Buton* vorbire_ = nullptr;
    Buton* iesire_ = nullptr;
    Buton* inapoi_ = nullptr;
    QPointer<Vorbire> vorbireUrmarita_;
};
