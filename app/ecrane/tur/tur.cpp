/*
 * Builds and runs the welcome tour, a dialog with five sliding pages, a row of page dots and two
 * buttons. arataTurul() checks and writes the store key, then opens a Tur_ dialog and waits until
 * it is closed. Inside the dialog, button clicks and finished drags go through mergiLa(), which
 * sets index_, starts the dots and moves the strip. The fractional pozitie_ says where the strip
 * stands; the animation and the drag both write it and then call aseaza() to place the pages.
 * index_ changes only in mergiLa(), so during a drag it still names the page the drag began from.
 */
#include "ecrane/tur/tur.h"

#include "nucleu/store.h"
#include "ui/dialoguri.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kCheie = QStringLiteral("tur_vazut");
// Must equal the number of entries paginiTur() returns: the strip's width, the dots, the clamping
// and the last-page test all count with it.
constexpr int kPagini = 5;

// The icons of the pages, drawn in a 24 × 24 box.
ui::Pictograma iconPagina(int i)
{
    // The number comes from PaginaTur::icon. Page 4 has no case of its own and lands in the
    // default, as would a number outside the list.
    switch (i) {
    case 0: // video camera
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 7, 12, 10), 2, 2);
            p.drawPolygon(QPolygonF({QPointF(15, 10.5), QPointF(21, 7.5), QPointF(21, 16.5), QPointF(15, 13.5)}));
        });
    case 1: // home
        return ui::pictogramaContur([](QPainter& p) {
            p.drawPolyline(QPolygonF({QPointF(3, 11), QPointF(12, 4), QPointF(21, 11)}));
            p.drawPolyline(QPolygonF({QPointF(5.5, 9.5), QPointF(5.5, 20), QPointF(18.5, 20), QPointF(18.5, 9.5)}));
            p.drawPolyline(QPolygonF({QPointF(10, 20), QPointF(10, 14), QPointF(14, 14), QPointF(14, 20)}));
        });
    case 2: // live television
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 7, 18, 13), 2, 2);
            p.drawLine(QPointF(8, 3), QPointF(12, 7));
            p.drawLine(QPointF(16, 3), QPointF(12, 7));
            p.drawEllipse(QPointF(12, 13.5), 2, 2);
        });
    case 3: // active notification bell
        return ui::pictogramaContur([](QPainter& p) {
            QPainterPath c;
            c.moveTo(6, 17);
            c.lineTo(6, 11);
            c.cubicTo(6, 7, 8.5, 5, 12, 5);
            c.cubicTo(15.5, 5, 18, 7, 18, 11);
            c.lineTo(18, 17);
            c.lineTo(19.5, 18.5);
            c.lineTo(4.5, 18.5);
            c.closeSubpath();
            p.drawPath(c);
            p.drawLine(QPointF(10.5, 21), QPointF(13.5, 21));
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. This one runs from 100° to 180°, the upper left of its box, and the next
            // from 0° to 80°, the upper right, so the two waves mirror each other around the bell.
            p.drawArc(QRectF(1.5, 4, 6, 8), 100 * 16, 80 * 16);
            p.drawArc(QRectF(16.5, 4, 6, 8), 0, 80 * 16);
        });
    default: // person
        return ui::pictogramaContur([](QPainter& p) {
            p.drawEllipse(QPointF(12, 8), 4, 4);
            QPainterPath c;
            c.moveTo(4.5, 20.5);
            c.cubicTo(5, 15.5, 8, 14, 12, 14);
            c.cubicTo(16, 14, 19, 15.5, 19.5, 20.5);
            p.drawPath(c);
        });
    }
}

// The row of five page dots: the current one a brand-red bar 18 wide, the others 7-pixel dots
// in the muted colour at 40 %. `pozitie` moves between pages over 200 ms.
class Puncte_ final : public QWidget {
public:
    Puncte_()
    {
        setFixedHeight(7);
        // Five dots of 7, four gaps of 6 and the 11 extra pixels of the current one: 35 + 24 + 11
        // = 70.
        setMinimumWidth(kPagini * 7 + (kPagini - 1) * 6 + 11);
        a_ = new QVariantAnimation(this);
        a_->setDuration(Tur_::durataPuncteMs);
        connect(a_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            pozitie_ = v.toReal();
            update();
        });
    }
    // Starts from the position drawn now, not from the last page reached, so a change of page in
    // the middle of a movement carries on without a jump.
    void mergiLa(int i)
    {
        a_->stop();
        a_->setStartValue(pozitie_);
        a_->setEndValue(qreal(i));
        a_->start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor stins = ui::kMut();
        stins.setAlphaF(0.4);
        const QColor brand = ui::kBrand();
        qreal total = 0;
        qreal latimi[kPagini];
        for (int i = 0; i < kPagini; ++i) {
            // Closeness of dot i to the position: 1 when it is on it, 0 from one page away. At
            // position 1.25, dot 1 gets 0.75 and dot 2 gets 0.25, so they are 15.25 and 9.75 wide.
            // Between pages 0 and 4 the shares add up to 1, which keeps the whole row 70 wide
            // while it moves.
            const qreal f = std::max<qreal>(0, 1 - std::abs(pozitie_ - i));
            latimi[i] = 7 + 11 * f;
            total += latimi[i] + (i ? 6 : 0);
        }
        qreal x = (width() - total) / 2;
        for (int i = 0; i < kPagini; ++i) {
            const qreal f = std::max<qreal>(0, 1 - std::abs(pozitie_ - i));
            QColor c;
            // The same share blends the colour, opacity included: halfway between two pages both
            // dots have an alpha of 0.7, between 0.4 and 1.
            c.setRgbF(stins.redF() + (brand.redF() - stins.redF()) * f, stins.greenF() + (brand.greenF() - stins.greenF()) * f,
                      stins.blueF() + (brand.blueF() - stins.blueF()) * f, stins.alphaF() + (1 - stins.alphaF()) * f);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(x, 0, latimi[i], 7), 3.5, 3.5);
            x += latimi[i] + 6;
        }
    }

private:
    QVariantAnimation* a_;
    qreal pozitie_ = 0;
};

// Returns a page without a parent, so the caller has to adopt it. The object name matters:
// aseaza() finds the pages by it.
QWidget* paginaWidget(const PaginaTur& pg)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("paginaTur"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(8, 0, 8, 0);
    col->setSpacing(10);
    col->addStretch(1);
    // The icon in a 76-pixel circle tinted with the brand red at 10 %.
    auto* cerc = new QWidget;
    cerc->setObjectName(QStringLiteral("cercTur"));
    cerc->setFixedSize(76, 76);
    QColor nuanta = ui::kBrand();
    nuanta.setAlphaF(0.10);
    // 26 of 255 is the 10 % tint, and a radius of half the side makes the square a circle. The
    // selector names the object so that the icon inside does not take the background too.
    cerc->setStyleSheet(QStringLiteral("QWidget#cercTur { background: rgba(%1, %2, %3, 26); border-radius: 38px; }")
                            .arg(nuanta.red())
                            .arg(nuanta.green())
                            .arg(nuanta.blue()));
    auto* ic = new ui::Icon(iconPagina(pg.icon), ui::kBrand(), 36, cerc);
    ic->move((76 - 36) / 2, (76 - 36) / 2);
    col->addWidget(cerc, 0, Qt::AlignHCenter);
    auto* titlu = ui::etichetaText(pg.titlu, ui::stil(19, 800, 0, ui::kTxt()), Qt::AlignHCenter);
    titlu->setObjectName(QStringLiteral("titluTur"));
    titlu->setWordWrap(true);
    col->addWidget(titlu);
    auto* text = ui::etichetaText(pg.text, ui::stil(13.5, 400, 0, ui::kMut()), Qt::AlignHCenter);
    text->setObjectName(QStringLiteral("textTur"));
    text->setWordWrap(true);
    col->addWidget(text);
    col->addStretch(1);
    // A press on the icon or on a text has to fall through to the page area, whose event filter
    // does the dragging.
    for (QWidget* c : w->findChildren<QWidget*>())
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

} // namespace

QList<PaginaTur> paginiTur(bool pc)
{
    // Three grammatical forms of the same action: the first opens a sentence, the second follows
    // "ca să"-style prose in the second person, the third is the imperative inside a sentence.
    // They are not interchangeable in the texts below.
    const QString da = pc ? QStringLiteral("Dă clic pe") : QStringLiteral("Atinge");
    const QString dai = pc ? QStringLiteral("dai clic") : QStringLiteral("atingi");
    const QString dacl = pc ? QStringLiteral("dă clic pe") : QStringLiteral("atinge");
    return {
        {0, QStringLiteral("Bine ai venit în Ostrel"),
         QStringLiteral("Aplicația are patru secțiuni: Acasă, Zadeda, Activitate și Cont. Îți arătăm pe scurt ce "
                        "găsești în fiecare. Durează un minut.")},
        {1, QStringLiteral("Acasă"),
         QStringLiteral("Aici vezi ce contează acum: dacă sistemul e armat, dacă o cameră a rămas fără internet, "
                        "camerele tale și ultimele detecții. De aici armezi și dezarmezi.")},
        {2, QStringLiteral("Zadeda: live și înregistrări"),
         da + QStringLiteral(" o cameră ca să vezi ce se întâmplă acum. Sub imagine e bara zilei: ") + dai
             + QStringLiteral(" pe o oră și vezi ce s-a întâmplat atunci. „Live” te aduce înapoi. Butonul de redare de "
                              "lângă o categorie pornește toate camerele ei.")},
        {3, QStringLiteral("Activitate"),
         QStringLiteral("Tot ce au văzut camerele: persoane, vehicule, alarme. Primești notificare la o detecție; ") + dacl
             + QStringLiteral(" notificarea ca să vezi clipul momentului. Tot aici cauți o mașină după număr.")},
        {4, QStringLiteral("Cont"),
         QStringLiteral("Abonamentul și cloud-ul, accesul pentru familie sau colegi, starea echipamentelor, plățile și "
                        "cererile către Ostrel. Ai o problemă cu o cameră? Din Cont → Cereri ne scrii direct.")},
    };
}

Tur_::Tur_(bool pc, QWidget* parinte) : QFrame(parinte), pc_(pc)
{
    setObjectName(QStringLiteral("tur"));
    setProperty("rol", QStringLiteral("dialog"));
    setStyleSheet(QStringLiteral("QFrame#tur { background: %1; border: none; border-radius: 24px; }")
                      .arg(ui::culoareCss(ui::kCard())));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 18);
    col->setSpacing(0);

    auto* continut = new QWidget;
    // The fixed size covers the pages and the dots only. The margins and the button row come on
    // top, so the frame is at least 24 + 420 + 24 = 468 wide.
    continut->setFixedSize(latime, inaltime);
    auto* lc = new QVBoxLayout(continut);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(14);
    fereastraPagini_ = new QWidget;
    fereastraPagini_->setObjectName(QStringLiteral("paginiTur"));
    fereastraPagini_->installEventFilter(this);
    fereastraPagini_->setCursor(Qt::OpenHandCursor);
    // The strip is in no layout: aseaza() sets its geometry, and the page area, being its parent,
    // clips it to one page. It lets the mouse through so that the area below receives the presses.
    banda_ = new QWidget(fereastraPagini_);
    banda_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The order of adoption is the order of the pages, because aseaza() places them in the order
    // in which it finds them as children.
    for (const PaginaTur& pg : paginiTur(pc_))
        paginaWidget(pg)->setParent(banda_);
    lc->addWidget(fereastraPagini_, 1);
    puncte_ = new Puncte_;
    puncte_->setObjectName(QStringLiteral("puncteTur"));
    lc->addWidget(puncte_);
    col->addWidget(continut);
    col->addSpacing(16);

    auto* actiuni = new QHBoxLayout;
    actiuni->setSpacing(8);
    sari_ = ui::butonText(QStringLiteral("Sari peste"));
    sari_->setObjectName(QStringLiteral("sari"));
    principal_ = ui::butonPlin(QStringLiteral("Mai departe"));
    principal_->setObjectName(QStringLiteral("principal"));
    actiuni->addWidget(sari_);
    actiuni->addStretch(1);
    actiuni->addWidget(principal_);
    col->addLayout(actiuni);
    connect(sari_, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this, QVariant()); });
    // On the last page the same button closes the dialog, which also ends the wait in
    // arataTurul().
    connect(principal_, &QPushButton::clicked, this, [this] {
        if (index_ >= kPagini - 1)
            ui::Navigator::inchide(this, QVariant());
        else
            mergiLa(index_ + 1);
    });

    animatie_ = new QVariantAnimation(this);
    animatie_->setDuration(durataPaginaMs);
    animatie_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animatie_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        pozitie_ = v.toReal();
        aseaza();
    });
    // Only the buttons need a first state here. The pages get their places when the page area
    // receives its first resize event, seen in eventFilter().
    actualizeazaButoane();
}

void Tur_::aseaza()
{
    const int w = fereastraPagini_->width(), h = fereastraPagini_->height();
    banda_->setGeometry(int(std::lround(-pozitie_ * w)), 0, w * kPagini, h);
    const QList<QWidget*> pagini = banda_->findChildren<QWidget*>(QStringLiteral("paginaTur"), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < pagini.size(); ++i)
        pagini[i]->setGeometry(i * w, 0, w, h);
}

void Tur_::actualizeazaButoane()
{
    const bool ultima = index_ == kPagini - 1;
    sari_->setVisible(!ultima);
    principal_->setText(ultima ? QStringLiteral("Am înțeles") : QStringLiteral("Mai departe"));
}

// The clamping lets callers pass index_ ± 1 without checking the ends. Passing the current page is
// useful too: it slides a strip that was dragged a little back into place.
void Tur_::mergiLa(int i, bool animat)
{
    index_ = std::clamp(i, 0, kPagini - 1);
    animatie_->stop();
    static_cast<Puncte_*>(puncte_)->mergiLa(index_);
    // A hidden dialog has nothing to animate, so the strip jumps straight to its page. An animated
    // move starts at pozitie_, which may lie between pages after a drag.
    if (animat && isVisible()) {
        animatie_->setStartValue(pozitie_);
        animatie_->setEndValue(qreal(index_));
        animatie_->start();
    } else {
        pozitie_ = index_;
        aseaza();
    }
    actualizeazaButoane();
}

bool Tur_::eventFilter(QObject* o, QEvent* e)
{
    if (o != fereastraPagini_)
        return QFrame::eventFilter(o, e);
    // Kept at 1 or more because the drag divides by it.
    const int w = std::max(1, fereastraPagini_->width());
    switch (e->type()) {
    case QEvent::Resize:
        aseaza();
        break;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton)
            break;
        // A running slide would go on writing pozitie_ and pull the strip away from the pointer.
        animatie_->stop();
        tragereStart_ = int(m->position().x());
        tragerePozitie_ = pozitie_;
        return true;
    }
    case QEvent::MouseMove:
        if (tragereStart_) {
            // Measured from the press, not from the previous move, so rounding does not add up.
            // Dragging 105 px to the left on a 420-px page from position 1 gives 1 + 0.25 = 1.25;
            // the clamp stops the strip at the first and last page.
            const qreal dx = static_cast<QMouseEvent*>(e)->position().x() - *tragereStart_;
            pozitie_ = std::clamp(tragerePozitie_ - dx / w, 0.0, qreal(kPagini - 1));
            aseaza();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (tragereStart_) {
            // With a width of 420 the threshold is 84 px: −90 goes to the next page, +90 to the
            // previous one, and exactly 84 either way stays.
            const qreal dx = static_cast<QMouseEvent*>(e)->position().x() - *tragereStart_;
            tragereStart_.reset();
            // A fifth of the width turns the page; less falls back.
            const int tinta = dx < -w / 5.0 ? index_ + 1 : dx > w / 5.0 ? index_ - 1 : index_;
            mergiLa(tinta);
            return true;
        }
        break;
    default: break;
    }
    return QFrame::eventFilter(o, e);
}

QCoro::Task<> arataTurul(QWidget* context, bool fortat, bool pc)
{
    // The context may be destroyed during either wait on the store, so it is held by a guarded
    // pointer and tested again before the dialog opens.
    QPointer<QWidget> ctx(context);
    if (!fortat) {
        const QString vazut = co_await Store::_get(kCheie);
        if (vazut == u"1")
            co_return;
    }
    // A forced showing skips the reading above but still writes the key, so the tour will not come
    // up by itself afterwards.
    co_await Store::_set(kCheie, QStringLiteral("1"));
    if (!ctx)
        co_return;
    ui::OptiuniDialog o;
    o.barrierDismissible = false;
    co_await ui::arataDialogVariant([pc] { return new Tur_(pc); }, ctx, o);
}

#include "moc_tur.cpp"
