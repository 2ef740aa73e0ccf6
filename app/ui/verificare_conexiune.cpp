/*
 * Shows the state of the connection as a painted route of three nodes above a title, an
 * explanation and a retry row. The problem text comes in through actualizeaza, segmentCazut
 * reduces it to 0, 1 or 2, and the title, the explanation and the drawing follow from that number.
 * Latency arrives separately through a notifier and changes the drawing alone. The drawing has two
 * layers: nodes and labels kept in a pixmap, and the links between them, repainted as the
 * animation runs. Nothing here counts seconds down; the caller passes the current value.
 */
#include "ui/verificare_conexiune.h"
#include "ui/desen.h"
#include "ui/incarcare.h"
#include "ui/pictograme.h"
#include "ui/sigla.h"
#include "ui/sticla.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/mesaj_prietenos.h"
#include "nucleu/raspuns_api.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace ui {

namespace {
constexpr quint32 kAlbastru = 0xFF3B82F6;
constexpr quint32 kViolet = 0xFF8B5CF6;
constexpr quint32 kVerde = 0xFF22C55E;
} // namespace

namespace {
// Half of the 54 px node square, so the links run through the middle of the nodes.
constexpr int kLinieY = 27;
constexpr int kInaltimeSimpla = 82;
constexpr int kInaltimeCuLatenta = 112;
} // namespace

// The segment is 0 when the whole route works, 1 when the first link is broken and 2 when the
// second is. The height is fixed and grows from 82 to 112 when the latency pill needs its place
// under the labels.
DrumConexiune::DrumConexiune(int segment, std::optional<qint64> latenta, QWidget* parinte)
    : QWidget(parinte), segment_(segment), latenta_(latenta)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(arataLatenta() ? kInaltimeCuLatenta : kInaltimeSimpla);
}

DrumConexiune::~DrumConexiune() = default;

QSize DrumConexiune::sizeHint() const { return QSize(360, height()); }
// Three labels of 86 px side by side, the narrowest width at which they do not overlap.
QSize DrumConexiune::minimumSizeHint() const { return QSize(3 * 86, height()); }

void DrumConexiune::seteaza(int segment, std::optional<qint64> latenta)
{
    if (segment == segment_ && latenta == latenta_)
        return;
    segment_ = segment;
    latenta_ = latenta;
    setFixedHeight(arataLatenta() ? kInaltimeCuLatenta : kInaltimeSimpla);
    // Node colours depend on the segment and the pill on the latency, so the pixmap is outdated
    // even when the size stays the same.
    static_ = QPixmap();
    update();
}

// Dereferences latenta_ on the word of arataLatenta(), which must therefore be true only when a
// value is present.
QString DrumConexiune::textLatenta() const
{
    return arataLatenta() ? QString::number(*latenta_) + QStringLiteral(" ms") : QString();
}

// A node is lit when the route reaches it: segment 1 leaves only the computer lit, segment 2 the
// computer and the internet, segment 0 all three.
bool DrumConexiune::nodAprins(int nod) const
{
    if (nod == 0)
        return true;
    if (nod == 1)
        return segment_ != 1;
    return segment_ == 0;
}

bool DrumConexiune::animat() const { return anim_ && anim_->state() == QAbstractAnimation::Running; }

void DrumConexiune::showEvent(QShowEvent*)
{
    if (!anim_)
        anim_ = animatieRepetata(this, durata, [this](qreal t) {
            t_ = t;
            actualizeazaLinia();
        });
    anim_->start();
}

// Deleting the animation stops the ticks while the widget is hidden. The pointer must be cleared
// too, because showEvent and animat() test it.
void DrumConexiune::hideEvent(QHideEvent*)
{
    delete anim_;
    anim_ = nullptr;
}

void DrumConexiune::resizeEvent(QResizeEvent*) { static_ = QPixmap(); }

// The pixmap holds theme colours, so a new palette or style makes it outdated.
void DrumConexiune::changeEvent(QEvent* ev)
{
    if (ev->type() == QEvent::PaletteChange || ev->type() == QEvent::StyleChange)
        static_ = QPixmap();
    QWidget::changeEvent(ev);
}

// The band spans y 9 to 45, enough for the break badge of radius 9. Anything deseneazaLinie draws
// further from the line would not be refreshed by the ticks.
void DrumConexiune::actualizeazaLinia()
{
    // Only the band of the line changes from one frame to the next.
    update(QRect(0, kLinieY - 18, width(), 36));
}

void DrumConexiune::paintEvent(QPaintEvent*)
{
    if (static_.isNull() || static_.deviceIndependentSize() != QSizeF(size())) {
        const qreal dpr = devicePixelRatioF();
        // Allocated in physical pixels and then given its ratio, so drawing continues in logical
        // units: at ratio 2, a 360 x 82 widget gets 720 x 164 pixels.
        static_ = QPixmap((QSizeF(size()) * dpr).toSize());
        static_.setDevicePixelRatio(dpr);
        // A new pixmap has undefined content, and the transparent ground lets the links painted
        // beneath show through.
        static_.fill(Qt::transparent);
        QPainter s(&static_);
        deseneazaStatic(s);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    deseneazaLinie(p);
    p.drawPixmap(0, 0, static_);
}

void DrumConexiune::deseneazaStatic(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal W = width();
    // The outer centres lie 43 px from the edges, half of a label's 86, so the outer labels end
    // exactly at the widget's border.
    const qreal xs[3] = {43, W / 2, W - 43};
    const Pictograma icoane[3] = {pictograme::calculator(), pictograme::glob(), pictograme::scut()};
    const QString etichete[3] = {QStringLiteral("Calculatorul"), QStringLiteral("Internet"), QStringLiteral("Ostrel")};
    const QColor culori[3] = {QColor::fromRgba(kAlbastru), QColor::fromRgba(kViolet), QColor::fromRgba(kVerde)};
    for (int i = 0; i < 3; ++i) {
        const bool aprins = nodAprins(i);
        const QRectF patrat(xs[i] - 27, 0, 54, 54);
        QPainterPath forma;
        forma.addRoundedRect(patrat, 16, 16);
        if (aprins)
            umbra(p, forma, cuOpacitate(culori[i], 0.28), 16 * 0.57735 + 0.5);
        p.fillPath(forma, kCard2());
        p.setPen(QPen(aprins ? cuOpacitate(culori[i], 0.7) : kLine(), 1.3));
        p.setBrush(Qt::NoBrush);
        // The inset is half of the 1.3 pen, which keeps the outline within the square; the square
        // starts at y 0, where the widget would cut off the outer half.
        p.drawRoundedRect(patrat.adjusted(0.65, 0.65, -0.65, -0.65), 16, 16);
        icoane[i](p, QRectF(xs[i] - 12.5, 27 - 12.5, 25, 25), aprins ? culori[i] : kMut());
        QFont f = fontPx(11.5, 600);
        const QString t = QFontMetricsF(f).elidedText(etichete[i], Qt::ElideRight, 86);
        textCentrat(p, QRectF(xs[i] - 43, 54 + 8, 86, 16), t, f, aprins ? kTxt() : kMut(), Qt::AlignHCenter | Qt::AlignTop);
    }
    if (arataLatenta()) {
        QFont f = fontPx(12, 700);
        const QString t = textLatenta();
        const qreal lt = QFontMetricsF(f).horizontalAdvance(t);
        // Left padding, icon, gap, text, right padding: a text 40 px wide gives a pill of 78. The
        // text begins at 28, the sum of the first three.
        const qreal w = 10 + 13 + 5 + lt + 10, h = 24;
        const QRectF pastila((W - w) / 2, kInaltimeCuLatenta - h - 1, w, h);
        p.setPen(QPen(kLine(), 1));
        p.setBrush(kCard2());
        p.drawRoundedRect(pastila, h / 2, h / 2);
        pictograme::cronometru()(p, QRectF(pastila.left() + 10, pastila.center().y() - 6.5, 13, 13), QColor::fromRgba(kVerde));
        textCentrat(p, QRectF(pastila.left() + 28, pastila.top(), lt + 1, h), t, f, kTxt());
    }
}

// Draws the two links, i = 0 from computer to internet and i = 1 from internet to server. A broken
// link gets a badge and a pulse, a link past the break only its dashes, and a working link
// travelling lights.
void DrumConexiune::deseneazaLinie(QPainter& p)
{
    const qreal W = width();
    const qreal xs[3] = {43, W / 2, W - 43};
    const QColor lumini[2] = {QColor::fromRgba(kAlbastru), QColor::fromRgba(kVerde)};
    for (int i = 0; i < 2; ++i) {
        // A link starts 35 px from the node's centre: 27 for half the square and 8 of air. At
        // width 360 the first runs from 78 to 145; at 226 or less nothing remains and it is
        // skipped.
        const qreal a = xs[i] + 35, b = xs[i + 1] - 35;
        if (b <= a)
            continue;
        const bool rupt = segment_ == i + 1;
        const bool dupaRupere = segment_ != 0 && segment_ < i + 1;
        p.setPen(creion(rupt ? cuOpacitate(kEroare(), 0.8) : kLine(), 1.4, Qt::FlatCap));
        // Dashes of 3.85 repeat every 7 px and the last is cut at b. The flat cap keeps them from
        // growing into the gaps.
        for (qreal x = a; x < b; x += 7)
            p.drawLine(QPointF(x, kLinieY), QPointF(std::min(x + 3.85, b), kLinieY));
        if (rupt) {
            const qreal m = (a + b) / 2;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(0xFF7F1D1D));
            p.drawEllipse(QPointF(m, kLinieY), 9, 9);
            p.setPen(creion(Qt::white, 2));
            p.drawLine(QPointF(m - 3.5, 23.5), QPointF(m + 3.5, 30.5));
            p.drawLine(QPointF(m + 3.5, 23.5), QPointF(m - 3.5, 30.5));
            const qreal puls = std::fmod(1.4 * t_, 1.0);
            p.setPen(Qt::NoPen);
            p.setBrush(cuOpacitate(kEroare(), 1 - puls));
            // The pulse fades as it nears the break and stops 12 px before its centre, where its
            // radius of 3 just touches the badge's radius of 9.
            p.drawEllipse(QPointF(a + (m - 12 - a) * puls, kLinieY), 3, 3);
            continue;
        }
        if (dupaRupere)
            continue;
        for (int j = 0; j < 2; ++j) {
            // The two lights are half a cycle apart, and the second link runs a quarter ahead:
            // with t_ at 0.1 its lights stand at 0.35 and 0.85. The sine brings the opacity to
            // zero at both ends, so the jump from b back to a is not seen.
            const qreal q = std::fmod(0.5 * j + t_ + 0.25 * i, 1.0);
            const qreal s = std::sin(std::numbers::pi * q);
            const QPointF c(a + (b - a) * q, kLinieY);
            discNeclar(p, c, 6, cuOpacitate(lumini[i], 0.35 * s), 5);
            p.setPen(Qt::NoPen);
            p.setBrush(cuOpacitate(amesteca(lumini[i], Qt::white, 0.4), s));
            p.drawEllipse(c, 2.6, 2.6);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Connection check

namespace {
QString textMentenanta()
{
    return QStringLiteral("Lucrări de întreținere sau o problemă temporară. Camerele înregistrează în continuare "
                          "pe echipament, iar aplicația reîncearcă singură.");
}
} // namespace

// The wording of the problem decides: the separate word "internet", in either case, means the
// first link, and other text, even an empty one, the second. The lookarounds refuse a letter,
// digit or underscore next to the word, so "fără internet" gives 1 but "internetul" alone gives 2.
int VerificareConexiune::segmentCazut(const std::optional<QString>& problema)
{
    if (!problema)
        return 0;
    static const QRegularExpression internet(QStringLiteral("(?<![\\p{L}\\p{N}_])internet(?![\\p{L}\\p{N}_])"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::UseUnicodePropertiesOption);
    return internet.match(*problema).hasMatch() ? 1 : 2;
}

// Outside case 0 the problem is known to hold a text, so it can be dereferenced. The search for
// "slabă" is case-sensitive.
QString VerificareConexiune::titluPentru(const std::optional<QString>& problema)
{
    switch (segmentCazut(problema)) {
    case 0: return QStringLiteral("Mă conectez la Ostrel");
    case 1:
        return problema->contains(QStringLiteral("slabă")) ? QStringLiteral("Internetul e foarte slab")
                                                           : QStringLiteral("Nu ai internet");
    default: return QStringLiteral("Ostrel nu răspunde");
    }
}

QString VerificareConexiune::explicatiePentru(const std::optional<QString>& problema)
{
    switch (segmentCazut(problema)) {
    case 0: return QStringLiteral("Verific conexiunea și încarc camerele tale.");
    case 1:
        return QStringLiteral("Verifică ") + QStringLiteral("rețeaua calculatorului")
            + QStringLiteral(". Aplicația reîncearcă singură.");
    default:
        // Only a text with this exact beginning is replaced by the maintenance wording; other
        // server problems are shown as they came.
        return problema->startsWith(QStringLiteral("Serverul Ostrel nu răspunde")) ? textMentenanta() : *problema;
    }
}

QString VerificareConexiune::textReincercare(int secunde)
{
    // With 5 the text counts "5 s"; zero and negative values mean the attempt is under way.
    if (secunde >= 1)
        return QStringLiteral("Reîncerc automat în ") + QString::number(secunde) + QStringLiteral(" s");
    return QStringLiteral("Reîncerc…");
}

// Without a notifier from the caller, the latency comes from the shared durataApi(). The logo sits
// outside the scroll area and stays in place while the card scrolls.
VerificareConexiune::VerificareConexiune(std::function<void()> reincearca, NotificatorMs* latenta, QWidget* parinte)
    : QWidget(parinte), reincearca_(std::move(reincearca)), latenta_(latenta ? latenta : &durataApi())
{
    auto* radacina = new QVBoxLayout(this);
    radacina->setContentsMargins(0, 0, 0, 0);
    radacina->setSpacing(0);
    radacina->addSpacing(48);
    auto* randLogo = new QHBoxLayout;
    randLogo->addStretch();
    randLogo->addWidget(new OstrelLogo(72, true));
    randLogo->addStretch();
    radacina->addLayout(randLogo);

    auto* derulare = new QScrollArea;
    derulare->setWidgetResizable(true);
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* continut = new QWidget;
    continut->setAttribute(Qt::WA_TranslucentBackground);
    auto* col = new QVBoxLayout(continut);
    col->setContentsMargins(20, 24, 20, 24);
    col->setSpacing(0);
    col->addStretch();

    card_ = new CutieSticla(sticla(24));
    card_->setMaximumWidth(420);
    card_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* c = new QVBoxLayout(card_);
    c->setContentsMargins(22, 24, 22, 22);
    c->setSpacing(0);
    drum_ = new DrumConexiune(0, latenta_ ? latenta_->valoare() : std::nullopt);
    c->addWidget(drum_);
    c->addSpacing(16);
    titlu_ = new QLabel;
    titlu_->setTextFormat(Qt::PlainText);
    titlu_->setAlignment(Qt::AlignCenter);
    titlu_->setWordWrap(true);
    stil(17, 700, -0.2, kTxt()).aplica(titlu_);
    c->addWidget(titlu_);
    c->addSpacing(6);
    explicatie_ = new TextSpatiat(QString(), stil(13.5, 400, 0, kMut()), 1.45, Qt::AlignHCenter);
    c->addWidget(explicatie_);
    auto* randCard = new QHBoxLayout;
    randCard->addStretch();
    // The stretch factor lets the card take the width first; past its maximum of 420, the
    // stretches on both sides share the rest and centre it.
    randCard->addWidget(card_, 1);
    randCard->addStretch();
    col->addLayout(randCard);

    jos_ = new QWidget;
    auto* j = new QVBoxLayout(jos_);
    j->setContentsMargins(0, 18, 0, 0);
    j->setSpacing(4);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(8);
    rand->addStretch();
    rand->addWidget(new Incarcare(16));
    reincercare_ = new QLabel;
    reincercare_->setTextFormat(Qt::PlainText);
    stil(13, 500, 0, kMut()).aplica(reincercare_);
    rand->addWidget(reincercare_);
    rand->addStretch();
    j->addLayout(rand);
    acum_ = new QPushButton(QStringLiteral("Încearcă acum"));
    acum_->setProperty("rol", QStringLiteral("text"));
    acum_->setCursor(Qt::PointingHandCursor);
    connect(acum_, &QPushButton::clicked, this, [this] {
        if (reincearca_)
            reincearca_();
    });
    auto* randButon = new QHBoxLayout;
    randButon->addStretch();
    randButon->addWidget(acum_);
    randButon->addStretch();
    j->addLayout(randButon);
    col->addWidget(jos_);
    // Takes the place of the retry row while there is no problem; actualizeaza shows one of the
    // two at a time.
    spatiuJos_ = new QWidget;
    spatiuJos_->setFixedHeight(60);
    col->addWidget(spatiuJos_);
    col->addStretch();

    derulare->setWidget(continut);
    derulare->viewport()->setAutoFillBackground(false);
    continut->setAutoFillBackground(false);
    radacina->addWidget(derulare, 1);

    if (latenta_)
        connect(latenta_, &NotificatorMs::schimbat, this, &VerificareConexiune::latentaSchimbata);
    // Must come after the widgets are built, since it writes to nearly all of them; it puts the
    // page in its initial, problem-free state.
    actualizeaza(std::nullopt, 0);
}

// Uses the stored problem, so a new latency leaves the segment, the texts and the retry row as
// they were.
void VerificareConexiune::latentaSchimbata()
{
    drum_->seteaza(segmentCazut(problema_), latenta_ ? latenta_->valoare() : std::nullopt);
}

void VerificareConexiune::actualizeaza(const std::optional<QString>& problema, int secunde)
{
    problema_ = problema;
    secunde_ = secunde;
    const int seg = segmentCazut(problema);
    drum_->seteaza(seg, latenta_ ? latenta_->valoare() : std::nullopt);
    // Any fault passes the error colour at 35% opacity to the card; otherwise an invalid QColor
    // goes in its place.
    card_->seteazaSticla(sticla(24, {}, seg != 0 ? cuOpacitate(kEroare(), 0.35) : QColor()));
    titlu_->setText(titluPentru(problema));
    explicatie_->setText(explicatiePentru(problema));
    // Hidden when empty, so that it takes no room in the card.
    explicatie_->setVisible(!explicatie_->text().isEmpty());
    reincercare_->setText(textReincercare(secunde));
    jos_->setVisible(problema.has_value());
    spatiuJos_->setVisible(!problema.has_value());
}

QString VerificareConexiune::titlu() const { return titlu_->text(); }
QString VerificareConexiune::explicatie() const { return explicatie_->text(); }
// The label is filled even without a problem, while its row is hidden, so the answer depends on
// problema_ and not on the label's text.
QString VerificareConexiune::reincercare() const { return problema_ ? reincercare_->text() : QString(); }

} // namespace ui

#include "moc_verificare_conexiune.cpp"
