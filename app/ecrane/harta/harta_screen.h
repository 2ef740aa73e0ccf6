#pragma once
// The camera map: the account's cameras that the company placed on the map, each a marker
// with a shaded sector for its field of view, over imagery with its transport overlay or over
// the street map. Opened as HartaScreen(appState) from the home dashboard and the account
// page (camera mode); given an event or a plate it is in route mode and follows one vehicle.
//
// Loading: "harta", then in route mode "traseu" (nucleu/harta/cerere_traseu.h: by event
// {ev_id}; by plate {placuta} and {ev_id} once the pass is known, after which the reply's
// `treceri` and `ev_id` are taken). A spinner (34); then the map, or, when the reply holds no
// camera, the centred muted "Camerele nu sunt puse încă pe hartă. Ostrel le poziționează din
// CRM."; a backend error of "harta" shows its message the same way. A reply of an unexpected
// shape shows "Am primit un răspuns neașteptat de la server. Încearcă din nou." (reported once
// under "harta"), never a spinner for ever; a camera without a numeric position is left off
// the map. A reply that arrives after the screen closed changes nothing. After a load the
// view is fitted once it has a size (route points first, then the cameras): one position →
// zoom 19 on it; several → their box, at most zoom 20, 48 px free on every side (route mode:
// 40 / 130 / 40 / 0.34·H + 20, H the map's height).
//
// Route mode: the header card, the legend and the route panel (a ui::PanouTras opening at
// 34 %, between 14 % and 85 %) over the map (ecrane/harta/panou_traseu.h); the sectors green
// for a camera that caught the vehicle, grey otherwise; the road line with its arrows; the
// camera markers (the start halo, the point numbers' badge) and numbered circles for the
// points off the map's cameras. A camera marker with a point other than "fara_detectie" opens
// the recordings at the first such point, else the camera sheet. A failed first route load
// shows the error card in the panel; a failed change of pass goes back to the pass shown and
// shows the error as a message.
//
// Title bar: the title (`titlu`, else "Traseu " and the plate in route mode, else "Harta
// camerelor"), the layer switch ("Hartă" in imagery mode, "Satelit" in street mode) and
// "Încadrează". A marker opens the camera sheet: the name, a muted line (group · device ·
// online/offline) and, for an online camera of the account, its live picture (one picture,
// sound off) in a 16:9 frame with 14 px corners, else "Camera nu e disponibilă acum."; the
// player goes with the sheet.
//
// Static side, kept for the event screens: verifica() (once per run, "harta", the two flags
// of nucleu/harta/stare_harta.h and the tile prefetch) and the page of a vehicle's route by
// plate (`traseu`). The screens this one opens sit above it and are reached through makers
// that start-up sets: the recordings of a camera (`deschideInregistrari`); "Traseu live" opens
// the route's replay (traseu_live_screen.h) with the circular reveal.
#include "nucleu/harta/camere_harta.h"
#include "nucleu/harta/stare_harta.h"
#include "nucleu/harta/traseu.h"
#include "ui/blocuri.h"

#include <QDateTime>
#include <QMargins>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppState;
class Camera;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace ui {
class PanouTras;
class VedereHarta;
class ControlorHarta;
struct StratSuprapus;
} // namespace ui

class HartaScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit HartaScreen(AppState* appState, std::optional<qint64> evId = std::nullopt, QString placuta = {},
                         QString titlu = {}, std::optional<qint64> evIdPlacuta = std::nullopt, QWidget* parinte = nullptr);
    ~HartaScreen() override;

    // Once per run: "harta", then the two flags; never fails.
    static QCoro::Task<> verifica();
    static std::optional<bool> areCamere() { return StareHarta::i().areCamere(); }
    static std::optional<bool> traseuActiv() { return StareHarta::i().traseuActiv(); }

    // The page of the route of `placuta` (upper case, no blanks), for the caller to push.
    static QWidget* traseu(AppState* stare, const QString& placuta);

    // Opens the recordings of `camera` at `oraEveniment` (10 s before it, the moment marked)
    // on the navigator of `context`; ends when they close. Set at start-up.
    using DeschideInregistrari =
        std::function<QCoro::Task<void>(QWidget* context, std::shared_ptr<Camera> camera, QDateTime oraEveniment, int tz)>;
    static DeschideInregistrari& deschideInregistrari();
    // The number plate badge, every size times `marime` (0.8 in the replay).
    static QWidget* placuta(const QString& text, double marime = 1);

    bool modTraseu() const { return evId_.has_value() || !placuta_.isEmpty(); }
    bool seIncarca() const { return incarca_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool satelit() const { return satelit_; }
    const QList<CameraHarta>& camere() const { return camere_; }
    ui::VedereHarta* vedere() const { return vedere_; }
    // Route mode: the route shown (empty before the first), the plate's passes, the current
    // pass (`_evId`), the error of a failed first route load, the panel.
    const traseu::Traseu& traseuAfisat() const { return traseu_; }
    const QList<traseu::TrecereTraseu>& treceri() const { return treceri_; }
    std::optional<qint64> evIdTrecere() const { return evIdTrecere_; }
    const std::optional<QString>& eroareTraseu() const { return eroareTraseu_; }
    ui::PanouTras* panou() const { return panou_; }
    QWidget* antet() const { return antet_; }
    // The insets of the fit now (left, top, right, bottom).
    QMarginsF marginiIncadrare() const;
    QPushButton* butonStrat() const { return strat_; }
    QPushButton* butonIncadreaza() const { return incadreaza_; }

    // The load; runs at the start.
    QCoro::Task<> citeste();
    // Imagery ↔ street map.
    void comutaStratul();
    // Fits the view to the cameras; false when the view cannot move now.
    bool incadreaza();
    // The camera sheet of the map camera at `index`; completes when the sheet closes.
    QCoro::Task<> deschide(int index);

    // What the map draws over its tiles now (sectors, the line, the markers).
    ui::StratSuprapus suprapuneri() const;

    // The field of view of a camera: its position, then 13 points on its arc.
    static QList<PunctHarta> con(const CameraHarta& c);

    // The tap on the map camera at `index` in route mode: its first point other than
    // "fara_detectie" opens the recordings there, else the camera sheet.
    void atingeCamera(int index);
    // The recordings of a point (`_inregistrare`): the account's camera and `ora` read, else
    // the error message "Camera nu are înregistrări disponibile în aplicație.".
    void inregistrare(const QString& camera, const QString& ora);
    // The pass list; completes when it closes (a tapped pass becomes current).
    QCoro::Task<> listaTreceri();
    // Another pass becomes current: the spinner and the whole load again.
    void alegeTrecere(qint64 evId);

Q_SIGNALS:
    // A load ended (the state above is the new one).
    void citit();
    // The camera sheet is open (its content), for tests.
    void foaieDeschisa(QWidget* continut);
    // The pass list is open (its content), for tests.
    void listaDeschisa(QWidget* continut);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void arata();
    void construiesteStraturi();
    void construiesteTraseul();
    void aseazaTraseul();
    ui::StratSuprapus suprapuneriTraseu() const;

    AppState* stare_;
    std::optional<qint64> evId_;
    QString placuta_;
    QString titlu_;
    QList<CameraHarta> camere_;
    std::optional<QString> eroare_;
    traseu::Traseu traseu_;
    bool areTraseu_ = false;
    QList<traseu::TrecereTraseu> treceri_;
    std::optional<qint64> evIdTrecere_;
    std::optional<qint64> evIdAfisat_; // the pass whose route is shown
    std::optional<QString> eroareTraseu_;
    bool incarca_ = true;
    bool satelit_ = true;
    bool deIncadrat_ = false;
    quint64 generatie_ = 0;
    QStackedWidget* corp_ = nullptr;
    QWidget* suprafata_ = nullptr;
    ui::VedereHarta* vedere_ = nullptr;
    QWidget* antet_ = nullptr;
    QWidget* legenda_ = nullptr;
    ui::PanouTras* panou_ = nullptr;
    std::unique_ptr<ui::ControlorHarta> controlor_;
    QLabel* textEroare_ = nullptr;
    QPushButton* strat_ = nullptr;
    QPushButton* incadreaza_ = nullptr;
    int suprapunere_ = -1;
};
