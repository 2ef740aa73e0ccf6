/*
 * Builds the detections list beside the camera grid and paints each of its rows by hand. The panel
 * holds no events of its own: seteaza takes a full snapshot, swaps in a new list of rows and
 * replaces the filter chips only when the chosen class differs. A row works out its texts and
 * colour once, in its constructor, and painting then reads those fields plus the photo from the
 * shared cache. Clicks travel outward through the std::function members, and those from rows and
 * chips are posted to the event loop because the receiver may call seteaza, which deletes the
 * widget that was clicked.
 */
#include "desktop/perete/panou_detectii.h"

#include "desktop/tema_pc.h"
#include "media/evenimente/poze_randuri.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/neprinse.h"
#include "ui/pictograme.h"
#include "ui/font_fix.h"
#include "ui/rand_flux.h"

#include <QCoroTask>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The chips follow this order, after "Toate". The same strings pick the label and colour and go
// back through laFiltru, so a changed spelling changes the filter value the owner receives.
const QStringList clasePanou {u"persoana"_s, u"vehicul"_s, u"miscare"_s, u"fata"_s};

// The label is made without a parent; the layout it is added to gives it one, and with it an
// owner.
QLabel* text(const QString& t, const QString& nume, quint32 culoare, int marime, bool gros = false)
{
    auto* l = new QLabel(t);
    l->setTextFormat(Qt::PlainText); // event texts come from cameras and users
    l->setObjectName(nume);
    l->setStyleSheet(u"QLabel { color: %1; font-size: %2px; %3 }"_s.arg(P::c(culoare).name()).arg(marime).arg(
        gros ? u"font-weight: 600;"_s : QString()));
    return l;
}

// The rows' photos, decoded at three times the box (cut to fill) through the rows' shared photo
// cache; a photo that cannot be had leaves the dark box.
constexpr QSize marimeDecodare {288, 162};

} // namespace

// ---- the row ----

QString RandDetectie::titlu(const Eveniment& ev)
{
    // A plate outranks the class: with plate "B 12 ABC" the title is "Vehicul · B 12 ABC",
    // whatever the event's class says.
    if (!ev.placuta().isEmpty())
        return u"Vehicul · "_s + ev.placuta();
    const QString e = etichetaClasa(ev.clasa());
    return e.isEmpty() ? ev.descriere() : e;
}

QString RandDetectie::sursa(const Eveniment& ev, const Camera* camera)
{
    // The camera's own name comes first; a null camera, as for an event whose camera is not in the
    // given list, falls back to the names stored in the event.
    if (camera)
        return camera->nume();
    return ev.canalNume().isEmpty() ? ev.echipNume() : ev.canalNume();
}

// The event is moved into ev_ before the body runs, so the body must read ev_ and not the emptied
// parameter.
RandDetectie::RandDetectie(EvenimentPtr ev, CameraPtr camera, bool selectata, bool nou, QDate azi, int tz,
                           std::function<void()> laClic, QWidget* parinte)
    : QWidget(parinte), ev_(std::move(ev)), selectata_(selectata), nou_(nou), laClic_(std::move(laClic))
{
    setObjectName(u"randDetectie"_s);
    setFixedHeight(66);
    setCursor(Qt::PointingHandCursor);
    culoare_ = P::clasa(ev_->clasa());
    titlu_ = titlu(*ev_);
    sursa_ = sursa(*ev_, camera.get());
    // An event without a readable time leaves zi_ and ora_ empty, and paintEvent then skips the
    // third line. The day is compared with the azi passed in, so "azi" does not move on at
    // midnight until the rows are built again.
    if (const auto ora = ev_->oraCitita(tz)) {
        zi_ = ora->date() == azi ? u"azi"_s : ziText(*ora);
        ora_ = oraText(*ora);
    }
    setAccessibleName(titlu_);
    // foto decides whether there is a picture, but the small variant is what gets loaded. An empty
    // adresa_ is how paintEvent knows to draw the missing-picture mark.
    if (!ev_->foto().isEmpty()) {
        adresa_ = ev_->fotoMic();
        if (!PozeRanduri::i().gata(adresa_, marimeDecodare)) {
            // The cache's signal is shared by all rows, hence the test on both address and size.
            // Connecting before the request means an answer given during cere is not lost, and
            // having the row as context ends the connection when the row is deleted.
            connect(&PozeRanduri::i(), &PozeRanduri::sosita, this, [this](const QString& adresa, QSize marime) {
                if (adresa == adresa_ && marime == marimeDecodare)
                    update();
            });
            PozeRanduri::i().cere(adresa_, marimeDecodare);
        }
    }
}

bool RandDetectie::arePoza() const
{
    return !adresa_.isEmpty() && PozeRanduri::i().gata(adresa_, marimeDecodare);
}

// With a row 320 wide, r spans x 4 to 316 and y 2 to 64. The photo box then starts at (10, 6) and
// ends at x 106, the text starts at x 116, and w is 316 - 116 - 6 = 194.
void RandDetectie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(4, 2, -4, -2);
    if (selectata_) {
        // Half a pixel inward puts the 1 px outline on whole pixels. Selection is tested first, so
        // a row both selected and new gets this ground and still shows its pill.
        p.setPen(QPen(culoare_, 1));
        p.setBrush(P::c(0xFF161D2A));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    } else if (nou_) {
        QColor c = culoare_;
        c.setAlphaF(0.07);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(r, 8, 8);
    }
    // The picture's box with its class strip.
    const QRectF poza(r.x() + 6, r.y() + (r.height() - 54) / 2, 96, 54);
    QPainterPath cadru;
    cadru.addRoundedRect(poza, 6, 6);
    // The rounded clip covers the ground, the photo and the class strip, so the strip follows the
    // left corners. The restore lifts it before the mark and the texts, which would otherwise be
    // cut off.
    p.save();
    p.setClipPath(cadru);
    p.fillRect(poza, P::c(P::fundal));
    // The cache is asked at each paint and the pointer is not kept. While it gives null, the dark
    // ground filled above stays visible, and the row repaints when sosita arrives.
    if (const QImage* img = adresa_.isEmpty() ? nullptr : PozeRanduri::i().gata(adresa_, marimeDecodare)) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(poza, *img);
    }
    p.fillRect(QRectF(poza.x(), poza.y(), 3, poza.height()), culoare_);
    p.restore();
    if (adresa_.isEmpty()) {
        QColor stins = culoare_;
        stins.setAlphaF(0.6);
        ui::pictograme::interzis()(p, QRectF(poza.center() - QPointF(10, 10), QSizeF(20, 20)), stins);
    }

    // The three lines.
    const qreal x = poza.right() + 10;
    const qreal w = r.right() - x - 6;
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    const QFontMetrics mf(f);
    p.setPen(Qt::NoPen);
    p.setBrush(culoare_);
    p.drawEllipse(QPointF(x + 3, r.y() + 15), 3, 3);
    qreal latPastila = 0;
    QFont fp = f;
    fp.setPixelSize(10);
    // The pill is measured before the title is shortened, so a long title cannot push it out. If
    // "nou" is 20 px wide, the pill takes 32 and the title gets 194 - 12 - 32 - 6 = 144; the pill
    // then starts at x + 160 and ends at x + 192, inside the 194.
    if (nou_)
        latPastila = QFontMetrics(fp).horizontalAdvance(u"nou"_s) + 12;
    const QString t = mf.elidedText(titlu_, Qt::ElideRight, int(w - 12 - latPastila - 6));
    p.setPen(P::c(P::text));
    p.drawText(QPointF(x + 10, r.y() + 19), t);
    if (nou_) {
        // Placed after the shortened text t, not the full title, so it sits right behind what is
        // really drawn.
        const QRectF pastila(x + 10 + mf.horizontalAdvance(t) + 6, r.y() + 8, latPastila, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(culoare_);
        p.drawRoundedRect(pastila, 7.5, 7.5);
        p.setFont(fp);
        p.setPen(P::c(P::fundal));
        p.drawText(pastila, Qt::AlignCenter, u"nou"_s);
    }
    QFont f2 = font();
    f2.setPixelSize(12);
    p.setFont(f2);
    p.setPen(P::c(P::textSecundar));
    p.drawText(QPointF(x, r.y() + 37), QFontMetrics(f2).elidedText(sursa_, Qt::ElideRight, int(w)));
    QFont mono = ui::fontFix();
    mono.setPixelSize(11);
    p.setFont(mono);
    p.setPen(P::c(P::textStins));
    if (!zi_.isEmpty())
        p.drawText(QPointF(x, r.y() + 54), zi_ + u" · "_s + ora_);
}

// Acts on release, and only inside the row, so a press can be called off by moving away before
// letting go.
void RandDetectie::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && laClic_)
        laClic_();
}

// ---- the panel ----

PanouDetectii::PanouDetectii(QWidget* parinte) : QWidget(parinte)
{
    setObjectName(u"panouDetectii"_s);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 12, 8, 10);
    col->setSpacing(8);

    auto* antet = new QHBoxLayout;
    auto* titluri = new QVBoxLayout;
    titluri->setSpacing(2);
    titluri->addWidget(text(u"Detecții"_s, u"titluDetectii"_s, P::text, 14, true));
    domeniu_ = text({}, u"domeniuDetectii"_s, P::textStins, 11);
    titluri->addWidget(domeniu_);
    antet->addLayout(titluri, 1);
    // The callback is looked up at the click, not now, so the owner may set or replace it after
    // construction.
    auto* reimpr = new IconPC(ui::iconDin(ui::pictograme::reimprospatare(), P::c(P::text), 16), u"Reîmprospătează"_s,
                              [this] { if (laReimprospatare) laReimprospatare(); }, 28);
    reimpr->setObjectName(u"reimprospateaza"_s);
    antet->addWidget(reimpr, 0, Qt::AlignTop);
    col->addLayout(antet);

    chipuri_ = new QWidget;
    chipuri_->setObjectName(u"chipuriDetectii"_s);
    auto* rc = new RandFlux(chipuri_, FiltruPC::spatiuDupa, FiltruPC::spatiuDupa);
    rc->setContentsMargins(0, 0, 0, 0);
    col->addWidget(chipuri_);

    derulare_ = new QScrollArea;
    derulare_->setObjectName(u"listaDetectii"_s);
    // The list takes the width of the view, which is what lets the rows do without a horizontal
    // bar.
    derulare_->setWidgetResizable(true);
    derulare_->setFrameShape(QFrame::NoFrame);
    derulare_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulare_->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    col->addWidget(derulare_, 1);

    auto* subsol = text(u"Clic pe o detecție: clipul de 15 s pornește pe toate camerele din grilă, la aceeași oră."_s,
                        u"subsolDetectii"_s, P::textStins, 11);
    subsol->setWordWrap(true);
    col->addWidget(subsol);
}

// Searches the live widget tree, so the pointers are good only until the next seteaza; before the
// first one the list is empty.
QList<RandDetectie*> PanouDetectii::randuri() const
{
    return derulare_->findChildren<RandDetectie*>();
}

void PanouDetectii::seteaza(Intrare in)
{
    domeniu_->setText(in.domeniu);

    // The chips, only when the filter changed (their fill animates between states).
    if (chipuri_->layout()->count() == 0 || clasa_ != in.clasa) {
        clasa_ = in.clasa;
        // takeAt only detaches the item from the layout, so the chip and its layout item are both
        // deleted here.
        while (QLayoutItem* it = chipuri_->layout()->takeAt(0)) {
            delete it->widget();
            delete it;
        }
        auto adauga = [&](const QString& eticheta, const QString& valoare, std::optional<QColor> punct) {
            // valoare is copied into the click handler, since the handler outlives this call and
            // its argument in.
            auto* f = new FiltruPC(eticheta, in.clasa == valoare, [this, valoare] {
                // The choice rebuilds the chips, this one too: after the click.
                QTimer::singleShot(0, this, [this, valoare] {
                    if (laFiltru)
                        laFiltru(valoare);
                });
            }, punct);
            f->setObjectName(u"filtru_"_s + valoare);
            chipuri_->layout()->addWidget(f);
        };
        adauga(u"Toate"_s, u"toate"_s, std::nullopt);
        for (const QString& c : clasePanou)
            adauga(etichetaClasa(c), c, P::clasa(c));
    }

    // The rows, in a fresh list widget; the scroll position stays.
    const int pozitie = derulare_->verticalScrollBar() ? derulare_->verticalScrollBar()->value() : 0;
    auto* lista = new QWidget;
    auto* l = new QVBoxLayout(lista);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    if (in.evenimente.isEmpty()) {
        auto* gol = text(u"Nicio detecție recentă pe camerele din grilă."_s, u"golDetectii"_s, P::textStins, 12);
        gol->setWordWrap(true);
        gol->setAlignment(Qt::AlignCenter);
        l->addSpacing(24);
        l->addWidget(gol);
    }
    // Cameras by identifier, so each event needs one lookup. An identifier not found yields a null
    // pointer, which the row accepts.
    QHash<QString, CameraPtr> camere;
    for (const CameraPtr& c : std::as_const(in.camere))
        if (c)
            camere.insert(c->id(), c);
    for (const EvenimentPtr& ev : std::as_const(in.evenimente)) {
        // An empty selectata equals no id, so no row is marked then. The handler holds its own
        // EvenimentPtr and does not depend on the row still existing when it runs.
        l->addWidget(new RandDetectie(ev, camere.value(ev->camera()), in.selectata == ev->id(), in.idNoi.contains(ev->id()),
                                      in.azi, in.tz, [this, ev] {
                                          // The choice rebuilds the rows, this one too.
                                          QTimer::singleShot(0, this, [this, ev] {
                                              if (laAlegere)
                                                  laAlegere(ev);
                                          });
                                      }));
    }
    // The stretch takes the spare height, so a few rows stay at the top.
    l->addStretch(1);
    // takeWidget hands ownership back, so the old list must be deleted here, and its rows go with
    // it at once. On the first call there is none, and deleting null does nothing.
    delete derulare_->takeWidget();
    derulare_->setWidget(lista);
    // The scroll bar limits the value to its range, so an old position beyond a shorter list is
    // cut back.
    derulare_->verticalScrollBar()->setValue(pozitie);
}

#include "moc_panou_detectii.cpp"
