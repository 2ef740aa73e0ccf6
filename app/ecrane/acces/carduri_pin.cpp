/*
 * Two entry points each serve one person on a terminal. acsCarduri puts a FoaieCarduri in a bottom
 * sheet and waits for it to close; acsPin waits for a dialog, checks the text and sends one
 * command. Inside the sheet every change goes through the same cycle: a coroutine sets the state
 * fields, reconstruieste redraws the column from them, and _citeste fetches the list again after a
 * successful add or delete. The counter generatie_ keeps an older read from overwriting a newer
 * one, and ocupat_ lets one add run at a time.
 */
#include "ecrane/acces/carduri_pin.h"

#include "ecrane/acces/pictograme_acces.h"
#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/camp.h"
#include "ui/coloana.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
// What an accepted command says: its `mesaj`, or "Gata." when it has none.
QString textRaspuns(const QJsonObject& r) { return acces::mesajSau(r, textComandaGata); }

// The PIN dialog: a hidden field, the note under it, "Renunță" and "Salvează". The field is
// emptied whenever the dialog closes, so no copy of the PIN stays in a widget.
QWidget* dialogPin(const QString& titlu)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(titlu, c, a);
    f->setObjectName(QStringLiteral("dialogPin"));
    ui::Camp* cmp = ui::camp(QStringLiteral("4–8 cifre"));
    QLineEdit* l = cmp->linie();
    l->setObjectName(QStringLiteral("campPin"));
    // Matches the upper bound in pinValid, so a ninth character cannot be typed. The lower bound
    // is checked only after the dialog has closed.
    l->setMaxLength(8);
    l->setEchoMode(QLineEdit::Password);
    l->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhHiddenText | Qt::ImhNoPredictiveText);
    c->addWidget(cmp);
    c->addSpacing(8);
    QLabel* nota = ui::etichetaText(QStringLiteral("Lasă gol și apasă „Salvează” ca să ștergi PIN-ul."),
                                    ui::stil(12.5, 400, 0, ui::kMut()));
    nota->setObjectName(QStringLiteral("notaPin"));
    nota->setWordWrap(true);
    c->addWidget(nota);
    auto* renunta = ui::butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    auto* ok = ui::butonPlin(QStringLiteral("Salvează"), 110, 44);
    ok->setObjectName(QStringLiteral("confirma"));
    // Enter in the field already submits through returnPressed; an auto-default button could react
    // to the same key inside a QDialog.
    ok->setAutoDefault(false);
    // Cancelling closes with an invalid QVariant, while saving an empty field closes with an empty
    // string. The two must stay distinct: acsPin stops on a missing value but sends an empty one,
    // which removes the PIN.
    QObject::connect(renunta, &QPushButton::clicked, f, [f, l] {
        l->clear();
        ui::Navigator::inchide(f, QVariant());
    });
    auto trimite = [f, l] {
        // The text is taken before the field is emptied, and the field is emptied before the
        // dialog starts closing.
        const QString t = l->text().trimmed();
        l->clear();
        ui::Navigator::inchide(f, QVariant(t));
    };
    QObject::connect(ok, &QPushButton::clicked, f, trimite);
    QObject::connect(l, &QLineEdit::returnPressed, f, trimite);
    a->addWidget(renunta);
    a->addWidget(ok);
    // Focused as soon as it shows; emptied when it goes (Escape, the barrier).
    QTimer::singleShot(0, l, [l] { l->setFocus(Qt::OtherFocusReason); });
    QObject::connect(f, &QObject::destroyed, l, [l] { l->clear(); });
    return f;
}
} // namespace

// Empty passes, "123" fails on length, "1234" and "12345678" pass, and "12a4" fails on its third
// character. The text is expected already trimmed, as dialogPin delivers it, because a space
// counts as a wrong character.
bool pinValid(const QString& pin)
{
    if (pin.isEmpty())
        return true;
    if (pin.size() < 4 || pin.size() > 8)
        return false;
    // Compares with the ASCII range instead of using QChar::isDigit, which would also accept
    // digits of other scripts.
    for (const QChar c : pin)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

FoaieCarduri::FoaieCarduri(QString echipament, QJsonObject persoana, QWidget* parinte)
    : QWidget(parinte), echipament_(std::move(echipament)), persoana_(std::move(persoana))
{
    setObjectName(QStringLiteral("foaieCarduri"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(20, 0, 20, 16);
    l->setSpacing(0);
    QLabel* titlu = ui::etichetaText(QStringLiteral("Carduri · ") + acces::_numeP(persoana_), ui::stil(17, 800, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titluCarduri"));
    l->addWidget(titlu);
    l->addSpacing(12);
    coloana_ = new QVBoxLayout;
    coloana_->setSpacing(6);
    l->addLayout(coloana_);
    reconstruieste();
    neasteptat(_citeste());
}

QString FoaieCarduri::textCard(const QJsonObject& card) { return json::text(card.value(QLatin1String("card"))); }

// Each call takes a new number from generatie_ and compares it after the wait. If read 1 is still
// pending when read 2 starts, read 1 finds g = 1 against generatie_ = 2 and changes neither the
// list, the error nor the loading flag; read 2 finishes the job and emits citit.
QCoro::Task<> FoaieCarduri::_citeste()
{
    const quint64 g = ++generatie_;
    incarcare_ = true;
    eroare_.reset();
    reconstruieste();
    try {
        auto t = raspunsActual(this, acces::trimite(echipament_, acces::carduri(acces::idPersoana(persoana_))));
        const std::optional<QJsonObject> r = co_await t;
        // Without an answer the coroutine ends before it touches any member.
        if (!r)
            co_return;
        const QJsonValue v = acces::_json(*r);
        QList<QJsonObject> lista;
        // An element that is not a map names no card; it is left out.
        for (const QJsonValue& c : v.toArray())
            if (c.isObject())
                lista.append(c.toObject());
        // On failure carduri_ keeps the earlier list, although reconstruieste then shows the error
        // in its place.
        if (g == generatie_)
            carduri_ = std::move(lista);
    } catch (const ApiError& e) {
        if (g == generatie_)
            eroare_ = e.mesaj;
    }
    // An outdated read must not clear incarcare_, since the newer one is still loading.
    if (g != generatie_)
        co_return;
    incarcare_ = false;
    reconstruieste();
    Q_EMIT citit();
}

// The number travels by value, so it stays in the coroutine frame across the waits. A second call
// while one add is pending returns at once, without a message and without terminat.
QCoro::Task<> FoaieCarduri::_adauga(QString card)
{
    if (ocupat_)
        co_return;
    // The sheet can be closed while the terminal waits for a card, so every use of a member after
    // a wait is preceded by a check of this pointer.
    QPointer<FoaieCarduri> eu(this);
    ocupat_ = true;
    reconstruieste();
    try {
        auto t = acces::trimite(echipament_, acces::cardAdauga(acces::idPersoana(persoana_), card));
        const QJsonObject r = co_await t;
        if (!eu)
            co_return;
        // When the inner JSON is an object, the message is taken from there and the outer `mesaj`
        // is not consulted; otherwise the outer one is used. An empty text falls back to
        // textComandaGata.
        const QJsonValue v = acces::_json(r);
        const QString text = v.isObject() ? json::text(v.toObject().value(QLatin1String("mesaj")))
                                          : json::text(r.value(QLatin1String("mesaj")));
        ui::mesaj(this, text.isEmpty() ? textComandaGata : text);
        // The read is awaited here, so ocupat_ stays set and the add buttons stay hidden until the
        // new list has arrived.
        auto reincarcare = _citeste();
        co_await reincarcare;
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    if (!eu)
        co_return;
    // Reached after success and after an ApiError alike, so a refused add brings the buttons back.
    ocupat_ = false;
    reconstruieste();
    Q_EMIT terminat();
}

QCoro::Task<> FoaieCarduri::_deMana()
{
    QPointer<FoaieCarduri> eu(this);
    ui::OptiuniText o;
    o.buton = QString::fromUtf8("Adaugă");
    o.maxLen = 20;
    o.tastatura = ui::Tastatura::Numar;
    auto cerere = ui::cereText(this, QString::fromUtf8("numărul tipărit pe card"), QString::fromUtf8("Numărul cardului"), o);
    const std::optional<QString> text = co_await cerere;
    // Blank text has to stop here: passed on, an empty number would make _adauga ask the terminal
    // to read a card.
    if (!eu || !text || text->trimmed().isEmpty())
        co_return;
    auto t = _adauga(text->trimmed());
    co_await t;
}

// Does not use ocupat_, so several deletes may overlap; the generation check in _citeste then lets
// the last read decide the list. The command carries the card number alone, without the person.
QCoro::Task<> FoaieCarduri::_sterge(QString card)
{
    QPointer<FoaieCarduri> eu(this);
    try {
        auto t = acces::trimite(echipament_, acces::cardSterge(card));
        const QJsonObject r = co_await t;
        if (!eu)
            co_return;
        ui::mesaj(this, textRaspuns(r));
        // Not awaited, so terminat does not wait for the new list; citit tells when that is drawn.
        neasteptat(_citeste());
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    if (eu)
        Q_EMIT terminat();
}

// Rebuilds the whole column from the state fields, so it must run after each change to them. One
// of four bodies is drawn, in this order of priority: loading, error, empty list, cards. The
// widgets do not survive a rebuild, so no pointer to them is kept.
void FoaieCarduri::reconstruieste()
{
    golesteColoana(coloana_);
    if (incarcare_) {
        auto* s = new ui::Incarcare(34);
        s->setObjectName(QStringLiteral("incarcare"));
        coloana_->addWidget(s, 0, Qt::AlignHCenter);
    } else if (eroare_) {
        QLabel* e = ui::etichetaText(*eroare_, ui::stil(14, 500, 0, ui::kEroare()));
        e->setObjectName(QStringLiteral("eroare"));
        e->setWordWrap(true);
        coloana_->addWidget(e);
    } else if (carduri_.isEmpty()) {
        QLabel* g = ui::etichetaText(QStringLiteral("Niciun card."), ui::stil(14, 500, 0, ui::kMut()));
        g->setObjectName(QStringLiteral("gol"));
        coloana_->addWidget(g);
    } else {
        for (const QJsonObject& c : std::as_const(carduri_)) {
            const QString text = textCard(c);
            auto* r = new QWidget;
            r->setObjectName(QStringLiteral("card"));
            auto* l = new QHBoxLayout(r);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(12);
            l->addWidget(new ui::Icon(pictograme_acces::card(), ui::kTxt(), 22));
            QLabel* t = ui::etichetaText(text, ui::stil(15, 600, 0, ui::kTxt()));
            t->setObjectName(QStringLiteral("numar"));
            l->addWidget(t, 1);
            auto* sterge = new QPushButton;
            sterge->setObjectName(QStringLiteral("sterge"));
            sterge->setProperty("rol", QStringLiteral("text"));
            sterge->setCursor(Qt::PointingHandCursor);
            sterge->setToolTip(QStringLiteral("Șterge"));
            sterge->setAccessibleName(QStringLiteral("Șterge"));
            sterge->setIcon(ui::iconDin(ui::pictograme::cos(), ui::kMut(), 20));
            sterge->setFixedSize(40, 40);
            // The number is captured by value, because carduri_ may be replaced while the row
            // still exists.
            connect(sterge, &QPushButton::clicked, this, [this, text] { neasteptat(_sterge(text)); });
            l->addWidget(sterge);
            coloana_->addWidget(r);
        }
    }
    coloana_->addSpacing(12);
    // The add row follows whichever body was drawn, so a card can be added even when the list
    // failed to load.
    auto* randAdaugare = new QWidget;
    randAdaugare->setObjectName(QStringLiteral("adaugare"));
    auto* adaugare = new QHBoxLayout(randAdaugare);
    adaugare->setContentsMargins(0, 0, 0, 0);
    adaugare->setSpacing(8);
    if (ocupat_) {
        auto* s = new ui::Incarcare(20, ui::kBrand());
        s->setObjectName(QStringLiteral("asteptare"));
        adaugare->addWidget(s);
        QLabel* t = ui::etichetaText(QStringLiteral("Apropie cardul de cititorul terminalului…"), ui::stil(14, 500, 0, ui::kMut()));
        t->setObjectName(QStringLiteral("textAsteptare"));
        t->setWordWrap(true);
        adaugare->addWidget(t, 1);
    } else {
        auto* citeste = new QPushButton(QStringLiteral("Citește pe terminal"));
        citeste->setObjectName(QStringLiteral("citestePeTerminal"));
        citeste->setProperty("rol", QStringLiteral("plin"));
        citeste->setCursor(Qt::PointingHandCursor);
        citeste->setIcon(ui::iconDin(pictograme_acces::contactless(), Qt::white, 18));
        citeste->setMinimumHeight(44);
        connect(citeste, &QPushButton::clicked, this, [this] { neasteptat(_adauga()); });
        adaugare->addWidget(citeste, 1);
        auto* scrie = new QPushButton(QStringLiteral("Scrie numărul"));
        scrie->setObjectName(QStringLiteral("scrieNumarul"));
        scrie->setProperty("rol", QStringLiteral("contur"));
        scrie->setCursor(Qt::PointingHandCursor);
        scrie->setMinimumHeight(44);
        connect(scrie, &QPushButton::clicked, this, [this] { neasteptat(_deMana()); });
        adaugare->addWidget(scrie);
    }
    coloana_->addWidget(randAdaugare);
}

QCoro::Task<> acsCarduri(QWidget* context, QString echipament, QJsonObject persoana, std::function<void()> reincarca)
{
    // The factory holds its own copies of the terminal and the person, so it does not depend on
    // the caller's variables.
    std::function<QWidget*()> f = [echipament, persoana] { return new FoaieCarduri(echipament, persoana); };
    auto foaie = ui::arataFoaieJosVariant(std::move(f), context);
    co_await foaie;
    // `context` is not checked before this call, so the callback itself must cope with its screen
    // being gone; FeteScreen passes one that tests a QPointer.
    if (reincarca)
        reincarca();
}

QCoro::Task<> acsPin(QWidget* context, QString echipament, QJsonObject persoana)
{
    QPointer<QWidget> ctx(context);
    const QString titlu = QString::fromUtf8("PIN · ") + acces::_numeP(persoana);
    std::function<QWidget*()> f = [titlu] { return dialogPin(titlu); };
    auto dialog = ui::arataDialog<QString>(std::move(f), context);
    std::optional<QString> pin = co_await dialog;
    // Nothing is sent after a cancel, nor when the widget that asked has gone while the dialog was
    // open.
    if (!pin || !ctx)
        co_return;
    if (!pinValid(*pin)) {
        // The digits in this variable are replaced with zeros on the refusal path too, before the
        // message is shown.
        pin->fill(u'0');
        ui::mesaj(ctx, QString::fromUtf8("PIN-ul are 4–8 cifre."), {.eroare = true});
        co_return;
    }
    try {
        auto t = acces::trimite(echipament, acces::pin(acces::idPersoana(persoana), *pin));
        // Must come after the request is built from the PIN. QString detaches on writing, so the
        // zeros do not reach a copy the request may hold.
        pin->fill(u'0');
        const QJsonObject r = co_await t;
        if (ctx)
            ui::mesaj(ctx, textRaspuns(r));
    } catch (const ApiError& e) {
        if (ctx)
            ui::mesaj(ctx, e.mesaj, {.eroare = true});
    }
}

#include "moc_carduri_pin.cpp"
