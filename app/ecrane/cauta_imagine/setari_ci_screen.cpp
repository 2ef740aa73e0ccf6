/*
 * Presents the settings of search by image and carries out switching it on, changing it or
 * switching it off. The page reads the state from the backend, then rebuilds its column from it;
 * the state's flags decide how far down the build goes, and only its last stage makes the form.
 * The boxes write straight into members, from which the enabling of the buttons and the request
 * body are computed, so the widgets hold nothing that must be read back. Switching on and off
 * share one busy action, which closes the page with a result on success and leaves it open on a
 * refusal.
 */
#include "ecrane/cauta_imagine/setari_ci_screen.h"

#include "ecrane/cauta_imagine/jurnal_ci_screen.h"
#include "ecrane/cauta_imagine/pictograme_ci.h"
#include "ecrane/cont/module_screen.h"
#include "nucleu/eroare_api.h"
#include "nucleu/cauta_imagine/ci_stare.h"
#include "nucleu/cauta_imagine/texte_ci.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/coloana.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// A missing key reaches `json::adevarat` as an undefined value, so each flag is read the same way
// whether or not the reply carries it.
bool da(const QJsonObject& o, const char* cheie) { return json::adevarat(o.value(QLatin1String(cheie))); }

// An invalid colour, the default, stands for the theme's text colour, which is looked up at each
// call.
QLabel* text(const QString& t, const char* nume, QColor culoare = {}, qreal marime = 14, int greutate = 400)
{
    QLabel* l = ui::etichetaText(t, ui::stil(marime, greutate, 0, culoare.isValid() ? culoare : ui::kTxt()));
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

// A press on the text beside a box toggles the box, as on the box itself.
class ApasareText : public QObject {
public:
    // The box is the filter's parent, so the filter is deleted with it and needs no other owner.
    explicit ApasareText(QCheckBox* bifa) : QObject(bifa), bifa_(bifa) {}

protected:
    // Acts on the release of the left button and consumes it. With the box disabled, or for other
    // buttons, the event goes on to the label as usual.
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() == QEvent::MouseButtonRelease && bifa_ && bifa_->isEnabled()
            && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
            bifa_->toggle();
            return true;
        }
        return QObject::eventFilter(o, ev);
    }

private:
    QPointer<QCheckBox> bifa_;
};

// A check box with a wrapping text beside it; the box carries the text as its accessible name.
QWidget* randBifa(const QString& t, const char* nume, bool bifat, bool activ, QCheckBox*& bifa)
{
    auto* r = new QWidget;
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(10);
    // Hands the new box back through the reference, so the caller can connect to it.
    bifa = new QCheckBox;
    bifa->setObjectName(QString::fromLatin1(nume));
    bifa->setAccessibleName(t);
    // Set before the caller connects to `toggled`, so the starting value does not run the caller's
    // handler.
    bifa->setChecked(bifat);
    bifa->setEnabled(activ);
    QLabel* e = text(t, "textBifa", activ ? ui::kTxt() : ui::kMut());
    e->setCursor(activ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    e->installEventFilter(new ApasareText(bifa));
    l->addWidget(bifa, 0, Qt::AlignTop);
    l->addWidget(e, 1);
    return r;
}

QFrame* linie()
{
    auto* f = new QFrame;
    f->setFixedHeight(1);
    f->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(ui::kLine().name()));
    return f;
}

} // namespace

CautaImagineSetariScreen::CautaImagineSetariScreen(QString tinta, QWidget* parinte)
    : ui::Pagina(ci::titluSetari(), {}, parinte)
    , tinta_(std::move(tinta))
{
    setObjectName(QStringLiteral("CautaImagineSetariScreen"));
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 4, 0, 16);
    corp_->setSpacing(10);
    adauga(continut);
    construieste();
    neasteptat(incarca());
}

// Without a navigator the result is an invalid QVariant, the same as for a dismissed page, so
// callers need a single check. `context` is used only before the wait and may go away during it.
QCoro::Task<QVariant> CautaImagineSetariScreen::deschide(QWidget* context, QString tinta)
{
    ui::Navigator* nav = ui::Navigator::alLui(context);
    if (!nav)
        co_return QVariant();
    auto t = nav->push(ui::rutaPagina(new CautaImagineSetariScreen(tinta)));
    co_return co_await t;
}

QCoro::Task<> CautaImagineSetariScreen::incarca()
{
    // The page can be closed while the reply is on its way, so `eu` is tested after the wait and
    // before any member is touched, on the error path too.
    QPointer<CautaImagineSetariScreen> eu(this);
    try {
        auto t = CiStare::citeste(true);
        const QJsonObject s = co_await t;
        if (!eu)
            co_return;
        stare_ = s;
        eroare_.reset();
        // The kind boxes follow the state just read, replacing earlier ticks; the two consents are
        // not touched by a read.
        bife_ = bifeInitiale(s, tinta_);
    } catch (const ApiError& e) {
        if (!eu)
            co_return;
        eroare_ = e.mesaj;
    }
    construieste();
    Q_EMIT citit();
}

void CautaImagineSetariScreen::construieste()
{
    golesteColoana(corp_);
    // The old buttons go with the emptied column. The pointers are cleared first because the early
    // returns below make no new ones, and `actualizeazaButoane` takes null as "no form".
    porneste_ = aldoilea_ = nullptr;
    // The state is tested before the error, so an error text is shown only while no state has ever
    // been read.
    if (!stare_) {
        if (eroare_) {
            auto* card = new ui::MesajEroare(*eroare_);
            card->setObjectName(QStringLiteral("eroare"));
            corp_->addWidget(card);
        } else {
            auto* s = new ui::Incarcare(28);
            s->setObjectName(QStringLiteral("incarcare"));
            corp_->addWidget(s, 0, Qt::AlignHCenter);
        }
        corp_->addStretch();
        return;
    }
    const QJsonObject& s = *stare_;
    corp_->addWidget(text(ci::introducere(s), "introducere", ui::kTxt(), 15));
    for (const QString& p : ci::puncte()) {
        auto* r = new QWidget;
        auto* l = new QHBoxLayout(r);
        l->setContentsMargins(4, 0, 0, 0);
        l->setSpacing(10);
        auto* punct = new QFrame;
        punct->setFixedSize(6, 6);
        punct->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(ui::kMut().name()));
        l->addWidget(punct, 0, Qt::AlignTop);
        QLabel* t = text(p, "punct", ui::kMut(), 13);
        l->addWidget(t, 1);
        corp_->addWidget(r);
    }
    corp_->addSpacing(6);
    // Checked before the module: an account that is neither holder nor has the module sees the
    // holder note alone, without the offer.
    if (!da(s, "titular")) {
        corp_->addWidget(text(ci::notaTitular(), "notaTitular", ui::kAmbra(), 14, 600));
        corp_->addStretch();
        return;
    }
    if (!da(s, "pro")) {
        auto* r = new QWidget;
        auto* l = new QHBoxLayout(r);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(text(ci::notaModul(), "notaModul", ui::kAmbra(), 14, 600), 1);
        QPushButton* b = ui::butonText(ci::vezModulul());
        b->setObjectName(QStringLiteral("vezModulul"));
        connect(b, &QPushButton::clicked, this, [this] {
            neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
                ModuleScreen::deschide(this, ci::codModul())));
        });
        l->addWidget(b);
        corp_->addWidget(r);
        corp_->addStretch();
        return;
    }
    // Unlike the two cases above, this one does not return: the status, journal row and note are
    // added and the form follows in either case.
    if (da(s, "activ")) {
        QLabel* verde = text(ci::pornitaPentru(s), "pornita", QColor(0xFF16A34A), 14, 600);
        // The text colour is the same green as 22, 163, 74 below. The fill and border use it with
        // alpha 28 and 90 of 255, hence the HexArgb names: the fill becomes #1c16a34a.
        verde->setStyleSheet(QStringLiteral("QLabel#pornita { background: %1; border: 1px solid %2; border-radius: 10px;"
                                            " padding: 10px 12px; }")
                                 .arg(QColor(22, 163, 74, 28).name(QColor::HexArgb), QColor(22, 163, 74, 90).name(QColor::HexArgb)));
        corp_->addWidget(verde);
        auto* jurnal = new QPushButton;
        jurnal->setObjectName(QStringLiteral("jurnal"));
        // The button has no text of its own, only child widgets, so its name for assistive tools
        // is set here.
        jurnal->setAccessibleName(ci::randJurnal());
        jurnal->setProperty("rol", QStringLiteral("text"));
        jurnal->setCursor(Qt::PointingHandCursor);
        jurnal->setMinimumHeight(44);
        auto* jl = new QHBoxLayout(jurnal);
        jl->setContentsMargins(4, 0, 4, 0);
        jl->setSpacing(10);
        auto* ic = new ui::Icon(pictograme_ci::istoric(), ui::kTxt(), 20);
        // The icons and the label lie over the button; without this they would be the ones under
        // the pointer instead of it.
        ic->setAttribute(Qt::WA_TransparentForMouseEvents);
        jl->addWidget(ic);
        QLabel* jt = text(ci::randJurnal(), "textJurnal", ui::kTxt(), 15, 500);
        jt->setAttribute(Qt::WA_TransparentForMouseEvents);
        jl->addWidget(jt, 1);
        auto* ch = new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18);
        ch->setAttribute(Qt::WA_TransparentForMouseEvents);
        jl->addWidget(ch);
        connect(jurnal, &QPushButton::clicked, this, [this] {
            // The journal page is created only once a navigator is found, so none is left without
            // an owner.
            if (auto* nav = ui::Navigator::alLui(this))
                neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
                    nav->push(ui::rutaPagina(new CautaImagineJurnalScreen))));
        });
        corp_->addWidget(jurnal);
        corp_->addWidget(text(ci::notaSchimbare(), "notaSchimbare", ui::kMut(), 13));
    }
    formular(corp_, s);
    corp_->addStretch();
    // Has to come after `formular`, which creates the two buttons it sets.
    actualizeazaButoane();
}

// Each box starts from a member and writes back to it when toggled, so the ticks, consents
// included, survive a rebuild of the column.
void CautaImagineSetariScreen::formular(QVBoxLayout* col, const QJsonObject& s)
{
    const bool permis = da(s, "persoane_permis");
    const bool activ = da(s, "activ");
    col->addSpacing(6);
    col->addWidget(text(ci::antetFormular(), "antetFormular", ui::kMut(), 12, 700));
    // One variable serves all four rows: `randBifa` overwrites it each time, so each connection is
    // made before the next row is built.
    QCheckBox* b = nullptr;
    col->addWidget(randBifa(ci::vehicule(), "vehicule", bife_.vehicule, true, b));
    connect(b, &QCheckBox::toggled, this, [this](bool v) {
        bife_.vehicule = v;
        actualizeazaButoane();
    });
    // When the state does not allow persons, the box is disabled, so neither it nor its text
    // reacts to a click, and a note below gives the reason.
    col->addWidget(randBifa(ci::persoane(), "persoane", persoaneEfective(bife_, s), permis, b));
    connect(b, &QCheckBox::toggled, this, [this](bool v) {
        bife_.persoane = v;
        actualizeazaButoane();
    });
    if (!permis)
        col->addWidget(text(ci::notaDpia(), "notaDpia", ui::kMut(), 12));
    col->addWidget(linie());
    col->addWidget(randBifa(ci::acordSemnalizare(da(s, "firma")), "acordSemnalizare", acceptSemnalizare_, true, b));
    connect(b, &QCheckBox::toggled, this, [this](bool v) {
        acceptSemnalizare_ = v;
        actualizeazaButoane();
    });
    col->addWidget(randBifa(ci::acordPolitica(), "acordPolitica", acceptPolitica_, true, b));
    connect(b, &QCheckBox::toggled, this, [this](bool v) {
        acceptPolitica_ = v;
        actualizeazaButoane();
    });
    QPushButton* politica = ui::butonText(ci::linkPolitica());
    politica->setObjectName(QStringLiteral("politica"));
    // Backend text: handed only to the opener that takes https alone.
    connect(politica, &QPushButton::clicked, this,
            [this] { neasteptat(ui::deschide(adresaPolitica(stare_.value_or(QJsonObject {})))); });
    col->addWidget(politica, 0, Qt::AlignLeft);

    auto* rand = new QWidget;
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 6, 0, 0);
    l->setSpacing(10);
    porneste_ = ui::butonPlin(ci::pornesc(activ), 100, 46);
    porneste_->setObjectName(QStringLiteral("porneste"));
    connect(porneste_, &QPushButton::clicked, this, [this] { neasteptat(porneste()); });
    aldoilea_ = new QPushButton(ci::opresteSauNuAcum(activ));
    aldoilea_->setObjectName(activ ? QStringLiteral("opreste") : QStringLiteral("nuAcum"));
    aldoilea_->setProperty("rol", QStringLiteral("contur"));
    aldoilea_->setMinimumHeight(46);
    aldoilea_->setCursor(Qt::PointingHandCursor);
    // `activ` is captured as it was when the label was chosen, so the button does what it says:
    // switch off if the function was on, otherwise close with false.
    connect(aldoilea_, &QPushButton::clicked, this, [this, activ] {
        if (activ)
            neasteptat(opreste());
        else
            ui::Navigator::inchide(this, QVariant(false));
    });
    l->addWidget(porneste_, 1);
    l->addWidget(aldoilea_, 1);
    col->addWidget(rand);
}

// Called after each build, each toggle and at both ends of an action, since all of these change
// what it reads. It does nothing while the page has no form.
void CautaImagineSetariScreen::actualizeazaButoane()
{
    if (!stare_ || !porneste_ || !aldoilea_)
        return;
    porneste_->setEnabled(poatePorni(bife_, acceptSemnalizare_, acceptPolitica_, ocupat_));
    aldoilea_->setEnabled(!ocupat_);
}

QCoro::Task<> CautaImagineSetariScreen::porneste()
{
    // The conditions of the button are tested again, because this method is public and can be
    // called without a click.
    if (!stare_ || !poatePorni(bife_, acceptSemnalizare_, acceptPolitica_, ocupat_))
        co_return;
    // The body is fixed here and the request carries its own copy, so a box toggled during the
    // wait does not alter what is sent.
    const QJsonObject corp = corpActivare(bife_, acceptSemnalizare_, acceptPolitica_);
    auto t = actiune([corp] { return CiStare::activeaza(corp); }, ci::mesajPornita(), true);
    co_await t;
}

QCoro::Task<> CautaImagineSetariScreen::opreste()
{
    if (ocupat_)
        co_return;
    QPointer<CautaImagineSetariScreen> eu(this);
    auto intrebare = ui::confirma(this, ci::intrebareOprire(), ci::textOprire(), ci::opreste(), ci::renunta());
    const bool daOpreste = co_await intrebare;
    // The question can outlast the page, so `this` is not used again until `eu` has been tested.
    if (!eu)
        co_return;
    // Declining also counts as an end: the signal is emitted although no request was sent and the
    // page stays open.
    if (!daOpreste) {
        Q_EMIT actiuneTerminata();
        co_return;
    }
    auto t = actiune([] { return CiStare::opreste(); }, ci::mesajOprita(), false);
    co_await t;
}

// The parameters are taken by value because the coroutine outlives the call: `cerere`, with
// whatever it captured, stays in the frame until the request is done.
QCoro::Task<> CautaImagineSetariScreen::actiune(std::function<QCoro::Task<QJsonObject>()> cerere, QString mesajReusit,
                                                bool rezultat)
{
    QPointer<CautaImagineSetariScreen> eu(this);
    // Set before the buttons are refreshed, as they read it; from here until the end both are
    // disabled and `porneste` and `opreste` return at once.
    ocupat_ = true;
    actualizeazaButoane();
    try {
        // The reply is the state from now on, for every reader (the buttons that led here too),
        // even when this page went meanwhile.
        auto t = cerere();
        co_await t;
        if (eu) {
            ui::mesaj(this, mesajReusit);
            // This value is what `deschide` hands to its caller: true after switching on or
            // saving, false after switching off.
            ui::Navigator::inchide(this, QVariant(rezultat));
        }
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    // Tested once more because the page may have gone during the wait or on closing. After a
    // refusal this frees the buttons again, with the ticks as they were.
    if (eu) {
        ocupat_ = false;
        actualizeazaButoane();
        Q_EMIT actiuneTerminata();
    }
}

#include "moc_setari_ci_screen.cpp"
