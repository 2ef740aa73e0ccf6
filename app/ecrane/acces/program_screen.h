#pragma once
// "Când are voie · <name>": when one person may open a terminal's door. It reads the stored
// schedule ("acs_program_citeste") once; then the switch "Oricând" and, while it is off, one
// card per weekday (ticked: the start and end buttons, "24:00" for the end of the day; not
// ticked: "fără acces"), and "Salvează" ("Se salvează…" while "acs_program" runs), after
// which the page closes. A failed save leaves the page open with the edits.
//
// A failed read shows its error with "Reîncearcă" and keeps "Salvează" disabled until a read
// succeeds: saving the defaults over a schedule that could not be read would open the door
// at any hour. A stored day with several intervals is named above the form, and saving (which
// keeps the first of each) asks first. A reply after the page went changes nothing.
#include "nucleu/acces/program_acces.h"
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }
class QVBoxLayout;

class ProgramScreen : public ui::Pagina {
    Q_OBJECT
public:
    ProgramScreen(QString echipament, QJsonObject persoana, QWidget* parinte = nullptr);

    // Reads the stored schedule. Never throws an ApiError.
    QCoro::Task<void> _citeste();
    // Validates and writes the schedule; the page closes after a success.
    QCoro::Task<void> _salveaza();
    // The time picker of day `zi`'s start (`inceput`) or end.
    QCoro::Task<void> _alege(int zi, bool inceput);

    const acces::ProgramAcces& program() const { return program_; }
    // Edits, as the page's controls make them.
    void seteazaOricand(bool oricand);
    void seteazaZi(int zi, bool activ);
    bool incarcare() const { return incarcare_; }
    bool ocupat() const { return ocupat_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    // Whether the stored schedule was read (only then may it be saved).
    bool citit() const { return citit_; }

Q_SIGNALS:
    // A read ended and the page was rebuilt.
    void incarcat();
    // A save ended (sent or refused) without closing the page.
    void salvareTerminata();

private:
    void reconstruieste();

    QString echipament_;
    QJsonObject persoana_;
    acces::ProgramAcces program_;
    bool incarcare_ = true;
    bool ocupat_ = false;
    bool citit_ = false;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    QVBoxLayout* corp_ = nullptr;
};
