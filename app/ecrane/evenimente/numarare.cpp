/*
 * Shows how many went in and out per hour for one camera and one day, with controls to choose
 * both. The choice, the busy flag and the last result are the whole state; handlers change it and
 * then call reconstruieste(), which empties the body and builds it again. Only citeste() asks for
 * data, so choosing another camera or day leaves the earlier result on view until the next read.
 * The chart holds its own copy of the result and works out its geometry at each paint.
 */
#include "ecrane/evenimente/numarare.h"

#include "nucleu/ceas.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/alege_zi_pc.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <algorithm>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {

// In pixels: the height of the hour label band, the gap between the bars' base and that band, the
// widest a bar may get, and the gap between the two bars of an hour.
constexpr qreal kEticheta = 14, kSpatiu = 4, kLatimeBara = 12, kIntreBare = 2;

// A 10 × 10 square of the legend.
QWidget* patrat(const QColor& c)
{
    auto* w = new QWidget;
    w->setFixedSize(10, 10);
    w->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(ui::culoareCss(c)));
    return w;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The chart

GraficNumarare::GraficNumarare(NumarareZi zi, QWidget* parinte) : QWidget(parinte), zi_(std::move(zi))
{
    setObjectName(QStringLiteral("graficNumarare"));
    // aranjeaza() measures down from this same constant, so only the width may vary.
    setFixedHeight(inaltimeGrafic);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QList<GraficNumarare::Loc> GraficNumarare::aranjeaza(const NumarareZi& zi, qreal latime)
{
    QList<Loc> r;
    // Also keeps the division by the number of hours below from dividing by zero.
    if (zi.ore.isEmpty())
        return r;
    // One scale serves both kinds of bar across the whole day, so their heights can be compared.
    const int scara = zi.scara();
    const qreal pas = latime / zi.ore.size();
    const qreal jos = inaltimeGrafic - kEticheta;
    const qreal baza = jos - kSpatiu;
    // Two bars and the gap between them fill at most the slot less 2 pixels on either side.
    const qreal bara = std::clamp((pas - 4 - kIntreBare) / 2, 1.0, kLatimeBara);
    // For 24 hours in 480 pixels the slot is 20, a bar (20 - 4 - 2) / 2 = 7 and this margin 2. In
    // 1200 pixels the slot is 50, the bar is held at 12 instead of 22 and the margin grows to 12.
    const qreal stanga = (pas - 2 * bara - kIntreBare) / 2;
    r.reserve(zi.ore.size());
    for (int i = 0; i < zi.ore.size(); ++i) {
        const OraNumarare& o = zi.ore.at(i);
        // In a very narrow slot the margin turns negative: a slot of 3 gives bars of 1 and a
        // margin of -0.5, which counts as 0 so that the pair never starts left of its slot.
        const qreal x = i * pas + std::max<qreal>(0, stanga);
        const qreal hi = NumarareZi::inaltimeBara(o.intrari, scara);
        const qreal he = NumarareZi::inaltimeBara(o.iesiri, scara);
        Loc l;
        // Bars stand on `baza` and grow upwards, so the top is the base less the height.
        l.intrari = QRectF(x, baza - hi, bara, hi);
        l.iesiri = QRectF(x + bara + kIntreBare, baza - he, bara, he);
        l.eticheta = QRectF(i * pas, jos, pas, kEticheta);
        // Tests the hour itself, not its index, so the labels stay on 0, 3, 6 and so on even when
        // the list starts later.
        if (o.ora % 3 == 0)
            l.text = QString::number(o.ora);
        r.append(l);
    }
    return r;
}

void GraficNumarare::deseneaza(QPainter& p, const NumarareZi& zi, qreal latime)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Derived from the font the painter already has, so the caller sets the family beforehand, as
    // paintEvent() does; save() and restore() give the caller's state back.
    p.setFont(ui::stil(9.5, 400).font(p.font()));
    for (const Loc& l : aranjeaza(zi, latime)) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(verde));
        // The corner radius is at most half of either side: a bar 1 pixel high gets 0.5 vertically
        // instead of 2.
        p.drawRoundedRect(l.intrari, std::min(2.0, l.intrari.width() / 2), std::min(2.0, l.intrari.height() / 2));
        p.setBrush(ui::kBrand());
        p.drawRoundedRect(l.iesiri, std::min(2.0, l.iesiri.width() / 2), std::min(2.0, l.iesiri.height() / 2));
        if (!l.text.isEmpty()) {
            p.setPen(ui::kMut());
            // The box is widened by one slot on both sides, three slots in all, so a two-digit
            // hour fits a narrow slot and stays centred on it. Labels come every third hour, which
            // leaves that room free.
            p.drawText(l.eticheta.adjusted(-l.eticheta.width(), 0, l.eticheta.width(), 0),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, l.text);
        }
    }
    p.restore();
}

void GraficNumarare::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    deseneaza(p, zi_, width());
}

// ---------------------------------------------------------------------------------------------
// The component

Numarare::Numarare(QList<std::shared_ptr<Camera>> camere, Ceas* ceas, QWidget* parinte)
    : QWidget(parinte), camere_(std::move(camere)), ceas_(ceas ? ceas : &Ceas::sistem())
{
    setObjectName(QStringLiteral("numarare"));
    // Null for an empty list; "Arată" is then disabled and citeste() returns at once.
    cam_ = camere_.value(0);
    zi_ = ceas_->acum().date();

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(8);
    alegeCamera_ = new QComboBox;
    alegeCamera_->setObjectName(QStringLiteral("camera"));
    alegeCamera_->setAccessibleName(QStringLiteral("Camera"));
    // Sizing by a minimum of 6 characters rather than by the longest name lets the row shrink in a
    // narrow panel.
    alegeCamera_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    alegeCamera_->setMinimumContentsLength(6);
    alegeCamera_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    alegeCamera_->view()->setTextElideMode(Qt::ElideRight);
    // Null entries are skipped, so a position in the box may differ from one in camere_; the
    // identifier stored with each item is what links them.
    for (const auto& c : camere_)
        if (c)
            alegeCamera_->addItem(c->nume(), c->id());
    // `activated` comes only from the user's choice, so the setCurrentIndex() in reconstruieste()
    // does not lead back here.
    connect(alegeCamera_, &QComboBox::activated, this,
            [this](int i) { alegeCamera(alegeCamera_->itemData(i).toString()); });
    rand->addWidget(alegeCamera_, 1);

    ziButon_ = new QPushButton;
    ziButon_->setObjectName(QStringLiteral("zi"));
    ziButon_->setProperty("rol", QStringLiteral("text"));
    ziButon_->setIcon(ui::iconDin(pictogramaCalendar(), ui::kTxt(), 18));
    ziButon_->setCursor(Qt::PointingHandCursor);
    ziButon_->setToolTip(QStringLiteral("Alege ziua"));
    connect(ziButon_, &QPushButton::clicked, this, [this] { neasteptat(alegeZiDinDialog()); });
    rand->addWidget(ziButon_);

    arata_ = new QPushButton(QStringLiteral("Arată"));
    arata_->setObjectName(QStringLiteral("arata"));
    arata_->setCursor(Qt::PointingHandCursor);
    // A tonal filled button: the brand red's tint behind its own colour.
    const QColor b = ui::kBrand();
    // Each arg() call fills the lowest marks still open: three numbers for the tint, then three
    // colour strings for %4 to %6.
    arata_->setStyleSheet(QStringLiteral("QPushButton { background: rgba(%1, %2, %3, 0.16); color: %4; border: none;"
                                         " border-radius: 14px; min-height: 40px; padding: 0 16px; font-weight: 600; }"
                                         "QPushButton:disabled { background: %5; color: %6; }")
                              .arg(b.red())
                              .arg(b.green())
                              .arg(b.blue())
                              .arg(ui::culoareCss(ui::temaIntunecata ? QColor(0xFFFF8A8E) : b), ui::culoareCss(ui::kOff()),
                                   ui::culoareCss(ui::kMut())));
    connect(arata_, &QPushButton::clicked, this, [this] { neasteptat(citeste()); });
    rand->addWidget(arata_);
    l->addLayout(rand);

    // The changing part has a column of its own, so emptying it leaves the controls, and the focus
    // in them, alone.
    auto* corp = new QWidget;
    corp_ = new QVBoxLayout(corp);
    corp_->setContentsMargins(0, 0, 0, 0);
    corp_->setSpacing(10);
    l->addWidget(corp);
    reconstruieste();
}

Numarare::~Numarare() = default;

std::pair<QDate, QDate> Numarare::interval(const QDateTime& acum)
{
    // 7776000 seconds are 90 days of 86400: from 31 March in a common year the first day is 31
    // December.
    return {acum.addSecs(-7776000).date(), acum.date()};
}

void Numarare::alegeCamera(const QString& id)
{
    // An unknown identifier keeps the current camera, and the rebuild sets the box back to it.
    for (const auto& c : camere_)
        if (c && c->id() == id) {
            cam_ = c;
            break;
        }
    reconstruieste();
}

void Numarare::alegeZi(QDate zi)
{
    zi_ = zi;
    reconstruieste();
}

QCoro::Task<> Numarare::alegeZiDinDialog()
{
    QPointer<Numarare> eu(this);
    const auto [prima, ultima] = interval(ceas_->acum());
    auto t = alegeZiPC(this, zi_, prima, ultima, QString::fromLatin1("Alege ziua"));
    const std::optional<QDate> zi = co_await t;
    // Nothing changes when the panel went away during the dialog or when no day was chosen.
    if (!eu || !zi)
        co_return;
    alegeZi(*zi);
}

QCoro::Task<> Numarare::citeste()
{
    if (!cam_ || ocupat_)
        co_return;
    // "Arată" is disabled while the read runs: the keyboard focus comes back to it afterwards.
    const bool cuFocus = arata_->hasFocus();
    ocupat_ = true;
    // Dropped before the rebuild, so the old totals do not stand under the spinner.
    rezultat_ = {};
    reconstruieste();
    try {
        auto t = raspunsActual(this, cereNumarare(cam_->echipament(), cam_->canal(), zi_));
        std::optional<NumarareZi> r = co_await t;
        if (!r)
            co_return;
        rezultat_ = std::move(*r);
    } catch (const ApiError& e) {
        // A refusal becomes a result with a message and no hours, drawn by the same path as a
        // message that came with a reply.
        rezultat_ = {};
        rezultat_.mesaj = e.mesaj;
    }
    // The order matters: the flag goes down first, the rebuild then enables "Arată", and only an
    // enabled button can take the focus back.
    ocupat_ = false;
    reconstruieste();
    if (cuFocus)
        arata_->setFocus(Qt::TabFocusReason);
    Q_EMIT citit();
}

void Numarare::reconstruieste()
{
    // Brings the box in line with cam_ whichever way the camera was set; with no match it is left
    // as it is.
    const int i = alegeCamera_->findData(cam_ ? cam_->id() : QString());
    if (i >= 0)
        alegeCamera_->setCurrentIndex(i);
    // 5 March reads "5.03".
    ziButon_->setText(zi_.toString(QStringLiteral("d.MM")));
    arata_->setEnabled(!ocupat_ && cam_);

    golesteColoana(corp_);
    // The three blocks below are independent: a running read shows the spinner alone because its
    // result was cleared, while a reply may show both a message and the hours.
    if (ocupat_) {
        auto* s = new ui::Incarcare(34);
        s->setObjectName(QStringLiteral("seCiteste"));
        corp_->addWidget(s, 0, Qt::AlignHCenter);
    }
    if (!rezultat_.mesaj.isEmpty()) {
        QLabel* m = ui::etichetaText(rezultat_.mesaj, ui::stil(13.5, 400, 0, ui::kMut()));
        m->setObjectName(QStringLiteral("mesaj"));
        m->setWordWrap(true);
        corp_->addWidget(m);
    }
    if (!rezultat_.ore.isEmpty()) {
        QLabel* t = ui::etichetaText(QStringLiteral("Au intrat %1 · au ieșit %2").arg(rezultat_.intrari()).arg(rezultat_.iesiri()),
                                     ui::stil(14, 800));
        t->setObjectName(QStringLiteral("totaluri"));
        corp_->addWidget(t);
        corp_->addWidget(new GraficNumarare(rezultat_));
        auto* legenda = new QWidget;
        legenda->setObjectName(QStringLiteral("legenda"));
        auto* ll = new QHBoxLayout(legenda);
        ll->setContentsMargins(0, 0, 0, 0);
        // No spacing here: the blanks inside the label texts separate the squares from the words
        // and the two pairs from each other.
        ll->setSpacing(0);
        const ui::StilText mut = ui::stil(12, 400, 0, ui::kMut());
        ll->addWidget(patrat(QColor::fromRgba(GraficNumarare::verde)));
        ll->addWidget(ui::etichetaText(QStringLiteral(" intrări   "), mut));
        ll->addWidget(patrat(ui::kBrand()));
        ll->addWidget(ui::etichetaText(QStringLiteral(" ieșiri"), mut));
        ll->addStretch();
        corp_->addWidget(legenda);
    }
}

#include "moc_numarare.cpp"
