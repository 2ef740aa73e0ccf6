/*
 * Lets the user change one group's settings and its terminals. A card or button opens a dialog
 * whose fields write into a shared value object; when the dialog closes with true, the waiting
 * coroutine builds the request from that object and hands it to _post. _post is the common path of
 * the changes: it sets ocupat_, redraws with the controls disabled, sends, waits for the screen's
 * reload after a success, then enables the controls again. The tab never edits its own copy of the
 * group, so new data comes through that reload. The coroutines check a QPointer after waiting
 * because the tab may be deleted meanwhile.
 */
#include "ecrane/acces/terminale_tab.h"

#include "ecrane/acces/randuri_acces.h"
#include "nucleu/acces/pontaj.h"
#include "nucleu/acces/terminale_pontaj.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/blocuri.h"
#include "ui/camp.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <memory>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
// The style names the frame by its object name because QLabel derives from QFrame: a plain QFrame
// rule would also draw the border and background around the labels inside the card.
QFrame* card()
{
    auto* f = new QFrame;
    f->setObjectName(QStringLiteral("cardTerminale"));
    f->setStyleSheet(QStringLiteral("QFrame#cardTerminale { background: %1; border: 1px solid %2; border-radius: 16px; }")
                         .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kLine())));
    return f;
}

// A labelled drop-down of the dialogs.
QComboBox* lista(QVBoxLayout* c, const QString& titlu, const char* nume)
{
    QLabel* e = ui::etichetaText(titlu, ui::stil(13, 500, 0, ui::kMut()));
    auto* b = new QComboBox;
    b->setObjectName(QString::fromLatin1(nume));
    b->setAccessibleName(titlu);
    b->setMinimumHeight(44);
    e->setBuddy(b);
    c->addWidget(e);
    c->addSpacing(4);
    c->addWidget(b);
    c->addSpacing(12);
    // Returned empty; the caller adds the items, then picks the current one, then connects.
    return b;
}

// Closes the dialog with the result false, which _terminal and _grup treat like a dialog that
// closed with no result: nothing is sent.
QPushButton* butonRenunta()
{
    QPushButton* b = ui::butonText(QStringLiteral("Renunță"));
    b->setObjectName(QStringLiteral("renunta"));
    QObject::connect(b, &QPushButton::clicked, b, [b] { ui::Navigator::inchide(b, false); });
    return b;
}

// Closes with true and does nothing else. The fields have already written their values as they
// changed, and the request is sent by the coroutine that waits for the dialog.
QPushButton* butonSalveaza()
{
    QPushButton* b = ui::butonPlin(QStringLiteral("Salvează"), 110, 44);
    b->setObjectName(QStringLiteral("salveaza"));
    QObject::connect(b, &QPushButton::clicked, b, [b] { ui::Navigator::inchide(b, true); });
    return b;
}

// What the terminal dialog leaves behind.
struct ValoriTerminal {
    // Starts as the terminal's stored role and changes only when the user picks another in the
    // list.
    QString rol;
    qint64 grup = 0;
    QString loc;
};

// Builds the dialog around v, which the caller also holds. The field handlers keep their own
// shared pointers, so the values can still be read after the widgets are destroyed.
QWidget* dialogTerminal(const QJsonObject& t, const QList<QJsonObject>& grupuri, std::shared_ptr<ValoriTerminal> v)
{
    // cadruDialog fills in both pointers: c is the column for the fields, a is the row for the
    // buttons.
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(json::text(t.value(QLatin1String("denumire"))), c, a);
    f->setObjectName(QStringLiteral("dialogTerminal"));
    QComboBox* rol = lista(c, QStringLiteral("Pe aici"), "rol");
    for (const auto& [valoare, text] : acces::alegeriRol())
        rol->addItem(text, valoare);
    // A role outside the three shows no choice and stays until one is made.
    rol->setCurrentIndex(rol->findData(v->rol));
    // activated is emitted for a choice by the user, not by setCurrentIndex, so preselecting above
    // leaves v->rol as it was. A role that findData does not know gives index -1 and is sent back
    // unchanged unless the user picks one.
    QObject::connect(rol, &QComboBox::activated, f, [rol, v](int i) { v->rol = rol->itemData(i).toString(); });

    ui::Camp* camp = ui::camp(QStringLiteral("Locul"));
    camp->setObjectName(QStringLiteral("campLoc"));
    QLineEdit* loc = camp->linie();
    loc->setObjectName(QStringLiteral("loc"));
    loc->setPlaceholderText(QStringLiteral("ex. Poarta principală"));
    loc->setMaxLength(60);
    loc->setText(v->loc);
    c->addWidget(camp);
    c->addSpacing(8);
    auto* nota = new ui::TextSpatiat(acces::notaLoc(v->loc), ui::stil(12, 400, 0, ui::kMut()), 1.35);
    nota->setObjectName(QStringLiteral("notaLoc"));
    c->addWidget(nota);
    // Connected after the first setText, so the note is created with the text for the starting
    // place and then follows each edit.
    QObject::connect(loc, &QLineEdit::textChanged, nota, [nota, v](const QString& text) {
        v->loc = text;
        nota->setText(acces::notaLoc(text));
    });

    // With fewer than two groups there is nowhere to move the terminal, so the list is left out;
    // v->grup then keeps the id of the tab's group that _terminal put in it, and the request still
    // carries a group.
    if (grupuri.size() >= 2) {
        c->addSpacing(14);
        QComboBox* grup = lista(c, QStringLiteral("Grupul"), "grup");
        for (const QJsonObject& g : grupuri)
            grup->addItem(acces::numeGrup(g), acces::idGrup(g));
        grup->setCurrentIndex(grup->findData(v->grup));
        QObject::connect(grup, &QComboBox::activated, f, [grup, v](int i) { v->grup = grup->itemData(i).toLongLong(); });
        auto* n = new ui::TextSpatiat(acces::notaMutare, ui::stil(12, 400, 0, ui::kMut()), 1.35);
        n->setObjectName(QStringLiteral("notaMutare"));
        c->addWidget(n);
    }
    a->addWidget(butonRenunta());
    a->addWidget(butonSalveaza());
    return f;
}

// The tolerance stays as the text typed in the field and is passed on as text to corpGrup. The
// alarm default counts for a new group, for which _grup sets no value.
struct ValoriGrup {
    QString nume;
    QString toleranta;
    bool alarma = true;
};

// Serves both creating and editing; nou changes only the title. The starting values come from v,
// which _grup fills in beforehand.
QWidget* dialogGrup(bool nou, std::shared_ptr<ValoriGrup> v)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(nou ? QStringLiteral("Grup nou") : QStringLiteral("Grupul"), c, a);
    f->setObjectName(QStringLiteral("dialogGrup"));
    ui::Camp* nume = ui::camp(QStringLiteral("Nume"));
    nume->linie()->setObjectName(QStringLiteral("nume"));
    nume->linie()->setPlaceholderText(QStringLiteral("ex. Depozit, Sediul central"));
    nume->linie()->setMaxLength(80);
    nume->linie()->setText(v->nume);
    QObject::connect(nume->linie(), &QLineEdit::textChanged, f, [v](const QString& t) { v->nume = t; });
    c->addWidget(nume);
    c->addSpacing(12);
    ui::Camp* toleranta = ui::camp(QStringLiteral("Toleranță la program (minute)"));
    toleranta->linie()->setObjectName(QStringLiteral("toleranta"));
    // This is a hint for on-screen keyboards and does not filter what a hardware keyboard types.
    toleranta->linie()->setInputMethodHints(Qt::ImhDigitsOnly);
    toleranta->linie()->setText(v->toleranta);
    toleranta->seteazaAjutor(QStringLiteral("ex. 10: cine vine la 7:50 pentru 8:00 nu dă alarmă"));
    QObject::connect(toleranta->linie(), &QLineEdit::textChanged, f, [v](const QString& t) { v->toleranta = t; });
    c->addWidget(toleranta);
    c->addSpacing(12);
    auto* alarma = new ui::RandComutator(ui::pictograme::clopot(), QStringLiteral("Alarmă la ușa deschisă în afara programului"),
                                         QString(), v->alarma, true);
    alarma->setObjectName(QStringLiteral("alarma"));
    QObject::connect(alarma, &ui::RandComutator::comutat, f, [v](bool da) { v->alarma = da; });
    c->addWidget(alarma);
    a->addWidget(butonRenunta());
    a->addWidget(butonSalveaza());
    return f;
}
} // namespace

TerminaleTab::TerminaleTab(QJsonObject grup, QList<QJsonObject> grupuri, Reincarca reincarca, QWidget* parinte)
    : QWidget(parinte), grup_(std::move(grup)), grupuri_(std::move(grupuri)), reincarca_(std::move(reincarca))
{
    setObjectName(QStringLiteral("terminaleTab"));
    setProperty("grupId", acces::idGrup(grup_));
    auto* continut = new QWidget;
    coloana_ = new QVBoxLayout(continut);
    coloana_->setContentsMargins(16, 14, 16, 24);
    coloana_->setSpacing(10);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ui::derulareVerticala(continut));
    // Nothing is requested here: the first build uses the group handed to the constructor.
    reconstruieste();
}

// Rebuilds the whole tab from grup_ and ocupat_. The enabled state of the controls is set only
// while they are created, so a change of ocupat_ shows after another call.
void TerminaleTab::reconstruieste()
{
    const QString focus = numeFocus(coloana_->parentWidget());
    golesteColoana(coloana_);
    coloana_->addWidget(cardGrup());
    const QList<QJsonObject> terminale = acces::terminaleGrup(grup_);
    for (int i = 0; i < terminale.size(); ++i)
        coloana_->addWidget(cardTerminal(terminale.at(i), i));

    auto* rand = new QWidget;
    auto* lr = new QHBoxLayout(rand);
    lr->setContentsMargins(0, 4, 0, 0);
    lr->setSpacing(8);
    auto* nou = new QPushButton(QStringLiteral("Grup nou"));
    nou->setObjectName(QStringLiteral("grupNou"));
    nou->setProperty("rol", QStringLiteral("contur"));
    // Two strokes of length 14 crossing at (12, 12) draw a plus: one runs from y 5 to 19, the
    // other from x 5 to 19.
    nou->setIcon(ui::iconDin(ui::pictogramaContur([](QPainter& p) {
                                 p.drawLine(QPointF(12, 5), QPointF(12, 19));
                                 p.drawLine(QPointF(5, 12), QPointF(19, 12));
                             }),
                             ui::kTxt(), 18));
    nou->setCursor(Qt::PointingHandCursor);
    nou->setEnabled(!ocupat_);
    // Without a group _grup opens the dialog for a new one; the settings button of the group card
    // passes grup_ instead.
    connect(nou, &QPushButton::clicked, this, [this] { neasteptat(_grup(std::nullopt)); });
    lr->addWidget(nou);
    if (acces::grupGolStergibil(grup_)) {
        auto* sterge = new QPushButton(QStringLiteral("Șterge grupul gol"));
        sterge->setObjectName(QStringLiteral("stergeGrup"));
        sterge->setProperty("rol", QStringLiteral("text"));
        sterge->setIcon(ui::iconDin(ui::pictograme::cos(), ui::kEroare(), 18));
        sterge->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(ui::kEroare())));
        sterge->setCursor(Qt::PointingHandCursor);
        sterge->setEnabled(!ocupat_);
        // The id is taken now, so the press deletes the group this button was drawn for. There is
        // no dialog on this path; the press goes straight to _post.
        const qint64 id = acces::idGrup(grup_);
        connect(sterge, &QPushButton::clicked, this, [this, id] {
            neasteptat(_post(QStringLiteral("pontaj_grup_sterge"), acces::corpStergeGrup(id), QStringLiteral("Grupul a fost șters.")));
        });
        lr->addWidget(sterge);
    }
    lr->addStretch();
    coloana_->addWidget(rand);
    QLabel* nota = acces_ui::etichetaNumita(acces::textTerminaleNoi, ui::stil(12.5, 400, 0, ui::kMut()), "notaTerminale");
    nota->setContentsMargins(2, 6, 2, 0);
    coloana_->addWidget(nota);
    coloana_->addStretch();
    redaFocus(coloana_->parentWidget(), focus);
}

QWidget* TerminaleTab::cardGrup()
{
    QFrame* f = card();
    f->setProperty("rol", QStringLiteral("cardGrup"));
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(16, 12, 8, 12);
    l->setSpacing(8);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(acces_ui::etichetaNumita(acces::numeGrup(grup_), ui::stil(16, 700, 0, ui::kTxt()), "numeGrup"));
    col->addWidget(acces_ui::etichetaNumita(acces::textGrup(grup_), ui::stil(12.5, 400, 0, ui::kMut()), "textGrup"));
    l->addLayout(col, 1);
    auto* setari = new QPushButton;
    setari->setObjectName(QStringLiteral("setariGrup"));
    setari->setProperty("rol", QStringLiteral("text"));
    setari->setToolTip(QStringLiteral("Setările grupului"));
    setari->setAccessibleName(QStringLiteral("Setările grupului"));
    setari->setIcon(ui::iconDin(ui::pictograme::editeaza(), ui::kTxt(), 20));
    setari->setFixedSize(40, 40);
    setari->setCursor(Qt::PointingHandCursor);
    setari->setEnabled(!ocupat_);
    // grup_ is read at the press and copied into the coroutine's parameter.
    connect(setari, &QPushButton::clicked, this, [this] { neasteptat(_grup(grup_)); });
    l->addWidget(setari, 0, Qt::AlignVCenter);
    return f;
}

QWidget* TerminaleTab::cardTerminal(const QJsonObject& t, int i)
{
    auto* b = new acces_ui::ButonRand;
    b->setObjectName(QStringLiteral("terminal"));
    b->setProperty("index", i);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 16px; padding: 0; }"
                                    "QPushButton:hover { border-color: %3; }"
                                    "QPushButton:focus { border: 2px solid %3; }")
                         .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kLine()), ui::culoareCss(ui::kBrand())));
    const QString denumire = json::text(t.value(QLatin1String("denumire")));
    b->setAccessibleName(denumire);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(16, 12, 14, 12);
    l->setSpacing(12);
    auto* punct = new ui::StareDot(json::adevarat(t.value(QLatin1String("online"))), 10);
    punct->setObjectName(QStringLiteral("punct"));
    // The dot, the labels and the pencil let the mouse through, so a press anywhere on the card
    // reaches the button.
    punct->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(punct, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    QLabel* n = acces_ui::etichetaNumita(denumire, ui::stil(15, 700, 0, ui::kTxt()), "denumire");
    n->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(n);
    QLabel* s = acces_ui::etichetaNumita(acces::subtitluTerminal(t), ui::stil(12.5, 400, 0, ui::kMut()), "subtitluTerminal");
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(s);
    l->addLayout(col, 1);
    auto* edit = new ui::Icon(ui::pictograme::editeaza(), ui::kMut(), 18);
    edit->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(edit, 0, Qt::AlignVCenter);
    b->setEnabled(!ocupat_);
    // The handler keeps its own copy of the terminal, since the list it came from is local to
    // reconstruieste.
    connect(b, &QPushButton::clicked, this, [this, t] {
        if (!ocupat_)
            neasteptat(_terminal(t));
    });
    return b;
}

// The terminal is taken by value so that the coroutine owns it while the dialog is open; a
// reference could outlive the card whose handler passed it.
QCoro::Task<> TerminaleTab::_terminal(QJsonObject t)
{
    QPointer<TerminaleTab> eu(this);
    auto v = std::make_shared<ValoriTerminal>();
    v->rol = json::text(t.value(QLatin1String("rol")));
    v->grup = acces::idGrup(grup_);
    v->loc = json::text(t.value(QLatin1String("loc")));
    // A local copy lets the dialog factory capture the list without capturing this.
    const QList<QJsonObject> grupuri = grupuri_;
    std::function<QWidget*()> f = [t, grupuri, v] { return dialogTerminal(t, grupuri, v); };
    auto dialog = ui::arataDialog<bool>(std::move(f), this);
    const std::optional<bool> da = co_await dialog;
    // Both an empty result and false differ from true, so only Salvează goes on. The tab is
    // checked first because _post is a member and the dialog may have been open for long.
    if (!eu || da != true)
        co_return;
    auto p = _post(QString::fromLatin1("pontaj_terminal"),
                   acces::corpTerminal(json::text(t.value(QLatin1String("device_id"))), v->rol, v->loc, v->grup),
                   QString::fromUtf8("Terminalul a fost salvat."));
    co_await p;
}

QCoro::Task<> TerminaleTab::_grup(std::optional<QJsonObject> g)
{
    QPointer<TerminaleTab> eu(this);
    auto v = std::make_shared<ValoriGrup>();
    if (g) {
        v->nume = json::text(g->value(QLatin1String("nume")));
        // A missing or null tolerance opens as "0", and a missing or null alarm as on, so saving
        // without an edit sends those defaults. An alarm that is present goes through
        // json::adevarat.
        const QJsonValue tol = g->value(QLatin1String("toleranta_min"));
        v->toleranta = tol.isUndefined() || tol.isNull() ? QString::fromLatin1("0") : json::text(tol);
        const QJsonValue alarma = g->value(QLatin1String("alarma"));
        v->alarma = alarma.isUndefined() || alarma.isNull() ? true : json::adevarat(alarma);
    } else {
        v->toleranta = QString::fromLatin1("0");
    }
    const bool nou = !g;
    std::function<QWidget*()> f = [nou, v] { return dialogGrup(nou, v); };
    auto dialog = ui::arataDialog<bool>(std::move(f), this);
    const std::optional<bool> da = co_await dialog;
    if (!eu || da != true)
        co_return;
    // A new group has no id yet, so corpGrup gets an empty optional; an edited one sends the id it
    // was opened with.
    const std::optional<qint64> id = g ? std::optional<qint64>(acces::idGrup(*g)) : std::nullopt;
    auto p = _post(QString::fromLatin1("pontaj_grup"), acces::corpGrup(id, v->nume, v->toleranta, v->alarma),
                   QString::fromUtf8("Grupul a fost salvat."));
    co_await p;
}

// The parameters are taken by value because the coroutine still needs them, succes above all,
// after its caller has returned.
QCoro::Task<> TerminaleTab::_post(QString actiune, QJsonObject parametri, QString succes)
{
    QPointer<TerminaleTab> eu(this);
    // The task runs at once up to its first wait, so the controls are already disabled when
    // control returns to the event loop and a second press cannot start another change from this
    // tab.
    ocupat_ = true;
    reconstruieste();
    // Carries the outcome out of the try block. The reload is awaited outside it, so only an
    // ApiError of the change itself is shown as a refusal.
    bool reusit = false;
    try {
        auto t = acces::trimiteSchimbare(actiune, parametri);
        co_await t;
        reusit = true;
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    if (reusit) {
        if (eu)
            ui::mesaj(this, succes);
        // The screen's reload rebuilds the tabs with the new data (this one included).
        Reincarca reincarca = reincarca_;
        // An empty std::function would throw when called, so a tab made without a reload skips
        // this step.
        if (reincarca) {
            auto r = reincarca();
            co_await r;
        }
    }
    // The tab may have been deleted during the waits; a null eu ends the coroutine before it
    // touches the flag and the widgets.
    if (!eu)
        co_return;
    // Reached after a success and after a refusal alike, so a refused change also gives the
    // controls back. The flag is cleared before the rebuild, which reads it, and the signal comes
    // last, when the tab is usable again.
    ocupat_ = false;
    reconstruieste();
    Q_EMIT postTerminat();
}

#include "moc_terminale_tab.cpp"
