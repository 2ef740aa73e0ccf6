#pragma once
// "Numere de înmatriculare": the black list (a reading raises an alarm) and the white list (no
// notifications) of the cameras that read plates (nucleu/cont/numere_lpr.h), a full page with
// its back arrow, opened from the subscription page's card over the main frame.
//
// It reads the lists once when it opens; a spinner until the first answer. Then the backend's
// information line, the two fields ("Număr (ex. B123ABC)", which asks input methods for
// capitals and keeps what is typed as it is, and "Etichetă (opțional)"), the chips "Lista albă"
// / "Lista neagră" that choose the list of new plates, "Adaugă", and the list: one card per
// plate (a no-entry sign for the black list, a shield with a tick for the white), or "Nicio
// înregistrare încă.". Until a first read succeeds, the list's place holds the error card with
// its retry instead, so a failure never reads as an empty list; the form stays usable.
//
// "Adaugă" sends nothing for a blank plate; the fields are cleared only after a successful
// addition (and only when they still hold what was sent), so a refused plate is not typed
// again. "Șterge" deletes at once. Requests are not serialised, but a reply older than one
// already shown is dropped, so the list never goes back in time. A refusal is an error message
// and the list stays.
#include "nucleu/cont/numere_lpr.h"
#include "ui/blocuri.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class CorpLista;
class QLineEdit;
class QPushButton;

class NumereLpr : public ui::Pagina {
    Q_OBJECT
public:
    explicit NumereLpr(QWidget* parinte = nullptr);
    ~NumereLpr() override;

    // Pushes the page over the program's main navigator, in the phone theme.
    static void deschide();

    // Sends "numere" with `cerere`; true when the backend accepted it.
    QCoro::Task<bool> _cere(QJsonObject cerere);
    QCoro::Task<> adauga();
    QCoro::Task<> sterge(QJsonValue id);

    const QList<NumarLpr>& numere() const { return numere_; }
    const QString& info() const { return info_; }
    bool seIncarca() const { return incarca_; }
    const QString& lista() const { return lista_; }
    // The error of the first read while no read has succeeded yet.
    const std::optional<QString>& eroare() const { return eroare_; }
    QLineEdit* campNumar() const { return numar_; }
    QLineEdit* campEticheta() const { return eticheta_; }

Q_SIGNALS:
    // A request ended (its reply applied, dropped as older, or refused).
    void raspuns();

private:
    void reconstruieste();
    void alegeLista(const QString& lista);

    QList<NumarLpr> numere_;
    QString info_;
    bool incarca_ = true;
    bool citit_ = false;
    std::optional<QString> eroare_;
    QString lista_ = QStringLiteral("alba");
    quint64 trimise_ = 0, aplicat_ = 0;
    QWidget* formular_ = nullptr;
    QLineEdit* numar_ = nullptr;
    QLineEdit* eticheta_ = nullptr;
    QPushButton* alba_ = nullptr;
    QPushButton* neagra_ = nullptr;
    class QLabel* textInfo_ = nullptr;
    std::unique_ptr<CorpLista> corp_;
};
