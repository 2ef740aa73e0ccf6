#pragma once
// The "Cereri" page of the main frame (page 4): the account's service requests in a list on the
// left and the form of a new request in a fixed panel, 420 wide, on the right.
//
// Under the header "Cereri și intervenții" ("Se încarcă…" or "N cereri · M deschise", where
// every status but "rezolvat" is open, an empty one included; the refresh "Reîncarcă"): the
// spinner while the first load runs with nothing to show, the error card of a failed load (the
// header still counts the last list that came), the empty text, or one card per request that
// stays on screen while a reload runs. A card opens (closing the open one) or closes on a
// click, Enter or Space; open, it shows the whole description.
//
// The form sends "tichet_nou" with the six keys of the desktop (cheiTichetNouScurt): four
// types, no feedback, no time, no pictures. A description under 5 characters is refused with a
// transient message; after a send the description, the equipment and "Urgent" are emptied, the
// list is read again, and the button comes back only once that reload has answered. The type,
// the address and the phone stay. The frame makes the page afresh at every visit.
//
//   PaginiPC::inlocuieste(PaginiPC::cereri, [](AppState& s) -> QWidget* { return new TicheteePC(s); });
#include "nucleu/cont/tichete.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class AntetPC;
class AppState;
class FiltruPC;
class IconPC;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStringListModel;
class QVBoxLayout;
namespace ui { class RandComutator; }

class TicheteePC : public QWidget {
    Q_OBJECT
public:
    static inline const QString titlu = QStringLiteral("Cereri și intervenții");
    static constexpr int latimeFormular = 420;
    static constexpr int minimDescriere = 5;
    static constexpr int maximDescriere = 2000;
    static constexpr int maximSugestii = 8;

    // The desktop's four types: key, chip label.
    static const QList<std::pair<QString, QString>>& tipuri();
    // A date text for the page: ziText of the written day, and " HH:MM" unless both are 0; a
    // text that does not parse unchanged. No zone conversion.
    static QString _data(const QString& text);

    explicit TicheteePC(AppState& stare, QWidget* parinte = nullptr);

    bool seIncarca() const { return incarca_; }
    bool seTrimite() const { return trimite_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    const QList<Tichet>& lista() const { return lista_; }
    std::optional<int> deschis() const { return deschis_; }
    QString tip() const { return tip_; }
    AntetPC* antet() const { return antet_; }
    IconPC* butonReincarca() const { return reincarca_; }
    QWidget* corp() const { return corp_; }
    QPlainTextEdit* descriere() const { return descriere_; }
    QLineEdit* echipament() const { return echipament_; }
    QLineEdit* adresa() const { return adresa_; }
    QLineEdit* telefon() const { return telefon_; }
    ui::RandComutator* urgent() const { return urgent_; }
    QPushButton* butonTrimite() const { return trimiteBtn_; }
    // The suggestions offered for the equipment text now.
    QStringList sugestii() const;

    QCoro::Task<> _citeste();
    QCoro::Task<> _trimiteCerere();
    void alegeTip(const QString& tip);
    // Opens the card at `index`, or closes it when it is the open one.
    void comutaCard(int index);

private:
    void arata();
    void construiesteAntet();
    QWidget* _lista();
    QWidget* _formular();
    QWidget* _card(const Tichet& t, int index);
    void actualizeazaFormular();

    AppState& stare_;
    QVBoxLayout* gazdaLista_ = nullptr;
    QVBoxLayout* col_ = nullptr;
    AntetPC* antet_ = nullptr;
    QString cheieAntet_;
    IconPC* reincarca_ = nullptr;
    QWidget* corp_ = nullptr;
    QString cheieCorp_;
    QList<QWidget*> carduri_;

    QList<FiltruPC*> filtre_;
    QLabel* etichetaDescriere_ = nullptr;
    QPlainTextEdit* descriere_ = nullptr;
    QWidget* blocEchipament_ = nullptr;
    QLineEdit* echipament_ = nullptr;
    QStringListModel* modelSugestii_ = nullptr;
    QLineEdit* adresa_ = nullptr;
    QLineEdit* telefon_ = nullptr;
    ui::RandComutator* urgent_ = nullptr;
    QPushButton* trimiteBtn_ = nullptr;

    QList<Tichet> lista_;
    int versiune_ = 0;
    bool incarca_ = true;
    std::optional<QString> eroare_;
    std::optional<int> deschis_;
    QString tip_ = QStringLiteral("reparatie");
    bool trimite_ = false;
    int generatie_ = 0;
};
