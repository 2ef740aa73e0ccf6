/*
 * Shows the account's signed-in devices and signs out one of them or all the others. `incarca`
 * reads the list and leaves either `lista_` or `eroare_` behind; `reconstruieste` draws the page
 * from those two, the error taking precedence, and the skeleton when neither is set. `inchide`
 * confirms, sends the sign-out and then awaits `incarca`, so the cards come from a fresh reply
 * instead of being edited in place. `ocupat_` spans that whole sequence and allows one sign-out at
 * a time.
 */
#include "ecrane/cont/telefoane_screen.h"

#include "ecrane/cont/corp_lista.h"

#include "ecrane/cont/pictograme_cont.h"
#include "nucleu/ceas.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <exception>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
// A QRgb is laid out as 0xAARRGGBB: the leading FF is full opacity, the rest is red 34, green 197,
// blue 94.
constexpr QRgb kVerde = 0xFF22C55E;
}

TelefoaneScreen::TelefoaneScreen(const Ceas* ceas, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Telefoane conectate"), {}, parinte)
    , ceas_(ceas ? ceas : &Ceas::sistem())
{
    setObjectName(QStringLiteral("TelefoaneScreen"));
    seteazaLatimeMaxima(560);
    // Must exist before the first `reconstruieste`, which draws into it; the callback lets it
    // start a reload.
    corp_ = std::make_unique<CorpLista>(this, [this] { return incarca(); }, 10);
    // Neither a list nor an error is set yet, so this draws the skeleton before the first load
    // starts.
    reconstruieste();
    neasteptat(incarca());
}

// Defined here, where CorpLista is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TelefoaneScreen::~TelefoaneScreen() = default;

QCoro::Task<> TelefoaneScreen::incarca()
{
    // Clearing the error before the request brings back the earlier list if there is one, or the
    // skeleton, so the old failure is not on show while a retry runs.
    if (eroare_) {
        eroare_.reset();
        reconstruieste();
    }
    // Gives this load its own number, passed along with the request. When the answer comes back
    // empty, the load ends without touching the list or emitting `incarcat`.
    ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, cereSesiunile());
        std::optional<QList<DispozitivConectat>> r = co_await t;
        if (!r)
            co_return;
        lista_ = std::move(*r);
    } catch (const ApiError& e) {
        // `lista_` is left as it was: the error only hides it, and the next load uncovers it
        // again.
        eroare_ = e.mesaj;
    } catch (const std::exception&) {
        // A reply of the wrong shape, or any other failure to read it.
        eroare_ = texte_telefoane::necitita();
    }
    reconstruieste();
    Q_EMIT incarcat();
}

void TelefoaneScreen::reconstruieste()
{
    // The flag is true just when the list itself will be drawn; the error and the skeleton go to
    // `inLoc()` instead of `lista()`.
    corp_->goleste(!eroare_ && lista_);
    if (eroare_) {
        corp_->inLoc()->addSpacing(40);
        QLabel* t = ui::etichetaText(*eroare_, ui::stil(14, 400, 0, ui::kMut()), Qt::AlignCenter);
        t->setObjectName(QStringLiteral("eroare"));
        corp_->inLoc()->addWidget(t);
        corp_->inLoc()->addSpacing(14);
        auto* b = new QPushButton(QStringLiteral("Reîncearcă"));
        b->setObjectName(QStringLiteral("reincearca"));
        b->setProperty("rol", QStringLiteral("contur"));
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(40);
        connect(b, &QPushButton::clicked, this, [this] { neasteptat(incarca()); });
        corp_->inLoc()->addWidget(b, 0, Qt::AlignHCenter);
        return;
    }
    if (!lista_) {
        auto* s = new ui::ScheletLista(8);
        s->setObjectName(QStringLiteral("schelet"));
        corp_->inLoc()->addWidget(s);
        return;
    }
    QLabel* nota = ui::etichetaText(texte_telefoane::nota(), ui::stil(13, 400, 0, ui::kMut()));
    nota->setObjectName(QStringLiteral("nota"));
    corp_->lista()->addWidget(nota);
    corp_->lista()->addSpacing(4);
    // Becomes true at the first device other than this one. With this program's device alone in
    // the list, the button for the others is not made.
    bool altele = false;
    for (const DispozitivConectat& d : std::as_const(*lista_)) {
        corp_->lista()->addWidget(card(d));
        altele = altele || !d.acesta;
    }
    if (altele) {
        const QColor rosu = ui::kBrand();
        auto* b = new QPushButton(QStringLiteral("Deconectează toate celelalte"));
        b->setObjectName(QStringLiteral("toate"));
        b->setIcon(ui::iconDin(pictograme_cont::iesire(), rosu, 18));
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(46);
        // The disabled rule is needed because the colour set on the button would otherwise stay
        // red while a sign-out runs.
        b->setStyleSheet(QStringLiteral("QPushButton#toate { background: transparent; color: %1; border: 1px solid "
                                        "rgba(%2, %3, %4, 0.5); border-radius: 12px; font-weight: 600; padding: 0 14px; }"
                                        "QPushButton#toate:disabled { color: %5; border-color: %5; }")
                             .arg(rosu.name())
                             .arg(rosu.red())
                             .arg(rosu.green())
                             .arg(rosu.blue())
                             .arg(ui::kOff().name()));
        // The name and id stay empty because `inchide` reads them only when `toate` is false.
        connect(b, &QPushButton::clicked, this, [this] { neasteptat(inchide(QString(), QJsonValue(), true)); });
        corp_->lista()->addSpacing(6);
        corp_->lista()->addWidget(b);
    }
    // A shorter list keeps to the top.
    corp_->lista()->addStretch();
    // A reload inside `inchide` makes new buttons while `ocupat_` is still true; without this call
    // they would come up enabled.
    actualizeazaButoane();
}

QWidget* TelefoaneScreen::card(const DispozitivConectat& d)
{
    auto* c = new QFrame;
    c->setObjectName(QStringLiteral("dispozitiv"));
    c->setProperty("rol", QStringLiteral("card"));
    auto* rand = new QHBoxLayout(c);
    rand->setContentsMargins(14, 12, 10, 12);
    rand->setSpacing(12);
    const QColor verde = QColor::fromRgba(kVerde);
    auto* icon = new ui::Icon(d.acesta ? pictograme_cont::telefon() : pictograme_cont::dispozitive(),
                              d.acesta ? verde : ui::kTxt(), 24);
    icon->setObjectName(d.acesta ? QStringLiteral("iconAcesta") : QStringLiteral("iconAltul"));
    rand->addWidget(icon, 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    QLabel* titlu = ui::etichetaText(d.titlu(), ui::stil(14, 600, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titlu"));
    col->addWidget(titlu);
    // The age is worked out once, when the card is built, and moves on only at the next rebuild.
    QLabel* sub = ui::etichetaText(texte_telefoane::subtitlu(d, ceas_->acum()),
                                   ui::stil(12, d.acesta ? 600 : 400, 0, d.acesta ? verde : ui::kMut()));
    sub->setObjectName(QStringLiteral("subtitlu"));
    col->addWidget(sub);
    rand->addLayout(col, 1);
    if (!d.acesta) {
        auto* b = new QPushButton(QStringLiteral("Scoate"));
        b->setObjectName(QStringLiteral("scoate"));
        b->setProperty("rol", QStringLiteral("text"));
        b->setCursor(Qt::PointingHandCursor);
        // Copied into the handler because `d` refers to an element of `lista_`, which a reload
        // replaces.
        const QString nume = d.numeConfirmare();
        const QJsonValue id = d.id;
        connect(b, &QPushButton::clicked, this, [this, nume, id] { neasteptat(inchide(nume, id, false)); });
        rand->addWidget(b, 0, Qt::AlignVCenter);
    }
    return c;
}

void TelefoaneScreen::actualizeazaButoane()
{
    // The buttons are found by object name, at any depth: one "scoate" on each other device's card
    // and the single "toate". Renaming them where they are made means renaming them here.
    for (const QString& n : {QStringLiteral("scoate"), QStringLiteral("toate")})
        for (QPushButton* b : findChildren<QPushButton*>(n))
            b->setEnabled(!ocupat_);
}

QCoro::Task<> TelefoaneScreen::inchide(QString nume, QJsonValue id, bool toate)
{
    QPointer<TelefoaneScreen> eu(this);
    if (ocupat_)
        co_return;
    auto dialog = ui::confirma(this, toate ? texte_telefoane::titluToate() : texte_telefoane::titluUnul(),
                               toate ? texte_telefoane::textToate() : texte_telefoane::textUnul(nume),
                               texte_telefoane::confirmare());
    const bool da = co_await dialog;
    if (!eu)
        co_return;
    // `ocupat_` is tested a second time because it is set only after the confirmation, so another
    // sign-out may have begun while this dialog was open.
    if (!da || ocupat_) {
        Q_EMIT inchidereTerminata();
        co_return;
    }
    ocupat_ = true;
    actualizeazaButoane();
    // An unexpected failure is held here and rethrown at the end, after the buttons are enabled
    // again and `inchidereTerminata` has gone out. Rethrown at once, it would leave the page
    // locked.
    std::exception_ptr alta;
    try {
        auto t = raspunsActual(this, toate ? inchideCelelalteSesiuni() : inchideSesiunea(id));
        const bool actual = co_await t;
        if (!actual)
            co_return;
        // `incarca` handles its own ApiError and standard exceptions, so a failed reload does not
        // land in the catch blocks below and the success message still follows.
        auto reincarca = incarca();
        co_await reincarca;
        if (!eu)
            co_return;
        ui::mesaj(this, toate ? texte_telefoane::deconectateToate() : texte_telefoane::deconectat());
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
    } catch (...) {
        alta = std::current_exception();
    }
    if (!eu)
        co_return;
    ocupat_ = false;
    actualizeazaButoane();
    Q_EMIT inchidereTerminata();
    if (alta)
        std::rethrow_exception(alta);
}

#include "moc_telefoane_screen.cpp"
