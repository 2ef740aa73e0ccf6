#pragma once
// The camera screen's unified page: the camera live, its recorded day and a chosen detection's
// clip on one page, with every action on the camera. Top to bottom: the header (back, the name
// over its subtitle, the camera's settings), the 16:9 picture inside the swipe between cameras
// with its overlays, then one scrolling column: the action rows (with the pan-tilt-zoom pad),
// the day, play and timeline rows (or the Live pill alone, for a camera without recordings
// while a clip shows), the link chips, the visibility card and, for a camera with a recorder
// registration, the class filter chips and the camera's event panel (else the empty events
// panel). With the full-screen flag (`live::_esteLand`) a recorded day's picture alone fills the
// page inside the full-screen frame (EcranComplet); live and a detection clip show the
// full-screen live view (EcranCompletLive, with the page's action row for talk and swipe)
// instead, while the page's own picture rests.
//
//   auto* p = new PaginaUnica(stare, ecran);   // the screen's state, which outlives the page
//   stare.initState(); p->adaugaEvenimente();
//
// The picture is one of three, built when the presentation changes and updated in place
// otherwise: the live player (the chosen quality, sound unless muted, the state's live pause,
// the page's bit-rate notifier and key), the recorded picture (the player's video centred at
// its own aspect ratio on near black, the spinner, or a crossed camera over the engine's
// message), or the detection clip. The overlays, in order: the swiped-to camera's name, the
// status badge ("LIVE" and the bit rate, or the yellow dot with the time and the speed), the
// teal cloud badge (worded by why the cloud plays), the SD/HD chooser, the filming badge
// (refreshed each second), the talk badge, the sound button and "Ecran complet".
//
// Every change of the state updates the widgets in place; the bit rate touches only its label,
// the filming badge only its own. Names are plain text. Callbacks that come after the page has
// gone do nothing (QPointer). UI thread only. Cost: one live player or one recorded picture;
// an update re-sets the texts of some twenty widgets.
#include "nucleu/valoare_notificata.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <memory>

class ActiuniCamera;
class ClipDetectie;
class ControaleCamera;
class EcranComplet;
class EcranCompletLive;
class FluxEvenimente;
class LivePlayer;
class PlaybackScreenState_;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QShortcut;
class QVBoxLayout;
class Temporizator;
class Vorbire;
struct ArgumenteFlux;
struct ConfigLive;

namespace ui {
class Glisare;
class Incarcare;
}

class PaginaUnica : public QWidget {
    Q_OBJECT
public:
    explicit PaginaUnica(PlaybackScreenState_& stare, QWidget* parinte = nullptr);
    ~PaginaUnica() override;

    // The four presentations of the page.
    enum class Prezentare { Live, Dispozitiv, Cloud, Clip };
    Prezentare prezentare() const;
    // The playing flag: live, unless the live picture is paused; else a recorded player that
    // is initialised and playing.
    static bool reda(const PlaybackScreenState_& stare);

    // Adds the event panel (or the empty one); once, after the state's start, so that its
    // first read already asks for the shown day.
    void adaugaEvenimente();
    // Shows what the state holds now; called on every change of the state.
    void reconstruieste();


    // The live bit rate (bits per second) and whether the live player plays HD.
    ValoareNotificata<double>& bps() const { return *bps_; }
    bool peHd() const { return peHd_; }

    // ---- tests ----
    QLabel* nume() const { return nume_; }
    QLabel* subtitlu() const { return subtitlu_; }
    QAbstractButton* setari() const { return setariBtn_; }
    // The picture area, the recorded picture's spinner, message and video (null while none).
    QWidget* cutie() const;
    ui::Incarcare* spinner() const { return spinner_; }
    QLabel* mesaj() const { return mesaj_; }
    QWidget* imagine() const;
    LivePlayer* live() const { return live_; }
    ClipDetectie* clip() const { return clip_; }
    ui::Glisare* glisare() const { return glisare_; }
    // The status badge (its whole text), the cloud badge, the chooser with its two segments,
    // the filming and talk badges, the sound and full-screen buttons.
    QWidget* insigna() const { return insigna_; }
    QString textInsigna() const;
    QWidget* cloud() const { return cloud_; }
    QString textCloud() const;
    QWidget* alegeSdHd() const { return alegere_; }
    QAbstractButton* sd() const { return sd_; }
    QAbstractButton* hd() const { return hd_; }
    QWidget* filmare() const { return filmare_; }
    QLabel* textFilmare() const { return textFilmare_; }
    QWidget* vorbire() const { return vorbire_; }
    QAbstractButton* sunet() const { return sunet_; }
    QAbstractButton* ecranComplet() const { return ecranCompletBtn_; }
    QAbstractButton* iesire() const { return iesire_; }
    // The scrolling column and what it places.
    QScrollArea* coloana() const { return coloana_; }
    ActiuniCamera* actiuni() const { return actiuni_; }
    QAbstractButton* blocheaza() const;
    QAbstractButton* salveaza() const;
    ControaleCamera& controale() const { return *controale_; }
    QWidget* randuri() const { return randuri_; }
    QWidget* butonLive() const { return butonLive_; }
    QWidget* filtre() const { return filtre_; }
    FluxEvenimente* evenimente() const { return evenimente_; }
    // The full-screen frame while the flag is on, else null.
    EcranComplet* cadruComplet() const { return cadru_; }
    // The full-screen live view while the flag is on and live or a clip shows, else null.
    EcranCompletLive* cadruLive() const { return cadruLive_; }

protected:
    bool eventFilter(QObject* obiect, QEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    // The picture's height: 16:9 of the width, less where the page is too short to show the
    // camera's controls whole under it.
    int inaltimeMaximaPoza() const;
    void potrivestePoza();
    // In full screen Escape gives the display back, as it does everywhere else, wherever the
    // keyboard is in the window (a window's full screen can hand the focus back elsewhere).
    QShortcut* escComplet_ = nullptr;
    class Zona;
    class Redare;
    enum class Fel { Nimic, Live, Redare, Clip };
    enum class Complet { Nu, Inregistrat, Live };
    bool completLive() const;
    void construiesteAntet();
    void construiesteImagine();
    void construiesteColoana();
    void schimbaPoza(Fel fel);
    ConfigLive configLive();
    ArgumenteFlux argumenteEvenimente() const;
    void actualizeazaAntet();
    void actualizeazaInsigna();
    void actualizeazaRata();
    void actualizeazaFilmare();
    void programeazaFilmarea();
    void actualizeazaEcranComplet();
    void aseazaPeste();
    void laHd(bool hd);

    PlaybackScreenState_& stare_;
    ControaleCamera* controale_;
    std::unique_ptr<ValoareNotificata<double>> bps_;
    bool peHd_ = false;
    Fel fel_ = Fel::Nimic;
    bool land_ = false;              // the picture area fills the page (recorded full screen)
    Complet mod_ = Complet::Nu;

    QVBoxLayout* pagina_ = nullptr;
    QWidget* antet_ = nullptr;
    QLabel* nume_ = nullptr;
    QLabel* subtitlu_ = nullptr;
    QAbstractButton* setariBtn_ = nullptr;

    Zona* zona_ = nullptr;           // the 16:9 area
    ui::Glisare* glisare_ = nullptr; // the picture and its overlays
    QWidget* strat_ = nullptr;       // holds the picture
    Redare* redare_ = nullptr;
    ui::Incarcare* spinner_ = nullptr;
    QLabel* mesaj_ = nullptr;
    LivePlayer* live_ = nullptr;
    ClipDetectie* clip_ = nullptr;
    QWidget* insigna_ = nullptr;
    QLabel* marca_ = nullptr;        // "LIVE" or the yellow dot
    QLabel* textInsigna_ = nullptr;
    QWidget* cloud_ = nullptr;
    QLabel* textCloud_ = nullptr;
    QWidget* alegere_ = nullptr;
    QAbstractButton* sd_ = nullptr;
    QAbstractButton* hd_ = nullptr;
    QWidget* filmare_ = nullptr;
    QLabel* textFilmare_ = nullptr;
    QWidget* vorbire_ = nullptr;
    QLabel* textVorbire_ = nullptr;
    QAbstractButton* sunet_ = nullptr;
    QAbstractButton* ecranCompletBtn_ = nullptr;
    QAbstractButton* iesire_ = nullptr;
    EcranComplet* cadru_ = nullptr;
    EcranCompletLive* cadruLive_ = nullptr;

    QScrollArea* coloana_ = nullptr;
    QVBoxLayout* lista_ = nullptr;
    ActiuniCamera* actiuni_ = nullptr;
    QWidget* randuri_ = nullptr;
    QWidget* butonLive_ = nullptr;
    QWidget* filtre_ = nullptr;
    QWidget* spatiuFiltre_ = nullptr;
    FluxEvenimente* evenimente_ = nullptr;

    QPointer<Vorbire> vorbireUrmarita_;
    std::unique_ptr<Temporizator> ticFilmare_;
};
