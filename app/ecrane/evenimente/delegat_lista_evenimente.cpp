/*
 * Measures and paints the rows of the event list: day headings and event cards, while a row of
 * kind Mai only gets its height here. sizeHint and paint each add up the same paddings and font
 * heights and both run the AI block through deseneazaBloc, so a change of layout must be made in
 * both or texts will overflow the card. Pictures come from the shared PozeRanduri: paint draws
 * what is ready, requests what is not, and fills the place with the event's icon meanwhile.
 */
#include "ecrane/evenimente/delegat_lista_evenimente.h"

#include "ecrane/evenimente/model_lista_evenimente.h"
#include "media/evenimente/etichete_ai.h"
#include "media/evenimente/pictograme_eveniment.h"
#include "media/evenimente/text_ai.h"
#include "media/evenimente/viteza_est.h"
#include "nucleu/evenimente/texte_ai.h"
#include "media/evenimente/poze_randuri.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace {

// The icons are built once, on the first call, and then indexed by the enum's number. The value
// must lie in 0 to 11; a longer enum needs both the array and the loop extended.
const ui::Pictograma& pictograma(IconEveniment fel)
{
    static const std::array<ui::Pictograma, 12> toate = [] {
        std::array<ui::Pictograma, 12> a;
        for (int i = 0; i < 12; ++i)
            a[size_t(i)] = pictogramaEveniment(IconEveniment(i));
        return a;
    }();
    return toate[size_t(fel)];
}

void gol(QPainter* p, const QRectF& r, IconEveniment fel)
{
    p->fillRect(r, ui::kSoft());
    const QRectF icon(r.center() - QPointF(14, 14), QSizeF(28, 28));
    pictograma(fel)(*p, icon, ui::kMut());
}

// What the AI and the camera add under an event row's subtitle, as the compact components
// draw it.
struct BlocAi {
    // An empty text, an empty chip list or an unset speed means that piece takes no room.
    QString text;
    QList<ChipAi> chipuri;
    std::optional<VitezaEstimata> viteza;
};

BlocAi blocAi(const Eveniment& ev)
{
    BlocAi b;
    b.text = ev.aiDescriere();
    if (ev.aiIncredere() || !ev.aiTaguri().isEmpty())
        b.chipuri = chipuriAi(ev, 3, ui::kMut());
    b.viteza = vitezaEstimata(ev);
    return b;
}

// Added after each piece, the last one included, so the caller can put the next item straight at
// the returned height.
constexpr int spatiuBloc = 6;

// Lays the block out `latime` wide from `origine` (drawn when `p` is given); its height.
int deseneazaBloc(QPainter* p, QPointF origine, int latime, const BlocAi& b, const QFont& baza)
{
    // Runs down the pieces as the next free offset: a 30-pixel text and a 20-pixel speed sign give
    // 30 + 6 + 20 + 6 = 62. Measuring and drawing share this path so that the reserved height
    // matches what is painted.
    int y = 0;
    if (!b.text.isEmpty())
        y += deseneazaTextAi(p, origine, latime, b.text, 12, baza, ui::kMut()) + spatiuBloc;
    if (!b.chipuri.isEmpty())
        y += deseneazaChipuriAi(p, origine + QPointF(0, y), latime, b.chipuri, true, culoriChipuriLista(), baza)
            + spatiuBloc;
    if (b.viteza) {
        const QSize m = marimeVitezaEst(b.viteza->viteza, b.viteza->limita, true, baza);
        // The text and chip helpers take the null pointer themselves; this one takes a reference,
        // so the measuring pass must skip it.
        if (p)
            deseneazaVitezaEst(*p, QRectF(origine + QPointF(0, y), m), b.viteza->viteza, b.viteza->limita, true, baza);
        y += m.height() + spatiuBloc;
    }
    return y;
}

} // namespace

CuloriChipuriAi culoriChipuriLista() { return {ui::kSoft(), ui::kSoft(), ui::kMut()}; }

// Must equal the width that paint works out from the card, since wrapping depends on it. Taken off
// are the card's two half-pixel edges, the picture with its 8-pixel inset and 12-pixel gap, and
// the trailing icon's 12 + 22 + 8: a 400-pixel row leaves 337 minus latimePoza.
int DelegatListaEvenimente::latimeText(int latimeRand)
{
    return std::max(0, latimeRand - 1 - 8 - latimePoza - 12 - (12 + 22 + 8));
}

DelegatListaEvenimente::DelegatListaEvenimente(QObject* parinte) : QStyledItemDelegate(parinte)
{
    titlu_ = ui::stil(14, 700).font();
    subtitlu_ = ui::stil(12, 400).font();
    zi_ = ui::stil(11, 800, 0.6).font();
}

QSize DelegatListaEvenimente::marimeDecodare(qreal dpr)
{
    // The height is derived from the width after the cap, so the picture's proportions hold on
    // dense screens too.
    const int w = std::min(latimeMaximaDecodare, int(std::ceil(latimePoza * dpr)));
    return {w, int(std::lround(w * double(inaltimePoza) / latimePoza))};
}

QSize DelegatListaEvenimente::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const
{
    const auto fel = ModelListaEvenimente::Fel(index.data(ModelListaEvenimente::rolFel).toInt());
    // The row takes the view's width (the item's own is not given here).
    int latime = o.rect.width();
    // Falls back to the view that is this delegate's parent, and after that to a fixed 400, so the
    // text block is not measured at zero width.
    if (auto* v = qobject_cast<const QAbstractItemView*>(parent()); v && latime <= 0)
        latime = v->viewport()->width();
    if (latime <= 0)
        latime = 400;
    if (fel != ModelListaEvenimente::Fel::Eveniment)
        return {latime, fel == ModelListaEvenimente::Fel::Zi ? inaltimeZi : inaltimeMai};
    const auto* model = qobject_cast<const ModelListaEvenimente*>(index.model());
    // The conditional yields a temporary copy of the pointer, which the reference keeps alive to
    // the end of the function. A missing model gives an empty pointer, so past the next check the
    // model can be used freely.
    const EvenimentPtr& ev = model ? model->rand(index.row()).ev : EvenimentPtr {};
    if (!ev)
        return {latime, inaltimeEveniment};
    // Title, subtitle, the AI's block and the clip mark under the picture's top, in the card.
    const int sus = 4 + 12 + QFontMetrics(titlu_).height() + 4 + QFontMetrics(subtitlu_).height() + 6;
    // A null painter makes this a pure measurement.
    const int bloc = deseneazaBloc(nullptr, {}, latimeText(latime), blocAi(*ev), o.font);
    const int clip = model->rand(index.row()).clip ? QFontMetrics(subtitlu_).height() : 0;
    const int actiuni = model->rand(index.row()).actiuni ? inaltimeActiuni : 0;
    // The row is never lower than the standard event height, and the strip for actions is added on
    // both sides of the comparison, so it has its room whichever wins. The final 12 + 4 are the
    // card's bottom padding and outer margin.
    return {latime, std::max(inaltimeEveniment + actiuni, sus + bloc + clip + actiuni + 12 + 4)};
}

void DelegatListaEvenimente::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const ModelListaEvenimente*>(index.model());
    if (!model)
        return;
    const ModelListaEvenimente::Rand& r = model->rand(index.row());
    if (r.fel == ModelListaEvenimente::Fel::Mai)
        return;
    // The painter is shared with the other rows, so each way out after this point restores it.
    p->save();
    if (r.fel == ModelListaEvenimente::Fel::Zi) {
        p->setFont(zi_);
        p->setPen(ui::kMut());
        // The 4-pixel inset on both sides is the 8 taken off the width for eliding.
        p->drawText(o.rect.adjusted(4, 0, -4, -6), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                    QFontMetrics(zi_).elidedText(r.titlu, Qt::ElideRight, o.rect.width() - 8));
        p->restore();
        return;
    }
    p->setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the 1-pixel border on the pixel grid, and the other 4 leave space
    // between cards.
    const QRectF card = QRectF(o.rect).adjusted(0.5, 4.5, -0.5, -4.5);
    p->setPen((o.state & QStyle::State_HasFocus) ? QPen(ui::kBrand(), 2) : QPen(ui::kLine(), 1));
    p->setBrush(ui::kCard());
    p->drawRoundedRect(card, 12, 12);

    // The picture.
    const QRectF poza(card.left() + 8, card.top() + 8, latimePoza, inaltimePoza);
    QPainterPath colt;
    colt.addRoundedRect(poza, 8, 8);
    // An inner save confines the rounded clip to the picture; without its restore the texts would
    // be clipped away.
    p->save();
    p->setClipPath(colt);
    // Pictures are asked for in device pixels: at a ratio of 2, a face of laturaFata is requested
    // at twice that side.
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    PozeRanduri& poze = PozeRanduri::i();
    bool desenat = false;
    if (!r.foto.isEmpty() && r.fata) {
        const int latura = int(std::ceil(laturaFata * dpr));
        if (const QImage* img = poze.gataFata(r.foto, *r.fata, latura, false)) {
            p->fillRect(poza, ui::kSoft());
            QRectF f(0, 0, laturaFata, laturaFata);
            f.moveCenter(poza.center());
            p->drawImage(f, *img);
            // A failed face is not requested again, which would otherwise happen at each repaint;
            // the placeholder stays.
            desenat = true;
        } else if (!poze.esuatFata(r.foto)) {
            poze.cereFata(r.foto);
        }
    } else if (!r.foto.isEmpty()) {
        // The same size goes into all three calls, so the readiness and failure checks concern
        // exactly the image being requested.
        const QSize m = marimeDecodare(dpr);
        if (const QImage* img = poze.gata(r.foto, m)) {
            p->drawImage(poza, *img);
            desenat = true;
        } else if (!poze.esuat(r.foto, m)) {
            poze.cere(r.foto, m);
        }
    }
    // Covers a row without a photo, one still waiting and one that failed.
    if (!desenat)
        gol(p, poza, r.icon);
    p->restore();

    // The texts.
    const qreal x = std::floor(poza.right() + 12); // whole pixels: the AI's pieces as their widgets draw them
    const qreal dreapta = card.right() - 12 - 22 - 8;
    const int latime = int(std::max<qreal>(0, dreapta - x));
    p->setPen(ui::kTxt());
    p->setFont(titlu_);
    const QFontMetrics mt(titlu_);
    qreal y = card.top() + 12;
    // Line breaks become spaces because the title has one line, and it is cut with an ellipsis at
    // the text width.
    p->drawText(QRectF(x, y, latime, mt.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                mt.elidedText(QString(r.titlu).replace(u'\n', u' '), Qt::ElideRight, latime));
    y += mt.height() + 4;
    p->setFont(subtitlu_);
    p->setPen(ui::kMut());
    const QFontMetrics ms(subtitlu_);
    p->drawText(QRectF(x, y, latime, ms.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                ms.elidedText(r.subtitlu, Qt::ElideRight, latime));
    y += ms.height() + 6;
    // The returned height already ends with a gap, so the clip mark can start directly at the new
    // y.
    if (r.ev)
        y += deseneazaBloc(p, QPointF(x, std::ceil(y)), latime, blocAi(*r.ev), o.font);
    // A play triangle sized from the subtitle's line: at 15 pixels high it spans 3 to 12 down the
    // line, with its tip at 7.5.
    if (r.clip) {
        const qreal h = ms.height();
        QPainterPath t;
        t.moveTo(x + 1, y + h * 0.2);
        t.lineTo(x + 1 + h * 0.55, y + h * 0.5);
        t.lineTo(x + 1, y + h * 0.8);
        t.closeSubpath();
        p->fillPath(t, ui::kBrand());
        p->drawText(QRectF(x + h * 0.55 + 6, y, latime, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QStringLiteral("clip 15 s"));
    }

    // The trailing icon.
    const QRectF icon(card.right() - 12 - 22, card.center().y() - 11, 22, 22);
    // The place for this icon was kept free by the right limit of the texts, so long titles do not
    // run under it.
    pictograma(r.icon)(*p, icon, r.brand ? ui::kBrand() : ui::kMut());
    p->restore();
}

#include "moc_delegat_lista_evenimente.cpp"
