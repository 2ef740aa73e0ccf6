/*
 * Builds the menu as a column of two rows and hands the choice back through the navigator. The
 * helper `rand` ties each row to an answer string; a click closes the sheet with that string and
 * the opener acts on it, so nothing here downloads or deletes. A row places its texts with a
 * layout but paints its icon itself, so the layout's left margin and the icon's place must agree.
 */
#include "ecrane/camera/meniu_marcaj.h"

#include "media/live/pictograme_live.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kMarginea = 16, kIcon = 24, kSpatiu = 16;

const QString textDescarca = QStringLiteral("Descarcă pe acest dispozitiv");
const QString textSterge = QStringLiteral("Șterge salvarea de pe server");
const QString textDeblocheaza = QStringLiteral("Deblochează");
const QString explicatieDeblocheaza =
    QStringLiteral("Copia de pe serverul Ostrel se șterge; clipul poate fi apoi șters sau suprascris normal.");

// The icon drawn in `culoare`, whatever colour the row asks for.
ui::Pictograma inCuloare(ui::Pictograma icon, QColor culoare)
{
    return [icon = std::move(icon), culoare](QPainter& p, const QRectF& r, const QColor&) { icon(p, r, culoare); };
}

RandMeniuMarcaj* rand(ui::Pictograma icon, const QString& titlu, const QString& subtitlu, const QString& alegere,
                      const QString& nume)
{
    auto* r = new RandMeniuMarcaj(std::move(icon), titlu, subtitlu);
    r->setObjectName(nume);
    QPointer<RandMeniuMarcaj> p(r);
    // The sheet is closed through the row itself, so the row must still exist; with the guard a
    // late call does nothing.
    r->seteazaActiune([p, alegere] {
        if (p)
            ui::Navigator::inchide(p, QVariant(alegere));
    });
    return r;
}

} // namespace

MeniuMarcaj::MeniuMarcaj(bool blocat, QWidget* parinte) : QWidget(parinte)
{
    setObjectName(QStringLiteral("meniuMarcaj"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 12);
    l->setSpacing(0);
    l->addWidget(rand(ui::pictograme::descarca(), textDescarca, {}, alegereDescarca, QStringLiteral("descarca")));
    // Both branches answer with alegereSterge, so the opener cannot tell from the answer which row
    // was shown.
    if (blocat)
        l->addWidget(rand(pictogrameLive::lacatDeschis(), textDeblocheaza, explicatieDeblocheaza, alegereSterge,
                          QStringLiteral("deblocheaza")));
    else
        l->addWidget(rand(inCuloare(ui::pictograme::cos(), ui::kBrand()), textSterge, {}, alegereSterge,
                          QStringLiteral("sterge")));
}

RandMeniuMarcaj::RandMeniuMarcaj(ui::Pictograma icon, const QString& titlu, const QString& subtitlu, QWidget* parinte)
    : ButonLive(parinte)
    , icon_(std::move(icon))
{
    // paintEvent does not draw this text; it is what titlu() returns, while the visible title is
    // the label below.
    setText(titlu);
    setAccessibleName(titlu);
    setAccessibleDescription(subtitlu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* l = new QVBoxLayout(this);
    // The texts start at 16 + 24 + 16 = 56 px, clear of the icon painted from 16 to 40.
    l->setContentsMargins(kMarginea + kIcon + kSpatiu, 14, kMarginea, 14);
    l->setSpacing(2);
    auto* t = ui::etichetaText(titlu, ui::stil(15.5, 700, 0, ui::kTxt()));
    // Clicks on the label pass through to the row, which keeps the whole row one button.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(t);
    if (!subtitlu.isEmpty()) {
        subtitlu_ = ui::etichetaText(subtitlu, ui::stil(13, 400, 0, ui::kMut()));
        subtitlu_->setWordWrap(true);
        subtitlu_->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(subtitlu_);
    }
    setMinimumHeight(56);
}

QString RandMeniuMarcaj::subtitlu() const { return subtitlu_ ? subtitlu_->text() : QString(); }

void RandMeniuMarcaj::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With a subtitle the icon stays at the top, beside the title; alone it is centred, which in a
    // 56 px row gives (56 - 24) / 2 = 16 as well.
    const qreal sus = subtitlu_ ? 16 : (height() - kIcon) / 2.0;
    if (icon_)
        icon_(p, QRectF(kMarginea, sus, kIcon, kIcon), ui::kTxt());
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 12, 12);
    deseneazaStari(p, forma);
}

#include "moc_meniu_marcaj.cpp"
