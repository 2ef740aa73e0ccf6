#pragma once
// The controls of the camera screen's unified design, each built once (on the first call of its
// accessor, which returns the same widget afterwards) and updated in place from the screen's
// state on every change of the state or of its day model:
//
// - `randuri()`: the day row (previous day, the day pill that opens the calendar, next day,
//   the Live pill), the play row (−10, play or pause, +10, the speeds 1× 2× 4× 8×), the
//   timeline bar with its zoom row and span text, the notes (no recordings on the day, the
//   filtered clips) and the colour legend block;
// - `butonLive()`: the Live pill alone (where the rows are not offered);
// - `legaturi()`: the link chips (access journal, people of the door, plates read, plate
//   search, face search), wrapping; hidden and without height when no chip applies;
// - `filtre()`: the class filter chips, one horizontally scrolling row.
//
//   auto* c = new ControaleCamera(stare, pagina);
//   coloana->addWidget(c->randuri());  coloana->addWidget(c->filtre());  ...
//
// The controls keep no state of their own: every tap calls an operation of the state (or
// opens a page on the screen's navigator) and what they show is read back from the state. A
// change sets texts, enabled states and the bar's data on the widgets already there; only the
// chips are made anew, and only when the set of chips (their texts and selection) changed. A
// position tick therefore touches the bar and nothing else that shows.
//
// The widgets are parented by whoever places them and may outlive the controls: their taps do
// nothing once the controls are gone. UI thread only.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class LinieTimp;
class PlaybackScreenState_;
class QAbstractButton;
class QLabel;
class QWidget;
class TextPotrivit;

class ControaleCamera : public QObject {
    Q_OBJECT
public:
    // `stare` outlives the controls; the widgets are parented by whoever places them.
    explicit ControaleCamera(PlaybackScreenState_& stare, QObject* parinte = nullptr);
    ~ControaleCamera() override;

    QWidget* randuri();
    QWidget* butonLive();
    QWidget* legaturi();
    QWidget* filtre();

    // Shows what the state holds now (called on every change; cheap when nothing changed).
    void actualizeaza();

    // Tests: how many times the filter chips and the link chips were made anew.
    int refaceriFiltre() const { return refaceriFiltre_; }
    int refaceriLegaturi() const { return refaceriLegaturi_; }

private:
    class PilulaLive;
    class PilulaZi;
    class SegmentViteza;
    class BlocLegenda;
    struct Chip {
        QString nume;      // object name
        QString text;
        bool ales = false;
        bool operator==(const Chip&) const = default;
    };

    QWidget* randZi();
    QWidget* randRedare();
    QWidget* baraTimp();
    PilulaLive* pilulaLive();
    void actualizeazaRanduri();
    void actualizeazaFiltre();
    void actualizeazaLegaturi();
    QList<Chip> chipuriFiltre() const;
    QList<Chip> chipuriLegaturi() const;
    void deschide(QWidget* pagina);

    PlaybackScreenState_& stare_;

    QPointer<QWidget> randuri_, legaturi_, filtre_, randFiltre_;
    QPointer<QWidget> butonLive_;
    QList<QPointer<PilulaLive>> pilule_;
    // The rows' parts updated in place.
    QPointer<TextPotrivit> textZi_;
    QPointer<QAbstractButton> alegeZiua_, ziuaUrmatoare_, reda_, pauza_, inainte_, micsoreaza_, mareste_;
    QList<QPointer<SegmentViteza>> viteze_;
    QPointer<LinieTimp> linie_;
    QPointer<QLabel> peEcran_, faraInregistrari_, clipuri_;
    std::optional<QList<Chip>> ultimeFiltre_, ultimeLegaturi_;
    int refaceriFiltre_ = 0;
    int refaceriLegaturi_ = 0;
};
