#pragma once
// The camera map: the account's cameras that the company placed on the map, each a marker
// with a shaded sector for its field of view, over imagery with its transport overlay or over
// the street map. Opened as HartaScreen(appState) from the home dashboard and the account
// page (camera mode); given an event or a plate it is in route mode, whose route request and
// layout belong to the route's own screen part (here it reads the map alone).
//
// Loading ("harta"): a spinner (34); then the map, or, when the reply holds no camera, the
// centred muted "Camerele nu sunt puse încă pe hartă. Ostrel le poziționează din CRM."; a
// backend error shows its message the same way. A reply of an unexpected shape shows "Am
// primit un răspuns neașteptat de la server. Încearcă din nou." (reported once under
// "harta"), never a spinner for ever; a camera without a numeric position is left off the
// map. A reply that arrives after the screen closed changes nothing. After a load the view is
// fitted once it has a size: one position → zoom 19 on it; several → their box, at most zoom
// 20, 48 px free on every side (route mode: 40 / 130 / 40 / 0.34·H + 20).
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
// plate (`traseu`, a maker set at start-up may replace it).
#include "nucleu/harta/camere_harta.h"
#include "nucleu/harta/stare_harta.h"
#include "ui/blocuri.h"

#include <QString>

#include <functional>
#include <optional>

class AppState;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace ui {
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
    static std::function<QWidget*(AppState*, const QString&)>& fabricaTraseu();

    bool modTraseu() const { return evId_.has_value() || !placuta_.isEmpty(); }
    bool seIncarca() const { return incarca_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool satelit() const { return satelit_; }
    const QList<CameraHarta>& camere() const { return camere_; }
    ui::VedereHarta* vedere() const { return vedere_; }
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

    // The field of view of a camera: its position, then 13 points on its arc.
    static QList<PunctHarta> con(const CameraHarta& c);

Q_SIGNALS:
    // A load ended (the state above is the new one).
    void citit();
    // The camera sheet is open (its content), for tests.
    void foaieDeschisa(QWidget* continut);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void arata();
    void construiesteStraturi();
    ui::StratSuprapus suprapuneri() const;

    AppState* stare_;
    std::optional<qint64> evId_;
    QString placuta_;
    QString titlu_;
    QList<CameraHarta> camere_;
    std::optional<QString> eroare_;
    bool incarca_ = true;
    bool satelit_ = true;
    bool deIncadrat_ = false;
    quint64 generatie_ = 0;
    QStackedWidget* corp_ = nullptr;
    ui::VedereHarta* vedere_ = nullptr;
    std::unique_ptr<ui::ControlorHarta> controlor_;
    QLabel* textEroare_ = nullptr;
    QPushButton* strat_ = nullptr;
    QPushButton* incadreaza_ = nullptr;
    int suprapunere_ = -1;
};
