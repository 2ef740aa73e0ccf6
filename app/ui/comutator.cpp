/*
 * Draws the switch and builds the row around it. The row holds no on/off state of its own: the
 * child switch's checked flag is the only one, and row clicks, the keyboard and `seteazaPornit`
 * all change that flag, whose `toggled` signal leaves the row as `comutat`. The row does keep its
 * icon and its undimmed colours, from which `coloreaza` restyles the labels and the icon after a
 * change of colour, icon or enabled state.
 */
#include "ui/comutator.h"

#include "ui/focus.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

namespace {

QSize marimePista(bool compact) { return compact ? QSize(38, 22) : QSize(46, 26); }

} // namespace

Comutator::Comutator(bool pornit, bool compact, QWidget* parinte)
    : QAbstractButton(parinte), compact_(compact)
{
    setCheckable(true);
    setChecked(pornit);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Half the track's height, 11 compact and 13 otherwise: the radius `paintEvent` rounds the
    // track with.
    setProperty("ui_raza", marimePista(compact).height() / 2);
}

// Two pixels more than the track on each side, the room that the focus ring takes in `paintEvent`.
QSize Comutator::sizeHint() const { return marimePista(compact_) + QSize(4, 4); }

void Comutator::paintEvent(QPaintEvent*)
{
    const TemaTelefon::Comutator c = buildTheme().comutator;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.38);
    const QSize m = marimePista(compact_);
    const QRectF pista(QPointF((width() - m.width()) / 2.0, (height() - m.height()) / 2.0), QSizeF(m));
    const qreal raza = pista.height() / 2;
    p.setPen(c.contur.alpha() ? QPen(c.contur, 1) : QPen(Qt::NoPen));
    p.setBrush(isChecked() ? c.pistaPornit : c.pistaOprit);
    p.drawRoundedRect(pista, raza, raza);
    // The thumb keeps 3 pixels from the track's edge. At the hinted size the larger track runs
    // from x = 2 to 48 and the thumb is 20 wide, so it starts at 5 when off and at 25 when on.
    const qreal d = pista.height() - 6;
    const qreal x = isChecked() ? pista.right() - 3 - d : pista.left() + 3;
    p.setPen(Qt::NoPen);
    p.setBrush(c.deget);
    p.drawEllipse(QRectF(x, pista.top() + 3, d, d));
    p.setOpacity(1);
    if (focusVizibil(this))
        deseneazaFocus(p, pista.adjusted(-2, -2, 2, 2), raza + 2);
}

RandComutator::RandComutator(Pictograma icon, const QString& titlu, const QString& subtitlu, bool pornit, bool compact,
                             QWidget* parinte)
    : QWidget(parinte)
    , compact_(compact)
    , culoareTitlu_(kTxt())
    , culoareMut_(kMut())
{
    setObjectName(QStringLiteral("randComutator"));
    setCursor(Qt::PointingHandCursor);
    auto* rand = new QHBoxLayout(this);
    rand->setContentsMargins(0, compact ? 2 : 6, 0, compact ? 2 : 6);
    rand->setSpacing(compact ? 10 : 14);
    // Kept in the row because `coloreaza` must hand the picture over again with every new colour.
    pictograma_ = std::move(icon);
    icon_ = new Icon(pictograma_, culoareMut_, compact ? 20 : 22);
    titlu_ = etichetaText(titlu, stil(compact ? 14 : 15, 600, 0, culoareTitlu_));
    titlu_->setObjectName(QStringLiteral("titlu"));
    titlu_->setWordWrap(true);
    subtitlu_ = etichetaText(subtitlu, stil(compact ? 12 : 13, 400, 0, culoareMut_));
    subtitlu_->setObjectName(QStringLiteral("subtitlu"));
    subtitlu_->setWordWrap(true);
    // A hidden label takes no place in the layout, so without a subtitle the title is centred
    // against the switch.
    subtitlu_->setVisible(!subtitlu.isEmpty());
    auto* texte = new QVBoxLayout;
    texte->setContentsMargins(0, 0, 0, 0);
    texte->setSpacing(2);
    texte->addWidget(titlu_);
    texte->addWidget(subtitlu_);
    comutator_ = new Comutator(pornit, compact);
    comutator_->setObjectName(QStringLiteral("comutator"));
    comutator_->setAccessibleName(titlu);
    comutator_->setAccessibleDescription(subtitlu);
    rand->addWidget(icon_, 0, Qt::AlignVCenter);
    rand->addLayout(texte, 1);
    rand->addWidget(comutator_, 0, Qt::AlignVCenter);
    // Signal to signal. The initial state was set in the switch's constructor, before this
    // connection, so building a row emits nothing.
    connect(comutator_, &QAbstractButton::toggled, this, &RandComutator::comutat);
}

bool RandComutator::pornit() const { return comutator_->isChecked(); }

void RandComutator::seteazaPornit(bool pornit)
{
    // Holds back `toggled`, and with it `comutat`, until the function returns; a handler of
    // `comutat` can therefore call this without setting itself off again.
    const QSignalBlocker b(comutator_);
    comutator_->setChecked(pornit);
    comutator_->update();
}

void RandComutator::seteazaSubtitlu(const QString& subtitlu)
{
    subtitlu_->setText(subtitlu);
    subtitlu_->setVisible(!subtitlu.isEmpty());
    comutator_->setAccessibleDescription(subtitlu);
}

void RandComutator::seteazaIcon(Pictograma icon)
{
    pictograma_ = std::move(icon);
    coloreaza();
}

void RandComutator::seteazaCulori(const QColor& titlu, const QColor& mut)
{
    culoareTitlu_ = titlu;
    culoareMut_ = mut;
    coloreaza();
}

QString RandComutator::titlu() const { return titlu_->text(); }
QString RandComutator::subtitlu() const { return subtitlu_->text(); }

void RandComutator::coloreaza()
{
    const qreal opacitate = isEnabled() ? 1.0 : 0.5;
    // Dims a copy: a title of alpha 1 is drawn at 0.5 while disabled, and the stored colours stay
    // whole, so enabling the row brings them back exactly.
    auto cu = [opacitate](QColor c) {
        c.setAlphaF(c.alphaF() * opacitate);
        return c;
    };
    stil(compact_ ? 14 : 15, 600, 0, cu(culoareTitlu_)).aplica(titlu_);
    stil(compact_ ? 12 : 13, 400, 0, cu(culoareMut_)).aplica(subtitlu_);
    icon_->seteaza(pictograma_, cu(culoareMut_));
}

void RandComutator::mouseReleaseEvent(QMouseEvent* ev)
{
    // A release outside the row cancels the click. One that the switch has handled itself is
    // accepted there and does not reach the row, so a click on the switch toggles it once, not
    // twice.
    if (ev->button() == Qt::LeftButton && isEnabled() && rect().contains(ev->position().toPoint()))
        comutator_->click();
    QWidget::mouseReleaseEvent(ev);
}

void RandComutator::changeEvent(QEvent* ev)
{
    // Qt sends this also when an ancestor is enabled or disabled, so the row dims along with its
    // page.
    if (ev->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        coloreaza();
    }
    QWidget::changeEvent(ev);
}

} // namespace ui

#include "moc_comutator.cpp"
