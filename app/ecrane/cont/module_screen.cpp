/*
 * Shows the module catalogue as cards and sends requests for modules. Both a load and a request
 * pass their reply through pune, which stores it, and then reconstruieste, which redraws
 * everything from the stored error, list and holder flag. After a load the card named by cod_ is
 * brought into view, at once or later if the page is still hidden. A generation counter ties this
 * delayed scroll to the newest load, and codCerere_ keeps requests from overlapping.
 */
#include "ecrane/cont/module_screen.h"

#include "ecrane/cont/corp_lista.h"
#include "ecrane/cont/eticheta_cont.h"

#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QApplication>
#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <exception>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

constexpr QRgb kVerde = 0xFF22C55E;
constexpr int kDurataDerulare = 300;

QString rgba(QColor c, qreal opacitate)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(opacitate);
}

QColor culoareCip(StareModul s)
{
    switch (s) {
    case StareModul::Activ:
        return QColor::fromRgba(kVerde);
    case StareModul::Cerut:
        return ui::kAmbra();
    case StareModul::Indisponibil:
        return ui::kMut();
    // The remaining states are listed instead of using a default, so that compilers can warn when
    // the enum gains a value this switch does not handle.
    case StareModul::Disponibil:
    case StareModul::Alta:
        break;
    }
    return ui::kBrand();
}


} // namespace

ModuleScreen::ModuleScreen(const QString& cod, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Module"), {}, parinte)
    , cod_(cod)
{
    setObjectName(QStringLiteral("ModuleScreen"));
    // Must exist before the first reconstruieste, which draws into it. With neither a list nor an
    // error stored yet, that first call shows the spinner.
    corp_ = std::make_unique<CorpLista>(this, [this] { return incarca(); }, 12);
    reconstruieste();
    neasteptat(incarca());
}

ModuleScreen::~ModuleScreen() = default;

QCoro::Task<QVariant> ModuleScreen::deschide(QWidget* context, QString cod)
{
    // Without a navigator the screen is not even created, as nothing would own it.
    ui::Navigator* nav = context ? ui::Navigator::alLui(context) : nullptr;
    if (!nav)
        co_return QVariant();
    co_return co_await nav->push(ui::rutaPagina(new ModuleScreen(cod)));
}

QScrollArea* ModuleScreen::derulare() const
{
    // The page's own scrolling column.
    return findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

bool ModuleScreen::seDeruleaza() const
{
    return derulareAmanata_ || (anim_ && anim_->state() == QAbstractAnimation::Running);
}

QCoro::Task<> ModuleScreen::incarca()
{
    // Numbers this load. If load 1 has queued its scroll and load 2 starts before the timer fires,
    // the timer finds generatie_ at 2 and leaves the scrolling to the newer load.
    const quint64 g = ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, cereModulele());
        const std::optional<RaspunsModule> r = co_await t;
        // Nothing is touched after an empty result, since the screen itself may be gone.
        if (!r)
            co_return;
        // The reply is stored and the old error cleared before the redraw, because reconstruieste
        // looks at the error first.
        pune(*r);
        eroare_.reset();
        reconstruieste();
        // Once the rebuilt list is shown and laid out.
        derulareAmanata_ = !cod_.isEmpty();
        // The zero timer lets pending events run first. The flag is already set, so seDeruleaza()
        // reports the scroll as pending in the meantime.
        QTimer::singleShot(0, this, [this, g] {
            if (g == generatie_)
                aduceInVedere();
        });
    } catch (const ApiError& e) {
        // The last good list stays in module_ but is hidden behind the error until a load or a
        // request succeeds.
        eroare_ = e.mesaj;
        reconstruieste();
    }
    Q_EMIT incarcat();
}

// Only stores; the caller has to call reconstruieste for the change to show.
void ModuleScreen::pune(const RaspunsModule& r)
{
    module_ = r.module;
    if (r.titular)
        titular_ = *r.titular;
}

// Draws one of three contents, in this order of precedence: the error, the spinner while there is
// no list, or the list.
void ModuleScreen::reconstruieste()
{
    // The argument is true only when the list is to be drawn. It has to agree with the branches
    // below, which use inLoc() for the error and the spinner and lista() for the cards.
    corp_->goleste(!eroare_ && module_);
    ancore_.clear();
    if (eroare_) {
        auto* c = new ui::MesajEroare(*eroare_);
        c->setObjectName(QStringLiteral("eroare"));
        corp_->inLoc()->addSpacing(24);
        corp_->inLoc()->addWidget(c, 0, Qt::AlignHCenter);
        return;
    }
    if (!module_) {
        auto* s = new ui::Incarcare(34);
        s->setObjectName(QStringLiteral("incarcare"));
        corp_->inLoc()->addSpacing(48);
        corp_->inLoc()->addWidget(s, 0, Qt::AlignHCenter);
        return;
    }
    QLabel* intro = etichetaNumita(texte_module::introducere(), ui::stil(14, 400, 0, ui::kMut()), "introducere");
    corp_->lista()->addWidget(intro);
    if (!titular_)
        corp_->lista()->addWidget(etichetaNumita(texte_module::notaTitular(), ui::stil(14, 700, 0, ui::kAmbra()), "notaTitular"));
    for (const Modul& m : std::as_const(*module_)) {
        QWidget* c = card(m);
        // If a code appears twice, the first card stays the scroll target.
        if (!ancore_.contains(m.cod))
            ancore_.insert(m.cod, c);
        corp_->lista()->addWidget(c);
    }
    // A shorter list keeps to the top.
    corp_->lista()->addStretch();
    // A reload can redraw the list while a request is running, so the new buttons must take over
    // its disabled or busy state.
    actualizeazaButoane();
}

QWidget* ModuleScreen::card(const Modul& m)
{
    auto* c = new QFrame;
    c->setObjectName(QStringLiteral("modul"));
    c->setProperty("cod", m.cod);
    const StareModul s = m.stareModul();
    // The test for an empty cod_ keeps a module with an empty code from being marked when none was
    // asked for.
    const bool marcat = !cod_.isEmpty() && m.cod == cod_;
    c->setProperty("marcat", marcat);
    // The mark wins over the state: a marked active module gets the 2px brand border, not the
    // green one.
    const QString margine = marcat ? QStringLiteral("2px solid %1").arg(ui::kBrand().name())
        : s == StareModul::Activ  ? QStringLiteral("1px solid %1").arg(rgba(QColor::fromRgba(kVerde), 0.5))
                                  : QStringLiteral("1px solid %1").arg(ui::kBorder().name());
    // The selector is tied to the object name because QLabel derives from QFrame; a plain QFrame
    // rule would draw a border around every text in the card.
    c->setStyleSheet(QStringLiteral("QFrame#modul { background: %1; border: %2; border-radius: 16px; }")
                         .arg(ui::kCard().name(), margine));
    auto* col = new QVBoxLayout(c);
    col->setContentsMargins(16, 14, 16, 16);
    col->setSpacing(6);

    auto* sus = new QHBoxLayout;
    sus->setSpacing(10);
    QLabel* nume = etichetaNumita(m.nume, ui::tSectiune(), "nume");
    sus->addWidget(nume, 1);
    const QColor cc = culoareCip(s);
    QLabel* cip = etichetaNumita(texte_module::cip(s), ui::stil(12, 700, 0, cc), "cip");
    cip->setWordWrap(false);
    cip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 3px 10px; }")
                           .arg(rgba(cc, 0.14), cc.name()));
    sus->addWidget(cip, 0, Qt::AlignTop);
    col->addLayout(sus);

    // Empty texts add no label, so they leave no gap in the column.
    auto adauga = [col](const QString& text, const ui::StilText& stil, const char* nume) {
        if (!text.isEmpty())
            col->addWidget(etichetaNumita(text, stil, nume));
    };
    adauga(m.scurt, ui::stil(14, 500, 0, ui::kTxt()), "scurt");
    adauga(m.descriere, ui::stil(13, 400, 0, ui::kMut()), "descriere");
    adauga(m.pretText, ui::stil(14, 700, 0, ui::kTxt()), "pretText");
    if (const std::optional<QString> pret = texte_module::liniePret(m))
        adauga(*pret, ui::stil(13, 400, 0, ui::kMut()), "pret");
    if (const std::optional<QString> pana = texte_module::liniePana(m))
        adauga(*pana, ui::stil(13, 600, 0, QColor::fromRgba(kVerde)), "pana");
    adauga(m.motiv, ui::stil(13, 600, 0, ui::kAmbra()), "motiv");
    if (m.sePoateCere() && titular_) {
        col->addSpacing(6);
        // The module is captured by value, since module_ may be replaced while the card's button
        // is still in use.
        auto* b = new ui::ButonPrincipal(texte_module::buton(m), [this, m] { neasteptat(cere(m)); });
        b->setObjectName(QStringLiteral("cere"));
        b->setProperty("cod", m.cod);
        col->addWidget(b);
    }
    return c;
}

void ModuleScreen::actualizeazaButoane()
{
    // With codCerere_ at "cautare", the button of that module looks busy and every request button
    // is disabled; with no request running all are enabled again.
    for (ui::ButonPrincipal* b : findChildren<ui::ButonPrincipal*>(QStringLiteral("cere"))) {
        b->seteazaOcupat(codCerere_ && *codCerere_ == b->property("cod").toString());
        b->setEnabled(!codCerere_);
    }
}

void ModuleScreen::showEvent(QShowEvent* ev)
{
    ui::Pagina::showEvent(ev);
    // Picks up a scroll that was put off while the page was hidden; the zero timer runs it after
    // the show event has been handled.
    if (derulareAmanata_)
        QTimer::singleShot(0, this, [this] { aduceInVedere(); });
}

void ModuleScreen::aduceInVedere()
{
    // Cleared first so that an early return leaves nothing pending; the hidden case below sets it
    // again.
    derulareAmanata_ = false;
    QWidget* c = ancora(cod_);
    QScrollArea* d = derulare();
    if (cod_.isEmpty() || !c || !d)
        return;
    if (!isVisible()) {
        // Laid out only once shown (a page still entering, a window not yet open).
        derulareAmanata_ = true;
        return;
    }
    // Delivers the waiting layout requests now, since the card's position and the bar's range
    // would otherwise still be those from before the rebuild.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar* bara = d->verticalScrollBar();
    // The card's top within the scrolled content, limited to what the bar can reach: a card at 900
    // with a maximum of 700 scrolls to 700.
    const int tinta = std::clamp(c->mapTo(d->widget(), QPoint(0, 0)).y(), bara->minimum(), bara->maximum());
    // Stopped before the bar is read, so a new scroll starts from where the old one was
    // interrupted.
    if (anim_)
        anim_->stop();
    if (ui::MiscareRedusa::activa() || bara->value() == tinta) {
        bara->setValue(tinta);
        return;
    }
    // Created once and reused, so valueChanged is connected a single time.
    if (!anim_) {
        anim_ = new QVariantAnimation(this);
        anim_->setDuration(kDurataDerulare);
        anim_->setEasingCurve(QEasingCurve::InOutCubic);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            if (QScrollArea* d = derulare())
                d->verticalScrollBar()->setValue(v.toInt());
        });
    }
    anim_->setStartValue(bara->value());
    anim_->setEndValue(tinta);
    anim_->start();
}

QCoro::Task<> ModuleScreen::cere(Modul m)
{
    QPointer<ModuleScreen> eu(this);
    if (codCerere_)
        co_return;
    auto dialog = ui::confirma(this, texte_module::titluConfirmare(m), texte_module::textConfirmare(m),
                               QString::fromUtf8("Cer modulul"), QString::fromUtf8("Renunță"));
    const bool da = co_await dialog;
    if (!eu)
        co_return;
    // Checked a second time because another request may have started while this dialog was open.
    if (!da || codCerere_) {
        Q_EMIT cerereTerminata();
        co_return;
    }
    // Set before the request is sent, so the buttons are already locked during the wait.
    codCerere_ = m.cod;
    actualizeazaButoane();
    // Keeps an exception other than ApiError until the buttons are released and the signal is
    // sent; it is thrown on at the end.
    std::exception_ptr alta;
    try {
        auto t = raspunsActual(this, cereModulul(m.codBrut));
        const std::optional<RaspunsModule> r = co_await t;
        if (!r)
            co_return;
        pune(*r);
        // Cleared before the redraw, which ends by setting the buttons from codCerere_; otherwise
        // the new ones would come up disabled.
        codCerere_.reset();
        reconstruieste();
        ui::mesaj(this, r->mesaj.value_or(texte_module::primit()));
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
    } catch (...) {
        alta = std::current_exception();
    }
    if (!eu)
        co_return;
    // Needed for the failure paths, which skip the reset inside the try block.
    codCerere_.reset();
    actualizeazaButoane();
    Q_EMIT cerereTerminata();
    if (alta)
        std::rethrow_exception(alta);
}

#include "moc_module_screen.cpp"
