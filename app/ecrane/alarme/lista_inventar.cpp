/*
 * Feeds and draws the inventory list. The model holds the inventory as flat rows, where row 0 is
 * the head and row r is inv_.randuri[r - 1], and builds a card's texts on first use. The delegate
 * measures a card in sizeHint() and draws it in paint(), both through aseaza(), so the height
 * asked for and the picture agree. Heights, text widths and finished pictures are cached; uita()
 * makes the heights and pictures be worked out anew and has to go with a change of the cards'
 * data.
 */
#include "ecrane/alarme/lista_inventar.h"

#include "ecrane/alarme/pictograme_inventar.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "ui/text.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

constexpr int margine = 12, marimeIcon = 26, spatiuIcon = 12;
constexpr int bara = 5, pasBara = 7; // four bars 5 wide, 2 apart
constexpr int inaltimiBare[4] = {6, 10, 14, 18};

QColor cuAlfa(QColor c, qreal a)
{
    c.setAlphaF(c.alphaF() * a);
    return c;
}

} // namespace

// ---- the model ----

ModelInventar::ModelInventar(const Ceas& ceas, QObject* parinte) : QAbstractListModel(parinte), ceas_(ceas) {}

// Replaces the items in two steps, a removal and an insertion, each announced only when it has
// rows, since Qt does not accept an empty range. With 5 old and 3 new items, rows 1 to 5 go and
// rows 1 to 3 come; row 0 is not touched.
void ModelInventar::seteaza(Inventar inv, int tz)
{
    // The head row stays (a reset would take the widget the view placed on it): the item rows
    // go and come.
    if (!inv_.randuri.isEmpty()) {
        beginRemoveRows({}, 1, int(inv_.randuri.size()));
        inv_.randuri.clear();
        carduri_.clear();
        endRemoveRows();
    }
    const int n = int(inv.randuri.size());
    if (n > 0)
        beginInsertRows({}, 1, n);
    inv_ = std::move(inv);
    routere_ = inventar::indexRoutere(inv_.routere);
    acum_ = CeasCamera {&ceas_, tz}.acum();
    // Null entries mean not built yet; card() fills them.
    carduri_.resize(size_t(n));
    if (n > 0)
        endInsertRows();
}

// Valid for rows 1 to rowCount() - 1 only: row 0 would read index -1. The row leads to an entry of
// randuri, and that entry to the equipment.
const InvEchip& ModelInventar::echip(int rand) const { return inv_.echipamente[inv_.randuri[rand - 1].index]; }

int ModelInventar::adancime(int rand) const { return inv_.randuri[rand - 1].adancime; }

// Builds the card on first request and keeps it, so scrolling does not work the texts out again.
// The reference stays good until the next seteaza(), which clears the cards.
const CardInv& ModelInventar::card(int rand) const
{
    std::unique_ptr<CardInv>& c = carduri_[size_t(rand - 1)];
    if (!c) {
        const InvEchip& e = echip(rand);
        CardInv k;
        k.nume = e.nume;
        k.tipModel = e.tip;
        const QString m = e.modelComplet();
        if (!m.isEmpty())
            k.tipModel += QStringLiteral(" · ") + m;
        if (!e.serial.isEmpty())
            k.serie = QStringLiteral("S/N ") + e.serial;
        k.icon = e.icon();
        const std::optional<QJsonObject> r = inventar::routerDe(e, inv_.routere, routere_);
        k.stare = inventar::stare(e, inventar::probleme(r), ceas_);
        k.garantie = inventar::garantie(e, acum_);
        // Links are filled only for an item with a router record that is online; otherwise
        // legaturi stays empty and aseaza() leaves out the link row and the hint.
        if (r && e.online == true)
            k.legaturi = inventar::legaturi(*r);
        c = std::make_unique<CardInv>(std::move(k));
    }
    return *c;
}

int ModelInventar::rowCount(const QModelIndex& parinte) const
{
    return parinte.isValid() ? 0 : 1 + int(inv_.randuri.size());
}

QVariant ModelInventar::data(const QModelIndex& index, int rol) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int r = index.row();
    // Answered for every row before the row 0 check, because the delegate asks it first to tell
    // the head from a card.
    if (rol == RolAntet)
        return r == 0;
    if (r == 0)
        return {};
    switch (rol) {
    case Qt::DisplayRole: return echip(r).nume;
    case Qt::AccessibleTextRole: {
        const CardInv& c = card(r);
        QStringList p {c.nume, c.tipModel, c.stare.text, c.garantie.text};
        p.removeAll(QString());
        return p.join(QStringLiteral(", "));
    }
    case RolAdancime: return adancime(r);
    case RolIndex: return inv_.randuri[r - 1].index;
    default: return {};
    }
}

// ---- the delegate ----

// A font with its metrics and the widths of the texts measured in it.
struct DelegatInventar::Font {
    QFont font;
    QFontMetrics fm;
    // Initialised from fm, so it has to stay declared after it.
    int inaltime;
    QHash<QString, int> latimi;
    explicit Font(const QFont& f) : font(f), fm(f), inaltime(fm.height()) {}
    int latime(const QString& t)
    {
        auto it = latimi.constFind(t);
        if (it != latimi.constEnd())
            return *it;
        const int w = fm.horizontalAdvance(t);
        // Past 4096 texts a new width is measured each time and no longer stored, which bounds the
        // memory.
        if (latimi.size() < 4096)
            latimi.insert(t, w);
        return w;
    }
};

// The pieces are made with brace lists in this order of fields, so a moved field changes their
// meaning. r stays empty until the row that holds the piece places it.
struct DelegatInventar::Piesa {
    enum Fel { Text, Chip, Pastila, Metru, Paragraf } fel = Text;
    QString text;
    QColor culoare;
    int font = 0;
    QRect r;
    int bare = 0; // a meter's filled bars
};

struct DelegatInventar::Asezare {
    std::vector<Piesa> piese;
    int inaltime = 0;
};

namespace {
// Indexes into fonturi_: the order has to match the list in fonturi().
enum { FNume, FTip, FMic, FStare, FChip, FLeg };
} // namespace

DelegatInventar::DelegatInventar(const InvCulori& culori, std::function<int(int)> antet, QObject* parinte)
    : QStyledItemDelegate(parinte), culori_(culori), antet_(std::move(antet))
{
}

QColor DelegatInventar::culoare(CuloareInv c) const
{
    switch (c) {
    case CuloareInv::linie: return culori_.linie;
    case CuloareInv::text: return culori_.text;
    case CuloareInv::mut: return culori_.mut;
    case CuloareInv::verde: return culori_.verde;
    case CuloareInv::eroare: return culori_.eroare;
    case CuloareInv::ambra: return culori_.ambra;
    }
    return culori_.mut;
}

// Needed after a change of data, since sizeHint() and paint() do not compare a card's content:
// with the same row count and width the old heights would stay. -1 matches no real width, and the
// new generation gives the pictures new cache keys.
void DelegatInventar::uita()
{
    inaltimi_.clear();
    latime_ = -1;
    ++generatie_;
}

// Has to run before aseaza() and deseneazaCard(), which index fonturi_ unchecked. The first base
// font decides; later calls return at once.
void DelegatInventar::fonturi(const QFont& baza) const
{
    if (fonturiGata_)
        return;
    for (const ui::StilText& st : {ui::stil(14, 700), ui::stil(12.5, 400), ui::stil(12, 400), ui::stil(12, 600),
                                   ui::stil(11.5, 600), ui::stil(12, 700)})
        fonturi_.emplace_back(st.font(baza));
    fonturiGata_ = true;
}

// The card's content, placed from (0, 0) for a card `latime` wide; `inaltime` is the card's.
DelegatInventar::Asezare DelegatInventar::aseaza(const CardInv& c, int latime, bool doarInaltime) const
{
    Asezare a;
    const int x = margine + marimeIcon + spatiuIcon;
    // The text column: a card 320 wide leaves 320 - 50 - 12 = 258 beside the icon, and the column
    // is never under 40.
    const int cw = std::max(40, latime - x - margine);
    int y = margine;
    // y moves on in the height-only pass too, otherwise the two passes would differ in height.
    const auto linie = [&](const QString& t, int f, QColor col) {
        Font& ft = fonturi_[size_t(f)];
        if (!doarInaltime)
            a.piese.push_back({Piesa::Text, ft.fm.elidedText(t, Qt::ElideRight, cw), col, f, QRect(x, y, cw, ft.inaltime)});
        y += ft.inaltime + 2;
    };
    linie(c.nume, FNume, culori_.text);
    if (!c.tipModel.isEmpty())
        linie(c.tipModel, FTip, culori_.mut);
    if (!c.serie.isEmpty())
        linie(c.serie, FMic, culori_.mut);

    // A wrapping row of pieces, each at most the column's width.
    const auto rand = [&](std::vector<Piesa> piese) {
        y += 4;
        int px = x, inaltimeRand = 0;
        for (Piesa& p : piese) {
            Font& ft = fonturi_[size_t(p.font)];
            // Chips, pills and meters get 16 extra; a meter also reserves 4 * 5 + 3 * 2 + 6 = 32
            // for its bars and the gap before its label.
            const int lat = p.fel == Piesa::Text ? 0 : 16;
            const int metru = p.fel == Piesa::Metru ? 4 * bara + 3 * 2 + 6 : 0;
            const int max = cw - lat - metru;
            int wt = ft.latime(p.text);
            if (wt > max) {
                p.text = ft.fm.elidedText(p.text, Qt::ElideRight, max);
                wt = ft.fm.horizontalAdvance(p.text);
            }
            const int w = wt + lat + metru;
            const int h = p.fel == Piesa::Text ? ft.inaltime : p.fel == Piesa::Metru ? std::max(18, ft.inaltime) : ft.inaltime + 6;
            // Breaks the row when the piece would pass the column's right edge: with x 50 and cw
            // 258, a piece 150 wide puts px at 208, and one of 120 would end at 328, past 308. The
            // first piece of a row is never pushed down.
            if (px > x && px + w > x + cw) {
                px = x;
                y += inaltimeRand + 6;
                inaltimeRand = 0;
            }
            p.r = QRect(px, y, w, h);
            px += w + 8;
            inaltimeRand = std::max(inaltimeRand, h);
            if (!doarInaltime)
                a.piese.push_back(std::move(p));
        }
        y += inaltimeRand;
    };
    rand({{Piesa::Text, c.stare.text, culori_.mut, FStare, {}}, {Piesa::Chip, c.garantie.text, culoare(c.garantie.culoare), FChip, {}}});
    if (c.legaturi) {
        const inventar::LegaturiRouter& l = *c.legaturi;
        std::vector<Piesa> p;
        const auto pastila = [&](const inventar::Pastila& s) {
            p.push_back({Piesa::Pastila, s.eticheta + QStringLiteral(": ") + s.stare, s.merge ? culori_.verde : culori_.eroare, FLeg, {}});
        };
        if (l.cablu)
            pastila(*l.cablu);
        if (l.faraSim)
            p.push_back({Piesa::Text, inventar::textFaraSim, culori_.mut, FMic, {}});
        else if (l.patruG)
            pastila(*l.patruG);
        if (l.bare)
            p.push_back({Piesa::Metru, l.eticheta, culoare(l.culoareBare), FMic, {}, *l.bare});
        if (!p.empty())
            rand(std::move(p));
        if (l.indiciu) {
            y += 4;
            const QFontMetrics& fm = fonturi_[FMic].fm;
            const int h = fm.boundingRect(QRect(x, y, cw, 10000), Qt::TextWordWrap, inventar::textIndiciu).height();
            if (!doarInaltime)
                a.piese.push_back({Piesa::Paragraf, inventar::textIndiciu, culori_.mut, FMic, QRect(x, y, cw, h)});
            y += h;
        }
    }
    a.inaltime = std::max(y + margine, margine + marimeIcon + margine);
    return a;
}

QSize DelegatInventar::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const
{
    const auto* v = qobject_cast<const QAbstractItemView*>(o.widget);
    const int latime = v ? v->viewport()->width() : o.rect.width();
    if (index.data(ModelInventar::RolAntet).toBool())
        return {latime, antet_ ? antet_(latime) : 0};
    const auto* m = qobject_cast<const ModelInventar*>(index.model());
    if (!m)
        return {latime, 60};
    // Heights hold for one width only, because wrapping depends on it.
    if (latime != latime_) {
        inaltimi_.clear();
        latime_ = latime;
    }
    if (inaltimi_.size() != size_t(m->rowCount()))
        inaltimi_.assign(size_t(m->rowCount()), -1);
    int& h = inaltimi_[size_t(index.row())];
    if (h < 0) {
        fonturi(o.font);
        const int x0 = indentare * m->adancime(index.row());
        // The gap below the card is part of the row's height; paint() takes it off again. The
        // indent and the floor of 120 have to match paint(), or the pieces would wrap differently
        // there.
        h = aseaza(m->card(index.row()), std::max(120, latime - x0), true).inaltime + spatiu;
    }
    return {latime, h};
}

void DelegatInventar::updateEditorGeometry(QWidget* w, const QStyleOptionViewItem& o, const QModelIndex&) const
{
    // As wide as the viewport now (its scroll bar may have come since the row was measured).
    QRect r = o.rect;
    if (const auto* v = qobject_cast<const QAbstractItemView*>(o.widget))
        r.setWidth(v->viewport()->width() - r.left());
    w->setGeometry(r);
}

void DelegatInventar::deseneazaCard(QPainter& p, const CardInv& c, int latime, int inaltime) const
{
    const Asezare a = aseaza(c, latime, false);
    // Inset by half the 1.4 pen, so the whole outline falls inside the picture.
    const QRectF card(0.7, 0.7, latime - 1.4, inaltime - 1.4);
    const QColor stare = culoare(c.stare.culoare);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath cale;
    cale.addRoundedRect(card, 10, 10);
    // The card's colour with the state's tint over it, as one colour.
    const QColor tenta = cuAlfa(stare, 0.07);
    // With an opaque state colour t is 0.07: a channel of 1.0 in the card and 0.0 in the state
    // gives 0.93.
    const qreal t = tenta.alphaF();
    const QColor fondCard = QColor::fromRgbF(culori_.card.redF() * (1 - t) + tenta.redF() * t,
                                             culori_.card.greenF() * (1 - t) + tenta.greenF() * t,
                                             culori_.card.blueF() * (1 - t) + tenta.blueF() * t, culori_.card.alphaF());
    // In strips of 64 lines, as in paint().
    p.setPen(QPen(cuAlfa(stare, 0.70), 1.4));
    p.setBrush(fondCard);
    for (int y = 0; y < inaltime; y += 64) {
        p.setClipRect(QRect(0, y, latime, std::min(64, inaltime - y)));
        p.drawPath(cale);
    }
    // Without this the last strip's clip would cut off the icon and the texts.
    p.setClipping(false);

    // The icon with its dot on the lower right corner, ringed by the card's colour.
    const QRectF icon(margine, margine, marimeIcon, marimeIcon);
    pictograme_inventar::icon(c.icon)(p, icon, stare);
    // The icon spans 12 to 38, so the dot's centre is at 34.5 and its ring of radius 6 reaches
    // 40.5, a little past the icon's edges.
    const QPointF centru = icon.bottomRight() - QPointF(3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(culori_.card);
    p.drawEllipse(centru, 6, 6);
    p.setBrush(culoare(c.stare.punct));
    p.drawEllipse(centru, 4.5, 4.5);

    for (const Piesa& pc : a.piese) {
        p.setFont(fonturi_[size_t(pc.font)].font);
        switch (pc.fel) {
        case Piesa::Text:
        case Piesa::Paragraf:
            p.setPen(pc.culoare);
            p.drawText(pc.r, pc.fel == Piesa::Paragraf ? int(Qt::TextWordWrap) : int(Qt::AlignLeft | Qt::AlignVCenter), pc.text);
            break;
        case Piesa::Chip:
        case Piesa::Pastila: {
            p.setPen(Qt::NoPen);
            p.setBrush(cuAlfa(pc.culoare, pc.fel == Piesa::Chip ? 0.12 : 0.13));
            const qreal raza = pc.fel == Piesa::Chip ? pc.r.height() / 2.0 : 6;
            p.drawRoundedRect(QRectF(pc.r), raza, raza);
            p.setPen(pc.culoare);
            p.drawText(pc.r, Qt::AlignCenter, pc.text);
            break;
        }
        case Piesa::Metru: {
            p.setPen(Qt::NoPen);
            // The bars stand on a common base 9 below the middle, which centres the tallest, 18
            // high.
            const int jos = pc.r.center().y() + 9;
            for (int i = 0; i < 4; ++i) {
                p.setBrush(i < pc.bare ? pc.culoare : culori_.linie);
                p.drawRoundedRect(QRectF(pc.r.left() + i * pasBara, jos - inaltimiBare[i], bara, inaltimiBare[i]), 2, 2);
            }
            p.setPen(culori_.mut);
            p.drawText(pc.r.adjusted(4 * bara + 3 * 2 + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, pc.text);
            break;
        }
        }
    }
}

void DelegatInventar::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const
{
    if (index.data(ModelInventar::RolAntet).toBool())
        return;
    const auto* m = qobject_cast<const ModelInventar*>(index.model());
    if (!m)
        return;
    fonturi(o.font);
    const int x0 = o.rect.left() + indentare * m->adancime(index.row());
    const int latime = std::max(120, o.rect.right() + 1 - x0);
    const int inaltime = o.rect.height() - spatiu;
    if (inaltime <= 0)
        return;
    // The card as a picture, drawn once for its size and data.
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    // An opaque picture on the list's background: drawn back with a plain copy, no blending.
    const QColor fond = o.palette.color(QPalette::Window);
    // QPixmapCache is shared by the whole application, so the key carries this delegate's address.
    // The rest is what the picture depends on; a change in a card's data shows only through
    // generatie_.
    const QString cheie = QStringLiteral("inv:%1:%2:%3:%4:%5:%6:%7")
                              .arg(quintptr(this))
                              .arg(generatie_)
                              .arg(index.row())
                              .arg(latime)
                              .arg(inaltime)
                              .arg(dpr)
                              .arg(fond.rgba());
    QPixmap poza;
    if (!QPixmapCache::find(cheie, &poza)) {
        // Made in device pixels and drawn in logical ones: 300 by 80 at a ratio of 1.5 gives 450
        // by 120.
        poza = QPixmap(QSize(latime, inaltime) * dpr);
        poza.setDevicePixelRatio(dpr);
        poza.fill(fond);
        QPainter pp(&poza);
        deseneazaCard(pp, m->card(index.row()), latime, inaltime);
        // The painter has to let go before the pixmap is shared with the cache. If the cache does
        // not keep it, poza is still drawn below.
        pp.end();
        QPixmapCache::insert(cheie, poza);
    }
    // In strips of 64 lines: the raster engine hands a taller blend to its thread pool, and
    // waking it for every card costs more than the copy.
    for (int y = 0; y < inaltime; y += 64) {
        const int h = std::min(64, inaltime - y);
        p->drawPixmap(QRectF(x0, o.rect.top() + y, latime, h), poza, QRectF(0, y * dpr, latime * dpr, h * dpr));
    }
    // Drawn over the picture and not into it, so moving the focus needs no new picture.
    if (o.state & QStyle::State_HasFocus) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(culori_.brand, 2));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(x0 + 1, o.rect.top() + 1, latime - 2, inaltime - 2), 10, 10);
        p->restore();
    }
}

#include "moc_lista_inventar.cpp"
