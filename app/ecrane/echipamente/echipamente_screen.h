#pragma once
// "Echipamentele mele": every device of the account as one card (state, hardware data, disks,
// health, channels) under its group's header, or, with a device filter, only those devices
// (the device menu opens it for one device, titled with its name).
//
// `_citeste` reads "echipamente" into shared records (nucleu/echipamente/echipament.h), keeps
// those the filter names and rebuilds; a failure shows the error card above the devices of the
// earlier read. The skeleton shows only until the first read ends; later reads (the pull, F5,
// the error card's retry) keep the cards while the indicator turns. A read that a newer one
// overtook, or that ends after the screen went, is dropped.
//
// The list makes a card only for the rows near the viewport (ui/lista_virtuala.h), so an
// account with hundreds of devices scrolls as lightly as a few. A record that changes (a
// rename, an arming) makes its row anew. The card's buttons do what `actiuni()` says; the
// actions not built yet stay hidden (a button whose action is empty is not shown), rights only
// ever hide, and the backend refuses what the account may not do.
#include "ecrane/echipamente/card_echipament.h"
#include "nucleu/echipamente/lista_echipamente.h"
#include "ui/blocuri.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace QCoro { template <typename T> class Task; }
namespace ui {
class ListaVirtuala;
class Schimbare;
class TragereReimprospatare;
}

class EchipamenteScreen : public ui::Pagina {
    Q_OBJECT
public:
    // Without `citeste` the screen waits for `aplica` instead of reading (a benchmark hands it
    // generated devices).
    explicit EchipamenteScreen(std::optional<QSet<QString>> filtru = std::nullopt,
                               std::optional<QString> titluEcran = std::nullopt, QWidget* parinte = nullptr,
                               bool citeste = true);
    ~EchipamenteScreen() override;

    // Reads the devices again. Never throws.
    QCoro::Task<void> _citeste();
    // Shows these devices as a read of them would (the filter applies, the error clears).
    void aplica(const QList<EchipamentPtr>& toate);

    const QList<EchipamentPtr>& echipamente() const { return echipamente_; }
    const QList<GrupEchipamente>& grupuri() const { return grupuri_; }
    bool incarcare() const { return incarcare_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    ui::ListaVirtuala* lista() const { return lista_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }
    // The card of a device while it is made (near the viewport), else null.
    CardEchipament* card(const QString& id) const;
    // The list row of a device, or -1.
    int randul(const QString& id) const;
    // What the cards' buttons do; set before the first read answers.
    ActiuniCard& actiuni() { return actiuni_; }

    // The rows of the list.
    enum class FelRand { eroare, gol, antet, card, suport };
    struct Rand {
        FelRand fel;
        int grup = -1;
        EchipamentPtr echipament;
    };
    const std::vector<Rand>& randuri() const { return randuri_; }

Q_SIGNALS:
    // A read ended (applied or failed) and the list was rebuilt.
    void citit();

private:
    void reconstruieste();
    QWidget* faRand(int i);
    int estimare(int i, int latime) const;
    QWidget* antet(const GrupEchipamente& g);
    QWidget* suport();
    QWidget* gol();
    QCoro::Task<void> redenumesteCanalul(EchipamentPtr e, CanalEchipament c);

    std::optional<QSet<QString>> filtru_;
    QList<EchipamentPtr> echipamente_;
    QList<GrupEchipamente> grupuri_;
    std::vector<Rand> randuri_;
    bool incarcare_ = true;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    QSet<QString> canaleDeschise_;
    ActiuniCard actiuni_;
    ui::Schimbare* schimbare_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
    ui::ListaVirtuala* lista_ = nullptr;
};
