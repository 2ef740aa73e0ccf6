#pragma once
// "Jurnal de acces": who has access to the account and what happened with that access over the
// last 7, 30 or 90 days (the title bar's "Perioada" menu; 30 at start). The journal is read
// only. In a refreshable container (a pull, F5, the error card's "Reîncearcă": a read without
// the skeleton):
// - while a period's read runs, the 8-row skeleton alone;
// - after a failed read, the error card alone (the lists loaded before stay in memory, hidden,
//   until a read succeeds);
// - otherwise "CINE ARE ACCES" with one row per member, the kind chips ("Toate", "Ușă",
//   "Conectări", "Armare", "Accese": a chip filters what is loaded, without a read), the events
//   of the chosen kind as compact cards in a list view (lista_jurnal_acces.h), or "Nimic de
//   afișat în perioada aleasă.", and the closing note.
//
// Every read carries a generation: a reply overtaken by a newer read (another period, a
// refresh) or arriving after the screen went is dropped, so a slow 30-day reply never lands
// over the 7 days chosen since (nucleu/raspuns_actual.h). Names, contacts, texts and addresses
// are shown as plain text.
#include "nucleu/alarme/jurnal_acces.h"
#include "ui/blocuri.h"

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class MesajEroare; class ScheletLista; class TragereReimprospatare; }

class Ceas;
class DelegatJurnalAcces;
class FiltruJurnalAcces;
class ModelJurnalAcces;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class JurnalAccesScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `ceas` (null: the system's) gives "today" of the date texts.
    explicit JurnalAccesScreen(Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~JurnalAccesScreen() override;

    // Reads the journal of the current period and shows it. Never throws an ApiError.
    QCoro::Task<void> citeste();
    // Chooses a period (7, 30, 90): the skeleton, then a read; the kind filter stays.
    void alegePerioada(int zile);
    // Chooses a kind filter by its key; no read.
    void alegeFiltru(const QString& cheie);

    int perioada() const { return zile_; }
    QString filtru() const;
    bool seCiteste() const { return seCiteste_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    const JurnalAcces& jurnal() const { return jurnal_; }
    QListView* vedere() const { return vedere_; }
    FiltruJurnalAcces* filtrate() const { return filtrate_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }
    QPushButton* butonPerioada() const { return perioadaBtn_; }
    QMenu* meniuPerioada() const { return meniu_; }
    ui::MesajEroare* cardEroare() const { return cardEroare_; }

Q_SIGNALS:
    // A read was applied (good or failed) and the screen shows it.
    void citit();
    // A reply overtaken by a newer read came and was dropped.
    void abandonata();

private:
    void aplica();
    void refaMembri();
    void arataFiltrul();

    Ceas& ceas_;
    int zile_ = jurnal_acces::perioadaInitiala;
    JurnalAcces jurnal_;
    std::optional<QString> eroare_;
    bool seCiteste_ = true;
    quint64 generatie_ = 0;
    QPushButton* perioadaBtn_ = nullptr;
    QMenu* meniu_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
    QStackedWidget* stiva_ = nullptr;
    ui::ScheletLista* schelet_ = nullptr;
    QWidget* paginaEroare_ = nullptr;
    ui::MesajEroare* cardEroare_ = nullptr;
    QWidget* continut_ = nullptr;
    QVBoxLayout* membri_ = nullptr;
    QWidget* chipuri_ = nullptr;
    QLabel* gol_ = nullptr;
    QListView* vedere_ = nullptr;
    ModelJurnalAcces* model_ = nullptr;
    FiltruJurnalAcces* filtrate_ = nullptr;
};
