#pragma once
// "Telefoane conectate": the devices on which the account is signed in
// (nucleu/cont/telefoane.h), opened from the profile and security screen or, as the first page
// of a dialog window, from the desktop account page.
//
// A skeleton of 8 rows before the first list; a failed load shows its text (the backend's, or
// "Nu s-a putut încărca lista." for a reply of the wrong shape) with "Reîncearcă" in place of
// the list, until the next load starts; otherwise a list, at most 560 wide, that a pull
// reloads (keeping the list shown meanwhile): the note, one card per device (this program's in
// green as "Acest telefon", the others with "Activ " and how long ago, and "Scoate"), and
// "Deconectează toate celelalte" when another device exists.
//
// A sign-out is confirmed first; from then to its end both kinds of button are disabled. On
// success the list is read again and awaited, then "Deconectat." or "Celelalte au fost
// deconectate." is shown (also when that reload fails); a refusal is an error message and the
// list stays. Every step after a dialog or a reply drops its result when the screen is gone.
// The relative times read the clock given (the system's by default).
#include "nucleu/cont/telefoane.h"
#include "ui/blocuri.h"

#include <QList>

#include <memory>
#include <optional>

class Ceas;
class CorpLista;
namespace QCoro { template <typename T> class Task; }

class TelefoaneScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit TelefoaneScreen(const Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~TelefoaneScreen() override;

    // Reads the list again (the pull and "Reîncearcă" do).
    QCoro::Task<void> incarca();

    const std::optional<QList<DispozitivConectat>>& lista() const { return lista_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool ocupat() const { return ocupat_; }

Q_SIGNALS:
    void incarcat();
    // A sign-out ended (or was given up at its confirmation).
    void inchidereTerminata();

private:
    void reconstruieste();
    QWidget* card(const DispozitivConectat& d);
    void actualizeazaButoane();
    QCoro::Task<void> inchide(QString nume, QJsonValue id, bool toate);

    const Ceas* ceas_;
    std::optional<QList<DispozitivConectat>> lista_;
    std::optional<QString> eroare_;
    bool ocupat_ = false;
    quint64 generatie_ = 0;
    std::unique_ptr<CorpLista> corp_;
};
