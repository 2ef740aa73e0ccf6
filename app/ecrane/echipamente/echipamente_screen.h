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
// ever hide, and the backend refuses what the account may not do. The title bar's add button
// and the empty state's "Adaugă echipament" send the add-device request.
#include "ecrane/echipamente/card_echipament.h"
#include "nucleu/echipamente/lista_echipamente.h"
#include "ui/blocuri.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace QCoro { template <typename T> class Task; }
class Camera;
class Ceas;
namespace ui {
class ListaVirtuala;
class Schimbare;
class TragereReimprospatare;
}

class EchipamenteScreen : public ui::Pagina {
    Q_OBJECT
public:
    // Without `citeste` the screen waits for `aplica` instead of reading (a benchmark hands it
    // generated devices). `ceas` times the formats it starts (the system clock without one).
    explicit EchipamenteScreen(std::optional<QSet<QString>> filtru = std::nullopt,
                               std::optional<QString> titluEcran = std::nullopt, QWidget* parinte = nullptr,
                               bool citeste = true, Ceas* ceas = nullptr);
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

    // ---- the device actions, on this screen's records, with their dialogs and messages on
    // this screen (also when the configuration page starts them) ----
    // Asks a new name ("Redenumește echipamentul") and sends "redenumire_echip" (an unchanged
    // name too); the record takes it when the command was accepted.
    QCoro::Task<void> _redenumesteEchip(EchipamentPtr e);
    // Private mode on or off for every channel of the device, after its dialog; on success
    // every session camera of the device takes the new flag, then the session reloads quietly.
    QCoro::Task<void> _modPrivat(EchipamentPtr e);
    // Arms or disarms the devices in one "armare"; true only on success, when every record
    // took the value. While a request of a device runs, its arming controls are disabled and a
    // second request naming it sends nothing (false).
    QCoro::Task<bool> _armeaza(QList<EchipamentPtr> echipamente, bool armat);
    // The session's camera of the device's channel; null without a session or such a camera.
    std::shared_ptr<Camera> _camera(const Echipament& e, const CanalEchipament& c) const;
    // The channel's sheet ("Live", "Setări cameră", "Redenumește canalul", the offline note);
    // completes when it closes.
    QCoro::Task<void> _optiuniCanal(EchipamentPtr e, CanalEchipament c);
    // The typed confirmation of a disk's format, then the format followed in its progress
    // dialog (ecrane/echipamente/formatare_dialog.h); completes when the format has ended, also
    // after this screen went.
    QCoro::Task<void> _formateaza(EchipamentPtr e, DiscEchipament disc);
    // The add-device request (its dialog and its message).
    QCoro::Task<void> _adauga();
    // Whether an arming request of the device runs.
    bool armareInCurs(const QString& id) const { return armareInCurs_.contains(id); }

    // The live screen of a camera with the site's offset from UTC, through which the channel
    // sheet's "Live" opens it (the live screens sit above this module); the start-up sets it.
    // Empty: no "Live" row.
    using EcranLive = std::function<QWidget*(std::shared_ptr<Camera> camera, int tz)>;
    static EcranLive& ecranLive();
    // The alarm panel's screen of a device map, through which the card's "Centrală: zone și
    // armare" opens it as a page (the panel's screen drives the device command of this folder,
    // so it cannot sit below the list); the start-up sets it. Empty: no such button.
    using EcranCentrala = std::function<QWidget*(const QJsonObject& echipament)>;
    static EcranCentrala& ecranCentrala();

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
    // Makes again the cards of these devices and the headers of their groups (their arming
    // controls follow the requests that run).
    void refaArmarea(const QStringList& iduri);

    std::optional<QSet<QString>> filtru_;
    QList<EchipamentPtr> echipamente_;
    QList<GrupEchipamente> grupuri_;
    std::vector<Rand> randuri_;
    bool incarcare_ = true;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    QSet<QString> canaleDeschise_;
    QSet<QString> armareInCurs_;
    Ceas* ceas_;
    ActiuniCard actiuni_;
    ui::Schimbare* schimbare_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
    ui::ListaVirtuala* lista_ = nullptr;
};
