#pragma once
// "Cerere nouă": the new-request form, shown in a bottom sheet over the requests screen
// (`arata`), which it closes with true once the request was sent.
//
// Top to bottom: the title; one chip per request type; the description (its label follows the
// type; at most 2000 characters, with its counter); for "feedback" a note; the equipment field
// with the account's camera names as suggestions (not for "instalare" and "feedback"; its text
// stays across type changes and is sent anyway); the address (not for "feedback"); the phone;
// the preferred day and interval (not for "feedback"); the photos (at most five, from the
// webcam, shown only where there is one, or from a file: 72 × 72 thumbnails with a remove
// button); "Urgent" (not for "feedback"); the error card; the send button, busy while sending.
//
// A photo is asked of the picker at quality 72 and at most 1600 px wide; one of more than
// 2,097,152 bytes is refused ("Poza e prea mare. Încearcă alta."), a failure of the picker is
// "Nu am putut deschide poza.", a cancel nothing. The description must have 10 characters
// (trimmed). A refusal of the backend shows in the form's error card and keeps everything
// entered; a success closes the sheet and shows the reply's `mesaj` (or "Cererea a fost
// trimisă."). Every step after a picker, a date picker or a reply drops its result when the
// form is gone.
#include "nucleu/cont/tichete.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppState;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
namespace QCoro { template <typename T> class Task; }
namespace ui {
class Camp;
class RandComutator;
}

class FormTichet : public QWidget {
    Q_OBJECT
public:
    FormTichet(AppState* stare, const QString& tip, const QString& echipament, QWidget* parinte = nullptr);
    ~FormTichet() override;

    // Shows a new form in a full-height bottom sheet over `context`; true when a request was sent.
    static QCoro::Task<bool> arata(QWidget* context, AppState* stare, QString tip, QString echipament);

    // State, for tests.
    const QString& tip() const { return tip_; }
    const QString& echipament() const { return eq_; }
    const QList<QByteArray>& poze() const { return poze_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool ocupat() const { return ocupat_; }
    const std::optional<QDate>& zi() const { return zi_; }
    // The request as it would be sent now.
    CerereTichet cerere() const;

    void alegeTip(const QString& cheie);
    void seteazaZi(const QDate& zi);
    QCoro::Task<> adaugaPoza(bool camera);
    QCoro::Task<> alegeZi();
    QCoro::Task<> trimite();

Q_SIGNALS:
    void pozeSchimbate();
    void trimitereTerminata();

private:
    void actualizeaza();
    void refaPoze();
    void refaEroarea();

    AppState* stare_;
    QString tip_;
    QString eq_;
    QList<QByteArray> poze_;
    std::optional<QString> eroare_;
    std::optional<QDate> zi_;
    QString interval_;
    bool ocupat_ = false;

    QList<QPushButton*> chipuriTip_;
    QLabel* etichetaDescriere_ = nullptr;
    QPlainTextEdit* descriere_ = nullptr;
    QLabel* contor_ = nullptr;
    QLabel* nota_ = nullptr;
    ui::Camp* echipamentCamp_ = nullptr;
    ui::Camp* adresa_ = nullptr;
    ui::Camp* telefon_ = nullptr;
    QWidget* cand_ = nullptr;
    QPushButton* ziChip_ = nullptr;
    QButtonGroup* intervale_ = nullptr;
    QLabel* titluPoze_ = nullptr;
    QPushButton* faPoza_ = nullptr;
    QPushButton* dinGalerie_ = nullptr;
    QWidget* banda_ = nullptr;
    ui::RandComutator* urgent_ = nullptr;
    QVBoxLayout* locEroare_ = nullptr;
    QPushButton* trimite_ = nullptr;
    QWidget* rotita_ = nullptr;
};
