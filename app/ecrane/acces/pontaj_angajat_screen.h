#pragma once
// "Angajat nou" / "Angajat": one employee of an attendance group, created, edited or removed.
// Pushed as a page by the attendance screen's employees tab and by the people screen of a
// terminal; the page closes with true after a save or a removal (the caller reloads), and
// with nothing when the user goes back (the edits are dropped).
//
// Top to bottom: for an existing employee, the terminals that do not hold its current data
// (in the error colour for a failure); "Nume și prenume" (32, each word capitalised as typed)
// and "Funcție (opțional)" (64); "Activ"; "Valabil de la" and "Valabil până la" (the kit's day
// picker, 2020-01-01 … 2037-12-31; "scoate termenul" clears the end); the face, when a
// terminal of the group can read one (a picked photo of at most 1000 px at quality 90, and
// the consent box while a new photo is held); the cards, when a terminal can read one; the
// PIN, when a terminal can take one; the weekly program; then "Salvează".
//
// Cards: one row per number with its remove button; "Numărul cardului" keeps only 0-9, A-Z
// and a-z, and adds nothing empty or already listed (the field then stays as typed); "Citește
// cardul de pe terminal" asks an online reader of the group (chosen in a dialog when there are
// several) for the next card shown to it, behind a waiting dialog on the outermost navigator
// that only the reply closes; someone else's card is refused with its holder named.
//
// Program: the switch "Are program" (off: `program` null; turning it off keeps the intervals
// for turning it on again); seven day rows, each with its intervals as chips (a press picks
// the start, then the end, even when the start was cancelled; the mark removes it) and an
// add button while the day has fewer than four; "Ca luni, de marți până vineri".
//
// A save runs the three checks first (name, PIN, consent), each a transient error that keeps
// what was typed. While "Scoate PIN-ul" is ticked the PIN field is hidden and emptied and is
// not checked, and "sterge" is sent. The PIN field is emptied after a save. A face photo
// leaves only with the consent ticked. A failed save or removal shows the backend's text and
// lets the user try again; a reply after the page went changes nothing.
#include "nucleu/acces/angajat_pontaj.h"
#include "ui/blocuri.h"

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }
class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace ui { class RandComutator; }

class PontajAngajatScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `grup` and `angajat` as the attendance data holds them; no `angajat` for a new one.
    PontajAngajatScreen(QJsonObject grup, std::optional<QJsonObject> angajat, QWidget* parinte = nullptr);
    ~PontajAngajatScreen() override;

    // Whether a terminal of the group can take `metoda` ("fata", "card", "pin").
    bool _suporta(const QString& metoda) const;
    // The stored face ("pontaj_fata"), shown once it comes; a failure leaves the box empty.
    QCoro::Task<void> _incarcaFata();
    // "Alege o poză": a new face photo, held until the save.
    QCoro::Task<void> _poza();
    // The day picker for the first valid day, or for the last with `pana`.
    QCoro::Task<void> _alegeData(bool pana);
    // Checks, then "pontaj_angajat"; the page closes with true after a success.
    QCoro::Task<void> _salveaza();
    // "Ștergi pe …?", then "pontaj_angajat_sterge"; the page closes with true after a success.
    QCoro::Task<void> _sterge();
    // The time picker for interval `interval` of day `zi` (Monday 0): its start, or its end.
    QCoro::Task<void> _ora(int zi, int interval, bool sfarsit);
    // A press on an interval's chip: the start's picker, then the end's.
    QCoro::Task<void> _intervalApasat(int zi, int interval);
    // "Citește cardul de pe terminal".
    QCoro::Task<void> _citesteCard();

    // The form's edits, as the controls make them.
    void seteazaScoatePin(bool scoate);
    void seteazaAcordFata(bool acord);
    void scoateFata();
    void scoateTermenul();
    void seteazaAreProgram(bool are);
    void adaugaInterval(int zi);
    void stergeInterval(int zi, int interval);
    void copiazaLuni();
    // The add button beside "Numărul cardului".
    void adaugaCardScris();
    void stergeCard(const QString& card);

    bool nou() const { return !angajat_; }
    const acces::AngajatEditat& editat() const { return stare_; }
    bool ocupat() const { return ocupat_; }
    const QImage& imagine() const { return imagine_; }
    QLineEdit* campNume() const { return nume_; }
    QLineEdit* campFunctie() const { return functie_; }
    QLineEdit* campPin() const { return pin_; }
    QLineEdit* campCard() const { return card_; }
    QPushButton* butonSterge() const { return sterge_; }
    ui::ButonPrincipal* butonSalveaza() const { return salveaza_; }

Q_SIGNALS:
    // The stored face was read (shown or not).
    void fataIncarcata();
    // A save or removal ended without closing the page (refused, failed or cancelled).
    void actiuneTerminata();
    // "Citește cardul de pe terminal" ended, whatever its outcome.
    void citireTerminata();

private:
    void construieste();
    void refaValabilitate();
    void refaFata();
    void refaPin();
    void refaCarduri();
    void refaProgram();
    void seteazaOcupat(bool ocupat);

    QJsonObject grup_;
    std::optional<QJsonObject> angajat_;
    acces::AngajatEditat stare_;
    QImage imagine_;
    bool ocupat_ = false;

    QLineEdit* nume_ = nullptr;
    QLineEdit* functie_ = nullptr;
    QLineEdit* pin_ = nullptr;
    QWidget* campPin_ = nullptr;
    QCheckBox* scoatePin_ = nullptr;
    QPushButton* sterge_ = nullptr;
    ui::ButonPrincipal* salveaza_ = nullptr;
    QVBoxLayout* valabilitate_ = nullptr;
    QVBoxLayout* fata_ = nullptr;
    // The cards' rows and the program's days, each a body rebuilt whole inside its host.
    QWidget* gazdaCarduri_ = nullptr;
    QWidget* corpCarduri_ = nullptr;
    QLineEdit* card_ = nullptr;
    ui::RandComutator* areProgram_ = nullptr;
    QWidget* gazdaProgram_ = nullptr;
    QWidget* corpProgram_ = nullptr;
};
