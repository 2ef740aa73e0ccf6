/*
 * Runs the purchase and the change of a cloud plan as a chain of coroutines: a dialog collects the
 * choices, a payment method is settled, the order is sent, and its reply opens an address or shows
 * a message before the tab reloads. Each dialog keeps its choices in a shared object that both its
 * callbacks and the waiting coroutine hold, so they survive the dialog. The tab can be destroyed
 * during any wait, so the coroutines watch it through a QPointer and test that before using it
 * again. A cancelled dialog ends the chain before anything is sent.
 */
#include "ecrane/cont/plata_cloud.h"

#include "ecrane/cont/cloud_tab.h"
#include "ecrane/cont/corp_refacut.h"
#include "ecrane/cont/eticheta_cont.h"

#include "nucleu/eroare_api.h"
#include "nucleu/raspuns_actual.h"
#include "ui/dialoguri.h"
#include "ui/legaturi.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace plata_cloud {

namespace {


// Waits for an order ("cloud_cumpara", "cloud_schimba") and hands its reply on; a refusal is
// an error message and nothing is reloaded.
QCoro::Task<> comanda(CloudTab* tab, QCoro::Task<RaspunsPlata> cerere)
{
    // Taken before the first wait: `tab` itself would dangle if the tab were destroyed meanwhile,
    // while `eu` turns null.
    QPointer<CloudTab> eu(tab);
    try {
        auto t = raspunsActual(tab, std::move(cerere));
        // An empty result means there is no reply to apply: the order ends here with no message
        // and no reload.
        const std::optional<RaspunsPlata> r = co_await t;
        if (!r)
            co_return;
        // Awaited inside the try, so an ApiError that comes out of handling the reply, its reload
        // included, is shown like a refusal of the order.
        auto z = rezultatPlata(tab, *r);
        co_await z;
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
}

} // namespace

// Builds the row of period chips with `selectat` checked and calls `laAlegere` with the number of
// months on a click. The widget has no parent yet; the layout it is added to takes it over.
QWidget* randLuni(int selectat, const InfoCloud& info, std::function<void(int)> laAlegere)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("perioade"));
    auto* r = new RandFlux(w, 8, 8);
    // The chips form no exclusive group. After a click the old chip stays checked until the caller
    // stores the new period and has the row built again with it as `selectat`.
    for (const int m : planuri::perioade) {
        auto* c = new QPushButton(planuri::eticheta(m, info));
        c->setObjectName(QStringLiteral("luna"));
        c->setProperty("rol", QStringLiteral("chip"));
        c->setProperty("luni", m);
        c->setProperty("cheie", m);
        c->setCheckable(true);
        c->setChecked(m == selectat);
        c->setCursor(Qt::PointingHandCursor);
        QObject::connect(c, &QPushButton::clicked, c, [c, m, laAlegere] {
            // A checkable button flips on every click, so a click on the chosen chip would uncheck
            // it and leave no period marked.
            c->setChecked(true);
            laAlegere(m);
        });
        r->addWidget(c);
    }
    return w;
}

QCoro::Task<> schimbaTier(CloudTab* tab, PlanSistem plan)
{
    QPointer<CloudTab> eu(tab);
    // Null when no system subscription is active, which makes this a first purchase rather than a
    // change.
    const AbonamentCloud* activ = tab->info().sistemActiv();
    if (!activ) {
        auto t = cumparaSistem(tab, plan);
        co_await t;
    } else {
        // The subscription is passed by value: `activ` is a bare pointer and must not be relied on
        // across the waits that follow.
        auto t = schimbaPlan(tab, plan, *activ);
        co_await t;
    }
    // Emitted after a cancelled dialog or a refused order too, so it says that the flow has ended,
    // not that the plan changed.
    if (eu)
        Q_EMIT eu->actiuneTerminata();
}

QCoro::Task<> cumparaSistem(CloudTab* tab, PlanSistem plan)
{
    QPointer<CloudTab> eu(tab);
    // A copy, so the amount in this dialog and the total passed on to the payment method come from
    // the same data, even if the tab reloads in between.
    const InfoCloud info = tab->info();
    auto st = std::make_shared<planuri::Cumparare>(planuri::Cumparare::pentru(plan, info));
    const QString titlu = planuri::titluCumparare(plan);
    auto dialog = ui::arataDialog<bool>([st, info, titlu]() -> QWidget* {
        return CorpRefacut::dialog(titlu, [st, info](CorpRefacut* d, QVBoxLayout* c, QHBoxLayout* a) {
            c->addWidget(etichetaNumita(st->descriere(info), ui::stil(13, 400, 0, ui::kMut()), "descriere"));
            if (st->selector) {
                c->addWidget(etichetaNumita(st->linieSelector(info), ui::stil(14, 700, 0, ui::kTxt()), "linieCamere"));
                for (const CameraCloud& cam : info.camere) {
                    const QString id = cam.id;
                    // The new state goes into `st` first and refaDupa() follows, since the total
                    // and the state of the "Continuă" button are both derived from `st`.
                    c->addWidget(randBifa(cam.nume, cam.echip, st->alese.contains(id), id, [d, st, id](bool da) {
                        st->comuta(id, da);
                        d->refaDupa();
                    }));
                }
            }
            c->addWidget(etichetaNumita(QString::fromUtf8("Perioada"), ui::stil(14, 700, 0, ui::kTxt()), "perioada"));
            c->addWidget(randLuni(st->luni, info, [d, st](int m) {
                st->luni = m;
                d->refaDupa();
            }));
            c->addWidget(etichetaNumita(st->linieTotal(info), ui::stil(16, 800, 0, ui::kTxt()), "total"));
            c->addWidget(etichetaNumita(planuri::notaCumparare(), ui::stil(12, 400, 0, ui::kMut()), "nota"));
            a->addWidget(butonRenunta());
            QPushButton* da = butonDa(QString::fromUtf8("Continuă"));
            // Nothing can be ordered without a camera. When `selector` is false the dialog has no
            // ticks to fill `alese`, so Cumparare::pentru() must have done it or the button stays
            // disabled.
            da->setEnabled(!st->alese.isEmpty());
            a->addWidget(da);
        });
    }, tab);
    const std::optional<bool> da = co_await dialog;
    // A dialog closed without an answer gives an empty optional and counts as a refusal, like an
    // explicit false.
    if (!eu || !da.value_or(false))
        co_return;
    // The request and the total are built only now, from the cameras and months as they stood when
    // the dialog was confirmed.
    auto p = plateste(tab, st->cerere(), st->textTotal(info));
    co_await p;
}

QCoro::Task<> schimbaPlan(CloudTab* tab, PlanSistem plan, AbonamentCloud curent)
{
    QPointer<CloudTab> eu(tab);
    const InfoCloud info = tab->info();
    auto st = std::make_shared<planuri::Schimbare>(planuri::Schimbare::pentru(plan, curent, info));
    const QString titlu = st->titlu();
    auto dialog = ui::arataDialog<bool>([st, info, titlu]() -> QWidget* {
        return CorpRefacut::dialog(titlu, [st, info](CorpRefacut* d, QVBoxLayout* c, QHBoxLayout* a) {
            c->addWidget(etichetaNumita(st->text(info), ui::stil(14, 400, 0, ui::kMut()), "textSchimbare"));
            c->addWidget(randLuni(st->luni, info, [d, st](int m) {
                st->luni = m;
                d->refaDupa();
            }));
            a->addWidget(butonRenunta());
            a->addWidget(butonDa(st->buton()));
        });
    }, tab);
    const std::optional<bool> da = co_await dialog;
    if (!eu || !da.value_or(false))
        co_return;
    std::optional<QString> metoda;
    // A change marked `maiIeftin` skips the method dialog and goes out with "card"; any other asks
    // first, and leaving that dialog drops the change.
    if (st->maiIeftin) {
        metoda = QString::fromLatin1("card");
    } else {
        auto m = alegeMetoda(tab, st->textTotal(info));
        metoda = co_await m;
        if (!eu || !metoda)
            co_return;
    }
    auto c = comanda(tab, schimbaPlanul(st->cerere(*metoda)));
    co_await c;
}

// Returns the code of the payment method, or an empty optional, which callers treat as a
// cancellation and send nothing.
QCoro::Task<std::optional<QString>> alegeMetoda(CloudTab* tab, QString total)
{
    const InfoCloud info = tab->info();
    // With no methods to offer there is no dialog and metodaFaraDialog() decides. This test also
    // has to come before first() below, which needs a non-empty list.
    if (info.metode.isEmpty())
        co_return planuri::metodaFaraDialog(info);
    // The first method is chosen in advance, so confirming at once returns a valid code.
    auto ales = std::make_shared<QString>(info.metode.first().cod);
    auto dialog = ui::arataDialog<QString>([ales, info, total]() -> QWidget* {
        return CorpRefacut::dialog(QString::fromUtf8("Cum plătești?"), [ales, info, total](CorpRefacut* d, QVBoxLayout* c,
                                                                                           QHBoxLayout* a) {
            c->addWidget(etichetaNumita(QString::fromUtf8("Total: ") + total, ui::stil(16, 800, 0, ui::kTxt()), "totalMetoda"));
            for (const MetodaPlata& m : info.metode) {
                auto* r = new QRadioButton(m.nume);
                r->setObjectName(QString::fromLatin1("metoda"));
                r->setProperty("cheie", m.cod);
                // Set before the signal is connected, so building the dialog does not count as a
                // choice and cannot trigger another rebuild.
                r->setChecked(m.cod == *ales);
                // The chosen method reads at a glance: a ring, filled in the brand colour.
                r->setStyleSheet(QString::fromLatin1("QRadioButton { font-weight: 700; spacing: 10px; }"
                                                     "QRadioButton::indicator { width: 14px; height: 14px; border-radius: 9px;"
                                                     " border: 2px solid %1; background: transparent; }"
                                                     "QRadioButton::indicator:checked { border: 2px solid %2; background: %2; }")
                                     .arg(ui::culoareCss(ui::kBorder()), ui::kBrand().name()));
                const QString cod = m.cod;
                QObject::connect(r, &QRadioButton::toggled, r, [d, ales, cod](bool da) {
                    // Moving from one method to another emits toggled twice, once for the button
                    // going off and once for the one coming on; only the second may store a code.
                    // The comparison also stops a rebuild when nothing changed.
                    if (!da || *ales == cod)
                        return;
                    *ales = cod;
                    d->refaDupa();
                });
                c->addWidget(r);
                if (!m.text.isEmpty()) {
                    QLabel* s = etichetaNumita(m.text, ui::stil(12, 400, 0, ui::kMut()), "textMetoda");
                    s->setContentsMargins(26, 0, 0, 0);
                    c->addWidget(s);
                }
            }
            QPushButton* nu = ui::butonText(QString::fromUtf8("Renunță"));
            nu->setObjectName(QString::fromLatin1("renunta"));
            // Closes with an invalid QVariant rather than an empty string, so leaving carries no
            // method code at all.
            QObject::connect(nu, &QPushButton::clicked, nu, [nu] { ui::Navigator::inchide(nu, QVariant()); });
            a->addWidget(nu);
            QPushButton* da = ui::butonPlin(planuri::butonMetoda(*ales), 110, 44);
            da->setObjectName(QString::fromLatin1("da"));
            // `ales` is read at the moment of the click, so the dialog closes with the latest
            // choice.
            QObject::connect(da, &QPushButton::clicked, da, [da, ales] { ui::Navigator::inchide(da, *ales); });
            a->addWidget(da);
        });
    }, tab);
    const std::optional<QString> r = co_await dialog;
    co_return r;
}

QCoro::Task<> plateste(CloudTab* tab, QJsonObject cerere, QString total)
{
    QPointer<CloudTab> eu(tab);
    auto m = alegeMetoda(tab, total);
    const std::optional<QString> metoda = co_await m;
    if (!eu || !metoda)
        co_return;
    // `cerere` was taken by value, so the method is added to this coroutine's own copy and the
    // caller's object is untouched.
    cerere.insert(QString::fromLatin1("metoda"), *metoda);
    auto c = comanda(tab, cumparaCloud(cerere));
    co_await c;
}

QCoro::Task<> rezultatPlata(CloudTab* tab, RaspunsPlata r)
{
    QPointer<CloudTab> eu(tab);
    // An address wins over a message: if the reply has both, the message is not shown. With
    // neither, the tab is reloaded straight away. Opening the address does not use the tab, so
    // only the message branch checks `eu` first.
    if (!r.url.isEmpty()) {
        auto d = ui::deschide(r.url);
        co_await d;
    } else if (eu && !r.mesaj.isEmpty()) {
        auto d = CloudTab::arataMesaj(tab, r.mesaj);
        co_await d;
    }
    // Checked again because the tab may have gone while the address was being opened or the
    // message was on screen.
    if (!eu)
        co_return;
    auto l = eu->reincarca();
    co_await l;
}

} // namespace plata_cloud
