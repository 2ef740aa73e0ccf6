/*
 * Puts the camera choices of a cloud subscription on screen and carries each choice through to the
 * server. Each flow copies the page's InfoCloud, keeps its working choice in a shared state object
 * and shows a bottom sheet built from that state; a tick changes the state and then has the sheet
 * rebuilt. When the sheet is answered with yes, the coroutine reads the same state to form its
 * request. The tab can be destroyed during a wait, so it is held by a QPointer and tested before
 * it is used again. The public entry points wrap the flows in siAnunta, which signals the end to
 * the tab.
 */
#include "ecrane/cont/locuri_flux.h"

#include "ecrane/cont/cloud_tab.h"
#include "ecrane/cont/corp_refacut.h"
#include "ecrane/cont/eticheta_cont.h"
#include "ecrane/cont/pictograme_cont.h"
#include "ecrane/cont/plata_cloud.h"

#include "nucleu/cont/locuri_cloud.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/foaie_jos.h"
#include "ui/legaturi.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace locuri_flux {

namespace {

// The sheet's full-width button that closes it with yes.
QPushButton* butonFoaie(const QString& text, bool activ)
{
    // The minimum width is dropped and the horizontal policy set to Expanding so that the button
    // takes the width its row gives it.
    QPushButton* b = butonDa(text);
    b->setMinimumWidth(0);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button is created anew with every rebuild of the sheet, so activ only has to be right
    // for the state at that moment.
    b->setEnabled(activ);
    return b;
}

void antet(QVBoxLayout* c, const QString& titlu, const ui::StilText& stil, const QString& subtitlu)
{
    c->addWidget(etichetaNumita(titlu, stil, "titluFoaie"));
    c->addWidget(etichetaNumita(subtitlu, ui::stil(13, 400, 0, ui::kMut()), "subtitluFoaie"));
}

// A device's row: a press on it (outside its tick and its icon) expands or collapses it.
class RandDispozitiv final : public QWidget {
public:
    // laApasare may be empty; the row then ignores clicks.
    explicit RandDispozitiv(std::function<void()> laApasare) : f_(std::move(laApasare)) {}

protected:
    // The tick and the arrow are child buttons that consume their own left clicks, so a click on
    // them does not also expand or collapse the row.
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        // Calling an empty std::function throws, hence the test on f_ before the call.
        if (f_ && ev->button() == Qt::LeftButton)
            f_();
    }

private:
    std::function<void()> f_;
};

// Reads a reply of "abonament_camere" while the page is there.
QCoro::Task<std::optional<locuri::RaspunsLocuri>> locuriActuale(CloudTab* tab, AbonamentCloud a, QStringList camere,
                                                                std::optional<QString> metoda)
{
    // camereSistemFlux calls this twice: with no metoda to learn the price, then with the chosen
    // one to confirm. An empty result means there is nothing left to update, and an ApiError
    // travels on to the caller's catch.
    auto t = raspunsActual(tab, cereLocuri(a.id, camere, metoda));
    const std::optional<locuri::RaspunsLocuri> r = co_await t;
    co_return r;
}

// Shows the price of a change and returns whether it was accepted. The offer is taken by value and
// copied into the builders, so they do not depend on the caller's reply object.
QCoro::Task<bool> arataOferta(CloudTab* tab, locuri::Oferta o)
{
    auto d = ui::arataDialog<bool>([o]() -> QWidget* {
        return CorpRefacut::dialog(o.titlu(), [o](CorpRefacut*, QVBoxLayout* c, QHBoxLayout* a) {
            c->addWidget(etichetaNumita(QString::fromUtf8("De plată acum"), ui::stil(12, 500, 0, ui::kMut()), "dePlataAcum"));
            c->addWidget(etichetaNumita(o.dePlataText(), ui::stil(28, 800, 0, ui::kTxt()), "dePlata"));
            c->addWidget(etichetaNumita(o.zile(), ui::stil(13, 400, 0, ui::kMut()), "zile"));
            c->addWidget(etichetaNumita(QString::fromUtf8("De la reînnoire"), ui::stil(13, 400, 0, ui::kMut()), "reinnoire"));
            c->addWidget(etichetaNumita(o.lunar(), ui::stil(15, 700, 0, ui::kTxt()), "lunar"));
            c->addWidget(etichetaNumita(locuri::notaOferta(), ui::stil(12, 400, 0, ui::kMut()), "notaOferta"));
            a->addWidget(butonRenunta());
            a->addWidget(butonDa(QString::fromUtf8("Adaugă camerele")));
        });
    }, tab);
    const std::optional<bool> da = co_await d;
    // A dialog closed without an answer yields no value, which counts as a refusal.
    co_return da.value_or(false);
}

// Works in two requests: the first one either settles the change or returns an offer, and the
// second one, sent after the offer and the payment method are accepted, carries the method.
// Leaving at any point before the second request sends no confirmation.
QCoro::Task<> camereSistemFlux(CloudTab* tab, AbonamentCloud a)
{
    // Becomes null when the tab is destroyed. Each wait below may outlast the tab, so eu is tested
    // before the tab is touched again.
    QPointer<CloudTab> eu(tab);
    // A copy, because the sheet stays open across event loop turns in which the page may replace
    // its own data.
    const InfoCloud info = tab->info();
    // Shared by this coroutine and the sheet's handlers: the choices survive each rebuild of the
    // sheet and can still be read here after it has closed.
    auto st = std::make_shared<locuri::CamereSistem>(locuri::CamereSistem::pentru(a, info));
    auto foaie = ui::arataFoaieJos<bool>([st, info]() -> QWidget* {
        return CorpRefacut::foaie(0.85, [st, info](CorpRefacut* d, QVBoxLayout* c, QHBoxLayout* act) {
            antet(c, QString::fromUtf8("Camerele din cloud"), ui::tSectiune(), st->subtitlu(info));
            for (const CameraCloud& cam : info.camere) {
                // Copied out of the loop variable, since the handler runs long after the loop has
                // ended.
                const QString id = cam.id;
                c->addWidget(randBifa(cam.nume, st->subtitluCamera(cam, info), st->alese.contains(id), id, [d, st, id](bool da) {
                    // The state must change before the rebuild, which reads the ticks, the
                    // subtitles and the button's enabled state back from it.
                    st->comuta(id, da);
                    d->refaDupa();
                }));
            }
            c->addWidget(etichetaNumita(locuri::CamereSistem::nota(info), ui::stil(12, 400, 0, ui::kMut()), "nota"));
            act->addWidget(butonFoaie(QString::fromUtf8("Continuă"), !st->alese.isEmpty()));
        });
    }, tab);
    const std::optional<bool> da = co_await foaie;
    // The tab is tested first; a sheet dismissed without an answer is treated like a no.
    if (!eu || !da.value_or(false))
        co_return;
    try {
        auto pret = locuriActuale(tab, a, st->alese, std::nullopt);
        const std::optional<locuri::RaspunsLocuri> r = co_await pret;
        if (!r)
            co_return;
        // Both cases need no payment: the change is already applied, or the reply carries no offer
        // to accept. Only a reply that is not applied and has an offer goes on to the dialog.
        if (r->aplicat || !r->oferta) {
            ui::mesaj(tab, r->mesaj.isEmpty() ? QString::fromUtf8("Salvat.") : r->mesaj);
            auto l = tab->reincarca();
            co_await l;
            co_return;
        }
        // r is a local of the coroutine, so the offer remains readable across the following waits,
        // even for the price text given to alegeMetoda.
        auto oferta = arataOferta(tab, *r->oferta);
        const bool accept = co_await oferta;
        if (!eu || !accept)
            co_return;
        auto m = plata_cloud::alegeMetoda(tab, r->oferta->dePlataText());
        const std::optional<QString> metoda = co_await m;
        // No method means that the choice was abandoned; the flow ends before anything is
        // confirmed.
        if (!eu || !metoda)
            co_return;
        // Sends the same st->alese that was priced, so the accepted offer and the confirmation
        // concern the same cameras in the same order.
        auto confirmare = locuriActuale(tab, a, st->alese, metoda);
        const std::optional<locuri::RaspunsLocuri> c = co_await confirmare;
        if (!c)
            co_return;
        // An empty url means there is no page to open, and the flow goes straight to the closing
        // message.
        if (!c->url.isEmpty()) {
            auto d = ui::deschide(c->url);
            co_await d;
        }
        // Opening the page was one more wait, so the tab may have gone since the confirmation was
        // received.
        if (!eu)
            co_return;
        ui::mesaj(eu, c->mesaj.isEmpty() ? QString::fromUtf8("Gata.") : c->mesaj);
        auto l = eu->reincarca();
        co_await l;
    } catch (const ApiError& e) {
        // The exception can surface after a wait, when the tab may no longer exist; the message
        // needs a living parent.
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
}

// Only collects the choice of cameras and months. The request and the total text are then handed
// to plateste, which takes over the payment step.
QCoro::Task<> cumparaNonstopFlux(CloudTab* tab, PachetCloud p)
{
    QPointer<CloudTab> eu(tab);
    const InfoCloud info = tab->info();
    auto st = std::make_shared<locuri::Nonstop>(locuri::Nonstop::pentru(p, info));
    auto foaie = ui::arataFoaieJos<bool>([st, info]() -> QWidget* {
        return CorpRefacut::foaie(0.85, [st, info](CorpRefacut* d, QVBoxLayout* c, QHBoxLayout* act) {
            antet(c, st->titlu(), ui::stil(17, 800, 0, ui::kTxt()), st->subtitlu(info));
            if (st->libere.isEmpty())
                c->addWidget(etichetaNumita(QString::fromUtf8("Toate camerele au deja non-stop."),
                                            ui::stil(14, 500, 0, ui::kMut()), "toateAu"));
            // One row per device, followed by its camera rows when it is expanded. Each device
            // listed must have at least one camera, because ale.first() below supplies the name.
            for (const QString& dev : st->dispozitive()) {
                const QList<CameraCloud> ale = st->aleDispozitivului(dev);
                const bool extins = st->deschise.contains(dev);
                // Used by both the row and its arrow. The expanded devices are kept in
                // st->deschise rather than in the widgets, which are replaced at every rebuild.
                auto comutaExtins = [d, st, dev] {
                    if (st->deschise.contains(dev))
                        st->deschise.removeAll(dev);
                    else
                        st->deschise << dev;
                    d->refaDupa();
                };
                // With a single camera the device tick already says everything, so the row gets an
                // empty function and no arrow; with two or more it gets both.
                auto* rand = new RandDispozitiv(ale.size() >= 2 ? std::function<void()>(comutaExtins) : std::function<void()>());
                rand->setObjectName(QString::fromLatin1("randDispozitiv"));
                auto* r = new QHBoxLayout(rand);
                r->setContentsMargins(0, 0, 0, 0);
                r->setSpacing(8);
                auto* bifa = new QCheckBox;
                bifa->setObjectName(QString::fromLatin1("dispozitiv"));
                bifa->setProperty("cheie", dev);
                bifa->setTristate(true);
                // Some of the device's cameras chosen reads apart from all and none.
                const QColor brand = ui::kBrand();
                // The two-string arg fills %1 and %2 together; each later arg takes the lowest
                // place left, so red, green and blue land in %3, %4 and %5. The components are
                // needed because the partial state is the brand colour at 0.4 opacity, which
                // name() cannot express.
                bifa->setStyleSheet(QString::fromLatin1("QCheckBox::indicator { width: 14px; height: 14px; border-radius: 4px;"
                                                        " border: 2px solid %1; background: transparent; }"
                                                        "QCheckBox::indicator:checked { border-color: %2; background: %2; }"
                                                        "QCheckBox::indicator:indeterminate { border-color: %2;"
                                                        " background: rgba(%3, %4, %5, 0.4); }")
                                        .arg(ui::culoareCss(ui::kBorder()), brand.name())
                                        .arg(brand.red())
                                        .arg(brand.green())
                                        .arg(brand.blue()));
                const int stare = st->stare(dev);
                bifa->setCheckState(stare == 2 ? Qt::Checked : stare == 1 ? Qt::PartiallyChecked : Qt::Unchecked);
                // Qt moves a tristate box through its own cycle on a click, so an empty one would
                // turn partial (0 to 1). The handler therefore ignores the box's new state:
                // comutaDispozitiv decides, and the rebuild sets the tick again from stare(dev).
                QObject::connect(bifa, &QCheckBox::clicked, bifa, [d, st, dev] {
                    st->comutaDispozitiv(dev);
                    d->refaDupa();
                });
                r->addWidget(bifa, 0, Qt::AlignTop);
                auto* col = new QVBoxLayout;
                col->setSpacing(0);
                col->addWidget(etichetaNumita(ale.first().echip, ui::stil(14, 700, 0, ui::kTxt()), "echip"));
                // Counted from the state and not from visible ticks, so a collapsed device reads
                // correctly too: one chosen camera of three gives "1 din 3 camere".
                const auto alese = std::count_if(ale.begin(), ale.end(), [&st](const CameraCloud& x) { return st->alese.contains(x.id); });
                col->addWidget(etichetaNumita(QString::number(alese) + QString::fromUtf8(" din ") + QString::number(ale.size())
                                                  + QString::fromUtf8(" camere"),
                                              ui::stil(12, 400, 0, ui::kMut()), "alese"));
                r->addLayout(col, 1);
                if (ale.size() >= 2) {
                    auto* e = new QToolButton;
                    e->setObjectName(QString::fromLatin1("extinde"));
                    e->setProperty("cheie", dev);
                    e->setToolTip(QString::fromUtf8("Restrânge"));
                    e->setAccessibleName(QString::fromUtf8("Restrânge"));
                    e->setAutoRaise(true);
                    e->setProperty("extins", extins);
                    // Pointing down while the device's cameras show.
                    e->setIcon(ui::iconDin(extins ? ui::pictogramaContur([](QPainter& p) {
                                               p.drawPolyline(QList<QPointF> {{6, 9}, {12, 15}, {18, 9}});
                                           })
                                                  : ui::pictograme::chevronDreapta(),
                                           ui::kMut(), 18));
                    QObject::connect(e, &QToolButton::clicked, e, comutaExtins);
                    r->addWidget(e);
                }
                c->addWidget(rand);
                // Collapsing only leaves these rows out; the cameras stay in st->alese and still
                // count in the total and in the request.
                if (extins)
                    for (const CameraCloud& cam : ale) {
                        const QString id = cam.id;
                        c->addWidget(randBifa(cam.nume, st->subtitluCamera(cam, info), st->alese.contains(id), id,
                                              [d, st, id](bool da) {
                                                  st->comuta(id, da);
                                                  d->refaDupa();
                                              },
                                              28));
                    }
            }
            // A new period changes the total line below, hence the full rebuild.
            c->addWidget(plata_cloud::randLuni(st->luni, info, [d, st](int m) {
                st->luni = m;
                d->refaDupa();
            }));
            c->addWidget(etichetaNumita(st->linieTotal(info), ui::stil(15, 800, 0, ui::kTxt()), "total"));
            // Nothing can be bought with an empty choice, which also covers the case where no
            // camera is free.
            act->addWidget(butonFoaie(QString::fromUtf8("Continuă"), !st->alese.isEmpty()));
        });
    }, tab);
    const std::optional<bool> da = co_await foaie;
    if (!eu || !da.value_or(false))
        co_return;
    // Uses the same state and the same copy of info as the sheet, so the total passed on is the
    // one last shown there.
    auto p2 = plata_cloud::plateste(tab, st->cerere(), st->textTotal(info));
    co_await p2;
}

// The simplest of the flows: one sheet and one request, with no price or payment step.
QCoro::Task<> schimbaCamereFlux(CloudTab* tab, AbonamentCloud a)
{
    QPointer<CloudTab> eu(tab);
    const InfoCloud info = tab->info();
    auto st = std::make_shared<locuri::SchimbaCamere>(locuri::SchimbaCamere::pentru(a, info));
    // Computed once because it does not depend on the choice, unlike the subtitle, which is asked
    // from st at every rebuild.
    const QString titlu = st->titlu(a);
    auto foaie = ui::arataFoaieJos<bool>([st, titlu]() -> QWidget* {
        return CorpRefacut::foaie(0.80, [st, titlu](CorpRefacut* d, QVBoxLayout* c, QHBoxLayout* act) {
            antet(c, titlu, ui::stil(17, 800, 0, ui::kTxt()), st->subtitlu());
            for (const CameraCloud& cam : st->candidati) {
                const QString id = cam.id;
                // The separator appears only with a resolution: "Hol" and "1080p" give "Hol ·
                // 1080p", while an empty resolution leaves just "Hol".
                c->addWidget(randBifa(cam.nume, cam.echip + (cam.rezolutie.isEmpty() ? QString() : QString::fromUtf8(" · ") + cam.rezolutie),
                                      st->alese.contains(id), id, [d, st, id](bool da) {
                                          // The rebuild also puts a tick back in line with
                                          // st->alese when the state did not accept the change,
                                          // for example at the seat limit.
                                          st->comuta(id, da);
                                          d->refaDupa();
                                      }));
            }
            // Enabled whatever the choice, so an empty list can be sent as well.
            act->addWidget(butonFoaie(QString::fromUtf8("Salvează"), true));
        });
    }, tab, ui::OptiuniFoaie {});
    const std::optional<bool> da = co_await foaie;
    if (!eu || !da.value_or(false))
        co_return;
    try {
        auto t = raspunsActual(tab, schimbaCamerele(a.id, st->alese));
        const std::optional<QString> mesaj = co_await t;
        // No value and an empty text differ: the first ends the flow silently, the second is a
        // success that gets the default word.
        if (!mesaj)
            co_return;
        ui::mesaj(tab, mesaj->isEmpty() ? QString::fromUtf8("Salvat.") : *mesaj);
        auto l = tab->reincarca();
        co_await l;
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
}

// Runs a flow, then tells the page it ended.
QCoro::Task<> siAnunta(CloudTab* tab, QCoro::Task<> flux)
{
    // QCoro tasks start when they are created, so the flow is already under way here; this
    // coroutine only waits for its end. The pointer is tested afterwards because the tab may have
    // been closed meanwhile.
    QPointer<CloudTab> eu(tab);
    co_await flux;
    if (eu)
        Q_EMIT eu->actiuneTerminata();
}

} // namespace

// Returns a widget without a parent, which the caller must place in a layout or otherwise own.
QWidget* linieLocuri(CloudTab* tab, const AbonamentCloud& a)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(6);
    l->addWidget(etichetaNumita(locuri::linie(a, tab->info()), ui::stil(13, 400, 0, ui::kMut()), "locuri"));
    if (!tab->info().camere.isEmpty()) {
        auto* b = new QPushButton(QStringLiteral("Alege camerele din cloud"));
        b->setObjectName(QStringLiteral("alegeCloud"));
        b->setProperty("rol", QStringLiteral("contur"));
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(ui::iconDin(pictograme_cont::camera(), ui::kTxt(), 18));
        QPointer<CloudTab> t(tab);
        // The subscription is captured by value because the reference does not outlive this call.
        // With tab as context, the connection ends when the tab does.
        QObject::connect(b, &QPushButton::clicked, tab, [t, a] {
            // A click handler cannot await, so the task is handed to neasteptat.
            if (t)
                neasteptat(camereSistem(t, a));
        });
        l->addWidget(b, 0, Qt::AlignLeft);
    }
    return w;
}

// These three are plain functions, not coroutines: they start the flow with its own copy of the
// argument and return the task that waits for it.
QCoro::Task<> camereSistem(CloudTab* tab, AbonamentCloud a) { return siAnunta(tab, camereSistemFlux(tab, std::move(a))); }
QCoro::Task<> cumparaNonstop(CloudTab* tab, PachetCloud p) { return siAnunta(tab, cumparaNonstopFlux(tab, std::move(p))); }
QCoro::Task<> schimbaCamere(CloudTab* tab, AbonamentCloud a) { return siAnunta(tab, schimbaCamereFlux(tab, std::move(a))); }

} // namespace locuri_flux
