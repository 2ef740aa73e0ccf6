/*
 * Builds a sheet from a finished list of results and hands back the index of the chosen row. The
 * list is laid out once, in the sheet's constructor; each row takes its texts and photo address
 * from the JSON there and keeps no copy of the object. A row asks the shared PozeRanduri loader
 * for its photo and looks it up again at every paint, so the loader's signal has only to trigger a
 * repaint. Mouse and keyboard both end in alege(), which closes the sheet through the Navigator.
 */
#include "ecrane/camera/rezultate_cautare.h"

#include "media/evenimente/poze_randuri.h"
#include "media/live/pictograme_live.h"
#include "nucleu/camera/cautari_camera.h"
#include "ui/desen.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// In pixels; a row of kRand 62 leaves (62 - 46) / 2 = 8 above and below the picture.
constexpr int kMarginea = 20, kSpatiu = 12, kPlay = 22, kRand = 62;
QFont fontTitlu() { return ui::fontPx(15, 700); }
QFont fontSubtitlu() { return ui::fontPx(12.5, 400); }

// Only network addresses reach the loader (it refuses anything else too).
QString adresaPoza(const QJsonObject& r)
{
    const QString foto = r.value(QLatin1String("foto")).toString();
    // A missing `foto` gives an empty string, which is not a valid URL, so it ends as "no photo"
    // too. The text is returned as received, because the row later compares it with the address in
    // the loader's signal.
    const QUrl u(foto, QUrl::StrictMode);
    return u.isValid() && (u.scheme() == u"http" || u.scheme() == u"https") ? foto : QString();
}

} // namespace

ui::OptiuniFoaie optiuniFoaieRezultate()
{
    ui::OptiuniFoaie o;
    o.fractie = 0.6;
    o.fractieMaxima = 0.92;
    return o;
}

FoaieRezultate::FoaieRezultate(const QString& titlu, const QList<QJsonObject>& rezultate, const QString& gol, int tz,
                               QWidget* parinte)
    : QWidget(parinte)
{
    setObjectName(QStringLiteral("foaieRezultate"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    auto* antet = new QHBoxLayout;
    antet->setContentsMargins(kMarginea, 0, kMarginea, 10);
    auto* t = ui::etichetaText(titlu, ui::stil(17, 700, -0.2, ui::kTxt()));
    t->setObjectName(QStringLiteral("titlu"));
    t->setWordWrap(true);
    auto* n = ui::etichetaText(QString::number(rezultate.size()), ui::stil(14, 500, 0, ui::kMut()),
                               Qt::AlignRight | Qt::AlignVCenter);
    n->setObjectName(QStringLiteral("numar"));
    // The title takes all the spare width and wraps inside it, so a long one does not push the
    // number out.
    antet->addWidget(t, 1);
    antet->addWidget(n, 0);
    l->addLayout(antet);
    if (rezultate.isEmpty()) {
        auto* g = ui::etichetaText(gol, ui::stil(14, 400, 0, ui::kMut()), Qt::AlignCenter);
        g->setObjectName(QStringLiteral("gol"));
        g->setWordWrap(true);
        g->setContentsMargins(kMarginea, 32, kMarginea, 32);
        l->addWidget(g);
    } else {
        // The index is the position in the list passed in, so the caller must look the answer up
        // in that same list, in the same order.
        for (int i = 0; i < rezultate.size(); ++i)
            l->addWidget(new RandRezultat(rezultate.at(i), i, tz));
    }
    // Takes the height left over, so that a few rows stay at the top instead of spreading over the
    // sheet.
    l->addStretch(1);
}

RandRezultat::RandRezultat(const QJsonObject& rezultat, int index, int tz, QWidget* parinte)
    : QWidget(parinte)
    , foto_(adresaPoza(rezultat))
    , titlu_(cautari::titluRezultat(rezultat))
    , subtitlu_(cautari::subtitluRezultat(rezultat, tz))
    , index_(index)
{
    setObjectName(QStringLiteral("rezultat_") + QString::number(index));
    setAccessibleName(titlu_);
    setAccessibleDescription(subtitlu_);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without an address there is nothing to wait for, and paintEvent keeps drawing the plain box.
    if (foto_.isEmpty())
        return;
    PozeRanduri& poze = PozeRanduri::i();
    // Connected before the request below, so that an answer given during the request is not
    // missed. The loader is shared by all rows, hence the check of address and size; `this` as
    // context ends the connection with the row.
    connect(&poze, &PozeRanduri::sosita, this, [this](const QString& adresa, QSize m) {
        if (adresa == foto_ && m == marimeDecodata)
            update();
    });
    poze.cere(foto_, marimeDecodata);
}

bool RandRezultat::arePoza() const
{
    return !foto_.isEmpty() && PozeRanduri::i().gata(foto_, marimeDecodata);
}

QSize RandRezultat::sizeHint() const { return {360, kRand}; }

void RandRezultat::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF poza(kMarginea, (height() - marimePoza.height()) / 2.0, marimePoza.width(), marimePoza.height());
    QPainterPath colturi;
    colturi.addRoundedRect(poza, 8, 8);
    // Looked up at each paint and not kept afterwards, since the image belongs to the loader.
    const QImage* img = foto_.isEmpty() ? nullptr : PozeRanduri::i().gata(foto_, marimeDecodata);
    if (img) {
        // The clip must be undone before the rest is drawn, or the texts and the play icon, which
        // lie outside the picture, would vanish.
        p.save();
        p.setClipPath(colturi);
        p.drawImage(poza, *img);
        p.restore();
    } else {
        p.fillPath(colturi, ui::kSoft());
    }
    const QRectF play(width() - kMarginea - kPlay, (height() - kPlay) / 2.0, kPlay, kPlay);
    pictogrameLive::redare()(p, play, ui::kBrand());
    const qreal x = poza.right() + kSpatiu;
    // The text gets what lies between picture and icon: in a row 360 wide, x is 20 + 80 + 12 = 112
    // and the icon starts at 318, which leaves 318 - 12 - 112 = 194. A very narrow row gives 0,
    // not a negative width.
    const qreal latime = std::max<qreal>(0, play.left() - kSpatiu - x);
    const QFontMetrics ft(fontTitlu()), fs(fontSubtitlu());
    // Without a subtitle the block is the title alone, which is then centred in the row.
    const int inalt = ft.height() + (subtitlu_.isEmpty() ? 0 : 2 + fs.height());
    const qreal sus = (height() - inalt) / 2.0;
    ui::textCentrat(p, QRectF(x, sus, latime, ft.height()), ft.elidedText(titlu_, Qt::ElideRight, int(latime)),
                    fontTitlu(), ui::kTxt(), Qt::AlignLeft | Qt::AlignVCenter);
    if (!subtitlu_.isEmpty())
        ui::textCentrat(p, QRectF(x, sus + ft.height() + 2, latime, fs.height()),
                        fs.elidedText(subtitlu_, Qt::ElideRight, int(latime)), fontSubtitlu(), ui::kMut(),
                        Qt::AlignLeft | Qt::AlignVCenter);
    if (hasFocus()) {
        p.setPen(QPen(ui::kBrand(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 10, 10);
    }
}

void RandRezultat::mousePressEvent(QMouseEvent* ev)
{
    // The row takes the press, so that its release comes back to it.
    ev->setAccepted(ev->button() == Qt::LeftButton);
}

void RandRezultat::mouseReleaseEvent(QMouseEvent* ev)
{
    // Letting go outside the row cancels the choice, as on an ordinary button.
    if (ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint()))
        alege();
}

void RandRezultat::keyPressEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter || ev->key() == Qt::Key_Space) {
        alege();
        return;
    }
    // Other keys go on to the base class, which lets the parents have them.
    QWidget::keyPressEvent(ev);
}

void RandRezultat::alege() { ui::Navigator::inchide(this, QVariant(index_)); }

#include "moc_rezultate_cautare.cpp"
