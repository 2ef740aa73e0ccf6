#pragma once
// The equipment inventory view: everything installed for the customer as one tree, read with
// "inventar" when the view opens and on every refresh (a pull, F5, the error card's retry).
// It has no page frame of its own; the systems screen places it.
//
// While nothing has been loaded yet, only the spinner (34, brand red). Otherwise one list that
// scrolls and is pulled as a whole: the error card of the last failed read (what was loaded
// stays under it), the health summary when there are items, the maintenance card's slot
// (hidden for an account not linked to a customer record), the count line, then the cards of
// the tree depth first (lista_inventar.h), or the empty text. A click, Enter or Space on a card
// opens its details ("Închide" closes them). Reads may overlap: the last reply to arrive wins;
// a reply that comes after the view went is dropped.
#include "nucleu/alarme/inventar.h"
#include "ui/inv_culori.h"

#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class MesajEroare; class TragereReimprospatare; }

class Ceas;
class DelegatInventar;
class ModelInventar;
class QLabel;
class QListView;
class QStackedWidget;
class QVBoxLayout;

class InventarVedere : public QWidget {
    Q_OBJECT
public:
    // `ceas` (null: the system's) gives "today" and the warranty's days left.
    explicit InventarVedere(const InvCulori& culori, Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~InventarVedere() override;

    // Reads the inventory and shows it; never throws an ApiError.
    QCoro::Task<void> citeste();
    // Opens the details of the item at `index` of the inventory.
    void detalii(int index);
    // Asks for the optional message of a maintenance-offer request and sends it while the view is
    // shown: the reply's text, or the error on dark red. The card stays as the last read left it.
    QCoro::Task<void> _cereMentenanta();

    const InvCulori& culori() const { return culori_; }
    const Inventar& inventar() const;
    bool seIncarca() const { return seIncarca_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    // The sending flag of a maintenance request.
    bool seTrimite() const { return seTrimite_; }

    QListView* lista() const { return lista_; }
    ModelInventar* model() const { return model_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }
    ui::MesajEroare* cardEroare() const { return cardEroare_; }
    QWidget* sanatate() const { return sanatate_; }
    QWidget* slotMentenanta() const { return slotMentenanta_; }
    QLabel* linieNumar() const { return linieNumar_; }
    QLabel* gol() const { return gol_; }

Q_SIGNALS:
    // A read ended (good or failed) and the view shows it.
    void citit();

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    void aplica();
    void refaSanatate();
    void refaMentenanta();
    void antetSchimbat();
    int inaltimeAntet(int latime) const;

    InvCulori culori_;
    Ceas& ceas_;
    int tz_ = 7200;
    int inaltimeAntet_ = -1; // the head's height last handed to its row
    bool antetDeRefacut_ = false;
    bool seIncarca_ = true;
    bool seTrimite_ = false;
    std::optional<QString> eroare_;
    QStackedWidget* stiva_ = nullptr;
    QWidget* paginaIncarcare_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
    QListView* lista_ = nullptr;
    ModelInventar* model_ = nullptr;
    DelegatInventar* delegat_ = nullptr;
    QWidget* antet_ = nullptr;
    QVBoxLayout* coloana_ = nullptr;
    ui::MesajEroare* cardEroare_ = nullptr;
    QWidget* sanatate_ = nullptr;
    QWidget* slotMentenanta_ = nullptr;
    QLabel* linieNumar_ = nullptr;
    QLabel* gol_ = nullptr;
};
