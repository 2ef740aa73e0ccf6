/*
 * Lays out and paints a list row by hand, taking the size hint and the painted positions from the
 * same fonts and margins. ButonLive supplies the click, the enabled state and the hover and focus
 * marks. The row adds a busy state, kept nowhere but in the visibility of its spinner.
 */
#include "media/live/rand_lista.h"

#include "ui/desen.h"
#include "ui/incarcare.h"
#include "ui/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int kMarginea = 16, kIcon = 24, kSpatiu = 16, kSpinner = 18;
QFont fontTitlu() { return ui::fontPx(15.5, 700); }
QFont fontSubtitlu() { return ui::fontPx(13, 400); }
} // namespace

RandLista::RandLista(ui::Pictograma icon, const QString& titlu, const QString& subtitlu, std::function<void()> onTap,
                     QWidget* parinte)
    : ButonLive(parinte)
    , icon_(std::move(icon))
    , subtitlu_(subtitlu)
{
    setText(titlu);
    setAccessibleName(titlu);
    setAccessibleDescription(subtitlu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spinner_ = new ui::Incarcare(kSpinner, {}, this);
    spinner_->hide();
    seteazaActiune(std::move(onTap));
}

// Leaves the enabled state alone: a busy row still takes clicks unless its action is emptied as
// well.
void RandLista::seteazaOcupat(bool ocupat)
{
    spinner_->setVisible(ocupat);
    update();
}

// isHidden reads the spinner's own flag. isVisible would also be false while the window around the
// row is not shown.
bool RandLista::ocupat() const { return !spinner_->isHidden(); }

QSize RandLista::sizeHint() const
{
    // Wide enough for the title and for the subtitle, so that a dialog sized to its rows shows
    // both whole.
    const QFontMetrics ft(fontTitlu()), fs(fontSubtitlu());
    const int text = std::max(ft.horizontalAdvance(this->text()), fs.horizontalAdvance(subtitlu_));
    // With 200 px of text the width is 32 + 24 + 16 + 200 + 1 = 273, of which paintEvent leaves
    // 273 − 56 − 16 = 201 for the text.
    return {kMarginea * 2 + kIcon + kSpatiu + text + 1, subtitlu_.isEmpty() ? 56 : 72};
}

void RandLista::resizeEvent(QResizeEvent*)
{
    spinner_->move(width() - kMarginea - kSpinner, (height() - kSpinner) / 2);
}

void RandLista::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A row disabled while busy keeps the full colour on its icon and title; the subtitle dims all
    // the same.
    const QColor culoare = isEnabled() || ocupat() ? ui::kTxt() : ui::kOff();
    if (icon_)
        icon_(p, QRectF(kMarginea, (height() - kIcon) / 2.0, kIcon, kIcon), culoare);
    const qreal x = kMarginea + kIcon + kSpatiu;
    // A visible spinner takes its 18 px and an 8-px gap from the text, so a long title is
    // shortened before it reaches the spinner.
    const qreal latime = width() - x - kMarginea - (ocupat() ? kSpinner + 8 : 0);
    const QFontMetrics ft(fontTitlu()), fs(fontSubtitlu());
    const int inalt = ft.height() + (subtitlu_.isEmpty() ? 0 : 2 + fs.height());
    const qreal sus = (height() - inalt) / 2.0;
    ui::textCentrat(p, QRectF(x, sus, latime, ft.height()), ft.elidedText(text(), Qt::ElideRight, int(latime)),
                    fontTitlu(), culoare, Qt::AlignLeft | Qt::AlignVCenter);
    if (!subtitlu_.isEmpty())
        ui::textCentrat(p, QRectF(x, sus + ft.height() + 2, latime, fs.height()),
                        fs.elidedText(subtitlu_, Qt::ElideRight, int(latime)), fontSubtitlu(),
                        isEnabled() ? ui::kMut() : ui::kOff(), Qt::AlignLeft | Qt::AlignVCenter);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 12, 12);
    deseneazaStari(p, forma);
}

#include "moc_rand_lista.cpp"
