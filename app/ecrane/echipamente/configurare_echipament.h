#pragma once
// "Configurare · <name>": every setting of one device that the account may change, on one
// page pushed by the device card's "Configurare".
//
// The page has no state of its own: it shows the device list's shared record and runs the
// list's device actions (rename, private mode, arming, the channel's sheet, a disk's format)
// through the list, so their dialogs and messages are the list's and what they change lands in
// the list's record. It is built anew whenever that record changes (a rename, an arming, a
// channel's name), after each action it started, and when the detection-box preference
// changes; the keyboard's focus stays on the row it was on.
//
// Sections, each row only under its condition (rights as the record reads them):
//   the offline note; the view-only note;
//   "SISTEM": "Centrală: zone și armare" (an alarm panel, online), the "Armat" switch (owned,
//     not an alarm panel), "Armare și program" (owned), "Mod privat (toate camerele)" (may
//     control, has channels), "Casete de detecție pe imagine" (always), "Redenumește
//     echipamentul" (`redenumire`, online), "Partajează accesul" (`partajare`), "Evenimente"
//     (always; enabled while a session exists);
//   "CAMERE (N)": one row per channel, as the list's channel section decides;
//   "STOCARE": one row per disk with "Formatează" (`formatare`, online).
//
// The "Armat" switch shows the record: after a refused arming it shows the state from before
// (the list's message says why); while the request runs it is disabled.
#include "nucleu/echipamente/echipament.h"
#include "ui/blocuri.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace QCoro { template <typename T> class Task; }
class EchipamenteScreen;
class QScrollArea;
class QVBoxLayout;

class ConfigurareEchipament : public ui::Pagina {
    Q_OBJECT
public:
    // `lista` runs the actions; without it (gone) the rows that need it do nothing.
    ConfigurareEchipament(EchipamentPtr echipament, EchipamenteScreen* lista, QWidget* parinte = nullptr);

    const EchipamentPtr& echipament() const { return e_; }
    // The object names of the rows and notes shown, in order, sections included (tests).
    QStringList randuri() const;

Q_SIGNALS:
    // The page was built anew.
    void reconstruit();

private:
    void construieste();
    QWidget* faContinut();
    QCoro::Task<void> armeaza(bool armat);
    QCoro::Task<void> comutaCasete(bool pornit);
    QCoro::Task<void> redenumeste();
    QCoro::Task<void> redenumesteCanalul(CanalEchipament c);
    QCoro::Task<void> optiuniCanal(CanalEchipament c);
    void deschide(QWidget* pagina);

    EchipamentPtr e_;
    QPointer<EchipamenteScreen> lista_;
    QScrollArea* derulare_ = nullptr;
    QVBoxLayout* gazda_ = nullptr;
    QWidget* continut_ = nullptr;
    // Where the keyboard's focus was when the arming switch was disabled for its request (a
    // disabled widget hands the focus on): the rebuild after the request puts it back there.
    std::optional<std::pair<QString, QVariant>> focusArmare_;
};
