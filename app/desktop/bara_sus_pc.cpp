/*
 * Draws the bar at the top of the desktop window and keeps its changing parts in step with the
 * session and the list density. The session's change signal leads to schimbat(), which recounts
 * the cameras for the pill and renews the avatar's initials. The density button merely toggles the
 * shared setting; its look changes when that setting's own signal comes back. Reloading runs as a
 * coroutine that may outlast the bar. The pill and the avatar paint themselves from the values
 * last handed to them.
 */
#include "desktop/bara_sus_pc.h"

#include "desktop/cadru_pc.h"
#include "desktop/cautare_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/scurtaturi_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/desen.h"
#include "ui/text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kMarimeButon = 34;
// Half the button's side, so 34 gives a 17-pixel icon; the two sizes change together.
constexpr int kIconButon = kMarimeButon / 2;

// Compact rows: five lines close together.
ui::Pictograma pictogramaDensitateMica()
{
    // The lines fall at y = 4, 8, 12, 16 and 20.
    return ui::pictogramaContur([](QPainter& p) {
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(4, 4 + 4 * i), QPointF(20, 4 + 4 * i));
    });
}

// Comfortable rows: three lines far apart.
ui::Pictograma pictogramaDensitateMedie()
{
    // The lines fall at y = 5, 12 and 19, about the same height as the compact icon with fewer
    // rows.
    return ui::pictogramaContur([](QPainter& p) {
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(4, 5 + 7 * i), QPointF(20, 5 + 7 * i));
    });
}

// Four corners pointing outwards.
ui::Pictograma pictogramaEcranComplet()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(4, 4), QPointF(9, 4)}));
        p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(20, 4), QPointF(20, 9)}));
        p.drawPolyline(QPolygonF({QPointF(20, 15), QPointF(20, 20), QPointF(15, 20)}));
        p.drawPolyline(QPolygonF({QPointF(9, 20), QPointF(4, 20), QPointF(4, 15)}));
    });
}

QIcon icon(const ui::Pictograma& p) { return ui::iconDin(p, Qt::white, kIconButon); }

QString indiciuDensitate(bool compact)
{
    // The text names the present state first and then what a press changes it to.
    return compact ? QStringLiteral("Liste compacte (apasă pentru confortabil)")
                   : QStringLiteral("Liste confortabile (apasă pentru compact)");
}

// The first character of `s` (a surrogate pair stays whole).
QString primulCaracter(const QString& s)
{
    if (s.size() > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate())
        return s.left(2);
    // An empty string gives an empty result here, not an error.
    return s.left(1);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The online pill.

PastilaOnline_::PastilaOnline_(QWidget* parinte) : QWidget(parinte)
{
    setObjectName(QStringLiteral("pastilaOnline"));
    // With a fixed policy the layout gives the pill its size hint, so the width follows the text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Both sizeHint() and paintEvent() take the font from here, so the measured width matches the text
// drawn.
QFont PastilaOnline_::fontText() const { return ui::stil(12, 600).font(font()); }

void PastilaOnline_::seteaza(int online, int total)
{
    // Session changes that leave both counts alone stop here and cost no new layout or repaint.
    if (online == online_ && total == total_)
        return;
    online_ = online;
    total_ = total;
    // The text may have become wider or narrower, for example from 9 to 10 cameras, so the layout
    // must ask for the size hint again; update() alone would repaint at the old width.
    updateGeometry();
    update();
}

QString PastilaOnline_::text() const
{
    return QString::number(online_) + QStringLiteral(" din ") + QString::number(total_) + QStringLiteral(" camere online");
}

QSize PastilaOnline_::sizeHint() const
{
    // 10 inside at each end, the 7-pixel dot and 7 between it and the text.
    return {10 + 7 + 7 + QFontMetrics(fontText()).horizontalAdvance(text()) + 12, 28};
}

void PastilaOnline_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor punct = QColor::fromRgba(verde() ? punctVerde : punctGalben);
    // The pill keeps its height of 28 and is centred if the widget is given more.
    const QRectF r(0, (height() - 28) / 2.0, width(), 28);
    p.setPen(Qt::NoPen);
    // The background is the dot's own colour at a tenth of its opacity, so both follow verde()
    // together.
    p.setBrush(ui::cuOpacitate(punct, 0.10));
    p.drawRoundedRect(r, 14, 14);
    p.setBrush(punct);
    p.drawEllipse(QRectF(10, r.center().y() - 3.5, 7, 7));
    p.setFont(fontText());
    p.setPen(QColor::fromRgba(verde() ? textVerde : textGalben));
    // The offset of 24 is the 10 + 7 + 7 that sizeHint() reserves before the text; changing one
    // without the other would cut the text or leave a gap.
    p.drawText(r.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---------------------------------------------------------------------------------------
// The avatar.

Avatar_::Avatar_(QWidget* parinte) : QAbstractButton(parinte)
{
    setObjectName(QStringLiteral("avatar"));
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    // Reached with the Tab key, while a mouse click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [] { NavPC::pagina().seteaza(PaginiPC::cont); });
}

void Avatar_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(P::c(P::indiciu));
    p.drawEllipse(QRectF(0, 0, 30, 30));
    // The hover colour goes over the disc but under the initials, which are drawn last.
    if (underMouse()) {
        p.setBrush(P::c(P::hover));
        p.drawEllipse(QRectF(0, 0, 30, 30));
    }
    ui::textCentrat(p, QRectF(0, 0, 30, 30), text(), ui::stil(11.5, 700).font(font()), P::c(P::textSecundar));
}

// ---------------------------------------------------------------------------------------
// The bar.

QString BaraSus_::_initiale(const QString& nume)
{
    // Extra spaces, tabs and line breaks are collapsed first, so the parts are whole words. "Ana
    // Maria Pop" gives "AP", the first and last words; "ana" gives "A"; a blank name gives "?".
    const QStringList parti = nume.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parti.isEmpty())
        return QStringLiteral("?");
    QString r = primulCaracter(parti.first());
    if (parti.size() >= 2)
        r += primulCaracter(parti.last());
    return r.toUpper();
}

BaraSus_::BaraSus_(AppState& stare, QWidget* parinte) : QWidget(parinte), stare_(stare)
{
    setObjectName(QStringLiteral("baraSus"));
    setFixedHeight(inaltime);
    // Qt then does not clear the background before painting, so paintEvent() has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* l = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the children off the separator line that paintEvent() draws in
    // the last pixel row.
    l->setContentsMargins(16, 0, 16, 1);
    l->setSpacing(0);
    l->addWidget(new SiglaPC(26));
    l->addSpacing(28);

    // The search takes at most 480 of the width that the other items leave, aligned left.
    auto* zona = new QWidget;
    zona->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* lz = new QHBoxLayout(zona);
    lz->setContentsMargins(0, 0, 0, 0);
    lz->setSpacing(0);
    cautare_ = new Cautare_(stare_);
    lz->addWidget(cautare_, 1);
    lz->addStretch(0);
    l->addWidget(zona, 1);

    l->addSpacing(16);
    pastila_ = new PastilaOnline_;
    l->addWidget(pastila_);
    l->addSpacing(6);

    // Read once for the button's first look; later changes arrive through densitateSchimbata().
    const bool compact = DensitatePC::compact();
    densitate_ = new IconPC(icon(compact ? pictogramaDensitateMica() : pictogramaDensitateMedie()), indiciuDensitate(compact),
                            [] { DensitatePC::comuta(); }, kMarimeButon, compact);
    densitate_->setObjectName(QStringLiteral("butonDensitate"));
    scurtaturi_ = new IconPC(icon(pictogramaTastatura()), QStringLiteral("Scurtături de tastatură (F1)"),
                             [this] { neasteptat(arataScurtaturi(this)); }, kMarimeButon);
    scurtaturi_->setObjectName(QStringLiteral("butonScurtaturi"));
    reincarcare_ = new IconPC(icon(ui::pictograme::reimprospatare()), QStringLiteral("Reîncarcă lista de camere"),
                              [this] { reincarca(); }, kMarimeButon);
    reincarcare_->setObjectName(QStringLiteral("butonReincarcare"));
    ecranComplet_ = new IconPC(icon(pictogramaEcranComplet()), QStringLiteral("Ecran complet (F11)"),
                               [] { comutaEcranComplet(); }, kMarimeButon);
    ecranComplet_->setObjectName(QStringLiteral("butonEcranComplet"));
    for (IconPC* b : {densitate_, scurtaturi_, reincarcare_, ecranComplet_})
        l->addWidget(b);

    l->addSpacing(6);
    avatar_ = new Avatar_;
    l->addWidget(avatar_);

    connect(&stare_, &AppState::schimbat, this, &BaraSus_::schimbat);
    connect(&DensitatePC::i(), &DensitatePC::compactSchimbat, this, &BaraSus_::densitateSchimbata);
    // The signal reports later changes only, so the first fill is made by hand, after the pill and
    // the avatar exist.
    schimbat();
}

void BaraSus_::schimbat()
{
    const QList<CameraPtr>& camere = stare_.camere();
    // A null entry is not counted as online but still counts in the total: five entries with one
    // null and three online show "3 din 5".
    const int online = int(std::count_if(camere.cbegin(), camere.cend(), [](const CameraPtr& c) { return c && c->online(); }));
    pastila_->seteaza(online, int(camere.size()));
    // Without a profile the name is empty, and the avatar shows "?".
    const QString nume = stare_.profil() ? stare_.profil()->nume : QString();
    avatar_->setText(_initiale(nume));
    avatar_->setToolTip(ui::indiciuSimplu(nume));
    avatar_->update();
}

// Icon, hint and active state are renewed together, so a toggle made elsewhere shows here as well.
void BaraSus_::densitateSchimbata()
{
    const bool compact = DensitatePC::compact();
    densitate_->setIcon(icon(compact ? pictogramaDensitateMica() : pictogramaDensitateMedie()));
    densitate_->setToolTip(indiciuDensitate(compact));
    densitate_->seteazaActiv(compact);
}

// The lambda takes the bar and the session as parameters, not captures: parameters are kept in the
// coroutine's frame, while captures would go with the temporary lambda at the end of the
// statement.
void BaraSus_::reincarca()
{
    // The error reaches the user only while the bar is still there.
    neasteptat([](QPointer<BaraSus_> eu, AppState* stare) -> QCoro::Task<> {
        const std::optional<QString> eroare = co_await stare->reincarca();
        if (eu && eroare)
            mesajPC(eu, *eroare, true);
    }(this, &stare_));
}

void BaraSus_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(fundal));
    // Drawn after the fill, which would otherwise cover it.
    p.fillRect(QRect(0, height() - 1, width(), 1), P::c(P::linie));
}

#include "moc_bara_sus_pc.cpp"
