/*
 * Shows the customer's own groups and lets each be created, renamed, moved, deleted or given
 * devices and cameras. Data enters through _citeste() or a change's reply, is kept in `date_`, and
 * refaContinut() rebuilds the cards, chips and rows from it; aplica() then picks which page of the
 * stack is visible. The flows _nou(), _alegeGrup() and _optiuniGrup() ask first, then hand a
 * change to _post(), which holds the busy state while it runs. After a suspension `eu` tells
 * whether the page still exists, so members are touched only past that check or a non-empty reply
 * from raspunsActual().
 */
#include "ecrane/echipamente/grupurile_mele_screen.h"

#include "ecrane/echipamente/lista_elemente_grup.h"
#include "ecrane/echipamente/pictograme_grupuri.h"
#include "ecrane/evenimente/pictograme_vehicul.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/camp.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <algorithm>

// Inside the coroutines: u"..."_s or fromLatin1/fromUtf8, no QStringLiteral; every task is
// started in a statement of its own before it is awaited.
using namespace Qt::StringLiterals;

namespace {

// The width limit in pixels shared by the content column and the error card, so both line up on a
// wide window.
constexpr int latimeCorp = 520;

// A wrapping label whose text is taken literally: with Qt's automatic format, a group name
// containing markup would be rendered as rich text instead of shown as typed.
QLabel* simplu(const QString& text, const ui::StilText& stil, const QString& nume)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(nume);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// A section caption: small, bold, letter-spaced, muted.
QLabel* _titlu(const QString& text, const QString& nume)
{
    QLabel* l = simplu(text, ui::stil(12, 700, 1.2, ui::kMut()), nume);
    l->setContentsMargins(0, 10, 0, 2);
    return l;
}

// A flat button holding a layout of its own, as tall as that layout wants; Enter and Return
// click it too. With `card` it has the card's look (the group cards), otherwise a sheet row's.
class ButonRand : public QPushButton {
public:
    // Without `card` only the "rol" property is set and the constructor returns before the style
    // sheet, so a sheet row gets its look from outside this class. In the card style %1 is used
    // twice, for the normal and the disabled background, so a card keeps its background while the
    // page is busy.
    explicit ButonRand(bool card)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        if (!card) {
            setProperty("rol", u"text"_s);
            return;
        }
        setStyleSheet(u"QPushButton { background: %1; border: 1px solid %2; border-radius: 14px; text-align: left; }"
                      "QPushButton:focus { border: 2px solid %3; }"
                      "QPushButton:disabled { background: %1; }"_s.arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kLine()),
                                                                       ui::culoareCss(ui::kBrand())));
    }
    // QPushButton works out its size from its own text and icon and ignores a layout placed inside
    // it. Without the expansion a row would be about as tall as an empty button and its labels
    // would be cut.
    QSize sizeHint() const override
    {
        const QSize s = QPushButton::sizeHint();
        return layout() ? s.expandedTo(layout()->sizeHint()) : s;
    }
    // Only the height of the layout is imposed; its width is passed as 0, so a long title does not
    // widen the sheet or the column but wraps instead.
    QSize minimumSizeHint() const override
    {
        const QSize s = QPushButton::minimumSizeHint();
        return layout() ? s.expandedTo(QSize(0, layout()->minimumSize().height())) : s;
    }

protected:
    void keyPressEvent(QKeyEvent* ev) override
    {
        if ((ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) && ev->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(ev);
    }
};

// The icon, the title and (when not empty) the subtitle of a row, inside `b`.
void continutRand(QPushButton* b, ui::Icon* icon, const QString& titlu, const ui::StilText& stilTitlu, const QString& subtitlu,
                  const QColor& culoareSub, int margine)
{
    // The layout becomes the button's own, which is what the size hints of ButonRand read. The
    // icon and both labels let mouse events through, so a press anywhere on the row reaches the
    // button.
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(margine, 10, margine, 10);
    l->setSpacing(14);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(icon, 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    QLabel* t = simplu(titlu, stilTitlu, u"titlu"_s);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(t);
    if (!subtitlu.isEmpty()) {
        QLabel* s = simplu(subtitlu, ui::stil(12.5, 400, 0, culoareSub), u"subtitlu"_s);
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(s);
    }
    l->addLayout(col, 1);
    // The button has no text of its own, so assistive tools would find it nameless; it gets
    // "title, subtitle", or the title alone when there is no subtitle.
    b->setAccessibleName(subtitlu.isEmpty() ? titlu : titlu + u", "_s + subtitlu);
    b->setMinimumHeight(subtitlu.isEmpty() ? 48 : 60);
}

// A radio mark: filled in brand red when chosen, an empty ring in the muted colour otherwise.
ui::Pictograma bulina(bool aleasa)
{
    // The mark is drawn on a grid of 24 units scaled to the icon: at 22 px one unit is about 0.92
    // px, so the ring's radius of 9 units is about 8.3 px and the dot's 5 units about 4.6 px. The
    // colour is the one given to the icon, so the caller picks red or muted. `aleasa` is captured
    // by value because the function is called long after bulina() has returned.
    return [aleasa](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const qreal u = r.width() / 24;
        p.setPen(QPen(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.center(), 9 * u, 9 * u);
        if (aleasa) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(r.center(), 5 * u, 5 * u);
        }
        p.restore();
    };
}

// The scrolling part of a sheet: as tall as its content, at most `maxim`.
class DerulareFoaie : public QScrollArea {
public:
    explicit DerulareFoaie(int maxim) : maxim_(maxim)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
    }
    // The height follows the content plus 2 px, up to the limit: with a limit of 400, content of
    // 250 gives 252 and content of 900 gives 400, the rest being scrolled. With no widget set,
    // QSize() is (-1, -1) and the height comes out as 1.
    QSize sizeHint() const override
    {
        const QSize c = widget() ? widget()->sizeHint() : QSize();
        return {c.width(), std::min(c.height() + 2, maxim_)};
    }
    // A layout short of room may shrink the area to 120 px, or to its full height when that is
    // less; the content then scrolls.
    QSize minimumSizeHint() const override { return {0, std::min(sizeHint().height(), 120)}; }

private:
    int maxim_;
};

// A sentence's first letter in capitals as it is typed (at the start, and after ".", "!" or
// "?" and a blank); nothing else changes.
QString majusculaPropozitie(const QString& text)
{
    // `inceput` means that the next letter opens a sentence. Blanks leave it set, while any other
    // character clears it, so "acasă. birou" gives "Acasă. Birou" but "3b" stays as it is. A blank
    // after the mark is not required: "a.b" gives "A.B". Each character is replaced by exactly
    // one, so the text keeps its length.
    QString r = text;
    bool inceput = true;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        if (c == u'.' || c == u'!' || c == u'?') {
            inceput = true;
            continue;
        }
        if (c.isSpace())
            continue;
        if (inceput && c.isLetter())
            r[i] = c.toUpper();
        inceput = false;
    }
    return r;
}

// Builds the name dialog, used both for a new group and for a rename. It closes with an empty
// QVariant on "Renunță" and with the trimmed text on "Salvează" or Return. That text may be empty,
// as nothing is checked here: the callers treat an empty name like a cancel.
QWidget* construiesteNume(const QString& titlu, const QString& initial)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(titlu, c, a);
    f->setObjectName(u"dialogNume"_s);
    ui::Camp* cmp = ui::camp(QString());
    // The field's own caption is hidden because the dialog's title already asks the question; the
    // title is set as the accessible name below so the field is still announced.
    cmp->eticheta()->hide();
    QLineEdit* l = cmp->linie();
    l->setObjectName(u"campNume"_s);
    l->setPlaceholderText(u"ex. Acasă, Birou, Curte"_s);
    l->setAccessibleName(titlu);
    l->setMaxLength(60);
    l->setText(initial);
    ui::transformaLaScriere(l, majusculaPropozitie);
    ui::focusLaAfisare(l);
    c->addWidget(cmp);
    QPushButton* renunta = ui::butonText(u"Renunță"_s);
    renunta->setObjectName(u"renunta"_s);
    QPushButton* salveaza = ui::butonPlin(u"Salvează"_s, 110, 44);
    salveaza->setObjectName(u"salveaza"_s);
    // Return in the field already submits through returnPressed. As an auto-default button inside
    // a QDialog, this one could be clicked by the same key press and close the dialog a second
    // time.
    salveaza->setAutoDefault(false);
    QObject::connect(renunta, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant()); });
    const auto trimite = [f, l] { ui::Navigator::inchide(f, QVariant(l->text().trimmed())); };
    QObject::connect(salveaza, &QPushButton::clicked, f, trimite);
    QObject::connect(l, &QLineEdit::returnPressed, f, trimite);
    a->addWidget(renunta);
    a->addWidget(salveaza);
    return f;
}

// The header of a sheet: the name in bold and an optional line under it.
void antetFoaie(QVBoxLayout* l, const QString& nume, const QString& sub)
{
    QLabel* t = simplu(nume, ui::stil(17, 800, 0, ui::kTxt()), u"titluFoaie"_s);
    t->setContentsMargins(8, 0, 8, 0);
    l->addWidget(t);
    if (!sub.isEmpty()) {
        QLabel* s = simplu(sub, ui::stil(13, 400, 0, ui::kMut()), u"subtitluFoaie"_s);
        s->setContentsMargins(8, 0, 8, 0);
        l->addWidget(s);
    }
    l->addSpacing(6);
}

QString numeDin(const QJsonObject& o) { return json::text(o.value(QLatin1String("nume"))); }

} // namespace

// Builds the three pages of the stack (spinner, error, content) and the floating button, then
// starts the first read without waiting for it.
GrupurileMeleScreen::GrupurileMeleScreen(AppState* stare, QWidget* parinte)
    : ui::Pagina(u"Grupurile mele"_s, {}, parinte)
    , stare_(stare)
{
    setObjectName(u"GrupurileMeleScreen"_s);

    auto* corp = new QWidget;
    corp->setObjectName(u"corpGrupuri"_s);
    auto* lc = new QVBoxLayout(corp);
    lc->setContentsMargins(0, 0, 0, 0);
    stiva_ = new QStackedWidget;
    lc->addWidget(stiva_);

    paginaIncarcare_ = new QWidget;
    paginaIncarcare_->setObjectName(u"incarcare"_s);
    auto* li = new QVBoxLayout(paginaIncarcare_);
    li->addWidget(new ui::Incarcare(34, ui::kBrand()), 0, Qt::AlignCenter);
    stiva_->addWidget(paginaIncarcare_);

    paginaEroare_ = new QWidget;
    paginaEroare_->setObjectName(u"paginaEroare"_s);
    auto* le = new QVBoxLayout(paginaEroare_);
    le->setContentsMargins(16, 16, 16, 16);
    // Two stretches with nothing between them yet: aplica() inserts the error card at index 1,
    // which centres it vertically. Anything added before them would shift that index.
    le->addStretch();
    le->addStretch();
    stiva_->addWidget(paginaEroare_);

    // The content: one scrolling column, centred, at most `latimeCorp` wide.
    auto* coloana = new QWidget;
    coloana->setObjectName(u"coloana"_s);
    auto* centru = new QHBoxLayout(coloana);
    centru->setContentsMargins(16, 4, 16, 0);
    // The column has the stretch factor and the empty sides have none, so it takes the width
    // first, up to its maximum, and only the remainder is split between the sides. With 800 px of
    // room it is 520 wide and centred; with 400 it fills the whole width.
    auto* continut = new QWidget;
    continut->setMaximumWidth(latimeCorp);
    centru->addStretch();
    centru->addWidget(continut, 1);
    centru->addStretch();
    auto* col = new QVBoxLayout(continut);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    bara_ = ui::baraProgres();
    bara_->setAccessibleName(u"Se salvează"_s);
    col->addWidget(bara_);
    nota_ = simplu(QString(), ui::stil(13, 400, 0, ui::kMut()), u"nota"_s);
    col->addWidget(nota_);
    col->addWidget(_titlu(u"GRUPURILE MELE"_s, u"titluProprii"_s));
    golGrupuri_ = simplu(u"Niciun grup încă. Apasă „Grup nou”."_s, ui::stil(13, 400, 0, ui::kMut()), u"golGrupuri"_s);
    col->addWidget(golGrupuri_);
    auto* carduri = new QWidget;
    carduri->setObjectName(u"carduri"_s);
    carduri_ = new QVBoxLayout(carduri);
    carduri_->setContentsMargins(0, 0, 0, 0);
    carduri_->setSpacing(8);
    col->addWidget(carduri);

    client_ = new QWidget;
    client_->setObjectName(u"client"_s);
    auto* lcl = new QVBoxLayout(client_);
    lcl->setContentsMargins(0, 0, 0, 0);
    lcl->setSpacing(8);
    lcl->addWidget(_titlu(u"DE LA OSTREL"_s, u"titluClient"_s));
    cipuri_ = new QWidget;
    cipuri_->setObjectName(u"cipuri"_s);
    // Installs itself as the layout of `cipuri_`; refaContinut() reaches it again through
    // cipuri_->layout(), so no member is kept for it.
    new RandFlux(cipuri_, 8, 8);
    lcl->addWidget(cipuri_);
    lcl->addWidget(simplu(u"Le face Ostrel; nu se schimbă de aici."_s, ui::stil(12.5, 400, 0, ui::kMut()), u"notaClient"_s));
    col->addWidget(client_);

    col->addWidget(_titlu(u"ECHIPAMENTE ȘI CAMERE"_s, u"titluElemente"_s));
    model_ = new ModelElementeGrup(this);
    vedere_ = new VedereElementeGrup;
    vedere_->setObjectName(u"elemente"_s);
    vedere_->setAccessibleName(u"Echipamente și camere"_s);
    vedere_->setModel(model_);
    // The row number is checked against the model as it is now, since a read may have replaced the
    // rows. The chosen element is passed by value, so a later refill of the model does not change
    // what the sheet works on.
    connect(vedere_, &VedereElementeGrup::ales, this, [this](int rand) {
        if (!ocupat_ && rand >= 0 && rand < model_->rowCount())
            neasteptat(_alegeGrup(model_->element(rand)));
    });
    col->addWidget(vedere_);
    // Room under the last row for the floating button.
    col->addSpacing(84);
    col->addStretch();

    derulare_ = ui::derulareVerticala(coloana);
    derulare_->setObjectName(u"derulare"_s);
    // The pull runs the same _citeste() as the first read and waits for it, so its task ends when
    // the read does.
    tragere_ = new ui::TragereReimprospatare(derulare_, [this]() -> QCoro::Task<> {
        auto t = _citeste();
        co_await t;
    });
    tragere_->setObjectName(u"tragere"_s);
    stiva_->addWidget(tragere_);
    seteazaCorp(corp);

    // A child of the body placed in no layout, so it floats over the stack. Nothing moves it by
    // itself: the event filter installed on the body calls aseazaButon() at every resize.
    nou_ = new QPushButton(u"Grup nou"_s, corp);
    nou_->setObjectName(u"grupNou"_s);
    nou_->setProperty("rol", u"plin"_s);
    nou_->setCursor(Qt::PointingHandCursor);
    nou_->setIcon(ui::iconDin(pictograme_grupuri::dosarNou(), Qt::white, 20));
    nou_->setStyleSheet(u"QPushButton { border-radius: 16px; padding: 0 20px; }"_s);
    nou_->setMinimumHeight(52);
    connect(nou_, &QPushButton::clicked, this, [this] { neasteptat(_nou()); });
    corp->installEventFilter(this);

    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    // The shortcut answers only while the focus is on this page or on something inside it, so
    // other pages may use the same key.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    // As the pull: only over the data (after a failed first read the page is opened again).
    connect(f5, &QShortcut::activated, this, [this] {
        if (date_)
            tragere_->reimprospateaza();
    });

    // The order matters: this hides the busy bar, which would otherwise start visible, then
    // aplica() chooses the spinner as there is neither data nor error, and only then does the read
    // begin.
    seteazaOcupat(false);
    aplica();
    neasteptat(_citeste());
}

GrupurileMeleScreen::~GrupurileMeleScreen() = default;

bool GrupurileMeleScreen::eventFilter(QObject* o, QEvent* ev)
{
    // The floating button keeps to the body's bottom right corner.
    if (nou_ && o == nou_->parentWidget() && ev->type() == QEvent::Resize)
        aseazaButon();
    return ui::Pagina::eventFilter(o, ev);
}

// Puts the button 20 px from the right and bottom edges, at least 52 px tall. In a body of 400 by
// 700 a button of 130 by 52 lands at x = 400 - 130 - 20 = 250 and y = 700 - 52 - 20 = 628. It is
// raised so that the stack does not cover it.
void GrupurileMeleScreen::aseazaButon()
{
    QWidget* corp = nou_->parentWidget();
    nou_->adjustSize();
    const QSize m = nou_->sizeHint().expandedTo(QSize(0, 52));
    nou_->setGeometry(corp->width() - m.width() - 20, corp->height() - m.height() - 20, m.width(), m.height());
    nou_->raise();
}

// Reads the cards from the layout instead of keeping a second list, so the result follows each
// rebuild by refaContinut(). The pointers stay valid only until the next rebuild.
QList<QPushButton*> GrupurileMeleScreen::carduriGrup() const
{
    QList<QPushButton*> r;
    for (int i = 0; i < carduri_->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(carduri_->itemAt(i)->widget()))
            r.append(b);
    return r;
}

// Acts on the cards that exist at the moment of the call. Cards made while the page is busy take
// their state from `ocupat_` in refaContinut(), so the flag must be set here as well as the
// widgets.
void GrupurileMeleScreen::seteazaOcupat(bool ocupat)
{
    ocupat_ = ocupat;
    nou_->setEnabled(!ocupat);
    bara_->setVisible(ocupat);
    vedere_->setEnabled(!ocupat);
    for (QPushButton* b : carduriGrup())
        b->setEnabled(!ocupat);
}

// Chooses the page from `date_` first and `eroare_` second: data wins, so an error left by a later
// read does not replace the content. It does not rebuild the cards or rows; a caller with new data
// runs refaContinut() before it.
void GrupurileMeleScreen::aplica()
{
    if (!date_) {
        nou_->hide();
        if (!eroare_) {
            stiva_->setCurrentWidget(paginaIncarcare_);
            return;
        }
        // The card is made again only when its text changed.
        if (cardEroare_ && cardEroare_->brut() != *eroare_) {
            // Hidden at once because deleteLater() waits for the event loop, and the old card
            // would otherwise stand beside the new one. Clearing the pointer is what makes the
            // next block create the replacement.
            cardEroare_->hide();
            cardEroare_->deleteLater();
            cardEroare_ = nullptr;
        }
        if (!cardEroare_) {
            cardEroare_ = new ui::MesajEroare(*eroare_);
            cardEroare_->setObjectName(u"eroare"_s);
            cardEroare_->setMaximumWidth(latimeCorp);
            // Index 1 lies between the two stretches added in the constructor. The cast relies on
            // that page having been given a QVBoxLayout there.
            static_cast<QVBoxLayout*>(paginaEroare_->layout())->insertWidget(1, cardEroare_, 0, Qt::AlignHCenter);
        }
        stiva_->setCurrentWidget(paginaEroare_);
        return;
    }
    stiva_->setCurrentWidget(tragere_);
    nou_->show();
    aseazaButon();
}

// Rebuilds everything that depends on the state; callers store the new reply in `date_` first.
// Widgets are replaced, not updated, so no pointer to a card or chip may be kept across this call.
void GrupurileMeleScreen::refaContinut()
{
    nota_->setText(grupuri::nota(date_));

    // takeAt() hands over the layout item but not its widget, so both have to be disposed of
    // separately.
    while (QLayoutItem* it = carduri_->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            // Out of the page at once (its own click may still be on its way), gone later.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete it;
    }
    const QList<QJsonObject> proprii = grupuri::lista(date_, u"grupuri"_s);
    golGrupuri_->setVisible(proprii.isEmpty());
    for (const QJsonObject& g : proprii) {
        auto* b = new ButonRand(true);
        b->setObjectName(u"grup"_s);
        continutRand(b, new ui::Icon(pictograme_grupuri::dosar(), ui::kBrand(), 24), numeDin(g), ui::stil(15, 700, 0, ui::kTxt()),
                     grupuri::textMembri(grupuri::membri(date_, g.value(QLatin1String("id")))), ui::kMut(), 14);
        // _post() refreshes the content while the page is still busy. Without this the new cards
        // would be enabled in the middle of a change.
        b->setEnabled(!ocupat_);
        // The group is captured by value: the card keeps the group it was drawn from even after
        // `date_` has been replaced.
        connect(b, &QPushButton::clicked, this, [this, g] {
            if (!ocupat_)
                neasteptat(_optiuniGrup(g));
        });
        carduri_->addWidget(b);
    }

    QLayout* fl = cipuri_->layout();
    // Unlike the cards, the chips have no click handler that could still be running, so they are
    // deleted on the spot.
    while (QLayoutItem* it = fl->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const QList<QJsonObject> client = grupuri::lista(date_, u"grupuri_client"_s);
    client_->setVisible(!client.isEmpty());
    for (const QJsonObject& g : client) {
        auto* cip = new QFrame;
        cip->setObjectName(u"cipClient"_s);
        // The selector names this one frame. QLabel derives from QFrame, so a plain QFrame rule
        // would draw the border and background around the name inside the chip too.
        cip->setStyleSheet(u"QFrame#cipClient { background: %1; border: 1px solid %2; border-radius: 15px; }"_s.arg(
            ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kLine())));
        auto* l = new QHBoxLayout(cip);
        l->setContentsMargins(10, 5, 12, 5);
        l->setSpacing(6);
        l->addWidget(new ui::Icon(pictograme_vehicul::lacat(), ui::kMut(), 14), 0, Qt::AlignVCenter);
        QLabel* n = ui::etichetaText(numeDin(g), ui::stil(13, 600, 0, ui::kTxt()));
        n->setObjectName(u"numeClient"_s);
        n->setTextFormat(Qt::PlainText);
        l->addWidget(n);
        fl->addWidget(cip);
    }

    model_->seteaza(grupuri::lista(date_, u"elemente"_s));
}

// Each read takes a new number, which goes to raspunsActual() along with the request. An empty
// result ends the method with the page untouched and no citit(). On success the old error is
// dropped; on an ApiError only `eroare_` changes and `date_` is kept, which is how a failed
// refresh leaves the content in place.
QCoro::Task<> GrupurileMeleScreen::_citeste()
{
    ++generatie_;
    QPointer<GrupurileMeleScreen> eu(this);
    try {
        auto t = raspunsActual(this, generatie_, grupuri::citeste());
        std::optional<QJsonObject> r = co_await t;
        if (!r)
            co_return;
        date_ = std::move(*r);
        eroare_.reset();
        refaContinut();
    } catch (const ApiError& e) {
        // The failure may arrive after the page was destroyed, and the next statement writes to a
        // member.
        if (!eu)
            co_return;
        eroare_ = e.mesaj;
    }
    aplica();
    Q_EMIT citit();
}

// The busy state is set before the request and cleared after either outcome, success or ApiError,
// so a refused change leaves the page usable again. Without an `ok` text a success shows no
// message.
QCoro::Task<bool> GrupurileMeleScreen::_post(grupuri::Schimbare s, std::optional<QString> ok)
{
    QPointer<GrupurileMeleScreen> eu(this);
    seteazaOcupat(true);
    bool reusit = false;
    try {
        auto t = raspunsActual(this, grupuri::trimite(std::move(s)));
        const std::optional<QJsonObject> r = co_await t;
        if (!r)
            co_return false;
        // A reply that holds the whole state saves a second request. Otherwise the state is read
        // again; _citeste() handles its own ApiError, so a change that was accepted still counts
        // as successful when only this read fails.
        if (grupuri::stareCompleta(*r)) {
            date_ = *r;
            refaContinut();
            aplica();
        } else {
            auto citire = _citeste();
            co_await citire;
            if (!eu)
                co_return false;
        }
        if (ok)
            ui::mesaj(this, *ok);
        if (stare_)
            neasteptat(stare_->reincarca(true));
        reusit = true;
    } catch (const ApiError& e) {
        if (!eu)
            co_return false;
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    seteazaOcupat(false);
    co_return reusit;
}

// The texts are taken by value, and copied again into the builder, because a coroutine's reference
// parameters can dangle once it has suspended. No value means cancelled; an empty string means the
// dialog was confirmed with nothing but blanks.
QCoro::Task<std::optional<QString>> GrupurileMeleScreen::_nume(QString titlu, QString initial)
{
    std::function<QWidget*()> f = [titlu, initial] { return construiesteNume(titlu, initial); };
    auto t = ui::arataDialog<QString>(std::move(f), this);
    std::optional<QString> r = co_await t;
    co_return r;
}

QCoro::Task<> GrupurileMeleScreen::_nou()
{
    // The busy state is checked here too because the method is public and can be called without
    // the button. This way out emits no terminat(), as no flow was started.
    if (ocupat_)
        co_return;
    QPointer<GrupurileMeleScreen> eu(this);
    auto intrebare = _nume(QString::fromLatin1("Grup nou"));
    const std::optional<QString> nume = co_await intrebare;
    if (!eu || !nume || nume->isEmpty()) {
        if (eu)
            Q_EMIT terminat();
        co_return;
    }
    auto t = _post(grupuri::Schimbare::creeaza(*nume), grupuri::mesajCreat(*nume));
    co_await t;
    if (eu)
        Q_EMIT terminat();
}

// Shows the sheet with the company's group, the own groups and "Grup nou…", then assigns the
// element to the choice. `proprii` is a copy taken before the sheet opens: the chosen number
// indexes this copy, so a read that ends meanwhile cannot make it point at another group.
QCoro::Task<> GrupurileMeleScreen::_alegeGrup(QJsonObject element)
{
    QPointer<GrupurileMeleScreen> eu(this);
    const qint64 curent = grupuri::grupPropriu(element);
    const QList<QJsonObject> proprii = grupuri::lista(date_, u"grupuri"_s);
    // The sheet may take 70% of the window's height less its handle, but never under 200: a window
    // 900 px high gives 630 minus the handle. The scrolling part gets 80 less, so at least 120,
    // which leaves room for the header that does not scroll.
    const int maxim = std::max(200, int(window()->height() * 0.7) - ui::FoaieJos::inaltimeManer);
    const auto construieste = [element, curent, proprii, maxim]() -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(u"alegeGrup"_s);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(12, 0, 12, 8);
        l->setSpacing(2);
        antetFoaie(l, numeDin(element), u"În ce grup apare la tine în aplicație?"_s);
        auto* lista = new QWidget;
        auto* ll = new QVBoxLayout(lista);
        ll->setContentsMargins(0, 0, 0, 0);
        ll->setSpacing(2);
        // Each row closes the sheet with a number: 0 for the company's group, i + 1 for the own
        // group at index i, -1 for a new one. With three own groups the values 1 to 3 are valid
        // and 2 means proprii[1]. The shift by one keeps 0 free.
        const auto rand = [&](const QString& nume, ui::Icon* icon, const QString& titlu, const QString& sub, int valoare) {
            auto* b = new ButonRand(false);
            b->setObjectName(nume);
            continutRand(b, icon, titlu, ui::stil(15, 600, 0, ui::kTxt()), sub, ui::kMut(), 8);
            QObject::connect(b, &QPushButton::clicked, b, [b, valoare] { ui::Navigator::inchide(b, valoare); });
            ll->addWidget(b);
            return b;
        };
        // `curent` is 0 when the element is in no own group, so marca(0) fills the ring of the
        // company's row in that case and exactly that row looks chosen.
        const auto marca = [curent](qint64 id) {
            auto* i = new ui::Icon(bulina(id == curent), id == curent ? ui::kBrand() : ui::kMut(), 22);
            i->setObjectName(id == curent ? u"bulinaAleasa"_s : u"bulina"_s);
            return i;
        };
        rand(u"caLaOstrel"_s, marca(0), u"Ca la Ostrel"_s, grupuri::numeGrupClient(element).value_or(u"grupul de la Ostrel"_s), 0);
        for (int i = 0; i < proprii.size(); ++i)
            rand(u"grupPropriu"_s, marca(grupuri::idNumeric(proprii[i].value(QLatin1String("id")))), numeDin(proprii[i]), {}, i + 1);
        rand(u"grupNouFoaie"_s, new ui::Icon(pictograme_grupuri::plus(), ui::kTxt(), 22), u"Grup nou…"_s, {}, -1);
        auto* d = new DerulareFoaie(maxim - 80);
        d->setObjectName(u"derulareFoaie"_s);
        d->setWidget(lista);
        // The sheet shows through (setWidget fills the content's background).
        lista->setAutoFillBackground(false);
        l->addWidget(d);
        return w;
    };
    auto foaie = ui::arataFoaieJos<int>(construieste, this);
    const std::optional<int> ales = co_await foaie;
    if (!ales || !eu) {
        if (eu)
            Q_EMIT terminat();
        co_return;
    }
    // The id stays the JSON value found in the state and is sent back in that form; idNumeric()
    // serves only for comparing.
    QJsonValue grup;
    if (*ales == 0) {
        grup = 0;
    } else if (*ales > 0 && *ales <= proprii.size()) {
        grup = proprii[*ales - 1].value(QLatin1String("id"));
    } else if (*ales == -1) {
        auto intrebare = _nume(QString::fromLatin1("Grup nou"));
        const std::optional<QString> nume = co_await intrebare;
        if (!eu)
            co_return;
        if (!nume || nume->isEmpty()) {
            Q_EMIT terminat();
            co_return;
        }
        // The group is created here and not through _post(), which returns only success or
        // failure: the assignment below needs the new group's id from the reply. The busy state
        // therefore has to be set by hand.
        seteazaOcupat(true);
        try {
            auto t = raspunsActual(this, grupuri::trimite(grupuri::Schimbare::creeaza(*nume)));
            const std::optional<QJsonObject> r = co_await t;
            if (!r)
                co_return;
            if (grupuri::stareCompleta(*r)) {
                date_ = *r;
                refaContinut();
                aplica();
            }
            const QJsonValue nou = r->value(QLatin1String("id_nou"));
            // Without a usable id there is nothing to assign to, and 0 would stand for the
            // company's group. The flow stops after a fresh read, so the new group can appear and
            // the element stays where it was.
            if (grupuri::idNumeric(nou) == 0) {
                auto citire = _citeste();
                co_await citire;
                if (eu) {
                    seteazaOcupat(false);
                    Q_EMIT terminat();
                }
                co_return;
            }
            grup = nou;
        } catch (const ApiError& e) {
            if (!eu)
                co_return;
            seteazaOcupat(false);
            ui::mesaj(this, e.mesaj, {.eroare = true});
            Q_EMIT terminat();
            co_return;
        }
    } else {
        Q_EMIT terminat();
        co_return;
    }
    // Choosing the group the element is already in sends nothing.
    if (grupuri::idNumeric(grup) != curent) {
        auto t = _post(grupuri::Schimbare::atribuie(element, grup));
        co_await t;
    }
    if (eu)
        Q_EMIT terminat();
}

// Shows the menu of one own group and runs the chosen action. The group's id, name and position
// are taken before the sheet opens, and the moves are computed from that same list.
QCoro::Task<> GrupurileMeleScreen::_optiuniGrup(QJsonObject grup)
{
    QPointer<GrupurileMeleScreen> eu(this);
    const QJsonValue id = grup.value(QLatin1String("id"));
    const QString nume = numeDin(grup);
    const QList<QJsonObject> proprii = grupuri::lista(date_, u"grupuri"_s);
    const int poz = grupuri::pozitie(proprii, id);
    const int numar = int(proprii.size());
    const auto construieste = [nume, poz, numar]() -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(u"optiuniGrup"_s);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(12, 0, 12, 8);
        l->setSpacing(2);
        antetFoaie(l, nume, {});
        // The row's key is both its object name and the sheet's result, and the branches after the
        // sheet compare against the same words, so a key changed here must be changed there too.
        const auto rand = [&](const QString& cheie, const ui::Pictograma& icon, const QString& titlu, const QColor& culoare) {
            auto* b = new ButonRand(false);
            b->setObjectName(cheie);
            continutRand(b, new ui::Icon(icon, culoare, 22), titlu, ui::stil(15, 600, 0, culoare), {}, ui::kMut(), 8);
            QObject::connect(b, &QPushButton::clicked, b, [b, cheie] { ui::Navigator::inchide(b, cheie); });
            l->addWidget(b);
        };
        rand(u"nume"_s, ui::pictograme::editeaza(), u"Redenumește"_s, ui::kTxt());
        // A move is offered only where there is a neighbour: of three groups the first gets only
        // "Mută mai jos", the last only "Mută mai sus", the middle one both. A single group gets
        // neither, nor does one whose position is negative.
        if (poz > 0)
            rand(u"sus"_s, pictograme_grupuri::sageataSus(), u"Mută mai sus"_s, ui::kTxt());
        if (poz >= 0 && poz < numar - 1)
            rand(u"jos"_s, pictograme_grupuri::sageataJos(), u"Mută mai jos"_s, ui::kTxt());
        rand(u"sterge"_s, ui::pictograme::cos(), u"Șterge grupul"_s, ui::kEroare());
        return w;
    };
    auto foaie = ui::arataFoaieJos<QString>(construieste, this);
    const std::optional<QString> ales = co_await foaie;
    if (!ales || !eu) {
        if (eu)
            Q_EMIT terminat();
        co_return;
    }
    if (*ales == u"nume"_s) {
        auto intrebare = _nume(QString::fromUtf8("Redenumește grupul"), nume);
        const std::optional<QString> nou = co_await intrebare;
        if (!eu)
            co_return;
        // An empty name or one left unchanged is treated like a cancel, and no request is made.
        if (nou && !nou->isEmpty() && *nou != nume) {
            auto t = _post(grupuri::Schimbare::redenumeste(id, *nou));
            co_await t;
        }
    } else if (*ales == u"sus"_s || *ales == u"jos"_s) {
        // The saves run one after the other; the first that fails stops the rest, and the
        // state is read again so the page shows the order the backend kept.
        const QList<grupuri::Schimbare> salvari = grupuri::mutare(proprii, poz, *ales == u"sus"_s);
        for (const grupuri::Schimbare& s : salvari) {
            // No `ok` text is passed, so a move made of several saves succeeds without a message.
            // Each _post() sets and clears the busy state for its own save.
            auto t = _post(s);
            const bool bine = co_await t;
            if (!eu)
                co_return;
            if (!bine) {
                auto citire = _citeste();
                co_await citire;
                break;
            }
        }
    } else if (*ales == u"sterge"_s) {
        // The member count comes from `date_` as it is now, not as it was when the menu opened, so
        // the question reflects a read that ended in between.
        const int membri = grupuri::membri(date_, id);
        auto dialog = ui::confirma(this, grupuri::titluStergere(nume), grupuri::textStergere(membri), QString::fromUtf8("Șterge"),
                                   QString::fromUtf8("Renunță"));
        const bool da = co_await dialog;
        if (!eu)
            co_return;
        if (da) {
            auto t = _post(grupuri::Schimbare::sterge(id), QString::fromUtf8("Grupul a fost șters."));
            co_await t;
        }
    }
    if (eu)
        Q_EMIT terminat();
}

#include "moc_grupurile_mele_screen.cpp"
