// The device actions of the device list: the device's rename, private mode, arming of one
// device or of a group's owned devices, the channel's options sheet, a disk's format and the
// add-device request.
#include "ecrane/echipamente/echipamente_screen.h"

#include "ecrane/echipamente/cerere_echipament_dialog.h"
#include "ecrane/echipamente/comanda_echipament.h"
#include "ecrane/echipamente/formatare_dialog.h"
#include "ecrane/echipamente/pictograme_echipamente.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include "ui/lista_virtuala.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

EchipamenteScreen::EcranLive& EchipamenteScreen::ecranLive()
{
    // One slot for the whole program, built at the first call and handed out by reference, so that
    // the function which makes the live screen can be set from elsewhere. While it is empty,
    // `_optiuniCanal` leaves the "Live" row out.
    static EcranLive f;
    return f;
}

EchipamenteScreen::EcranCentrala& EchipamenteScreen::ecranCentrala()
{
    // Stored like the slot above: a local static, so it exists before its first use whatever the
    // order in which the program's files are initialised.
    static EcranCentrala f;
    return f;
}

// Asks, sends, and renames the record only when the command reports success, so a refused name
// never reaches the list. `e` is taken by value: the coroutine holds its own pointer to the record
// across both waits.
QCoro::Task<> EchipamenteScreen::_redenumesteEchip(EchipamentPtr e)
{
    QPointer<EchipamenteScreen> eu(this);
    auto intrebare = echipament::_cereNume(this, QString::fromUtf8("Redenumește echipamentul"), e->nume());
    const std::optional<QString> nume = co_await intrebare;
    // A cancelled question gives no value and an empty name counts the same. `eu` is null when the
    // screen was destroyed while the question was open; `this` must not be used as a parent after
    // that.
    if (!nume || nume->isEmpty() || !eu)
        co_return;
    auto comanda = echipament::_comanda(this, e->id(), QString::fromLatin1("redenumire_echip"), {{QString::fromLatin1("nume"), *nume}});
    // The record is this screen's, shared with the pages it opened: it takes the name even
    // when the screen went meanwhile.
    if (co_await comanda)
        e->seteazaNume(*nume);
}

// One switch for all the cameras of a device: if at least one is private, the action turns the
// mode off everywhere. With three cameras of which one is private, `privat` is true, `on` is
// false, and all three end up visible.
QCoro::Task<> EchipamenteScreen::_modPrivat(EchipamentPtr e)
{
    QPointer<EchipamenteScreen> eu(this);
    const QList<int> canale = canaleModPrivat(*e);
    const QString id = e->id();
    // Captures only the id, not the screen, so it can still run after the screen is gone. It is
    // called again after the reply because the session and its list of cameras may have changed
    // during the waits; with no session it gives an empty list.
    const auto cameraleLui = [id] {
        QList<CameraPtr> r;
        if (AppState* s = AppState::curent())
            for (const CameraPtr& c : s->camere())
                if (c->echipament() == id)
                    r.append(c);
        return r;
    };
    const QList<CameraPtr> camere = cameraleLui();
    // For an empty list `any_of` is false, so a device with no camera in the session is offered
    // turning the mode on.
    const bool privat = std::any_of(camere.begin(), camere.end(), [](const CameraPtr& c) { return c->privat(); });
    auto dialog = ui::confirma(this, QString::fromUtf8("Mod privat · ") + e->nume(),
                               privat ? QString::fromUtf8("Modul privat e pornit pe cel puțin o cameră. Îl oprești pe toate? "
                                                          "Camerele se văd din nou și înregistrează.")
                                      : QString::fromUtf8("Toate camerele echipamentului nu se mai văd în aplicații, nu mai "
                                                          "trimit evenimente și nu mai înregistrează, până oprești modul privat."),
                               privat ? QString::fromUtf8("Oprește modul privat") : QString::fromUtf8("Pornește"),
                               QString::fromUtf8("Renunță"));
    const bool da = co_await dialog;
    if (!da || !eu)
        co_return;
    // The direction comes from the state read before the question, so the request does what the
    // user agreed to even if a camera changed while the dialog was open.
    const bool on = !privat;
    QString eroare;
    try {
        auto cerere = comutaModPrivat(id, canale, on);
        const QJsonObject raspuns = co_await cerere;
        // The session's cameras change even when the screen went: they are the run's.
        for (const CameraPtr& c : cameraleLui())
            c->setPrivat(on);
        if (eu) {
            // The reply's own text is preferred; "Gata." stands in when there is none.
            const QString mesaj = json::text(raspuns.value(QLatin1String("mesaj")));
            ui::mesaj(this, mesaj.isEmpty() ? QString::fromLatin1("Gata.") : mesaj);
        }
        // Started without waiting for it: the cameras above already carry the new value, and the
        // reload must not hold back the end of this action.
        if (AppState* s = AppState::curent())
            neasteptat(s->reincarca(true));
        co_return;
    } catch (const ApiError& ex) {
        eroare = ex.mesaj;
    }
    if (eu)
        ui::mesaj(this, eroare, {.eroare = true});
}

// All or nothing: one device already being armed or disarmed refuses the whole call. The ids stay
// in `armareInCurs_` from the start of the request to its reply. The result is true only when the
// request went through, and the caller gets it even if the screen is gone.
QCoro::Task<bool> EchipamenteScreen::_armeaza(QList<EchipamentPtr> echipamente, bool armat)
{
    QPointer<EchipamenteScreen> eu(this);
    QStringList iduri;
    // Checking comes before marking, in a loop of its own, so a refusal leaves no marks behind:
    // for A and B with B busy, the call returns false and A is not left in the set.
    for (const EchipamentPtr& e : std::as_const(echipamente)) {
        if (armareInCurs_.contains(e->id()))
            co_return false;
        iduri.append(e->id());
    }
    if (iduri.isEmpty())
        co_return false;
    for (const QString& id : std::as_const(iduri))
        armareInCurs_.insert(id);
    // The rows are rebuilt after the set changes, here and again after the reply, so a row that
    // looks at the set finds the current state.
    refaArmarea(iduri);
    QString eroare;
    bool reusit = false;
    try {
        auto cerere = armeazaEchipamente(iduri, armat);
        co_await cerere;
        reusit = true;
    } catch (const ApiError& ex) {
        eroare = ex.mesaj;
    }
    // The records are shared and take the new state before the check of `eu`; the set and the rows
    // belong to the screen and may be touched only after it.
    if (reusit)
        for (const EchipamentPtr& e : std::as_const(echipamente))
            e->seteazaArmat(armat);
    if (!eu)
        co_return reusit;
    // Done after a failure too: an id left in the set would make the check at the top refuse that
    // device from then on.
    for (const QString& id : std::as_const(iduri))
        armareInCurs_.remove(id);
    refaArmarea(iduri);
    if (reusit)
        ui::mesaj(this, armat ? QString::fromUtf8("Armat: primești notificări la detecții.")
                              : QString::fromUtf8("Dezarmat: evenimentele se salvează, fără notificări."));
    else
        ui::mesaj(this, eroare, {.eroare = true});
    co_return reusit;
}

// Two passes, because a heading can stand before its cards and the groups must be known first. For
// heading 0, card A, heading 1, card B and the id of A, the first pass rebuilds row 1 and notes
// group 0, the second rebuilds row 0; rows 2 and 3 are left alone.
void EchipamenteScreen::refaArmarea(const QStringList& iduri)
{
    if (!lista_)
        return;
    QSet<int> grupuri;
    for (size_t i = 0; i < randuri_.size(); ++i)
        if (randuri_[i].fel == FelRand::card && iduri.contains(randuri_[i].echipament->id())) {
            grupuri.insert(randuri_[i].grup);
            lista_->refaRand(int(i));
        }
    for (size_t i = 0; i < randuri_.size(); ++i)
        if (randuri_[i].fel == FelRand::antet && grupuri.contains(randuri_[i].grup))
            lista_->refaRand(int(i));
}

// Both the device id and the channel number must match, as channel numbers repeat from one device
// to another. Null means no session or no such camera in it, and the caller has to test for it.
std::shared_ptr<Camera> EchipamenteScreen::_camera(const Echipament& e, const CanalEchipament& c) const
{
    AppState* s = AppState::curent();
    if (!s)
        return nullptr;
    const QString id = e.id();
    for (const CameraPtr& cam : s->camere())
        if (cam->echipament() == id && cam->canal() == c.id)
            return cam;
    return nullptr;
}

namespace {

// A row of the channel sheet: its icon, its title and, when given, a muted line under it; it
// closes the sheet with `valoare`.
QPushButton* randFoaie(const QString& nume, const ui::Pictograma& icon, const QString& titlu, const QString& subtitlu)
{
    auto* b = new QPushButton;
    b->setObjectName(nume);
    b->setProperty("rol", QStringLiteral("text"));
    b->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, only child labels, so a screen reader needs the title
    // given here.
    b->setAccessibleName(titlu);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(12, 8, 12, 8);
    l->setSpacing(16);
    auto* i = new ui::Icon(icon, ui::kTxt(), 22);
    // The icon and the labels lie over the button; letting the mouse through makes a click on them
    // count as a click on the row.
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(i, 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    QLabel* t = ui::etichetaText(titlu, ui::stil(15, 600, 0, ui::kTxt()));
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(t);
    if (!subtitlu.isEmpty()) {
        QLabel* s = ui::etichetaText(subtitlu, ui::stil(12.5, 400, 0, ui::kMut()));
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(s);
    }
    l->addLayout(col, 1);
    b->setMinimumHeight(subtitlu.isEmpty() ? 48 : 64);
    return b;
}

} // namespace

// The sheet answers with the object name of the row pressed, and the comparisons at the end use
// the same words: a row renamed in one place only would do nothing.
QCoro::Task<> EchipamenteScreen::_optiuniCanal(EchipamentPtr e, CanalEchipament c)
{
    QPointer<EchipamenteScreen> eu(this);
    const CameraPtr camera = _camera(*e, c);
    const bool online = e->online();
    const bool redenumire = e->are(QString::fromLatin1("redenumire")) && online;
    const bool live = camera && ecranLive();
    // Captures copies of the values worked out above, so building the sheet does not depend on the
    // screen.
    const auto construieste = [=]() -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("optiuniCanal"));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(16, 0, 16, 8);
        l->setSpacing(2);
        QLabel* titlu = ui::etichetaText(QStringLiteral("Canal %1 · ").arg(c.id) + c.nume, ui::stil(17, 800, 0, ui::kTxt()));
        titlu->setObjectName(QStringLiteral("titluCanal"));
        l->addWidget(titlu);
        l->addSpacing(8);
        const auto rand = [&](const QString& nume, const ui::Pictograma& icon, const QString& text, const QString& sub) {
            QPushButton* b = randFoaie(nume, icon, text, sub);
            // `nume` is copied because the parameters of `rand` are references that end with the
            // call, long before the click.
            QObject::connect(b, &QPushButton::clicked, b, [b, nume] { ui::Navigator::inchide(b, nume); });
            l->addWidget(b);
        };
        // Each row has its own condition. An offline device with a camera still gets "Live", but
        // not the settings or the rename, and the note below says why.
        if (live)
            rand(QStringLiteral("live"), pictograme_echipamente::cameraVideo(), QStringLiteral("Live"), {});
        if (camera && online)
            rand(QStringLiteral("setari"), pictograme_echipamente::reglaj(), QStringLiteral("Setări cameră"),
                 QStringLiteral("Mod privat, înregistrare, imagine (luminozitate, zi / noapte)"));
        if (redenumire)
            rand(QStringLiteral("redenumeste"), ui::pictograme::editeaza(), QStringLiteral("Redenumește canalul"), {});
        if (!online) {
            QLabel* nota = ui::etichetaText(QStringLiteral("Echipamentul e offline: setările se pot schimba când revine online."),
                                            ui::stil(13, 400, 0, ui::kMut()));
            nota->setObjectName(QStringLiteral("notaOffline"));
            l->addSpacing(6);
            l->addWidget(nota);
        }
        l->addSpacing(8);
        return w;
    };
    auto foaie = ui::arataFoaieJos<QString>(construieste, this);
    const std::optional<QString> ales = co_await foaie;
    if (!ales || !eu)
        co_return;
    ui::Navigator* nav = ui::Navigator::alLui(this);
    // The slot is read again after the wait, since it may have changed while the sheet was open.
    // Without a session the time offset falls back to 0.
    if (*ales == u"live" && nav && camera && ecranLive()) {
        AppState* s = AppState::curent();
        neasteptat(nav->push(ui::rutaExtindere(ecranLive()(camera, s ? s->tz() : 0))));
    } else if (*ales == u"setari" && nav && camera) {
        neasteptat(nav->push(ui::rutaPagina(new SetariCameraScreen(camera))));
    } else if (*ales == u"redenumeste") {
        // The sheet's task ends here; the rename goes on by itself.
        neasteptat(redenumesteCanalul(e, c));
    }
}

QCoro::Task<> EchipamenteScreen::_formateaza(EchipamentPtr e, DiscEchipament disc)
{
    QPointer<EchipamenteScreen> eu(this);
    auto intrebare = echipament::confirmaFormatarea(this, disc.id);
    const bool confirmat = co_await intrebare;
    if (!confirmat || !eu)
        co_return;
    // The format goes on after this screen went: the task holds no pointer to it.
    auto formatare = echipament::_formatareCuProgres(this, e->id(), disc.id, ceas_ ? *ceas_ : Ceas::sistem());
    // Nothing of the screen is used after this wait, so `eu` is not checked again.
    co_await formatare;
}

// The qualified name matters: a plain `_adauga` here would find this method and call itself.
QCoro::Task<> EchipamenteScreen::_adauga()
{
    auto cerere = echipament::_adauga(this);
    co_await cerere;
}
