/*
 * Shows a form whose fields come from a schema and sends the typed texts to be saved. The
 * constructor copies the profile's values into `texte_`, builds the fields from what is known at
 * that moment, then asks for the list of types; the answer, or the pick of another type, rebuilds
 * the fields. `texte_` is the store of values: the line edits are thrown away at each rebuild and
 * filled from it again. `_salveaza` reads it too, and keeps its progress in `ocupat_` and
 * `eroare_`, which reach the widgets through `actualizeazaButon`.
 */
#include "ecrane/cont/profil_screen.h"

#include "nucleu/cont/profil.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/camp.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <exception>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
// Used when there is no session or no profile, so callers can bind a const reference in both
// cases; being static, it outlives them.
const Profil& profilGol()
{
    static const Profil p;
    return p;
}
} // namespace

ProfilScreen::ProfilScreen(AppState* stare, QWidget* parinte)
    : ui::Pagina(profil_form::titlu(), {}, parinte)
    , stare_(stare)
{
    setObjectName(QStringLiteral("ProfilScreen"));
    const Profil& p = stare_ && stare_->profil() ? *stare_->profil() : profilGol();
    ales_ = p.tip;
    for (auto it = p.date.begin(); it != p.date.end(); ++it)
        texte_.insert(it.key(), it.value());

    auto* corp = new QWidget;
    auto* l = new QVBoxLayout(corp);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    tip_ = new QComboBox;
    tip_->setObjectName(QStringLiteral("tip"));
    tip_->setAccessibleName(profil_form::etichetaTip());
    tip_->setMinimumHeight(44);
    etichetaTip_ = ui::etichetaText(profil_form::etichetaTip(), ui::stil(13, 500, 0, ui::kMut()));
    etichetaTip_->setObjectName(QStringLiteral("etichetaTip"));
    etichetaTip_->setBuddy(tip_);
    l->addWidget(etichetaTip_);
    l->addWidget(tip_);
    etichetaTip_->hide();
    tip_->hide();
    // `activated` comes only from the user's own pick, so a `setCurrentIndex` made by the code
    // does not lead back into `alegeTip`.
    connect(tip_, &QComboBox::activated, this, [this](int i) { alegeTip(tip_->itemData(i).toString()); });
    campuri_ = new QWidget;
    campuriL_ = new QVBoxLayout(campuri_);
    campuriL_->setContentsMargins(0, 0, 0, 0);
    campuriL_->setSpacing(14);
    l->addWidget(campuri_);
    l->addSpacing(6);
    salveaza_ = new ui::ButonPrincipal(QStringLiteral("Salvează"), [this] { neasteptat(_salveaza()); });
    salveaza_->setObjectName(QStringLiteral("salveaza"));
    l->addWidget(salveaza_);
    eroareW_ = new ui::Eroare;
    eroareW_->setObjectName(QStringLiteral("eroare"));
    l->addWidget(eroareW_);
    adauga(corp);
    // Comes after the button and the error widget are made, because it ends by updating both.
    construiesteCampuri();
    neasteptat(citesteTipuri());
}

QCoro::Task<> ProfilScreen::citesteTipuri()
{
    QPointer<ProfilScreen> eu(this);
    std::optional<QList<TipEntitate>> tipuri;
    try {
        auto t = TipEntitate::config();
        tipuri = co_await t;
    } catch (...) {
        // No picker: the profile's own schema stays, without a message.
    }
    if (!eu)
        co_return;
    if (tipuri) {
        tipuri_ = std::move(tipuri);
        tip_->clear();
        for (const TipEntitate& t : std::as_const(*tipuri_))
            tip_->addItem(t.nume, t.id);
        // `findData` gives -1 when the profile's type is not in the list: the picker then shows no
        // choice, while `ales_` keeps its value.
        tip_->setCurrentIndex(tip_->findData(ales_));
        tip_->show();
        etichetaTip_->show();
        construiesteCampuri();
    }
    Q_EMIT tipuriCitite();
}

void ProfilScreen::alegeTip(const QString& id)
{
    if (id.isEmpty() || id == ales_)
        return;
    ales_ = id;
    if (tip_->currentData().toString() != id)
        tip_->setCurrentIndex(tip_->findData(id));
    construiesteCampuri();
}

void ProfilScreen::construiesteCampuri()
{
    const Profil& p = stare_ && stare_->profil() ? *stare_->profil() : profilGol();
    // A layout item does not own its widget, so each is freed apart. The old field is hidden at
    // once, since `deleteLater` removes it only when the event loop runs again.
    while (QLayoutItem* it = campuriL_->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    // The tab chain starts at the picker only when it is visible, which is why `citesteTipuri`
    // shows it before rebuilding.
    QWidget* anterior = tip_->isVisible() ? static_cast<QWidget*>(tip_) : nullptr;
    for (const auto& [cheie, camp] : profil_form::schemaActiva(tipuri_, ales_, p)) {
        if (!texte_.contains(cheie))
            texte_.insert(cheie, QString());
        ui::Camp* c = ui::camp(camp.eticheta + (camp.obligatoriu ? QString() : profil_form::optional()));
        c->setObjectName(QStringLiteral("camp_") + cheie);
        QLineEdit* e = c->linie();
        e->setText(texte_.value(cheie));
        // An on-screen keyboard's capitals: all of them for the tax code. The desktop's input
        // methods have no word-capitals hint; what is typed is never changed.
        e->setInputMethodHints(cheie == QLatin1String("cui") ? Qt::ImhUppercaseOnly : Qt::ImhNone);
        // `textEdited` is not emitted by `setText`, so filling a field does not write back. The
        // key is copied because the loop's reference ends with the loop.
        connect(e, &QLineEdit::textEdited, this, [this, k = cheie](const QString& t) { texte_[k] = t; });
        connect(e, &QLineEdit::returnPressed, this, [this] { neasteptat(_salveaza()); });
        campuriL_->addWidget(c);
        // `setTabOrder` needs both widgets in the same window, so the field enters the layout
        // first.
        if (anterior)
            setTabOrder(anterior, e);
        anterior = e;
    }
    if (anterior)
        setTabOrder(anterior, salveaza_);
    actualizeazaButon();
}

void ProfilScreen::actualizeazaButon()
{
    salveaza_->seteazaOcupat(ocupat_);
    eroareW_->seteaza(eroare_);
}

QCoro::Task<> ProfilScreen::_salveaza()
{
    // Enter in a field calls this without going through the button, so the flag itself must stop a
    // second request.
    if (ocupat_)
        co_return;
    // `p` is a reference into the session and serves only before the wait; `schema` is kept by
    // value for the request.
    const Profil& p = stare_ && stare_->profil() ? *stare_->profil() : profilGol();
    const Campuri schema = profil_form::schemaActiva(tipuri_, ales_, p);
    if (const std::optional<QString> lipsa = profil_form::campLipsa(schema, texte_)) {
        eroare_ = lipsa;
        actualizeazaButon();
        co_return;
    }
    ocupat_ = true;
    eroare_.reset();
    actualizeazaButon();
    QPointer<ProfilScreen> eu(this);
    // Copied out of the page because the member cannot be read once the page is gone.
    AppState* stare = stare_;
    QJsonObject raspuns;
    try {
        auto t = profil_form::salveaza(ales_, schema, texte_);
        raspuns = co_await t;
    } catch (const ApiError& e) {
        if (!eu)
            co_return;
        eroare_ = e.mesaj;
        ocupat_ = false;
        actualizeazaButon();
        co_return;
    } catch (const std::exception&) {
        // Any other failure would leave the button spinning for good: it is said and freed.
        if (!eu)
            co_return;
        eroare_ = profil_form::nesalvat();
        ocupat_ = false;
        actualizeazaButon();
        co_return;
    }
    // The session takes the new profile even when the form is gone.
    if (stare)
        stare->actualizeazaProfil(raspuns);
    if (!eu)
        co_return;
    // The message goes where it stays seen: the navigator the form was pushed on, or the
    // window under the dialog window the form was the first page of.
    ui::Navigator* nav = ui::Navigator::alLui(this);
    // With two routes or more the message goes to the navigator; with one, the form is the first
    // page and the parent window takes it. With neither, the pointer is null.
    QPointer<QWidget> unde = nav && nav->numarRute() > 1 ? static_cast<QWidget*>(nav)
                             : window()->parentWidget() ? window()->parentWidget()->window()
                                                         : nullptr;
    // The place for the message is found before closing, as the search starts from this page.
    // `ocupat_` stays true on success, so another Enter during the closing sends nothing.
    ui::Navigator::inchide(this);
    ui::mesaj(unde, profil_form::salvat());
}

#include "moc_profil_screen.cpp"
