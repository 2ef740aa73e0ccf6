#pragma once
// The classic design of the camera screen: a recordings screen of one camera that plays back
// one day. The screen shows it when it is not of the unified design (the backend's
// "camera_unica" off, or the screen embedded in another page); it works inside any parent,
// such as a 16:9 box of a route replay.
//
// Top to bottom, on the header gradient:
// - the title row: "Înapoi" and the camera's name (bold, one line, elided);
// - the 16:9 video area inside the camera swipe (the neighbour's name and the switch come from
//   the action row's `_vecinNume` and `_alta`), its layers bottom to top: the player's picture
//   at its own aspect ratio inside the digital zoom; the teal cloud badge under the "Redare"
//   pill; the white spinner while a session starts or the player buffers; the crossed-out
//   camera above the message when a start failed; the "Redare" pill with its yellow dot; the
//   camera's name announced when the screen was opened by a swipe;
// - the tool bar: "Pauză"/"Redă", "Sunet" (cameras with "audio"; active while the sound is
//   on), "Exportă clip" (cameras with a recorder registration), "Ecran complet", "Blochează /
//   șterge clip" (cameras whose intervals may be kept on the server);
// - "Live" (closes the screen, as "Înapoi" does) and the speed chips ½× 1× 2× 4× 8×, scaled
//   down to fit;
// - scrolling, on the card colour: the day row, a divider, the class chips (cameras with a
//   recorder registration), the timeline bar, its zoom row with the span text, the notes, the
//   transport row (the detection skips only on a day with detections) and the plate and face
//   searches while the day offers them.
//
// While the screen is in full screen the page shows the full-screen layout (EcranComplet)
// around the same video area instead, and takes the area back when full screen ends.
//
// Everything is built once and updated in place from the screen's state on each of its
// changes; the class chips are made anew only when what they show changed. Camera names are
// plain text. UI thread only; the state outlives the page.
#include <QList>
#include <QPointer>
#include <QWidget>

class ActiuniCamera;
class BaraUnelte;
class EcranComplet;
class LinieTimp;
class PlaybackScreenState_;
class QAbstractButton;
class QLabel;
class QStackedLayout;
class Unealta;
class ZoomImagine;

namespace ui {
class Glisare;
class Incarcare;
} // namespace ui

class PaginaClasica : public QWidget {
    Q_OBJECT
public:
    explicit PaginaClasica(PlaybackScreenState_& stare, QWidget* parinte = nullptr);
    // Gives the player's picture back (the player deletes it itself).
    ~PaginaClasica() override;

    // Shows what the state holds now; called on every change of the state and of its day.
    void reconstruieste();

    // The teal badge's text for a cloud file: the detection clip's ("cloudhd"), else the
    // device's failure only when the device does not answer (offline, or its start failed),
    // else the plain source.
    static QString textCloud(bool cloudHd, bool echipamentulNuRaspunde);

    // ---- tests ----
    // The video area (the swipe with the layers), wherever it is shown now.
    ui::Glisare* zonaVideo() const { return glisare_; }
    EcranComplet* ecranComplet() const;
    BaraUnelte* unelte() const { return unelte_; }
    // An icon button of the page by its tooltip; null when absent.
    Unealta* unealta(const QString& eticheta) const;
    // The class chips in order; empty for a camera without a recorder registration.
    QList<QAbstractButton*> cipuri() const;
    QList<QAbstractButton*> viteze() const;
    LinieTimp* linie() const { return linie_; }
    QLabel* textInterval() const { return textInterval_; }
    QLabel* nota() const { return nota_; }
    QAbstractButton* eticheteZi() const { return eticheteZi_; }
    // The transport row's buttons and time pill that show, in order.
    QList<QWidget*> transport() const;
    QWidget* cautari() const { return cautari_; }
    QLabel* insignaCloud() const { return insignaCloud_; }
    ui::Incarcare* spinner() const { return spinner_; }
    QWidget* eroare() const { return eroare_; }
    ZoomImagine* zoom() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    class Straturi;
    class Cutie;
    QWidget* construiesteColoana();
    QWidget* construiesteVideo();
    QWidget* construiesteRandLive();
    QWidget* construiesteDerulare();
    void comutaEcranComplet(bool complet);
    void actualizeazaVideo();
    void urmaresteJucatorul();
    void lasaImaginea();
    void actualizeazaUnelte();
    void actualizeazaCipuri();
    void actualizeazaLinia();
    void inchide();

    PlaybackScreenState_& stare_;
    QPointer<PlaybackScreenState_> viu_;
    ActiuniCamera* actiuni_; // hidden: the swipe's neighbour and switch
    QStackedLayout* stiva_;
    QWidget* coloana_;
    Cutie* cutie_ = nullptr;
    QPointer<EcranComplet> complet_;
    ui::Glisare* glisare_ = nullptr;
    Straturi* straturi_ = nullptr;
    QPointer<ZoomImagine> zoom_;
    QPointer<QWidget> imagine_;
    QMetaObject::Connection ascultareJucator_;
    QLabel* insignaCloud_ = nullptr;
    ui::Incarcare* spinner_ = nullptr;
    QWidget* eroare_ = nullptr;
    QLabel* textEroare_ = nullptr;
    BaraUnelte* unelte_ = nullptr;
    Unealta* playPauza_ = nullptr;
    Unealta* sunet_ = nullptr;
    QList<QAbstractButton*> viteze_;
    Unealta* ziuaUrmatoare_ = nullptr;
    QAbstractButton* eticheteZi_ = nullptr;
    QWidget* randCipuri_ = nullptr;
    QList<QPointer<QAbstractButton>> cipuri_;
    QString semnaturaCipuri_;
    LinieTimp* linie_ = nullptr;
    Unealta* micsoreaza_ = nullptr;
    Unealta* mareste_ = nullptr;
    QLabel* textInterval_ = nullptr;
    QLabel* faraInregistrari_ = nullptr;
    QLabel* nota_ = nullptr;
    QWidget* saltInapoi_ = nullptr;
    QWidget* zeceInapoi_ = nullptr;
    QLabel* ora_ = nullptr;
    QWidget* zeceInainte_ = nullptr;
    QWidget* saltInainte_ = nullptr;
    QWidget* cautari_ = nullptr;
};
