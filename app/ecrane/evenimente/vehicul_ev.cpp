/*
 * Builds the vehicle part of an event's detail out of small widgets, in one of two forms: the full
 * card or the plate row with an offer. The constructor makes the pictures once and starts their
 * fetches; `reconstruieste` then fills the column and may be called again, emptying everything but
 * the pictures. The revision and route flag last drawn decide whether a call does any work.
 * Pictures arrive later through a coroutine, and one that fails can be replaced inside its box by
 * a fallback. Clicks start tasks handed to `neasteptat`, so no handler waits for them.
 */
#include "ecrane/evenimente/vehicul_ev.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/pictograme_lista.h"
#include "ecrane/evenimente/pictograme_vehicul.h"

#include "ecrane/cauta_imagine/pictograme_ci.h"
#include "ecrane/cont/module_screen.h"
#include "ecrane/harta/deschide_traseu.h"
#include "ecrane/harta/harta_screen.h"
#include "media/evenimente/fata_decupata.h"
#include "media/evenimente/poza_decodata.h"
#include "media/evenimente/viteza_est.h"
#include "nucleu/evenimente/texte_ai.h"
#include "nucleu/evenimente/vehicul_eveniment.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <cmath>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// Shared by the boxes, the cut-outs and the fitted pictures, and doubled for the size asked of the
// photo loader, so a change here moves them all together.
constexpr int kInaltimePoza = 90;

// `nume` is read as Latin-1, so object names passed here must stay plain ASCII; the visible text
// comes in as a QString and has no such limit.
QLabel* text(const QString& t, const char* nume, qreal marime, int greutate, const QColor& culoare)
{
    QLabel* l = ui::etichetaText(t, ui::stil(marime, greutate, 0, culoare));
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

// A text button with an icon whose label wraps when it is long; its size is its content's,
// and its accessible name holds the label.
class ButonText : public QPushButton {
public:
    // The icon and label are child widgets in a layout, since a push button does not wrap its own
    // text. The button's own `text()` stays empty.
    ButonText(const ui::Pictograma& icon, const QString& t)
    {
        setProperty("rol", QStringLiteral("text"));
        setCursor(Qt::PointingHandCursor);
        // With the button's own text empty, assistive tools would have nothing to read without
        // this.
        setAccessibleName(t);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(10, 8, 12, 8);
        h->setSpacing(8);
        auto* i = new ui::Icon(icon, ui::kTxt(), 18);
        // Presses and hovering must land on the button, not on the icon or label lying over it.
        i->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(i, 0, Qt::AlignVCenter);
        QLabel* l = ui::etichetaText(t, ui::stil(14, 600, 0, ui::kTxt()));
        l->setObjectName(QStringLiteral("eticheta"));
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(l, 1);
        // Height depends on width here: a narrower button wraps its label onto more lines and
        // needs to grow. This flag and the two overrides below let the parent layout ask for that
        // height.
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Minimum);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    // The inherited hint would measure the button's empty text, so the sizes come from the inner
    // layout, margins included.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return layout()->totalHeightForWidth(w); }
};

QPushButton* butonText(const ui::Pictograma& icon, const QString& t, const char* nume)
{
    auto* b = new ButonText(icon, t);
    b->setObjectName(QString::fromLatin1(nume));
    return b;
}

// The plate as it looks on the car: heavy black letters spaced wide on a white plate with a
// dark border.
class PlacutaDesenata : public QWidget {
public:
    explicit PlacutaDesenata(const QString& placuta) : placuta_(placuta)
    {
        setObjectName(QStringLiteral("placuta"));
        // The plate is painted, not held in a label, so this name is the only text form that
        // accessibility tools get.
        setAccessibleName(placuta);
        // Its own font: the theme's style sheet sets every widget's font.
        litere_.setPixelSize(22);
        litere_.setWeight(QFont::Black);
        litere_.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        // The hint is the widest the plate gets; in a tight row it may shrink down to
        // `minimumSizeHint`, while its height stays fixed.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics m(litere_);
        // Leaves 14 px at each side of the text and 7 px above and below: letters 130 px wide give
        // a plate 158 px wide. Measured with `litere_`, the font that `paintEvent` uses, so the
        // two must stay in step.
        return {m.horizontalAdvance(placuta_) + 2 * 14, m.height() + 2 * 7};
    }
    // A plate whose hint is 158 px may be squeezed to 120; one whose hint is 90 px stays at 90, so
    // a short plate is never stretched to the limit.
    QSize minimumSizeHint() const override { return {std::min(sizeHint().width(), 120), sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 2 px pen is centred on the outline, so one pixel of it falls outside; the inset of 1
        // keeps that pixel within the widget.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(QColor(0xFF1F2937), 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 6, 6);
        p.setPen(Qt::black);
        p.setFont(litere_);
        const QFontMetrics m(litere_);
        // Room for the text is the widget's width less 18 (2 from the inset, 16 from the sides).
        // At the hinted width that is the text plus 10 px, so nothing is cut; squeezed to 120 px,
        // 102 remain and a longer plate ends in an ellipsis.
        p.drawText(r.adjusted(8, 0, -8, 0), Qt::AlignCenter, m.elidedText(placuta_, Qt::ElideRight, int(r.width()) - 16));
    }

private:
    QString placuta_;
    QFont litere_;
};

// A picture from an address, fitted whole inside the widget and centred (the box around it is
// black). Fetched once through the photo loader when `porneste` is called; `laEsec` runs when
// it cannot be had.
class PozaAdresa : public QWidget {
public:
    explicit PozaAdresa(const QString& adresa) : adresa_(adresa)
    {
        setObjectName(QStringLiteral("pozaAdresa"));
        setProperty("stare", QStringLiteral("incarca"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // Put the widget in its box before calling this. The coroutine runs at once up to its first
    // suspension, so a result already at hand could call `laEsec` before this returns. Each call
    // starts another fetch. An empty `laEsec` is allowed.
    void porneste(std::function<void()> laEsec)
    {
        laEsec_ = std::move(laEsec);
        neasteptat(incarca());
    }
    QSize sizeHint() const override { return {160, kInaltimePoza}; }
    QSize minimumSizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Until the picture arrives, or if it never does, nothing is painted and the background of
        // the box shows.
        if (poza_.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales to the largest size that fits without cropping: a 320x240 picture in a 160x90
        // widget becomes 120x90, drawn 20 px from the left.
        const QSizeF s = QSizeF(poza_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), poza_);
    }

private:
    QCoro::Task<> incarca()
    {
        // The widget can be deleted while the fetch is awaited. After the wait no member may be
        // touched until this pointer has been tested.
        QPointer<PozaAdresa> eu(this);
        // Asks for a picture within 720x180, twice the height of the box, so it keeps detail on
        // dense screens.
        auto t = poze::aduce(adresa_, QSize(720, 2 * kInaltimePoza), poze::Potrivire::Incape, std::chrono::seconds(15));
        const QImage img = co_await t;
        if (!eu)
            co_return;
        // The state is set before the callback, because the callback may take this widget out of
        // its box and schedule its deletion. Nothing of the widget is used after it.
        if (img.isNull()) {
            setProperty("stare", QString::fromLatin1("esuata"));
            if (laEsec_)
                laEsec_();
            co_return;
        }
        poza_ = img;
        setProperty("stare", QString::fromLatin1("gata"));
        update();
    }

    QString adresa_;
    std::function<void()> laEsec_;
    QImage poza_;
};

QLabel* faraPozaPlacuta()
{
    QLabel* l = text(QStringLiteral("Poza plăcuței nu e disponibilă"), "placutaIndisponibila", 12, 400, ui::kMut());
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setContentsMargins(8, 0, 8, 0);
    return l;
}

// Puts `poza` in a picture box in place of what it held: a picture that fills (the fitted one)
// takes the whole box, one of a fixed size (a cut-out) sits in its centre.
void puneInCutie(QFrame* cutie, QWidget* poza)
{
    // `takeAt` hands over only the layout item, which is deleted here; the widget is still a child
    // of the box. It is hidden now and deleted later, since the call may come from that very
    // widget's failure callback, whose code must be able to finish. A null `poza` leaves the box
    // empty.
    QLayout* c = cutie->layout();
    while (QLayoutItem* it = c->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    if (!poza)
        return;
    // An empty alignment lets the widget fill its cell, while `AlignCenter` holds it at its hinted
    // size. `PozaAdresa` is Expanding and so fills.
    const bool umple = poza->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    // The cast is unchecked: the box must have been given a QHBoxLayout, as `pozaMica` does.
    static_cast<QHBoxLayout*>(c)->addWidget(poza, 1, umple ? Qt::Alignment() : Qt::AlignCenter);
}

} // namespace

VehiculEv::VehiculEv(EvenimentScreen* ecran, AppState* stare, EvenimentPtr ev, QWidget* parinte)
    : QFrame(parinte)
    , ecran_(ecran)
    , stare_(stare)
    , ev_(std::move(ev))
{
    setObjectName(QStringLiteral("vehicul"));
    col_ = new QVBoxLayout(this);
    col_->setSpacing(10);
    // The offer form gets no margins or frame of its own, because the offer card inside it draws
    // one.
    const bool blocat = ev_ && vehicul::blocat(*ev_);
    if (blocat) {
        col_->setContentsMargins(0, 0, 0, 0);
    } else {
        col_->setContentsMargins(14, 14, 14, 14);
        // The rule is tied to the object name because QLabel is itself a QFrame: a bare QFrame
        // rule would put the background and border on each label inside too.
        setStyleSheet(QStringLiteral("QFrame#vehicul { background: %1; border: 1px solid %2; border-radius: 16px; }")
                          .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kBorder())));
        // Made before the first `reconstruieste`, which places the row in the column. The offer
        // form leaves `poze_` null.
        poze_ = faPoze();
    }
    reconstruieste();
}

QWidget* VehiculEv::pozaMica(const QString& legenda, QWidget* poza, const QString& nume)
{
    auto* w = new QWidget;
    w->setObjectName(nume);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    QLabel* l = text(legenda, "legenda", 12, 400, ui::kMut());
    v->addWidget(l);
    auto* cutie = new QFrame;
    cutie->setObjectName(QStringLiteral("cutiePoza"));
    cutie->setFixedHeight(kInaltimePoza);
    cutie->setStyleSheet(QStringLiteral("QFrame#cutiePoza { background: #000000; border-radius: 10px; }"));
    auto* c = new QHBoxLayout(cutie);
    c->setContentsMargins(0, 0, 0, 0);
    // Comes after the box has its layout, which `puneInCutie` reads from the box.
    puneInCutie(cutie, poza);
    v->addWidget(cutie);
    return w;
}


// Prefers a separate picture by its address and falls back to a cut-out of the event photo. In the
// branches without an address the cut-out box is dereferenced, so `placuta()` and `sofer()` must
// be true only when one of the two exists.
QWidget* VehiculEv::faPoze()
{
    const vehicul::PozeVehicul p = vehicul::pozeVehicul(*ev_);
    if (!p.arata())
        return nullptr;
    auto* rand = new QWidget;
    rand->setObjectName(QStringLiteral("poze"));
    auto* h = new QHBoxLayout(rand);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    if (p.placuta()) {
        if (!p.fotoPlacuta.isEmpty()) {
            auto* poza = new PozaAdresa(p.fotoPlacuta);
            QWidget* w = pozaMica(QStringLiteral("Plăcuța"), poza, QStringLiteral("pozaPlacuta"));
            // Equal stretch gives two pictures half the row each; a lone one takes it whole.
            h->addWidget(w, 1);
            // When it does not load: the plate cut out of the photo, else the text.
            QPointer<QFrame> cutie(w->findChild<QFrame*>(QStringLiteral("cutiePoza")));
            // `p` is gone by the time a fetch fails, so the photo and the cut-out are copied into
            // the callback. The box is held weakly because the detail may have closed meanwhile.
            poza->porneste([cutie, foto = p.foto, decupaj = p.cutiePlacuta] {
                if (!cutie)
                    return;
                puneInCutie(cutie, decupaj ? static_cast<QWidget*>(new FataDecupata(foto, *decupaj, kInaltimePoza, false))
                                           : faraPozaPlacuta());
            });
        } else {
            h->addWidget(pozaMica(QStringLiteral("Plăcuța"), new FataDecupata(p.foto, *p.cutiePlacuta, kInaltimePoza, false),
                                  QStringLiteral("pozaPlacuta")),
                         1);
        }
    }
    if (p.sofer()) {
        QWidget* w = nullptr;
        if (!p.fotoSofer.isEmpty()) {
            // Nothing in its box when it does not load.
            auto* poza = new PozaAdresa(p.fotoSofer);
            w = pozaMica(QStringLiteral("Șoferul"), poza, QStringLiteral("pozaSofer"));
            poza->porneste({});
        } else {
            w = pozaMica(QStringLiteral("Șoferul (aprox.)"), new FataDecupata(p.foto, *p.cutieSofer, kInaltimePoza, false),
                         QStringLiteral("pozaSofer"));
        }
        h->addWidget(w, 1);
    }
    return rand;
}

QWidget* VehiculEv::randPlacuta()
{
    auto* rand = new QWidget;
    rand->setObjectName(QStringLiteral("randPlacuta"));
    auto* h = new QHBoxLayout(rand);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addWidget(new PlacutaDesenata(ev_->placuta()), 0, Qt::AlignVCenter);
    h->addStretch(1);
    QPushButton* toate = butonText(pictograme_ci::istoric(), QStringLiteral("Toate trecerile"), "toateTrecerile");
    // The event and the navigator are looked up at the click; with no navigator the click does
    // nothing.
    connect(toate, &QPushButton::clicked, this, [this] {
        ui::Navigator* nav = ui::Navigator::alLui(this);
        if (!nav)
            return;
        ArgumenteEvenimente a;
        a.stare = stare_;
        a.clase = {QStringLiteral("vehicul")};
        a.titlu = QStringLiteral("Trecerile lui ") + ev_->placuta();
        a.cautareVehicul = true;
        a.textCautare = ev_->placuta();
        // `push` gives a task with a result, and the small coroutine awaits it and drops that
        // result. The task is passed as a parameter, which the coroutine keeps for its whole run;
        // a capture would die with the temporary lambda.
        neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
            nav->push(ui::rutaPagina(new EvenimenteScreen(a)))));
    });
    h->addWidget(toate, 0, Qt::AlignVCenter);
    return rand;
}

void VehiculEv::reconstruieste()
{
    if (!ev_)
        return;
    // Redrawn only when what it shows changed: the record (the make) or the route flag.
    const std::pair<quint64, bool> acum {ev_->revizie(), HartaScreen::traseuActiv().value_or(false)};
    // An empty `desenat_` differs from any pair, so the first call draws. After {4, false},
    // another {4, false} returns here, while {5, false} or {4, true} redraws.
    if (desenat_ == acum)
        return;
    desenat_ = acum;
    // The pictures outlive a rebuild: they are fetched once. The rest goes at once from view
    // and from the block (so the detail gives the keyboard back to the new controls of the
    // same name), and is deleted once the event that rebuilds is over.
    if (poze_)
        col_->removeWidget(poze_);
    // The pictures row was taken out of the column just above, so this loop cannot delete it. It
    // stays a child of the block, and `vehicul` only has to add it again at its place.
    while (QLayoutItem* it = col_->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete it;
    }
    if (vehicul::blocat(*ev_))
        vehiculFaraPro();
    else
        vehicul();
}

void VehiculEv::vehicul()
{
    col_->addWidget(randPlacuta());
    // A flag not yet known counts as off. `reconstruieste` compares the same reading, so the
    // button appears once the flag turns on and that method is called.
    if (HartaScreen::traseuActiv().value_or(false)) {
        QPushButton* b = butonText(pictograme_lista::traseu(), QStringLiteral("Traseu pe hartă"), "traseuHarta");
        connect(b, &QPushButton::clicked, this,
                [this] { neasteptat(deschideTraseu(this, stare_, ev_->id(), ev_->placuta())); });
        col_->addWidget(b, 0, Qt::AlignLeft);
    }
    if (poze_)
        col_->addWidget(poze_);

    if (const std::optional<vehicul::ButonMarca> m = vehicul::butonMarca(*ev_)) {
        QPushButton* b = butonText(ui::pictograme::editeaza(), m->eticheta, "marcaButon");
        // The code and make are copied, since `m` ends with this block. The detail is held weakly
        // and tested at the click.
        connect(b, &QPushButton::clicked, this, [this, cod = m->cod, marca = m->marca] {
            if (ecran_)
                neasteptat(ecran_->denumesteMarca(cod, marca));
        });
        // Added without an alignment, unlike the route button, so it spans the card and its long
        // label has width to wrap in.
        col_->addWidget(b);
    }

    if (const std::optional<VitezaEstimata> vs = vitezaEstimata(*ev_)) {
        auto* r = new QWidget;
        r->setObjectName(QStringLiteral("vitezaEstimativa"));
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(new ui::Icon(pictograme_vehicul::vitezometru(), ui::kMut(), 18));
        h->addWidget(text(QStringLiteral("Viteză estimativă"), "eticheta", 14, 400, ui::kMut()));
        h->addStretch(1);
        auto* chip = new VitezaEst(vs->viteza, vs->limita, false);
        chip->setObjectName(QStringLiteral("vitezaEst"));
        h->addWidget(chip);
        col_->addWidget(r);
    }

    const QList<vehicul::RandVehicul> randuri = vehicul::randuriVehicul(*ev_);
    // This branch ends the method, so anything meant to show for each vehicle has to be added
    // above it.
    if (randuri.isEmpty()) {
        QLabel* l = text(QStringLiteral("Camera n-a trimis alte detalii despre vehicul la această trecere."), "faraDetalii",
                         14, 400, ui::kMut());
        l->setWordWrap(true);
        col_->addWidget(l);
        return;
    }
    for (const vehicul::RandVehicul& rv : randuri) {
        auto* r = new QWidget;
        r->setObjectName(QStringLiteral("randVehicul"));
        r->setProperty("eticheta", rv.eticheta);
        r->setProperty("valoare", rv.valoare);
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(new ui::Icon(pictograme_vehicul::rand(rv.icon), ui::kMut(), 18), 0, Qt::AlignTop);
        QLabel* et = text(rv.eticheta, "eticheta", 14, 400, ui::kMut());
        // The label keeps to one line and the value takes the remaining width and wraps, so a long
        // value makes the row taller while icon and label stay at its top.
        et->setWordWrap(false);
        h->addWidget(et, 0, Qt::AlignTop);
        QLabel* val = text(rv.valoare, "valoare", 14, 700, ui::kTxt());
        val->setWordWrap(true);
        val->setAlignment(Qt::AlignRight | Qt::AlignTop);
        h->addWidget(val, 1);
        col_->addWidget(r);
    }
}

// Shares `randPlacuta` with the full card, so the list of the plate's passes stays reachable from
// the offer too.
void VehiculEv::vehiculFaraPro()
{
    col_->addWidget(randPlacuta());
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("oferta"));
    card->setStyleSheet(QStringLiteral("QFrame#oferta { background: %1; border: 1px solid %2; border-radius: 16px; }")
                            .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kBorder())));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(16, 14, 16, 16);
    v->setSpacing(8);
    auto* sus = new QHBoxLayout;
    sus->setSpacing(10);
    sus->addWidget(new ui::Icon(pictograme_vehicul::lacat(), ui::kAmbra(), 22), 0, Qt::AlignVCenter);
    QLabel* titlu = ui::etichetaText(QStringLiteral("Cu modulele ANPR mai vezi"), ui::tSectiune());
    titlu->setObjectName(QStringLiteral("titluOferta"));
    titlu->setWordWrap(true);
    sus->addWidget(titlu, 1);
    v->addLayout(sus);
    // These are plain char literals with Romanian letters, hence `fromUtf8` below; `fromLatin1`
    // would garble "ș" and "ă".
    for (const char* linie : {"Imagini separate: șoferul, mașina și numărul",
                              "Marca, culoarea, tipul și numărul de persoane din mașină, analizate de AI",
                              "Traseul mașinii pe hartă, de la o cameră la alta", "Descrierea a ceea ce a făcut vehiculul",
                              "Lista albă și lista neagră, cu alarmă imediată"}) {
        QLabel* l = text(QStringLiteral("•  ") + QString::fromUtf8(linie), "linieOferta", 14, 400, ui::kTxt());
        l->setWordWrap(true);
        v->addWidget(l);
    }
    v->addSpacing(6);
    auto* b = new ui::ButonPrincipal(QStringLiteral("Vezi modulele ANPR"), [this] {
        neasteptat(ModuleScreen::deschide(this, QStringLiteral("anpr_poarta")));
    });
    b->setObjectName(QStringLiteral("veziModule"));
    v->addWidget(b);
    col_->addWidget(card);
}

#include "moc_vehicul_ev.cpp"
