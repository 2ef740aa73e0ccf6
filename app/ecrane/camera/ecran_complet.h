#pragma once
// The camera screen's full-screen layout of a recorded day, around a video area that the
// calling layout builds (with its badges and spinner): a black page that the video area fills
// inside the swipe between neighbouring cameras, and over its bottom edge a panel with the
// playback controls and the timeline bar, which hides itself 4 s after the last touch.
//
//   auto* fs = new EcranComplet(stare, zonaVideo, this);   // zonaVideo is reparented
//
// Full screen here is a layout of the camera screen filling the page (or dialog) that holds the
// screen; it does not put the program's window in full screen (that stays F11).
//
// The panel, full width at the bottom, on a vertical gradient from transparent to black at
// 85 % (0xD9000000), slides in and out over 220 ms (a fade of the same length under reduced
// motion, ui::MiscareRedusa). Its row, in white: "Înapoi" (closes the screen), the camera's
// name, " · " and the day label (elided), "Înapoi 10 secunde", the large play/pause ("Pauză"
// while the recorded player plays, else "Redă"), "Înainte 10 secunde", the position, the
// speed ("1×" … "8×", "0.5×"; a tap steps to the next), the sound button only for a camera
// with "audio" ("Pornește sunetul" while muted, else "Oprește sunetul") and "Ieși din ecranul
// complet". Below, `LinieTimp` in the dark palette, fed from the day's shared views.
//
// Showing the panel (`_arataBara`): the hide timer is cancelled, the panel shown, and a new
// 4 s timer started on the state's clock (`Ceas`); when it fires, the panel hides unless a drag
// of the bar is under way (the drag's end shows it again and restarts the 4 s). Any pointer
// press (mouse, touch, pen) anywhere on the page shows it: an application event filter, while
// the page is shown, watches the presses that go to the page or anything inside it and never
// consumes them, so the control under the pointer still gets the press. The state calls the
// same show when full screen is turned on, and cancels the timer when the screen ends.
//
// A page made while the panel is marked shown and whose timer never ran (a screen that opens
// already in full screen, as after a swipe in full screen) shows the panel once more right
// after its first frame, which starts the timer; nothing when the page is gone by then.
//
// The page keeps no pointer to anything that may go before it: the state is watched through a
// QPointer (the screen deletes its state before its widgets), the timer is owned and cancelled
// with the page. UI thread only. Cost: a rebuild (every change of the state, about once per
// played second) updates a few texts and icons in place and hands the bar the shared lists.
#include <QPointer>
#include <QWidget>

#include <memory>

class LinieTimp;
class PlaybackScreenState_;
class QAbstractAnimation;
class QAbstractButton;
class QLabel;
class Temporizator;

namespace platforma { class JucatorVideo; }
namespace ui { class Glisare; }

class EcranComplet : public QWidget {
    Q_OBJECT
public:
    // Takes `zonaVideo` over (reparented into the swipe); reads the rest from `stare`.
    EcranComplet(PlaybackScreenState_& stare, QWidget* zonaVideo, QWidget* parinte = nullptr);
    ~EcranComplet() override;

    // Shows the panel and (re)starts its 4 s hide timer.
    void _arataBara();
    // Cancels the hide timer (the panel stays as it is).
    void anuleazaBara();
    // Shows what the state holds now; called on every change of the state and of its day.
    void reconstruieste();

    // The panel is marked shown (its animation may still run).
    bool baraVizibila() const { return vizibila_; }
    // The hide timer runs.
    bool temporizatorActiv() const;

    QWidget* zonaVideo() const { return zonaVideo_; }
    ui::Glisare* glisare() const { return glisare_; }
    QWidget* panou() const { return panou_; }
    LinieTimp* linie() const { return linie_; }
    // Where the panel rests when shown and when hidden (the slide's ends).
    QPoint pozitiePanou(bool aratat) const;

    // The panel's duration of a slide or fade, and the hide delay.
    static constexpr int durataMs = 220;
    static constexpr int ascundereMs = 4000;
    static constexpr quint32 negruFund = 0xD9000000;

protected:
    bool eventFilter(QObject* obiect, QEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    void hideEvent(QHideEvent* ev) override;

private:
    class Panou;
    void construiestePanou();
    void seteazaVizibila(bool v);
    void animeaza(bool aratat);
    void aseazaPanou();
    void urmaresteJucatorul();
    void actualizeazaRedarea();
    bool redaAcum() const;

    QPointer<PlaybackScreenState_> stare_;
    QWidget* zonaVideo_;
    ui::Glisare* glisare_ = nullptr;
    QWidget* panou_ = nullptr;  // a Panou
    LinieTimp* linie_ = nullptr;
    QLabel* titlu_ = nullptr;
    QLabel* ora_ = nullptr;
    QAbstractButton* playPauza_ = nullptr;
    QAbstractButton* viteza_ = nullptr;
    QAbstractButton* sunet_ = nullptr;
    QPointer<QAbstractAnimation> animatie_;
    QPointer<platforma::JucatorVideo> jucator_;  // the player whose play state is followed
    std::unique_ptr<Temporizator> ascundere_;
    bool vizibila_ = true;
    bool pornitVreodata_ = false;   // the hide timer was started at least once
    bool filtru_ = false;           // the application event filter is installed
    bool primaAratare_ = false;     // the first show was handled
};
