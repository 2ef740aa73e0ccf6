/*
 * Turns an event's targets into search buttons and runs the search behind each. The first show
 * starts citeste(), which goes through reciteste() to construieste() and aseaza(); a press goes to
 * cauta(), which may read the state again on its way to the results. Both paths share `stare_`,
 * replaced after a successful read. The coroutines can outlive the widget, so each checks its
 * QPointer after an await before it touches a member.
 */
#include "ecrane/cauta_imagine/butoane_ci.h"

#include "ecrane/cauta_imagine/pictograme_ci.h"
#include "ecrane/cauta_imagine/rezultate_ci_screen.h"
#include "ecrane/cauta_imagine/setari_ci_screen.h"
#include "nucleu/eroare_api.h"
#include "nucleu/cauta_imagine/ci_stare.h"
#include "nucleu/cauta_imagine/texte_ci.h"
#include "nucleu/cauta_imagine/tinte_ci.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/coloana.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QPushButton>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// Whether the state searches the kind of `tinta`: `persoane` for a person, `vehicule` else.
bool felPornit(const std::optional<QJsonObject>& stare, const QJsonObject& tinta)
{
    return stare && json::adevarat(stare->value(tintaPersoana(tinta) ? QLatin1String("persoane") : QLatin1String("vehicule")));
}

} // namespace

CautaImagineButoane::CautaImagineButoane(AppState* stare, EvenimentPtr eveniment, QWidget* parinte)
    : QWidget(parinte)
    , stareApp_(stare)
    , ev_(std::move(eveniment))
{
    setObjectName(QStringLiteral("CautaImagineButoane"));
    // A null event leaves the targets empty, and showEvent then does not read the state.
    if (ev_)
        tinte_ = tinteEveniment(*ev_);
    rand_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    rand_->setContentsMargins(0, 0, 0, 0);
    rand_->setSpacing(8);
}

QList<QPushButton*> CautaImagineButoane::butoane() const
{
    QList<QPushButton*> r;
    // The stretch at the end of the row is an item without a widget, and the cast skips it.
    for (int i = 0; i < rand_->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(rand_->itemAt(i)->widget()))
            r << b;
    return r;
}

void CautaImagineButoane::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    if (cerut_ || tinte_.isEmpty())
        return;
    // Set before the read starts, so that a second show during it does not start another. It stays
    // set after a failure, so a later show does not try again.
    cerut_ = true;
    neasteptat(citeste());
}

void CautaImagineButoane::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    aseaza();
}

QCoro::Task<bool> CautaImagineButoane::reciteste()
{
    QPointer<CautaImagineButoane> eu(this);
    try {
        auto t = CiStare::citeste();
        const QJsonObject s = co_await t;
        if (!eu)
            co_return false;
        stare_ = s;
        construieste();
        co_return true;
    } catch (const ApiError&) {
        // A failed read changes nothing: without a state the buttons stay hidden.
    }
    co_return false;
}

QCoro::Task<> CautaImagineButoane::citeste()
{
    QPointer<CautaImagineButoane> eu(this);
    auto t = reciteste();
    co_await t;
    // Emitted after a failed read too; a reread from cauta() does not pass here and emits nothing.
    if (eu)
        Q_EMIT citit();
}

void CautaImagineButoane::construieste()
{
    // Emptied first, so that a reread replaces the buttons instead of adding a second set.
    golesteColoana(rand_);
    if (!stare_)
        return;
    for (const QJsonObject& t : tinteOferite(tinte_, *stare_)) {
        const bool persoana = tintaPersoana(t);
        auto* b = new QPushButton(ci::cautaUnde(persoana));
        b->setObjectName(persoana ? QStringLiteral("cautaPersoana") : QStringLiteral("cautaVehicul"));
        b->setProperty("rol", QStringLiteral("contur"));
        b->setIcon(ui::iconDin(persoana ? pictograme_ci::persoanaCauta() : pictograme_ci::masina(), ui::kTxt(), 18));
        b->setMinimumHeight(40);
        b->setCursor(Qt::PointingHandCursor);
        // The target is copied into the lambda and again into the coroutine. The reread inside
        // cauta() rebuilds the row, so the search must not depend on the pressed button or its
        // lambda.
        connect(b, &QPushButton::clicked, this, [this, t] { neasteptat(cauta(t)); });
        rand_->addWidget(b);
    }
    rand_->addStretch();
    aseaza();
}

void CautaImagineButoane::aseaza()
{
    // The buttons wrap: side by side when they fit the row, else one under the other.
    int latime = 0;
    const QList<QPushButton*> b = butoane();
    for (QPushButton* x : b)
        latime += x->sizeHint().width();
    // Two buttons of 180 and 190 need 180 + 190 + 8 = 378: side by side at a width of 378, stacked
    // at 377. With no buttons the count of gaps is held at 0.
    latime += rand_->spacing() * std::max<qsizetype>(0, b.size() - 1);
    const auto directie = latime <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Changed only when it differs, so that an ordinary resize does not invalidate the layout
    // again.
    if (rand_->direction() != directie)
        rand_->setDirection(directie);
}

QCoro::Task<> CautaImagineButoane::cauta(QJsonObject tinta)
{
    QPointer<CautaImagineButoane> eu(this);
    if (!felPornit(stare_, tinta)) {
        auto setari = CautaImagineSetariScreen::deschide(this, json::text(tinta.value(QLatin1String("t"))));
        const QVariant r = co_await setari;
        // A screen closed without an answer gives an invalid QVariant, so the type is checked
        // before the value.
        if (!eu || r.typeId() != QMetaType::Bool || !r.toBool())
            co_return;
        auto t = reciteste();
        const bool reusit = co_await t;
        // The screen's true is not enough: the state just read must have this kind on.
        if (!eu || !reusit || !felPornit(stare_, tinta))
            co_return;
    }
    auto* nav = ui::Navigator::alLui(this);
    if (!nav)
        co_return;
    auto rezultate = nav->push(ui::rutaPagina(new CautaImagineRezultateScreen(
        stareApp_, ev_, rectTinta(tinta), json::text(tinta.value(QLatin1String("t"))))));
    // No member is used after this wait, so it needs no check of `eu`.
    co_await rezultate;
}

#include "moc_butoane_ci.cpp"
