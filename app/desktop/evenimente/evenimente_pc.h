#pragma once
// "Activitate", page 3 of the desktop main frame: the events of one camera-local day across
// the account's cameras that have a recorder, in a table read 100 at a time.
//
// Header: "Activitate", the day in words and how many events are held ("+" while more may
// exist); "Caută număr" (the phone event list with the vehicle search in a dialog window),
// the previous day, the day button (a picker of the last 365 days), the next day (disabled on
// the camera-local today), the camera choice ("Toate camerele (N)", then each camera) and the
// search box (a number plate is searched on the day, other text over every day). Under it the
// six class chips. The table (a model and a view, not a widget per row) shows the events
// newest first; "Încarcă mai multe" under it reads the next older page. A right click selects
// a row and opens its menu: "Arată detaliile" (which leaves that event selected, its details
// being the preview's), copying the row's line, copying the plate, and the synchronised
// detection clip when one can be shown; a double click opens the event's whole detail (with
// what the preview lacks: the search by image, the verdict on the AI) in a dialog window. On the
// right, 420 px hold the preview of the selected event (previzualizare_pc.h), made anew for
// each selected event, or "Alege un eveniment din tabel." when none is. At the right end of the chip
// row, one "Armare · " chip per recorder of the account (from "echipamente") opens that
// recorder's event settings in a dialog window; a failed "echipamente" leaves them out.
//
// The choices and the reads are the page's list state (nucleu/evenimente/stare_activitate.h):
// one read at a time, a control changed while a read runs shows its new choice at once and one
// fresh read with the controls as they are then follows the running one; a late reply is
// dropped. "Today" is the camera-local date (UTC plus the site's offset, through the session's
// clock), never the machine's own date.
//
// Backend texts are painted and copied as plain text. UI thread only. Cost: one "evenimente"
// request per read; the rows are held by the model (see model_evenimente_pc.h).
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/cerere_activitate.h"
#include "nucleu/evenimente/stare_activitate.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class CautareAnimata; }

class AntetPC;
class AppState;
class FiltruPC;
class ModelEvenimentePC;
class Previzualizare_;
class QComboBox;
class RandFlux;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QStackedWidget;
class VedereEvenimentePC;

class EvenimentePC : public QWidget {
    Q_OBJECT
public:
    static constexpr int latimePrevizualizare = 420;
    static constexpr int latimeCautare = 340;
    static constexpr int zilePicker = 365;

    explicit EvenimentePC(AppState& stare, QWidget* parinte = nullptr);
    ~EvenimentePC() override;

    // One read: a fresh one empties the table and the selection; a continued one appends the
    // next older page. Asked while one runs, it is remembered (a fresh read follows).
    QCoro::Task<void> citeste(bool continua = false);

    // The controls, as the user works them (each starts a fresh read).
    void alegeFiltru(const QString& cheie);
    void alegeCamera(const QString& id);
    void ziuaAnterioara();
    void ziuaUrmatoare();
    void alegeZiua(QDate zi);
    // The day picker.
    QCoro::Task<void> deschidePicker();
    // Opens the row menu of `ev` at `pozitie` (global); the menu deletes itself when closed.
    QMenu* meniuEv(EvenimentPtr ev, QPoint pozitie);
    // The event's detail in a dialog window.
    QCoro::Task<void> arataDetalii(EvenimentPtr ev);

    // The state, for the preview and the tests.
    StareActivitate& lista() { return lista_; }
    QDate zi() const { return lista_.zi(); }
    QDate azi() const { return lista_.azi(); }
    const QString& filtru() const { return lista_.filtru(); }
    const QString& camera() const { return lista_.camera(); }
    bool seCiteste() const { return lista_.seCiteste(); }
    bool mai() const { return lista_.mai(); }
    const std::optional<QString>& eroare() const { return lista_.eroare(); }
    ModelEvenimentePC* model() const { return model_; }
    VedereEvenimentePC* tabel() const { return tabel_; }
    EvenimentPtr selectat() const;
    // Selects row `rand` (the preview follows the selection).
    void selecteazaRandul(int rand);
    AntetPC* antet() const { return antet_; }
    // The 420 px column on the right, and the preview in it (null while nothing is selected).
    QWidget* locPrevizualizare() const { return loc_; }
    Previzualizare_* previzualizare() const;
    // The cameras that take part (those with a recorder), in account order.
    QList<CameraPtr> camere() const { return lista_.camere(); }
    // The line that "Copiază ora, camera și descrierea" copies.
    QString liniaDeCopiat(const Eveniment& ev) const;

Q_SIGNALS:
    // A read ended (applied, failed or dropped) and the page was rebuilt.
    void citit();

protected:
    // Opening the page is looking at what arrived: the side menu's badge counts from here on.
    void showEvent(QShowEvent* ev) override;

private:
    QCoro::Task<void> incarcaRecordere();
    QHash<QString, CameraPtr> dupaId() const;
    void reconstruieste();
    void puneSageata();
    void arataPrevizualizarea();

    AppState& stare_;
    CeasCamera ceas_;
    StareActivitate lista_;
    qint64 idSelectat_ = 0;

    ModelEvenimentePC* model_ = nullptr;
    AntetPC* antet_ = nullptr;
    QPushButton* butonZi_ = nullptr;
    QWidget* locSageata_ = nullptr;
    QComboBox* alegeCamera_ = nullptr;
    ui::CautareAnimata* cautare_ = nullptr;
    QList<FiltruPC*> chipuri_;
    RandFlux* randChipuri_ = nullptr;
    QStackedWidget* stiva_ = nullptr;
    VedereEvenimentePC* tabel_ = nullptr;
    QPushButton* maiMulte_ = nullptr;
    QWidget* paginaEroare_ = nullptr;
    QLabel* gol_ = nullptr;
    QWidget* loc_ = nullptr;
    QScrollArea* derulare_ = nullptr; // the preview's, when it is taller than its place
    QVBoxLayout* locLista_ = nullptr;
    QLabel* faraSelectie_ = nullptr;
    QPointer<Previzualizare_> previzualizare_;
};
