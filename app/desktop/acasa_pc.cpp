/*
 * Builds the desktop home page, a scrolling set of cards drawn from the shared AppState and from
 * two replies the page keeps: the devices and the latest detections. citeste() fetches both at the
 * start, on a repeating timer and on F5, then rebuilds through reconstruieste() or, when the
 * replies are unchanged, refreshes just the detections' times. A rebuild throws the cards away, so
 * widgets are found again by object name and property; the cameras card is carried over while its
 * cameras stay the same. fereastraDeschisa_, shared with the tiles' players, is true while a
 * window opened through fereastra() is up.
 */
#include "desktop/acasa_pc.h"

#include "desktop/acasa_calcul.h"
#include "desktop/fereastra_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "media/echipamente/butoane_acasa.h"
#include "media/evenimente/poza_decodata.h"
#include "media/live/live_player.h"
#include "nucleu/echipamente/echipament.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/ceas.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/miniaturi.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/colturi.h"
#include "ui/dialoguri.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <chrono>

namespace {

// The style sheets receive these colours through QColor::name(), which writes #rrggbb without the
// alpha, so a translucent value would come out opaque there.
constexpr quint32 kVerde = 0xFF22C55E;
constexpr quint32 kAmbra = 0xFFF59E0B;
constexpr quint32 kCard = 0xFF111722;
constexpr quint32 kChenar = 0xFF1C2432;
constexpr quint32 kLoc = 0xFF161D2A;

QFont fontul(qreal marime, int greutate)
{
    QFont f;
    // A size of 14 becomes 10.5 points and 12 becomes 9.
    f.setPointSizeF(marime * 0.75); // logical pixels to points at 96 dpi
    f.setWeight(QFont::Weight(greutate));
    return f;
}

QLabel* eticheta(const QString& text, quint32 culoare, qreal marime, int greutate = 400)
{
    auto* l = new QLabel(text);
    // Names and descriptions come from data; as plain text, any markup in them is shown literally
    // instead of being interpreted.
    l->setTextFormat(Qt::PlainText);
    l->setFont(fontul(marime, greutate));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(P::c(culoare).name()));
    return l;
}

// One line cut with an ellipsis.
EtichetaTaiata* linie(const QString& text, quint32 culoare, qreal marime, int greutate = 400)
{
    return new EtichetaTaiata(text, fontul(marime, greutate), culoare);
}

// A whole widget that runs `actiune` on a left click.
class Clicabil : public QFrame {
public:
    explicit Clicabil(std::function<void()> actiune) : actiune_(std::move(actiune)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Acts on release, and only while the pointer is still inside, so a press can be called
        // off by dragging away before letting go.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && actiune_)
            actiune_();
    }

private:
    std::function<void()> actiune_;
};

// The camera's name over the bottom of a tile's picture: white, cut with an ellipsis, on a
// gradient from transparent at its top to 0xB0000000 at the tile's bottom edge, whose corners
// it follows. Painted by itself: a style sheet's background and padding do not reach a label
// that paints its own text.
class NumePlaca : public QWidget {
public:
    static constexpr int sus = 14, lateral = 8, jos = 5, raza = 8;

    explicit NumePlaca(const QString& nume, QWidget* parinte) : QWidget(parinte), nume_(nume), font_(fontul(12, 600))
    {
        setObjectName(QStringLiteral("numePlaca"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The height is what marimePlaci() uses: 14 above the text, the font's height and 5 below. The
    // width is nominal, since the strip is stretched to its tile.
    QSize sizeHint() const override { return {2 * lateral, sus + QFontMetrics(font_).height() + jos}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 0xB0));
        // Square at the top, rounded like the tile at the bottom.
        QPainterPath forma;
        // The shape starts 8 pixels above the widget, so its rounded top corners fall outside the
        // clip set next and only the bottom ones show.
        forma.addRoundedRect(QRectF(rect()).adjusted(0, -raza, 0, 0), raza, raza);
        p.setClipRect(rect());
        p.fillPath(forma, g);
        p.setFont(font_);
        p.setPen(Qt::white);
        const QRect text = rect().adjusted(lateral, sus, -lateral, -jos);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font_).elidedText(nume_, Qt::ElideRight, text.width()));
    }

private:
    QString nume_;
    QFont font_;
};

// The panel of a card: corner radius 12, its fill and a 1-pixel border; found by `titlu`.
QFrame* panou(const QString& titlu)
{
    auto* c = new QFrame;
    c->setObjectName(QStringLiteral("card"));
    // card() looks panels up by this property, since all of them share the object name that the
    // style sheet selects.
    c->setProperty("titlu", titlu);
    c->setStyleSheet(QStringLiteral("QFrame#card { background: %1; border: 1px solid %2; border-radius: 12px; }")
                         .arg(P::c(kCard).name(), P::c(kChenar).name()));
    return c;
}

// `card` with the 14 logical pixels of space under every card.
QFrame* cuSpatiu(QFrame* card)
{
    // Callers get this wrapper, not the panel. cardCamere_ therefore points to a wrapper too,
    // while card() still returns the QFrame named "card" inside it.
    auto* invelis = new QFrame;
    invelis->setObjectName(QStringLiteral("invelis"));
    auto* li = new QVBoxLayout(invelis);
    li->setContentsMargins(0, 0, 0, 14);
    li->addWidget(card);
    return invelis;
}

// The object name equals the caption because buton() searches by it; changing a caption changes
// the lookup key as well. `parinte` is the context of the connection, not the button's parent,
// which is set when the button enters a layout.
QPushButton* butonActiune(const QString& text, std::function<void()> f, QWidget* parinte)
{
    auto* b = new QPushButton(text);
    b->setObjectName(text);
    b->setProperty("rol", QStringLiteral("text"));
    b->setCursor(Qt::PointingHandCursor);
    QObject::connect(b, &QPushButton::clicked, parinte, std::move(f));
    return b;
}

// The request of the latest detections: the four detection classes, at most 8.
CerereEvenimente cerereEvenimente()
{
    CerereEvenimente c;
    c.clase = QStringList {QStringLiteral("persoana"), QStringLiteral("vehicul"), QStringLiteral("fata"), QStringLiteral("alarma")};
    c.limita = 8;
    return c;
}

} // namespace

AcasaPC::AcasaPC(AppState& stare, QWidget* parinte)
    : QWidget(parinte), stare_(stare), fereastraDeschisa_(std::make_shared<ValoareNotificata<bool>>(false))
{
    setObjectName(QStringLiteral("acasaPC"));
    // Lets the page itself hold the keyboard focus, so that keyPressEvent() can receive F5 when no
    // child has it.
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("QWidget#acasaPC, QScrollArea#derulareAcasa, QWidget#qt_scrollarea_viewport,"
                                 " QWidget#interiorAcasa { background: %1; }")
                      .arg(P::c(P::fundal).name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AntetPC(titlu, nullptr, stare_.profil() ? stare_.profil()->nume : QString()));
    derulare_ = new QScrollArea;
    derulare_->setObjectName(QStringLiteral("derulareAcasa"));
    derulare_->setFrameShape(QFrame::NoFrame);
    derulare_->setWidgetResizable(true);
    derulare_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulare_->viewport()->setAutoFillBackground(false);
    col->addWidget(derulare_, 1);
    connect(&stare_, &AppState::schimbat, this, &AcasaPC::reconstruieste);
    // The first build needs derulare_ in place and shows cards before any reply has come. It also
    // sets interior_, which citeste() tests before it settles for refreshing the times.
    reconstruieste();
    neasteptat(citeste());
    programeaza();
}

AcasaPC::~AcasaPC()
{
    // The timer handle goes first, so the page stops holding a scheduled reading before the rest
    // is torn down.
    temporizator_.reset();
    // The players of the tiles hold the notifier too; releasing it here lets it go with them.
    fereastraDeschisa_->seteaza(false);
}

void AcasaPC::programeaza()
{
    QPointer<AcasaPC> eu(this);
    // Each run starts a reading and then schedules the next run without waiting for the answer, so
    // a slow reply does not delay the following one. The QPointer makes a call that arrives after
    // the page is gone do nothing.
    temporizator_ = stare_.ceas().porneste(std::chrono::milliseconds(perioadaMs), [eu] {
        if (!eu)
            return;
        neasteptat(eu->citeste());
        eu->programeaza();
    });
}

QCoro::Task<> AcasaPC::citeste()
{
    QPointer<AcasaPC> eu(this);
    // Copies of the replies as they were before this reading. The comparison uses the `Citite`
    // lists and not echipamente_, because armeaza() edits echipamente_ locally and that copy may
    // differ from the last reply.
    const QList<QJsonObject> echipamenteInainte = echipamenteCitite_;
    const QList<QJsonObject> evenimenteInainte = evenimenteCitite_;
    co_await citesteEchipamente();
    if (!eu)
        co_return;
    co_await citesteEvenimente();
    if (!eu)
        co_return;
    // The first completed reading must rebuild even if both lists are still empty, or the texts
    // that say a reading is running would stay. After a failed request the old lists remain, so
    // they compare equal and only the times move.
    const bool prima = seCiteste_;
    seCiteste_ = false;
    // Most minutes nothing changed: the cards stay, only the detections' times move on.
    // Rebuilding them costs the event loop tens of milliseconds under six playing tiles.
    if (!prima && interior_ && echipamenteCitite_ == echipamenteInainte && evenimenteCitite_ == evenimenteInainte) {
        actualizeazaTimpii();
        co_return;
    }
    reconstruieste();
}

void AcasaPC::actualizeazaTimpii()
{
    const CeasCamera ceas = CeasCamera::al(stare_);
    // Rows are matched to events by identifier, not by position, and only the text of the existing
    // label is replaced. The row, its photo and its click action stay as they are.
    for (QWidget* r : interior_->findChildren<QWidget*>(QStringLiteral("randDetectie"))) {
        const qint64 id = r->property("eveniment").toLongLong();
        for (const EvenimentPtr& ev : std::as_const(evenimente_))
            if (ev && ev->id() == id)
                if (auto* l = r->findChild<QLabel*>(QStringLiteral("linieDetectie")))
                    l->setText(Acasa::linieDetectie(*ev, ceas));
    }
}

QCoro::Task<> AcasaPC::citesteEchipamente()
{
    try {
        // The leading :: picks the free function; without it the name would resolve to this
        // method.
        auto t = raspunsActual(this, ::citesteEchipamente());
        const auto r = co_await t;
        // Two levels of optional: both the outer answer and the list in it must be present.
        // Otherwise the last known devices stay on the page, as they do after an ApiError, which
        // is swallowed without a report.
        if (r && *r) {
            echipamente_ = **r;
            echipamenteCitite_ = **r;
        }
    } catch (const ApiError&) {
    } catch (const std::exception& e) {
        Raport::eroare(QString::fromUtf8(e.what()), {}, QStringLiteral("PC acasă: echipamente"));
    }
}

QCoro::Task<> AcasaPC::citesteEvenimente()
{
    try {
        auto t = raspunsActual(this, cereEvenimente(cerereEvenimente()));
        const std::optional<QList<EvenimentPtr>> r = co_await t;
        if (r) {
            evenimente_ = *r;
            // The JSON objects are kept beside the events so that citeste() can compare contents;
            // comparing the pointers would tell nothing about whether the data changed.
            evenimenteCitite_.clear();
            for (const EvenimentPtr& ev : *r)
                evenimenteCitite_.append(ev->obiect());
        }
    } catch (const ApiError&) {
    } catch (const std::exception& e) {
        Raport::eroare(QString::fromUtf8(e.what()), {}, QStringLiteral("PC acasă: evenimente"));
    }
}

QCoro::Task<> AcasaPC::armeaza(bool armat)
{
    // Refuses a second request while one runs, and a request with no device to send.
    if (ocupat_ || echipamente_.isEmpty())
        co_return;
    QPointer<AcasaPC> eu(this);
    if (!armat) {
        const bool da = co_await ui::confirma(this, QStringLiteral("Dezarmezi sistemul?"),
                                              QStringLiteral("Detecțiile se salvează în continuare, dar nu mai primești notificări."),
                                              QStringLiteral("Dezarmează"), QStringLiteral("Renunță"));
        // The dialog leaves the event loop running, so the page may have been closed or another
        // arming request started in the meantime; both are checked again before going on. Arming
        // skips the question and this wait.
        if (!eu || !da || ocupat_)
            co_return;
    }
    // Set before the rebuild, because cardStare() reads it to disable both arming buttons while
    // the request is under way.
    ocupat_ = true;
    reconstruieste();
    QStringList iduri;
    for (const QJsonObject& e : std::as_const(echipamente_))
        iduri.append(echipament::id(e));
    try {
        auto t = raspunsActual(this, armeazaEchipamente(iduri, armat));
        const std::optional<QStringList> schimbate = co_await t;
        if (!schimbate)
            co_return;
        // The change is applied by identifier, so it still fits if a reading replaced echipamente_
        // during the wait. With four devices sent and three reported changed, u is 1 and the
        // message mentions one device.
        const int u = Acasa::aplicaArmare(echipamente_, *schimbate, armat);
        mesaj(Acasa::mesajArmare(armat, u), false);
    } catch (const ApiError& e) {
        mesaj(e.mesaj, true);
    }
    ocupat_ = false;
    reconstruieste();
}

// The title is taken by value because a coroutine's reference parameter could dangle once the
// caller has gone on; the local copy lives in the coroutine's frame.
QCoro::Task<> AcasaPC::fereastra(QWidget* ecran, QString titluFereastra)
{
    QPointer<AcasaPC> eu(this);
    // The tiles' players receive this notifier as their `pauza`, so they pause behind the window
    // and resume when it closes. If the page goes first, the QPointer is null here and the
    // destructor has already set the value back to false.
    fereastraDeschisa_->seteaza(true);
    co_await fereastraPCVariant(this, ecran, std::move(titluFereastra));
    if (eu)
        fereastraDeschisa_->seteaza(false);
}

void AcasaPC::mesaj(const QString& text, bool eroare)
{
    ultimulMesaj_ = text;
    ultimulMesajEroare_ = eroare;
    mesajPC(this, text, eroare);
}

void AcasaPC::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only crossing the two-column threshold needs new cards. Within the same arrangement resizing
    // the tiles is enough, and a rebuild ends in marimePlaci() as well, so both branches leave the
    // tiles fitted.
    const int disponibil = derulare_->viewport()->width() - 2 * margine;
    if ((disponibil >= pragDouaColoane) != douaColoane_)
        reconstruieste();
    else
        marimePlaci();
}

void AcasaPC::keyPressEvent(QKeyEvent* e)
{
    // F5 adds a reading and leaves the timer's schedule alone. With a modifier held, the key goes
    // to the base class like any other.
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        neasteptat(citeste());
        return;
    }
    QWidget::keyPressEvent(e);
}

QFrame* AcasaPC::card(const QString& titluCard) const
{
    if (!interior_)
        return nullptr;
    // The key is the heading given to card_(), or "stare" for the arming card. The problems card's
    // heading follows its count, so its key changes too, for example from "1 lucru de rezolvat" to
    // "2 lucruri de rezolvat".
    for (QFrame* f : interior_->findChildren<QFrame*>(QStringLiteral("card")))
        if (f->property("titlu").toString() == titluCard)
            return f;
    return nullptr;
}

QPushButton* AcasaPC::buton(const QString& text) const
{
    return interior_ ? interior_->findChild<QPushButton*>(text) : nullptr;
}

void AcasaPC::reconstruieste()
{
    // Read before the old inside is replaced and put back at the end, so a rebuild does not throw
    // the reader to the top.
    const int scroll = derulare_->verticalScrollBar() ? derulare_->verticalScrollBar()->value() : 0;
    douaColoane_ = derulare_->viewport()->width() - 2 * margine >= pragDouaColoane;
    // Made inside the page (hidden until the scroll area takes it), so that the cameras card
    // moves into it without leaving the window: see below.
    auto* interior = new QWidget(this);
    interior->hide();
    interior->setObjectName(QStringLiteral("interiorAcasa"));
    interior->setAutoFillBackground(false);
    auto* rand = new QHBoxLayout(interior);
    rand->setContentsMargins(margine, margine, margine, margine);
    rand->setSpacing(intreColoane);
    auto* stanga = new QVBoxLayout;
    stanga->setSpacing(0);
    // With one column both names point to the same layout, so the cards below line up in a single
    // column without a second code path.
    QVBoxLayout* dreapta = stanga;
    rand->addLayout(stanga, 1);
    if (douaColoane_) {
        dreapta = new QVBoxLayout;
        dreapta->setSpacing(0);
        auto* col = new QWidget;
        col->setObjectName(QStringLiteral("coloanaDreapta"));
        col->setFixedWidth(latimeDreapta);
        col->setLayout(dreapta);
        // A layout installed on a widget takes the style's default margins, which would narrow the
        // cards inside the fixed column width.
        dreapta->setContentsMargins(0, 0, 0, 0);
        rand->addWidget(col, 0, Qt::AlignTop);
    }
    // The arming card takes index 0. The cameras card is inserted at index 1 after the others are
    // in place, so it comes second in the left column in both arrangements.
    stanga->addWidget(cardStare());
    if (!stare_.butoane().isEmpty())
        dreapta->addWidget(cardButoane());
    dreapta->addWidget(cardProbleme());
    dreapta->addWidget(cardDetectii());
    dreapta->addWidget(cardScurtaturi());
    stanga->addStretch(1);
    // In the one-column case the stretch has already been added through stanga; a second one is
    // not needed.
    if (dreapta != stanga)
        dreapta->addStretch(1);
    // The cameras card is kept while its cameras stay the same (see cardCamere()); it moves
    // from the old inside to the new one directly. Through a widget without a parent it would
    // leave the window for a moment, and a player drawing through OpenGL loses its context
    // with its window: its stream would be opened anew at every reading.
    stanga->insertWidget(1, cardCamere());
    derulare_->setWidget(interior); // deletes the old inside
    interior_ = interior;
    // Qt hides a widget when its parent changes, so the carried-over card has to be shown again
    // explicitly.
    if (cardCamere_)
        cardCamere_->show();
    marimePlaci();
    derulare_->verticalScrollBar()->setValue(scroll);
}

// The one heading serves as visible title and as lookup key for card(). `continut` and `actiune`
// arrive without a parent and are adopted by the panel through its layouts; `actiune` may be null,
// and the title then has the row to itself.
QFrame* AcasaPC::card_(QWidget* continut, const QString& titluCard, QWidget* actiune)
{
    QFrame* c = panou(titluCard);
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(14, 12, 14, 14);
    l->setSpacing(10);
    auto* sus = new QHBoxLayout;
    auto* t = eticheta(titluCard, P::text, 14, 700);
    t->setObjectName(QStringLiteral("titluCard"));
    sus->addWidget(t, 1);
    if (actiune)
        sus->addWidget(actiune);
    l->addLayout(sus);
    l->addWidget(continut);
    return cuSpatiu(c);
}

namespace {

// The round badge of the arming card: a shield on a 15 % tint of its colour.
class Insigna : public QWidget {
public:
    Insigna(bool armat) : armat_(armat) { setFixedSize(52, 52); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Green is for the fully armed state alone: cardStare() passes false for a partly armed
        // system too, which therefore gets the amber outline.
        QColor c = P::c(armat_ ? kVerde : kAmbra);
        QColor fundal = c;
        fundal.setAlphaF(0.15);
        p.setPen(Qt::NoPen);
        p.setBrush(fundal);
        p.drawEllipse(rect());
        // A 24-pixel square centred in the 52-pixel badge: (52 - 24) / 2 = 14 on each side.
        const QRectF r(14, 14, 24, 24);
        if (armat_) {
            // The filled shield: the outline drawn thick, over a filled body.
            QPainterPath scut;
            // Clockwise from the top centre (26, 14) to the right shoulder at y = 14 + 24 × 0.22 =
            // 19.28, down a curve to the tip (26, 38), and mirrored back up the left side.
            scut.moveTo(r.center().x(), r.top());
            scut.lineTo(r.right(), r.top() + r.height() * 0.22);
            scut.cubicTo(r.right(), r.top() + r.height() * 0.65, r.center().x() + 3, r.bottom() - 2, r.center().x(), r.bottom());
            scut.cubicTo(r.center().x() - 3, r.bottom() - 2, r.left(), r.top() + r.height() * 0.65, r.left(), r.top() + r.height() * 0.22);
            scut.closeSubpath();
            p.setBrush(c);
            p.drawPath(scut);
        } else {
            ui::pictograme::scut()(p, r, c);
        }
    }

private:
    bool armat_;
};

} // namespace

QFrame* AcasaPC::cardStare()
{
    QFrame* c = panou(QStringLiteral("stare"));
    auto* l = new QHBoxLayout(c);
    l->setContentsMargins(18, 18, 18, 18);
    l->setSpacing(14);
    const Acasa::Armare s = Acasa::stare(echipamente_);
    l->addWidget(new Insigna(s == Acasa::Armare::armat), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    auto* t = eticheta(Acasa::titluArmare(seCiteste_, echipamente_), P::text, 18, 700);
    t->setObjectName(QStringLiteral("titluStare"));
    text->addWidget(t);
    // This local hides the helper function linie() for the rest of the method.
    auto* linie = eticheta(Acasa::linieArmare(stare_.camere(), echipamente_), P::textStins, 13);
    linie->setObjectName(QStringLiteral("linieStare"));
    linie->setWordWrap(true);
    text->addWidget(linie);
    // Without devices armeaza() would return at once, so the row of buttons is left out until a
    // reading brings some.
    if (!echipamente_.isEmpty()) {
        auto* butoane = new QWidget;
        butoane->setObjectName(QStringLiteral("butoaneStare"));
        auto* r = new RandFlux(butoane, 8, 8);
        auto* arm = new QPushButton(QStringLiteral("Armează"));
        arm->setObjectName(arm->text());
        // A partly armed system, say two devices of three, leaves both buttons enabled, so it can
        // be taken either way. Fully armed disables this one, and fully disarmed disables the
        // other.
        arm->setEnabled(!ocupat_ && s != Acasa::Armare::armat);
        connect(arm, &QPushButton::clicked, this, [this] { neasteptat(armeaza(true)); });
        auto* dez = new QPushButton(QStringLiteral("Dezarmează"));
        dez->setObjectName(dez->text());
        dez->setProperty("rol", QStringLiteral("contur"));
        dez->setEnabled(!ocupat_ && s != Acasa::Armare::dezarmat);
        connect(dez, &QPushButton::clicked, this, [this] { neasteptat(armeaza(false)); });
        auto* conf = new QPushButton(QStringLiteral("Configurare"));
        conf->setObjectName(conf->text());
        conf->setProperty("rol", QStringLiteral("contur"));
        // Directly, not through `fereastra`: the tiles keep playing behind this window.
        connect(conf, &QPushButton::clicked, this, [this] {
            neasteptat(fereastraPCVariant(this, ecraneAltele().programCamere(), QStringLiteral("Configurare detecție")));
        });
        for (QPushButton* b : {arm, dez, conf}) {
            b->setCursor(Qt::PointingHandCursor);
            r->addWidget(b);
        }
        text->addSpacing(6);
        text->addWidget(butoane);
    }
    l->addLayout(text, 1);
    return cuSpatiu(c);
}

QList<CameraPtr> AcasaPC::camerePlaci() const
{
    // The first six usable cameras in the state's own order: online and with at least one of the
    // two stream addresses. The order matters, since cardCamere() builds its comparison key from
    // this list.
    QList<CameraPtr> placi;
    for (const CameraPtr& c : stare_.camere())
        if (c && c->online() && (!c->hls().isEmpty() || !c->mp4().isEmpty()) && placi.size() < 6)
            placi.append(c);
    return placi;
}

QFrame* AcasaPC::cardCamere()
{
    const QList<CameraPtr> placi = camerePlaci();
    // Everything a tile is built from goes into its key: identifier, both addresses and name. A
    // value newly shown or used by the tiles belongs here too, or a change in it would not rebuild
    // the card.
    QStringList chei;
    for (const CameraPtr& c : placi)
        chei << c->id() + u'|' + c->mp4() + u'|' + c->hls() + u'|' + c->nume();
    // The null test is needed for the first build with no camera, where the new and the stored key
    // lists are both empty and would compare equal although no card exists yet.
    if (cardCamere_ && chei == camereCard_)
        return cardCamere_;
    // The old card still sits in the old inside at this point. Deleting it removes it from there
    // together with its players, before the new ones are made.
    delete cardCamere_;
    camereCard_ = chei;
    auto* continut = new QWidget;
    continut->setObjectName(QStringLiteral("placi"));
    if (placi.isEmpty()) {
        auto* l = new QVBoxLayout(continut);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(eticheta(QStringLiteral("Nicio cameră online acum."), P::textStins, 13));
    } else {
        auto* r = new RandFlux(continut, 8, 8);
        for (const CameraPtr& c : placi) {
            auto* placa = new Clicabil([id = c->id()] { NavPC::laLive(id); });
            placa->setObjectName(QStringLiteral("placa"));
            placa->setProperty("camera", c->id());
            placa->setStyleSheet(QStringLiteral("QFrame#placa { background: #05080D; border-radius: 8px; }"));
            auto* lp = new QVBoxLayout(placa);
            lp->setContentsMargins(0, 0, 0, 0);
            ConfigLive config;
            config.camera = c;
            config.calitate = Calitate::Sd;
            config.sunet = false;
            config.compact = true;
            config.zoomabil = false;
            // The number of tiles, the same for each player. It cannot go stale, because adding or
            // removing a tile changes the keys and rebuilds the whole card.
            config.fluxuri = int(placi.size());
            config.pauza = fereastraDeschisa_.get();
            config.onPornit = [c] { neasteptat(Miniaturi::i().actualizeaza(*c)); };
            auto* player = new LivePlayer(std::move(config));
            player->setAttribute(Qt::WA_TransparentForMouseEvents); // the tile takes the click
            lp->addWidget(player);
            // Siblings are stacked in the order they are added, so the player must come first,
            // then the name strip, then the rounded corners on top.
            new NumePlaca(c->nume(), placa); // placed over the picture's bottom by marimePlaci()
            // The picture's corners rounded like the tile's ground, in the card's colour.
            new ui::ColturiRotunde(placa, 8, P::c(kCard));
            r->addWidget(placa);
        }
    }
    cardCamere_ = card_(continut, QStringLiteral("Zadeda"),
                        butonActiune(QStringLiteral("Deschide Monitorul"), [] { NavPC::pagina().seteaza(PaginiPC::monitor); }, this));
    return cardCamere_;
}

void AcasaPC::marimePlaci()
{
    if (!cardCamere_)
        return;
    // Three tiles to a row of the left column; the column is what the right one leaves.
    int coloana = derulare_->viewport()->width() - 2 * margine;
    if (douaColoane_)
        coloana -= latimeDreapta + intreColoane;
    // Takes off the card's side margins (2 × 14), its two border pixels and the two 8-pixel gaps
    // between three tiles. A column of 946 gives (946 - 46) / 3 = 300 wide and 300 × 9 / 16 = 168
    // high. The minimum of 60 keeps the sizes positive when the viewport is still very narrow.
    const int latime = std::max(60, (coloana - 2 * 14 - 2 - 16) / 3);
    const int inaltime = latime * 9 / 16;
    for (QFrame* placa : cardCamere_->findChildren<QFrame*>(QStringLiteral("placa"))) {
        placa->setFixedSize(latime, inaltime);
        if (auto* nume = placa->findChild<QWidget*>(QStringLiteral("numePlaca"))) {
            const int h = nume->sizeHint().height();
            // The strip is outside the tile's layout, so it has to be placed again whenever the
            // tile's size changes, flush with the bottom edge.
            nume->setGeometry(0, inaltime - h, latime, h);
        }
    }
}

QFrame* AcasaPC::cardButoane()
{
    // The tile block of the equipment screens, in the phone theme it is drawn for, on the
    // card's own ground (the theme would fill it with the phone page's).
    auto* continut = new QWidget;
    continut->setObjectName(QStringLiteral("butoane"));
    ui::buildTheme().aplica(continut);
    // This and the next line take back the theme's fill, so they have to come after aplica().
    continut->setAutoFillBackground(false);
    continut->setAttribute(Qt::WA_StyledBackground, false);
    auto* l = new QVBoxLayout(continut);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new ButoaneAcasa(stare_.butoane()));
    return card_(continut, QStringLiteral("Butoane"));
}

QFrame* AcasaPC::cardProbleme()
{
    // Worked out anew at each build from the devices last read and the state's cameras. The
    // heading uses the full count while the rows stop at five, so it can announce more than is
    // listed.
    const Acasa::Probleme p = Acasa::probleme(echipamente_, stare_.camere());
    auto* continut = new QWidget;
    continut->setObjectName(QStringLiteral("probleme"));
    auto* l = new QVBoxLayout(continut);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    if (p.numar == 0)
        l->addWidget(eticheta(QStringLiteral("Toate echipamentele și camerele sunt conectate."), P::textStins, 13));
    for (const Acasa::RandProblema& r : p.randuri) {
        auto* rand = new QWidget;
        rand->setObjectName(QStringLiteral("randProblema"));
        auto* lr = new QHBoxLayout(rand);
        lr->setContentsMargins(0, 0, 0, 0);
        lr->setSpacing(10);
        lr->addWidget(new ui::Icon(r.echipament ? ui::pictograme::wifiOprit() : ui::pictograme::interzis(), P::c(kAmbra), 18));
        auto* texte = new QVBoxLayout;
        texte->setSpacing(1);
        auto* t = linie(r.titlu, P::text, 13, 600);
        t->setObjectName(QStringLiteral("titluRand"));
        texte->addWidget(t);
        texte->addWidget(eticheta(r.nota, P::textStins, 12));
        lr->addLayout(texte, 1);
        l->addWidget(rand);
    }
    return card_(continut, Acasa::titluProbleme(p.numar),
                 butonActiune(QStringLiteral("Sisteme"), [] { NavPC::pagina().seteaza(PaginiPC::sisteme); }, this));
}

namespace {

constexpr QSize marimePoza(76, 46);

// `scalata` (already cut to 76 × 46 around its centre) with corners of radius 6.
QPixmap decupeaza(const QImage& scalata)
{
    const QSize tinta = marimePoza;
    QPixmap p(tinta);
    // A new QPixmap has undefined contents; without this the corners outside the clip could show
    // garbage.
    p.fill(Qt::transparent);
    QPainter pt(&p);
    pt.setRenderHint(QPainter::Antialiasing);
    QPainterPath colturi;
    colturi.addRoundedRect(QRectF(QPointF(0, 0), tinta), 6, 6);
    pt.setClipPath(colturi);
    // Centres the image: one of exactly 76 × 46 lands at (0, 0), and one 80 wide would start at x
    // = -2 and lose 2 pixels on each side.
    pt.drawImage(QPoint((tinta.width() - scalata.width()) / 2, (tinta.height() - scalata.height()) / 2), scalata);
    return p;
}

} // namespace

// Expects the caller to have put the address in poze_ with a null pixmap. The address is passed by
// value because it is used again after the wait.
QCoro::Task<> AcasaPC::incarcaPoza(QString adresa)
{
    QPointer<AcasaPC> eu(this);
    // Fetched with a cap and decoded off the UI thread, straight at the size shown.
    auto aducere = poze::aduce(adresa, marimePoza, poze::Potrivire::Acopera, std::chrono::seconds(20));
    const QImage img = co_await aducere;
    if (!eu || !poze_.contains(adresa) || img.isNull())
        co_return; // the dark placeholder stays
    const QPixmap p = decupeaza(img);
    poze_.insert(adresa, p);
    // The rows may have been rebuilt during the wait, so the labels are searched now by address
    // instead of being remembered. Each row showing that address gets the picture.
    if (interior_)
        for (QLabel* l : interior_->findChildren<QLabel*>(QStringLiteral("poza")))
            if (l->property("adresa").toString() == adresa)
                l->setPixmap(p);
}

QPixmap AcasaPC::pozaDetectie(qint64 id) const
{
    // Gives a null pixmap when the row does not exist, the event has no photo, or the photo has
    // not been loaded.
    if (interior_)
        for (QWidget* r : interior_->findChildren<QWidget*>(QStringLiteral("randDetectie")))
            if (r->property("eveniment").toLongLong() == id)
                if (auto* l = r->findChild<QLabel*>(QStringLiteral("poza")))
                    return poze_.value(l->property("adresa").toString());
    return {};
}

QFrame* AcasaPC::cardDetectii()
{
    // Only the present events' photos are kept.
    QSet<QString> adrese;
    for (const EvenimentPtr& ev : std::as_const(evenimente_))
        adrese.insert(ev->fotoMic());
    // erase() returns the iterator after the removed entry, which keeps the walk valid. A photo
    // still being fetched for a dropped event finds its key gone in incarcaPoza() and is
    // discarded.
    for (auto it = poze_.begin(); it != poze_.end();)
        it = adrese.contains(it.key()) ? std::next(it) : poze_.erase(it);

    auto* continut = new QWidget;
    continut->setObjectName(QStringLiteral("detectii"));
    auto* l = new QVBoxLayout(continut);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    if (evenimente_.isEmpty())
        l->addWidget(eticheta(seCiteste_ ? QStringLiteral("Se citesc…") : QStringLiteral("Nicio detecție recentă."),
                              P::textStins, 13));
    const CeasCamera ceas = CeasCamera::al(stare_);
    for (const EvenimentPtr& ev : std::as_const(evenimente_)) {
        const qint64 id = ev->id();
        auto* rand = new Clicabil([this, id] { PaginiPC::deschideEveniment(this, stare_, id, true); });
        rand->setObjectName(QStringLiteral("randDetectie"));
        rand->setProperty("eveniment", id);
        auto* lr = new QHBoxLayout(rand);
        lr->setContentsMargins(0, 0, 0, 0);
        lr->setSpacing(10);
        auto* poza = new QLabel;
        poza->setObjectName(QStringLiteral("poza"));
        poza->setFixedSize(76, 46);
        poza->setAlignment(Qt::AlignCenter);
        // An event without a photo gets an empty address, which is neither fetched nor stored, so
        // its row keeps the document icon.
        const QString adresa = ev->foto().isEmpty() ? QString() : ev->fotoMic();
        poza->setProperty("adresa", adresa);
        if (poze_.value(adresa).isNull())
            poza->setPixmap(ui::iconDin(ui::pictograme::document(), P::c(P::textStins), 18).pixmap(18, 18));
        else
            poza->setPixmap(poze_.value(adresa));
        // The null entry marks the address as already requested, so further rebuilds during the
        // fetch do not ask again. It must be inserted before the call, because incarcaPoza() drops
        // the result when the key is missing.
        if (!adresa.isEmpty() && !poze_.contains(adresa)) {
            poze_.insert(adresa, QPixmap());
            neasteptat(incarcaPoza(adresa));
        }
        poza->setStyleSheet(QStringLiteral("QLabel#poza { background: %1; border-radius: 6px; }").arg(P::c(kLoc).name()));
        lr->addWidget(poza);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto* t = linie(Acasa::titluDetectie(*ev), P::text, 13, 600);
        t->setObjectName(QStringLiteral("titluDetectie"));
        texte->addWidget(t);
        auto* sub = linie(Acasa::linieDetectie(*ev, ceas), P::textStins, 12);
        sub->setObjectName(QStringLiteral("linieDetectie"));
        texte->addWidget(sub);
        lr->addLayout(texte, 1);
        l->addWidget(rand);
    }
    return card_(continut, QStringLiteral("Ultimele detecții"),
                 butonActiune(QStringLiteral("Activitate"), [] { NavPC::pagina().seteaza(PaginiPC::activitate); }, this));
}

QFrame* AcasaPC::cardScurtaturi()
{
    auto* continut = new QWidget;
    continut->setObjectName(QStringLiteral("scurtaturi"));
    auto* r = new RandFlux(continut, 8, 8);
    // The button's handler copies `ecran` and `titluFereastra`, since these references end with
    // this call while the click comes later. The screen is created anew at each click, and
    // fereastra() holds the tiles paused while it is open.
    auto adauga = [&](const QString& text, std::function<QWidget*()> ecran, const QString& titluFereastra) {
        auto* b = new QPushButton(text);
        b->setObjectName(text);
        b->setProperty("rol", QStringLiteral("contur"));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, ecran, titluFereastra] { neasteptat(fereastra(ecran(), titluFereastra)); });
        r->addWidget(b);
    };
    // A plain pointer for the screen factories to capture by value, as they run long after this
    // method has returned.
    AppState* s = &stare_;
    adauga(QStringLiteral("Statistici"), [] { return ecraneAltele().statistici(QString(), QStringLiteral("Statistici")); },
           QStringLiteral("Statistici"));
    adauga(QStringLiteral("Clipurile mele"), [] { return ecraneAltele().clipuri(); }, QStringLiteral("Clipurile mele"));
    // The map shortcut depends on the state at build time; a change announced by
    // AppState::schimbat rebuilds the page and tests it again.
    if (stare_.harta())
        adauga(QStringLiteral("Harta"), [s] { return ecraneAltele().harta(s); }, QStringLiteral("Harta camerelor"));
    adauga(QStringLiteral("Caută număr"),
           [s] {
               ArgumenteEvenimente a;
               a.cautareVehicul = true;
               a.stare = s;
               a.titlu = QStringLiteral("Caută un număr");
               return ecraneAltele().evenimente(a);
           },
           QStringLiteral("Caută un număr"));
    return card_(continut, QStringLiteral("Mai mult"));
}

#include "moc_acasa_pc.cpp"
