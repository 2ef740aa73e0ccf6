/*
 * Shows and changes whether one device is armed. The fields hold the state, and `construieste`
 * redraws the whole column from them. `_citeste` fills them once, and `_armeaza` redraws twice,
 * before its request with the switch locked and after it with the outcome. Both coroutines hold a
 * `QPointer` to the page and check it after waiting, because the page can be closed while a
 * request runs. The schedules page comes from a replaceable function, so this code does not depend
 * on the screen it opens.
 */
#include "ecrane/evenimente/setari_evenimente_screen.h"

#include "nucleu/echipamente/echipament.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/card_tastatura.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/pictograme_armare.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

const QColor kVerdeArmat = QColor::fromRgba(0xFF22C55E);

// An icon, a bold title over a small muted subtitle, and `dreapta` at the right.
QWidget* randCard(ui::Icon* icon, const QString& titlu, const QString& subtitlu, QWidget* dreapta)
{
    // The text column has the only stretch, so it takes the free width and pushes `dreapta` to the
    // right edge. The layout makes the row the parent of the widgets passed in.
    auto* rand = new QWidget;
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    l->addWidget(icon);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* t = ui::etichetaText(titlu, ui::stil(15, 700, 0, ui::kTxt()));
    t->setObjectName(QStringLiteral("titlu"));
    auto* s = new ui::TextSpatiat(subtitlu, ui::stil(13, 400, 0, ui::kMut()), 1.3);
    s->setObjectName(QStringLiteral("subtitlu"));
    texte->addWidget(t);
    texte->addWidget(s);
    l->addLayout(texte, 1);
    l->addWidget(dreapta);
    return rand;
}

} // namespace

// The title is made from the parameter before it is moved into `echipament_`. `dev_` is then read
// from the member, which works because `echipament_` is declared before it.
SetariEvenimenteScreen::SetariEvenimenteScreen(QJsonObject echipament, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Armare · ") + echipament::nume(echipament), {}, parinte)
    , echipament_(std::move(echipament))
    , dev_(echipament::id(echipament_))
{
    setObjectName(QStringLiteral("SetariEvenimenteScreen"));
    corp_ = new QWidget;
    // Installs itself as the layout of `corp_`. `construieste` casts that layout to `QVBoxLayout`,
    // so it must stay this type.
    new QVBoxLayout(corp_);
    corp_->layout()->setContentsMargins(0, 8, 0, 16);
    corp_->layout()->setSpacing(12);
    adauga(corp_);
    // `setari_` is still empty here, so this call draws the skeleton.
    construieste();
    neasteptat(_citeste());
}

ui::Comutator* SetariEvenimenteScreen::comutator() const { return comutator_; }

QCoro::Task<> SetariEvenimenteScreen::_citeste()
{
    QPointer<SetariEvenimenteScreen> eu(this);
    try {
        auto t = citesteSetariEvenimente(dev_);
        const SetariEvenimente s = co_await t;
        if (!eu)
            co_return;
        // Giving `setari_` a value is what moves `construieste` past the skeleton, so all the
        // fields are set before the rebuild.
        setari_ = s.setari;
        poateSchimba_ = s.poateSchimba;
        armat_ = s.armat;
        construieste();
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
    // Emitted after a failed read as well as a good one, as long as the page still exists.
    if (eu)
        Q_EMIT eu->citit();
}

QCoro::Task<> SetariEvenimenteScreen::_armeaza(bool armat)
{
    // `ocupat_` is set before the first wait, so a second call made while a request runs ends here
    // without sending anything.
    if (ocupat_ || !poateSchimba_)
        co_return;
    QPointer<SetariEvenimenteScreen> eu(this);
    ocupat_ = true;
    // Redraws with `armat_` unchanged: the requested value lives only in the parameter until the
    // backend accepts it.
    construieste();
    try {
        auto t = armeaza(dev_, armat);
        co_await t;
        // Reached only when the request did not throw, so a refusal leaves the old value for the
        // rebuild below.
        if (eu)
            armat_ = armat;
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
    if (!eu)
        co_return;
    // Shared by success and refusal. The flag must drop before the rebuild, or the new switch
    // would be drawn disabled.
    ocupat_ = false;
    construieste();
}

void SetariEvenimenteScreen::construieste()
{
    // A keyboard user stays on the switch through the rebuilds of its request (while it runs
    // the switch is disabled and cannot hold the focus).
    QString focus = numeFocus(corp_);
    if (focus.isEmpty())
        focus = focusPastrat_;
    // Example: the switch "armare" has the focus when pressed. The first rebuild runs with
    // `ocupat_` true and keeps the name; in the second no widget has the focus, so the kept name
    // is used, then cleared, and `redaFocus` gives the focus back.
    focusPastrat_ = ocupat_ ? focus : QString();
    auto* col = static_cast<QVBoxLayout*>(corp_->layout());
    golesteColoana(col);
    // Cleared before the skeleton's early return, so `comutator()` gives null whenever no switch
    // is on the page.
    comutator_ = nullptr;
    if (!setari_) {
        auto* s = new ui::ScheletLista(4);
        s->setObjectName(QStringLiteral("schelet"));
        col->addWidget(s);
        return;
    }

    auto* comutator = new ui::Comutator(armat_);
    comutator_ = comutator;
    comutator->setObjectName(QStringLiteral("armare"));
    comutator->setAccessibleName(armat_ ? QStringLiteral("Armat") : QStringLiteral("Dezarmat"));
    comutator->setEnabled(poateSchimba_ && !ocupat_);
    // `clicked` carries the state after the press and, unlike `toggled`, is not emitted by
    // `setChecked`, so setting the switch from code sends no request.
    connect(comutator, &QAbstractButton::clicked, this, [this](bool v) { neasteptat(_armeaza(v)); });
    auto* icon = new ui::Icon(armat_ ? ui::pictograme::scut() : ui::pictograme::casa(), armat_ ? kVerdeArmat : ui::kMut(), 26);
    icon->setObjectName(QStringLiteral("iconArmare"));
    QWidget* rand = randCard(icon, armat_ ? QStringLiteral("Armat") : QStringLiteral("Dezarmat"),
                             armat_ ? QStringLiteral("Primești notificări la detecții.")
                                    : QStringLiteral("Fără notificări de detecție (evenimentele se salvează în continuare)."),
                             comutator);
    auto* card = new ui::CardV2(rand, 16);
    card->setObjectName(QStringLiteral("cardArmare"));
    col->addWidget(card);

    if (poateSchimba_) {
        auto* program = new ui::CardV2(randCard(new ui::Icon(ui::pictograme::calendar(), ui::kTxt(), 24),
                                                QStringLiteral("Armare programată"),
                                                QStringLiteral("Armat / dezarmat automat pe zile și ore"),
                                                new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18)),
                                       16, [this] { deschideProgramul(); });
        // Gets the same action as the card itself, so both ways of opening it end in
        // `deschideProgramul`.
        new ui::CardTastatura(program, [this] { deschideProgramul(); });
        program->setObjectName(QStringLiteral("programArmare"));
        program->setAccessibleName(QStringLiteral("Armare programată"));
        col->addWidget(program);
    }

    auto* nota = new ui::TextSpatiat(QStringLiteral("Ce detectează fiecare cameră și ce se salvează reglează echipa Ostrel, ca "
                                                    "sistemul să nu dea alarme false. Dacă vrei o schimbare, scrie-ne din Cont → "
                                                    "Cereri și tichete."),
                                     ui::stil(13, 400, 0, ui::kMut()), 1.4);
    nota->setObjectName(QStringLiteral("nota"));
    col->addWidget(nota);
    redaFocus(corp_, focus);
}

void SetariEvenimenteScreen::deschideProgramul()
{
    auto* nav = ui::Navigator::alLui(this);
    // Both checks come before the page is made: without a navigator nothing would take the page
    // over, and calling an empty `std::function` throws.
    if (!nav || !ecranProgramArmare())
        return;
    QWidget* pagina = ecranProgramArmare()(dev_, echipament::nume(echipament_));
    neasteptat(nav->push(ui::rutaPagina(pagina)));
}

// One function shared by the whole program, made at the first call, so it does not depend on the
// order in which source files initialise their globals. It is returned by reference so that it can
// be assigned.
SetariEvenimenteScreen::EcranProgramArmare& SetariEvenimenteScreen::ecranProgramArmare()
{
    static EcranProgramArmare f;
    return f;
}

#include "moc_setari_evenimente_screen.cpp"
