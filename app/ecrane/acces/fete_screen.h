#pragma once
// "Persoane · <camera>": the people stored on one access terminal or video intercom, with the
// door state above them. Opened as a page from the live screen and the camera screen with the
// camera's door device (`usaDev`, sent as `echipament` with every sub-command) and its name
// (the title only).
//
// `_citeste` reads "acs_persoane": the whole body is the spinner while it runs; then a new
// door-state card (so every load reads the door afresh), the error card of a failed load
// (above the persons of the previous load) or of a terminal that answered late ("Terminalul
// răspunde greu…", above the persons that came), "PERSOANE CU ACCES · n", the hint of an empty
// terminal, and one card per person (the face cut out of its photo or a placeholder, name or
// "Fără nume", "nr. … · față · amprentă · n carduri"). Pulling down, F5 or the error card's retry reads again; the last read to end
// wins, and a read that ends after the screen went is dropped.
//
// A person's card opens the person sheet (acces_ui::foaiePersoana); its rows act after the
// sheet has closed and only while the screen is still shown: "Nume" (the name dialog prefilled
// with the name, "acs_nume", a reload when saved), "Amprentă" (`_amprenta`),
// "Carduri" and "PIN" (the cards sheet and the PIN dialog), "Program" (the weekly access
// schedule's page), "Retrage accesul…" (`_sterge`). The menu opens the attendance screen
// ("Pontaj: raport, program, terminale") and the withdrawal on every door ("Revocă accesul pe
// toate ușile") as pages; "Adaugă persoană" adds a person from a photo (`_adaugaNou`).
// "Program de lucru și pontaj" (`_pontaj`) finds the person among the employees of the first
// attendance group holding this terminal and opens the employee editor, reloading after a save
// or removal, or (the report row) that employee's attendance report for 7 days; a person not
// found there gets a neutral message.
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class TragereReimprospatare; }
class QPushButton;
class QVBoxLayout;
class UsaStare;

class FeteScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `usaDev`: the terminal's device identifier; `numeCamera`: used in the title only.
    FeteScreen(const QString& usaDev, const QString& numeCamera, QWidget* parinte = nullptr);
    ~FeteScreen() override;
    const QString& usaDev() const { return usaDev_; }

    // Reads the list again. Never throws an ApiError.
    QCoro::Task<void> _citeste();
    // The person sheet; completes when the sheet has closed and its row's action has started.
    QCoro::Task<void> _persoana(QJsonObject persoana);
    // A fingerprint: the start dialog, then the waiting dialog while "acs_amprenta" runs.
    QCoro::Task<void> _amprenta(QJsonObject persoana);
    // Removal from the terminal, after "Ștergi persoana?".
    QCoro::Task<void> _sterge(QJsonObject persoana);
    // The person's employee in attendance: "pontaj", then the editor (`raport` false) or the
    // employee's report for 7 days (`raport` true) as a page, waited for.
    // Never throws an ApiError.
    QCoro::Task<void> _pontaj(QJsonObject persoana, bool raport);
    // A new person from a photo: the source sheet ("Fă o poză acum" with a webcam, "Alege din
    // galerie"), the picture (JPEG, quality 88, at most 800 pixels wide), "Persoană nouă", then
    // the face sent with its name; true (and the list read again) when the terminal took it.
    QCoro::Task<bool> _adaugaNou();

    const QList<QJsonObject>& persoane() const { return persoane_; }
    bool incarcare() const { return incarcare_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    UsaStare* usa() const { return usa_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }
    QPushButton* butonAdauga() const { return adauga_; }
    QPushButton* butonMeniu() const { return meniu_; }

Q_SIGNALS:
    // A load ended and the screen was rebuilt.
    void citit();
    // An action of the person sheet ended (its message shown, its reload started).
    void actiuneTerminata();

protected:
    void keyPressEvent(QKeyEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void reconstruieste();
    QWidget* cardPersoana(const QJsonObject& p, int i);
    void aseazaButonul();
    // Pushes `pagina` on this screen's navigator.
    void deschidePagina(QWidget* pagina);

    QString usaDev_;
    QList<QJsonObject> persoane_;
    bool incarcare_ = true;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    QVBoxLayout* corp_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
    UsaStare* usa_ = nullptr;
    QPushButton* adauga_ = nullptr;
    QPushButton* meniu_ = nullptr;
};
