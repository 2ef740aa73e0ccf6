#pragma once
// The event list page (detections, plate readings, accesses, calls, alarms, status changes),
// newest first under day headings, opened as a page by the live views (the access journal of
// a door, the plates read by a camera), the live event panel's "Toate", a device's events and
// the plate searches. It loads its pages through the one "evenimente" request
// (nucleu/evenimente/lista_evenimente.h holds the paging rules and the texts).
//
// Top to bottom: the title bar with "Statistici" (the statistics of the list's device),
// "Alege ziua" (90 days back to today) and, while a day is chosen, "Toate zilele"; with the
// vehicle search, the search field (350 ms after the last change on the session's clock, at
// once on Enter or clear; nucleu/evenimente/cautare_vehicul.h) and, when the map offers routes
// and the text is a plate, "Pe hartă: pe unde a trecut …", which opens the plate's route; then,
// in a refreshable container (F5, or the error card's "Reîncearcă": a fresh read without the
// skeleton): the search's count, the class chips (only without fixed classes), "Doar cu poză"
// and the camera picker (two cameras or more with a device, none fixed), the error card of a
// failed read above what the list still holds, and the skeleton of 8 rows while a filter's
// read runs, the empty text, or the list: a model of headings and rows painted by a delegate
// (model_lista_evenimente.h, delegat_lista_evenimente.h), "Mai vechi" at its end while older
// events may exist. Under an access event that offers one, its terminal's action ("Pune
// nume", "Adaugă pentru deschidere": ecrane/acces/acces_actiuni.h). A row opens the event
// detail (click, Enter).
//
// With a vehicle search, the screen checks once per run whether the vehicle route is offered
// (the map's check), and shows the route button when that answers.
//
// Replies that arrive after a newer read started, or after the screen went, are dropped
// (nucleu/raspuns_actual.h). "Mai vechi" does nothing while a read runs.
#include "nucleu/evenimente/lista_evenimente.h"
#include "ui/blocuri.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace QCoro { template <typename T> class Task; }

class AppState;
class CautareVehicul;
class DelegatListaEvenimente;
class ModelListaEvenimente;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
namespace ui {
class CautareAnimata;
class ScheletLista;
class TragereReimprospatare;
}

struct ArgumenteEvenimente {
    AppState* stare = nullptr;
    QStringList clase {};      // event classes shown, e.g. {"acces", "apel"}; empty: the user picks
    QString echipament {};     // device filter; empty: none
    QString camera {};         // camera filter; empty: the screen's own choice
    QString titlu {};
    bool cautareVehicul = false; // opens in the number-plate search mode
    QString textCautare {};       // initial vehicle search text; empty: none
    bool operator==(const ArgumenteEvenimente&) const = default;
};

class EvenimenteScreen : public ui::Pagina {
    Q_OBJECT
public:
    // The chips without fixed classes: label and class ("" for all).
    static const QList<std::pair<QString, QString>>& chipuri();

    explicit EvenimenteScreen(ArgumenteEvenimente argumente, QWidget* parinte = nullptr);
    ~EvenimenteScreen() override;
    const ArgumenteEvenimente& argumente() const { return argumente_; }

    // The list's state; a control sets a filter here and then calls `citeste()`.
    ListaEvenimente& lista() { return lista_; }
    // Reads one page: a fresh one (after a filter change, pull-to-refresh) or, with
    // `continua`, the next older page (nothing while a read runs). Never throws.
    QCoro::Task<void> citeste(bool continua = false);
    // Picks the chip's class and reads afresh.
    void alegeClasa(const QString& clasa);
    // Picks a camera of the picker ("" for all) and reads afresh.
    void alegeCamera(const QString& camera);
    // Picks a day (none: every day) and reads afresh.
    void alegeZi(std::optional<QDate> zi);

    ModelListaEvenimente* model() const { return model_; }
    QListView* vedere() const { return vedere_; }
    // The search field (null without the vehicle search) and the route button.
    ui::CautareAnimata* cautare() const { return cautare_; }
    QPushButton* butonTraseu() const { return traseu_; }
    // The camera picker's menu entries, in order ("Toate camerele" first); empty when hidden.
    QStringList camereMeniu() const;

Q_SIGNALS:
    // A read ended (applied or failed) and the list was rebuilt.
    void citit();

protected:
    void showEvent(QShowEvent* ev) override;

private:
    void reconstruieste();
    void aplicaCautare(const QString& text);
    void actualizeazaTraseu();
    void deschide(const QModelIndex& index);
    void deschidePagina(QWidget* pagina);
    QCoro::Task<> alegeZiDinDialog();

    ArgumenteEvenimente argumente_;
    ListaEvenimente lista_;
    quint64 generatie_ = 0;
    std::unique_ptr<CautareVehicul> cautareVehicul_;
    ui::CautareAnimata* cautare_ = nullptr;
    QPushButton* traseu_ = nullptr;
    QPushButton* toateZilele_ = nullptr;
    QLabel* antet_ = nullptr;
    QWidget* chipuri_ = nullptr;
    QPushButton* doarCuPoza_ = nullptr;
    QPushButton* alegeCamera_ = nullptr;
    QVBoxLayout* locEroare_ = nullptr;
    QWidget* eroare_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
    QStackedWidget* stiva_ = nullptr;
    ui::ScheletLista* schelet_ = nullptr;
    QLabel* gol_ = nullptr;
    QListView* vedere_ = nullptr;
    ModelListaEvenimente* model_ = nullptr;
    bool aratat_ = false;
};
