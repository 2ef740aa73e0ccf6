/*
 * Draws one day of a recording schedule as a clickable row and offers the sheet in which that
 * day's mode is chosen. The row keeps only its own day's blocks: seteaza picks them out of the
 * whole schedule and asks for a repaint, and paintEvent turns them into coloured pieces of the
 * bar. The sheet is a coroutine whose rows close it with a string, which alegeModZi translates for
 * its caller. The row does not open the sheet itself; it only emits its click.
 */
#include "ecrane/alarme/zi_inregistrare.h"

#include "ui/focus.h"
#include "ui/foaie_jos.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

using namespace program_inregistrare;

namespace zi_inregistrare {

QColor culoareMod(const QString& mod)
{
    if (mod == modContinuu)
        return QColor::fromRgba(kContinuu);
    if (mod == modEvenimente)
        return QColor::fromRgba(kEvenimente);
    return ui::kMut();
}

ui::Pictograma cercPlin()
{
    // drawEllipse takes radii, so 0.36 of the width makes a circle 72% as wide as the icon: about
    // 16 px in the sheet's 22 px icons.
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(r.center(), r.width() * 0.36, r.height() * 0.36);
        p.restore();
    };
}

ui::Pictograma fulger()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The points below are written on a 24 by 24 grid; moving the origin and scaling fits them
        // to the given rectangle. At 22 px the factor is about 0.92, so the tip at y = 2 lands 1.8
        // px under the top.
        p.translate(r.topLeft());
        p.scale(r.width() / 24.0, r.height() / 24.0);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(13.5, 2), QPointF(4.5, 13.5), QPointF(11, 13.5), QPointF(9.5, 22),
                                 QPointF(19.5, 10), QPointF(13, 10), QPointF(15, 2)}));
        p.restore();
    };
}

namespace {

// A row of the day's sheet: its icon in its colour and its text; it closes the sheet with `valoare`.
QPushButton* randFoaie(const QString& valoare, const ui::Pictograma& icon, const QColor& culoare, const QString& text)
{
    auto* b = new QPushButton;
    b->setObjectName(valoare);
    b->setProperty("rol", QStringLiteral("text"));
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(text);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(12, 8, 12, 8);
    l->setSpacing(16);
    auto* i = new ui::Icon(icon, culoare, 22);
    // The icon and the label lie over the button; letting the mouse through them makes a press
    // anywhere on the row reach the button.
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(i, 0, Qt::AlignVCenter);
    QLabel* t = ui::etichetaText(text, ui::stil(15, 600, 0, ui::kTxt()));
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(t, 1);
    // A push button takes its size hint from its own text and icon, both unset here, and not from
    // the layout inside it, so the height has to be given.
    b->setMinimumHeight(48);
    QObject::connect(b, &QPushButton::clicked, b, [b, valoare] { ui::Navigator::inchide(b, valoare); });
    return b;
}

} // namespace

QCoro::Task<std::optional<QString>> alegeModZi(QWidget* context, int zi)
{
    const QString titlu = numeZi(zi);
    // The title is captured by value, so the builder owns what it needs and does not refer to the
    // coroutine's locals.
    std::function<QWidget*()> construieste = [titlu]() -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1("foaieZi"));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(16, 0, 16, 12);
        l->setSpacing(2);
        QLabel* t = ui::etichetaText(titlu, ui::stil(17, 800, 0, ui::kTxt()));
        t->setObjectName(QString::fromLatin1("titluZi"));
        l->addWidget(t);
        l->addSpacing(8);
        l->addWidget(randFoaie(modContinuu, cercPlin(), ui::kInfo(), QString::fromUtf8("Continuu toată ziua")));
        l->addWidget(randFoaie(modEvenimente, fulger(), ui::kAmbra(), QString::fromUtf8("Doar la evenimente toată ziua")));
        l->addWidget(randFoaie(QString::fromLatin1("nimic"), ui::pictograme::interzis(), ui::kMut(),
                               QString::fromUtf8("Nu înregistrează")));
        return w;
    };
    auto foaie = ui::arataFoaieJos<QString>(std::move(construieste), context);
    const std::optional<QString> ales = co_await foaie;
    if (!ales)
        co_return std::nullopt;
    // "nimic" exists only inside the sheet, as the third row's closing value and object name. The
    // caller gets an empty string for it, which stays distinct from the nullopt of a dismissed
    // sheet.
    co_return *ales == QLatin1String("nimic") ? QString() : *ales;
}

} // namespace zi_inregistrare

RandZiInregistrare::RandZiInregistrare(int zi, QWidget* parinte)
    : QAbstractButton(parinte)
    , zi_(zi)
{
    setObjectName(QStringLiteral("zi%1").arg(zi));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(numeZi(zi));
    setProperty("ui_raza", 6);
    // The row grows only in width, which goes to the bar; the height stays at the hint's 32.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RandZiInregistrare::seteaza(const Blocuri& blocuri)
{
    // Filtering comes before comparing, so a change on another day of the schedule causes no
    // repaint here.
    Blocuri ale = aleZilei(blocuri, zi_);
    if (ale == blocuri_)
        return;
    blocuri_ = std::move(ale);
    QStringList parti;
    for (const QJsonObject& b : std::as_const(blocuri_)) {
        const QString mod = b.value(QLatin1String("mod")).toString();
        // A mode other than the two known ones is read out as it stands. A continuous block from
        // 08:00 to 12:00 becomes "08:00–12:00 continuu".
        const QString fel = mod == modContinuu ? QStringLiteral("continuu")
            : mod == modEvenimente             ? QStringLiteral("la evenimente")
                                               : mod;
        parti.append(QStringLiteral("%1–%2 %3").arg(b.value(QLatin1String("de")).toString(),
                                                   b.value(QLatin1String("la")).toString(), fel));
    }
    setAccessibleDescription(parti.isEmpty() ? QStringLiteral("nu înregistrează") : parti.join(QStringLiteral(", ")));
    update();
}

QSize RandZiInregistrare::sizeHint() const { return {latimeNume + 200, 32}; }

QRect RandZiInregistrare::bara() const
{
    // At the hinted size, 274 by 32, this gives x 74, y 7, width 196 and height 18, with 4 px left
    // free on the right. The lower bound of 0 keeps the width from going negative in a row
    // narrower than 78.
    return QRect(latimeNume, (height() - inaltimeBara) / 2, std::max(0, width() - latimeNume - 4), inaltimeBara);
}

void RandZiInregistrare::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // 12 px semi-bold: "Duminică", the longest name, fits the column whole.
    const ui::StilText st = ui::stil(12, 600, 0, ui::kTxt());
    p.setFont(st.font(font()));
    p.setPen(st.culoare);
    p.drawText(QRect(2, 0, latimeNume - 4, height()), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(numeZi(zi_), Qt::ElideRight, latimeNume - 4));
    const QRect b = bara();
    QPainterPath fundal;
    fundal.addRoundedRect(QRectF(b), 4, 4);
    p.fillPath(fundal, ui::kSoft());
    p.save();
    // The clip cuts blocks that touch midnight to the bar's own rounded corners.
    p.setClipPath(fundal);
    for (const QJsonObject& bloc : std::as_const(blocuri_)) {
        // The segment is measured from the bar's left edge, for the bar's current width, which is
        // why b.left() is added when it is drawn.
        const std::optional<Segment> s = segment(bloc, b.width());
        if (!s)
            continue;
        QPainterPath dr;
        // A very short block keeps its whole pixel: its corners shrink with it.
        const qreal raza = std::min<qreal>(3, s->latime / 2);
        dr.addRoundedRect(QRectF(b.left() + s->x, b.top(), s->latime, b.height()), raza, raza);
        p.fillPath(dr, zi_inregistrare::culoareMod(bloc.value(QLatin1String("mod")).toString()));
    }
    // Ends the clip; otherwise the focus ring, drawn around the whole row, would be cut down to
    // the bar.
    p.restore();
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(p, QRectF(rect()), 6);
}

void RandZiInregistrare::keyPressEvent(QKeyEvent* ev)
{
    // Enter and Return go through click(), so they emit the same signal as the mouse; other keys,
    // Space among them, are left to the base class.
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(ev);
}

#include "moc_zi_inregistrare.cpp"
