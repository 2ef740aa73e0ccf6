/*
 * Builds the card of one device as a frame with a painted header, a painted block of data rows, a
 * channel section that opens and closes, and a wrapping row of action buttons. The constructor
 * asks `lista_echipamente` what the device offers and adds an optional button only when that
 * answer and the matching callback in the borrowed `ActiuniCard` both allow it. The two painted
 * blocks share one scheme: measuring and painting go through `asezare`, which lays the texts out
 * again only when the width changes or the fonts were dropped. Channel rows are built the first
 * time the section opens, then only shown or hidden.
 */
#include "ecrane/echipamente/card_echipament.h"

#include "ecrane/echipamente/pictograme_echipamente.h"
#include "media/live/pictograme_player.h"
#include "nucleu/echipamente/lista_echipamente.h"
#include "ui/desen.h"
#include "ui/focus.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QStaticText>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <vector>

namespace le = lista_echipamente;

namespace {

constexpr QRgb kVerde = 0xFF22C55E;
// Values start at x = 110; labels wrap at 104, which leaves a gap of 6 before the value.
constexpr int kColoanaEticheta = 110;

// The result derives from the widget's current font, so a font kept from here goes stale when that
// font changes.
QFont fontDe(const QWidget* w, qreal marime, int greutate) { return ui::stil(marime, greutate).font(w->font()); }

// A plain text laid out once for a font and a width (wrapping at words), then drawn from that
// layout at every paint: the list paints its cards at every scroll step.
class TextPictat {
public:
    explicit TextPictat(const QString& text = {}) : st_(text)
    {
        // QStaticText guesses the format by default, so a device name that looks like markup would
        // otherwise be rendered as rich text.
        st_.setTextFormat(Qt::PlainText);
    }
    // Lays it out; answers its height.
    int aseaza(const QFont& f, int latime)
    {
        // Callers subtract margins from the width and can go below zero; a negative width would
        // turn wrapping off, so 1 is the floor.
        st_.setTextWidth(std::max(1, latime));
        // Doing the layout here keeps it out of the first paint. It holds for this font only:
        // drawing with another one makes Qt lay the text out again.
        st_.prepare(QTransform(), f);
        // An empty text answers 0 instead of the height of a blank line; other heights are rounded
        // up, so 16.2 becomes 17 and the last line is not cut.
        return st_.text().isEmpty() ? 0 : int(std::ceil(st_.size().height()));
    }
    // Draws it at `unde` with `f` (the font it was laid out with) in `c`.
    void deseneaza(QPainter& p, QPointF unde, const QFont& f, const QColor& c) const
    {
        p.setFont(f);
        p.setPen(c);
        // `unde` is the top left corner of the text, not its baseline as with `drawText` at a
        // point.
        p.drawStaticText(unde, st_);
    }
    QString text() const { return st_.text(); }

private:
    QStaticText st_;
};

// The fonts of the painted blocks, made once per widget (and again when its font changes).
class Fonturi {
public:
    // Slot `i` is filled on its first use, and later calls ignore `marime` and `greutate`, so a
    // widget must use each index for one font only. The reference lasts until a call with a higher
    // index grows the vector or `uita` empties it.
    const QFont& operator()(const QWidget* w, int i, qreal marime, int greutate)
    {
        // Slots may be asked for in any order: a first call with index 2 makes three slots and
        // leaves 0 and 1 empty until they are needed.
        if (f_.size() <= size_t(i))
            f_.resize(size_t(i) + 1);
        if (!f_[size_t(i)])
            f_[size_t(i)] = fontDe(w, marime, greutate);
        return *f_[size_t(i)];
    }
    void uita() { f_.clear(); }

private:
    std::vector<std::optional<QFont>> f_;
};

// A painted block whose heights are laid out once per width: the list measures and paints
// it many times while it scrolls.
class BlocPictat : public QWidget {
public:
    explicit BlocPictat(QWidget* p) : QWidget(p)
    {
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    bool hasHeightForWidth() const override { return true; }
    // The last number of the layout is the total height, so `aseaza` must never answer an empty
    // vector.
    int heightForWidth(int w) const override { return asezare(w).back(); }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    // The tops of the parts laid out in width w, then the total height.
    virtual std::vector<int> aseaza(int w) const = 0;
    // Remembers one width only. `aseaza` also wraps the block's texts as a side effect, so they
    // are in the shape of the last width measured, for instance the 320 of `sizeHint`. A paint
    // must therefore call this with `width()` before it draws anything.
    const std::vector<int>& asezare(int w) const
    {
        if (w != latime_) {
            latime_ = w;
            asezare_ = aseaza(w);
        }
        return asezare_;
    }
    void changeEvent(QEvent* ev) override
    {
        // Both caches go together: the fonts because they derive from the widget's font, the
        // layout because its heights came from them. No real width is -1, so the next `asezare`
        // lays out again. This comes before the base handler, which asks for a new geometry.
        if (ev->type() == QEvent::FontChange || ev->type() == QEvent::StyleChange) {
            fonturi_.uita();
            latime_ = -1;
        }
        QWidget::changeEvent(ev);
    }
    // Mutable because the const measuring methods fill it on demand.
    mutable Fonturi fonturi_;

private:
    mutable int latime_ = -1;
    mutable std::vector<int> asezare_;
};

// The header: type icon, name over the type line, and the pill.
class AntetCard : public BlocPictat {
public:
    // Copies the texts and the state out of `e`; the header does not follow later changes of the
    // device.
    explicit AntetCard(const Echipament& e, QWidget* p) : BlocPictat(p)
    {
        nume_ = TextPictat(e.nume());
        linie_ = TextPictat(le::linieTip(e));
        online_ = e.online();
        pastila_ = TextPictat(online_ ? QStringLiteral("Online") : QStringLiteral("Offline"));
        const QString tip = e.tip();
        // Recorders get the rack and "INT" the bell; every other type, an unknown or empty one
        // included, falls to the camera.
        icon_ = tip == u"NVR" || tip == u"DVR" ? pictograme_echipamente::rack()
            : tip == u"INT"                    ? pictograme_echipamente::sonerie()
                                               : pictograme_echipamente::cameraVideo();
    }

protected:
    // The pill comes first because `latimeText` needs its width. With a 40 px word the pill is 60
    // wide, and in a width of 320 the texts get 320 - 42 - 60 - 8 = 210. The answer holds the
    // name's height, from which the paint places the type line, then the total: a name of 21 and a
    // line of 16 give max(30, 39) = 39, where 30 is the icon's height.
    std::vector<int> aseaza(int w) const override
    {
        latimePastila_ = QFontMetrics(fPastila()).horizontalAdvance(pastila_.text()) + 20;
        pastila_.aseaza(fPastila(), latimePastila_);
        const int lt = latimeText(w);
        const int hn = nume_.aseaza(fNume(), lt);
        return {hn, std::max(30, hn + 2 + linie_.aseaza(fLinie(), lt))};
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        icon_(p, QRectF(0, 0, 30, 30), ui::kBrand());
        // Has to run before the pill is placed, since it also brings `latimePastila_` and the
        // wrapped texts up to date for this width.
        const int hn = asezare(width())[0];
        nume_.deseneaza(p, QPointF(42, 0), fNume(), ui::kTxt());
        linie_.deseneaza(p, QPointF(42, hn + 2), fLinie(), ui::kMut());
        const QRect pastila(width() - latimePastila_, 4, latimePastila_, 22);
        const QColor c = online_ ? QColor::fromRgba(kVerde) : ui::kBrand();
        p.setPen(Qt::NoPen);
        p.setBrush(ui::cuOpacitate(c, 0.15));
        // The radius is larger than half the height of 22; Qt limits it to that half, which gives
        // fully round ends.
        p.drawRoundedRect(pastila, 20, 20);
        const qreal ht = QFontMetricsF(fPastila()).height();
        pastila_.deseneaza(p, QPointF(pastila.left() + 10, pastila.top() + (pastila.height() - ht) / 2), fPastila(), c);
    }

private:
    const QFont& fNume() const { return fonturi_(this, 0, 17, 800); }
    const QFont& fLinie() const { return fonturi_(this, 1, 13, 400); }
    const QFont& fPastila() const { return fonturi_(this, 2, 12, 700); }
    // 42 is the icon's 30 plus a gap of 12, and 8 separates the texts from the pill. In a very
    // narrow card the floor of 40 wins.
    int latimeText(int w) const { return std::max(40, w - 42 - latimePastila_ - 8); }

    mutable TextPictat nume_, linie_, pastila_;
    mutable int latimePastila_ = 0;
    bool online_;
    ui::Pictograma icon_;
};

// Rows of a label in a 110 px column and a value; a problem line with its warning icon. A row
// may end with a button (a disk's "Formatează"), which the block places beside its value.
class BlocRanduri : public BlocPictat {
public:
    BlocRanduri(QList<le::RandCard> r, QWidget* p) : BlocPictat(p), r_(std::move(r))
    {
        // Reads `r_` because `r` has been moved from. `texte_` keeps the same order and length as
        // `r_`, and both are indexed together.
        for (const le::RandCard& x : r_)
            texte_.push_back({TextPictat(x.eticheta), TextPictat(x.valoare)});
    }
    // `rand` must be the index of an existing row, and the call must come before the block is
    // first measured: it does not drop the remembered layout, which counts the button's size. The
    // block becomes the button's parent, so the button is shown and destroyed with it.
    void butonLa(int rand, QPushButton* b)
    {
        b->setParent(this);
        butoane_.insert(rand, b);
    }

protected:
    // Answers the top of each row and then the total, one number more than there are rows. Heights
    // of 17 and 34 give {0, 23, 63}; with no rows the answer is {0}, a block of height 0.
    std::vector<int> aseaza(int w) const override
    {
        std::vector<int> sus {0};
        for (qsizetype i = 0; i < r_.size(); ++i) {
            const le::RandCard& r = r_[i];
            auto& [eticheta, valoare] = texte_[size_t(i)];
            // A problem line uses the whole width after its icon and leaves its label out. In
            // other rows the tallest part decides. The button counts 6 less because it may also
            // use the space between rows: a button of 40 asks for h = 34, and the row's step
            // becomes exactly 40.
            const int h = r.problema ? std::max(16, valoare.aseaza(fValoareProblema(), w - 24))
                                     : std::max({eticheta.aseaza(fEticheta(), kColoanaEticheta - 6),
                                                 valoare.aseaza(fValoare(), latimeValoare(int(i), w)),
                                                 butoane_.contains(int(i)) ? butoane_[int(i)]->sizeHint().height() - 6 : 0});
            sus.push_back(sus.back() + h + 6);
        }
        return sus;
    }
    void resizeEvent(QResizeEvent* ev) override
    {
        BlocPictat::resizeEvent(ev);
        const std::vector<int>& sus = asezare(width());
        for (auto it = butoane_.cbegin(); it != butoane_.cend(); ++it) {
            const QSize m = it.value()->sizeHint();
            // Centres the button between this row's top and the next one's: with tops 46 and 92
            // and a height of 40, y is (46 + 92 - 40) / 2 = 49. The extra last entry of `sus`
            // makes this work for the last row too.
            const int y = (sus[size_t(it.key())] + sus[size_t(it.key()) + 1] - m.height()) / 2;
            it.value()->setGeometry(width() - m.width(), y, m.width(), m.height());
        }
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const std::vector<int>& sus = asezare(width());
        for (qsizetype i = 0; i < r_.size(); ++i) {
            const le::RandCard& r = r_[i];
            const auto& [eticheta, valoare] = texte_[size_t(i)];
            // The texts below start 3 px under the row's top, so the 6 px between rows are split
            // evenly above and below.
            const int y = sus[size_t(i)];
            if (r.problema) {
                ui::pictograme::exclamare()(p, QRectF(0, y + 4, 16, 16), ui::kEroare());
                valoare.deseneaza(p, QPointF(24, y + 3), fValoareProblema(), ui::kEroare());
            } else {
                eticheta.deseneaza(p, QPointF(0, y + 3), fEticheta(), ui::kMut());
                valoare.deseneaza(p, QPointF(kColoanaEticheta, y + 3), fValoare(), r.eroare ? ui::kEroare() : ui::kTxt());
            }
        }
    }

private:
    // A row with a button gives up the button's width and a gap of 4: with w = 300 and a button of
    // 90, the value wraps at 300 - 110 - 94 = 96. Rows without one find a null pointer in the hash
    // and keep the full width.
    int latimeValoare(int rand, int w) const
    {
        const QPushButton* b = butoane_.value(rand);
        return std::max(20, w - kColoanaEticheta - (b ? b->sizeHint().width() + 4 : 0));
    }
    const QFont& fEticheta() const { return fonturi_(this, 0, 13, 400); }
    const QFont& fValoare() const { return fonturi_(this, 1, 13.5, 600); }
    const QFont& fValoareProblema() const { return fonturi_(this, 2, 13, 600); }
    QList<le::RandCard> r_;
    mutable std::vector<std::pair<TextPictat, TextPictat>> texte_;
    QHash<int, QPushButton*> butoane_;
};

// A button of the card that paints itself (the list paints its cards at every scroll step, and
// a button drawn by the style sheet costs several times more): the role's look ("plin" on the
// brand red or a colour of its own, "contur" outlined, "text" bare), its icon and text, the
// hover, the disabled look and the keyboard's focus ring. Its size is still the theme's.
class ButonCard : public QPushButton {
public:
    // The painted label is the `text_` taken here; `setText` would change the size hint but not
    // what is drawn.
    ButonCard(const QString& text, const QString& rol, QWidget* p) : QPushButton(text, p), rol_(rol), text_(text)
    {
        setProperty("rol", rol);
        setProperty("ui_raza", kRaza);
        // Makes Qt repaint the button when the pointer enters or leaves, which the `underMouse`
        // highlight depends on.
        setAttribute(Qt::WA_Hover);
    }
    void seteazaFond(const QColor& c) { fond_ = c; }
    void seteazaCuloareText(const QColor& c) { culoareText_ = c; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts the 1 px outline on whole pixels, so it stays sharp under
        // antialiasing.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool plin = rol_ == u"plin";
        // A colour set by the caller wins over the role's own; the disabled look further down
        // overrides both.
        QColor text = culoareText_.isValid() ? culoareText_ : plin ? QColor(Qt::white) : ui::kTxt();
        if (plin) {
            p.setPen(Qt::NoPen);
            p.setBrush(isEnabled() ? (fond_.isValid() ? fond_ : ui::kBrand()) : ui::kOff());
            p.drawRoundedRect(r, kRaza, kRaza);
        } else if (rol_ == u"contur") {
            p.setPen(QPen(ui::kLine(), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, kRaza, kRaza);
        }
        if (isEnabled() && underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::cuOpacitate(plin ? QColor(Qt::white) : ui::kTxt(), 0.08));
            p.drawRoundedRect(r, kRaza, kRaza);
        }
        if (!isEnabled())
            text = ui::kMut();
        const QFontMetrics m(font());
        const int lt = m.horizontalAdvance(text_);
        // Icon, gap and label are centred as one group: in a width of 200 with a label of 100 and
        // an icon of 18, x is (200 - 100 - 24) / 2 = 38 and the label starts at 62.
        const int li = icon().isNull() ? 0 : iconSize().width() + 6;
        const int x = (width() - lt - li) / 2;
        if (li)
            icon().paint(&p, QRect(x, (height() - iconSize().height()) / 2, iconSize().width(), iconSize().height()));
        // True on the first paint only; setting the text at every paint would throw away the
        // layout QStaticText keeps.
        if (static_.text() != text_) {
            static_.setText(text_);
            static_.setTextFormat(Qt::PlainText);
        }
        p.setFont(font());
        p.setPen(text);
        p.drawStaticText(QPointF(x + li, (height() - m.height()) / 2.0), static_);
        if (ui::focusVizibil(this))
            ui::deseneazaFocus(p, rect(), kRaza);
    }

private:
    static constexpr int kRaza = 14;
    QString rol_, text_;
    QColor fond_, culoareText_;
    QStaticText static_;
};

// A painted icon as a QIcon, made once per icon, colour and size.
QIcon iconMemorat(const char* nume, const ui::Pictograma& p, const QColor& c, int marime)
{
    // The key is made of name, colour and size, not of the drawing itself, so two different
    // drawings must never share a name: the second would get the first one's icon. Entries stay
    // for the life of the program, and the table has no lock, so it belongs to the GUI thread.
    static QHash<QString, QIcon> memorate;
    const QString cheie = QString::fromLatin1(nume) + c.name(QColor::HexArgb) + QString::number(marime);
    auto it = memorate.constFind(cheie);
    if (it == memorate.cend())
        it = memorate.insert(cheie, ui::iconDin(p, c, marime));
    return *it;
}

// One channel: the round badge with its number, the name over its state, the rename button at
// the right; pressing the row opens the channel's options.
class RandCanal : public QAbstractButton {
public:
    // The name is only painted and never set as the button's text, so assistive tools get it
    // through the accessible name.
    RandCanal(const CanalEchipament& c, QWidget* p) : QAbstractButton(p), c_(c)
    {
        setObjectName(QStringLiteral("canal"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(c.nume);
    }
    QSize sizeHint() const override { return {320, c_.stare.isEmpty() ? 40 : 48}; }
    const CanalEchipament& canal() const { return c_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Focus and hover share one background; focus is the stronger and wins when both apply.
        if (hasFocus() || underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::cuOpacitate(ui::kTxt(), hasFocus() ? 0.10 : 0.05));
            p.drawRoundedRect(rect(), 8, 8);
        }
        const QRectF badge(4, height() / 2.0 - 13, 26, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::cuOpacitate(ui::kBrand(), 0.12));
        p.drawEllipse(badge);
        p.setFont(fontDe(this, 12, 700));
        p.setPen(ui::kBrand());
        p.drawText(badge, Qt::AlignCenter, QString::number(c_.id));
        // The 36 px at the right are kept free for the rename button, even in rows without one, so
        // names are cut at the same place: a row of 320 leaves 242.
        const int x = 42, lt = width() - x - 36;
        const QFont fn = fontDe(this, 14, 400);
        p.setFont(fn);
        p.setPen(ui::kTxt());
        const QFontMetrics m(fn);
        const int hn = m.height();
        // Without a state the name is centred in the height; with one it starts at 5 and the state
        // follows right under it.
        const int sus = c_.stare.isEmpty() ? (height() - hn) / 2 : 5;
        p.drawText(QRect(x, sus, lt, hn), Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(c_.nume, Qt::ElideRight, lt));
        if (!c_.stare.isEmpty()) {
            p.setFont(fontDe(this, 12, 600));
            p.setPen(c_.bun() ? QColor::fromRgba(kVerde) : ui::kEroare());
            p.drawText(QRect(x, sus + hn, lt, height() - sus - hn), Qt::AlignLeft | Qt::AlignTop, c_.stare);
        }
    }
    // Entering and leaving ask for a repaint so that the background follows the pointer.
    void enterEvent(QEnterEvent* ev) override { QAbstractButton::enterEvent(ev), update(); }
    void leaveEvent(QEvent* ev) override { QAbstractButton::leaveEvent(ev), update(); }

private:
    CanalEchipament c_;
};

} // namespace

// `actiuni` is borrowed and read again on later clicks, so it must not be null and must outlive
// the card. The rows, labels and enabled states are taken from the device once, here; showing a
// changed device takes a new card.
CardEchipament::CardEchipament(EchipamentPtr e, const ActiuniCard* actiuni, bool canaleDeschise, QWidget* parinte)
    : QFrame(parinte), e_(std::move(e)), a_(actiuni)
{
    setObjectName(QStringLiteral("cardEchipament"));
    setProperty("rol", QStringLiteral("card"));
    const Echipament& d = *e_;
    const le::ButoaneCard b = le::butoane(d);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(0);
    l->addWidget(new AntetCard(d, this));
    l->addSpacing(12);

    // The data rows, the disks and the health block in one painted block.
    QList<le::RandCard> randuri = le::randuriDate(d);
    // Pairs a row's index with its disk. The index is the list's size just before the disk's row
    // is appended: after 5 data rows the first disk is row 5. The health rows go after the disks,
    // so these indexes stay right.
    QList<std::pair<int, DiscEchipament>> formatabile;
    for (const DiscEchipament& disc : d.hdd()) {
        const le::StareDisc s = le::stareDisc(disc.stare);
        if (b.formateaza && a_->formateaza)
            formatabile.append({int(randuri.size()), disc});
        randuri.append({QStringLiteral("Disc ") + disc.id, le::valoareDisc(disc), s.eroare});
    }
    if (b.sanatate)
        randuri += le::randuriSanatate(d);
    // The rows as text for `texte()`, parts separated by tabs: a problem line has "!" in place of
    // its label, and a row in error ends with one more "!".
    for (const le::RandCard& r : std::as_const(randuri))
        texte_ << (r.problema ? QStringLiteral("!") : r.eticheta) + u'\t' + r.valoare + (r.eroare ? QStringLiteral("\t!") : QString());
    auto* bloc = new BlocRanduri(randuri, this);
    bloc->setObjectName(QStringLiteral("date"));
    // The buttons are attached before the block enters the layout, because the row heights depend
    // on them.
    for (const auto& [rand, disc] : std::as_const(formatabile)) {
        QPushButton* f = buton(QStringLiteral("formateaza"), QStringLiteral("Formatează"), "text");
        // The cast holds because `buton` always makes a `ButonCard`.
        static_cast<ButonCard*>(f)->seteazaCuloareText(ui::kEroare());
        connect(f, &QPushButton::clicked, this, [this, d = disc] { a_->formateaza(e_, d); });
        bloc->butonLa(rand, f);
    }
    l->addWidget(bloc);
    if (le::areSectiuneCanale(d)) {
        l->addSpacing(6);
        comutator_ = new QPushButton(le::titluCanale(int(d.listaCanale().size())), this);
        comutator_->setObjectName(QStringLiteral("canale"));
        comutator_->setProperty("rol", QStringLiteral("text"));
        comutator_->setCheckable(true);
        comutator_->setCursor(Qt::PointingHandCursor);
        comutator_->setFont(fontDe(this, 14, 700));
        // `clicked` is not emitted by `setChecked`, so opening the section from code, as the
        // constructor does below, sends no `canaleComutate`.
        connect(comutator_, &QPushButton::clicked, this, [this](bool deschis) {
            deschideCanale(deschis);
            Q_EMIT canaleComutate(deschis);
        });
        l->addWidget(comutator_, 0, Qt::AlignLeft);
        deschideCanale(canaleDeschise);
    }

    l->addSpacing(10);
    auto* flux = new RandFlux(nullptr, 8, 4);
    // Answers null when the device does not offer the action or its callback is empty, so callers
    // test the result before styling it. The callback is copied into the click handler, and the
    // order of the calls is the order on screen.
    const auto adauga = [&](bool arata, const ActiuniCard::PeEchipament& f, const QString& nume, const QString& text,
                            const char* rol) -> QPushButton* {
        if (!arata || !f)
            return nullptr;
        QPushButton* p = buton(nume, text, rol);
        connect(p, &QPushButton::clicked, this, [this, f] { f(e_); });
        flux->addWidget(p);
        return p;
    };
    adauga(true, a_->configurare, QStringLiteral("configurare"), QStringLiteral("Configurare"), "plin");
    adauga(b.centrala, a_->centrala, QStringLiteral("centrala"), QStringLiteral("Centrală: zone și armare"), "plin");
    if (QPushButton* p = adauga(b.armare, a_->armeaza, QStringLiteral("armare"),
                                d.armat() ? QStringLiteral("Armat") : QStringLiteral("Dezarmat"), "plin")) {
        static_cast<ButonCard*>(p)->seteazaFond(d.armat() ? ui::kBrand() : QColor::fromRgba(0xFF475569));
        p->setIcon(d.armat() ? iconMemorat("scutPlin", ui::pictograme::scutPlin(), Qt::white, 18)
                             : iconMemorat("scut", ui::pictograme::scut(), Qt::white, 18));
        // Asked once, while the card is built; without an `armareInCurs` callback the button stays
        // enabled.
        p->setEnabled(!a_->armareInCurs || !a_->armareInCurs(d));
    }
    if (QPushButton* p = adauga(true, a_->evenimente, QStringLiteral("evenimente"), QStringLiteral("Evenimente"), "contur")) {
        p->setIcon(iconMemorat("clopot", ui::pictograme::clopot(), ui::kTxt(), 18));
        // A missing `sesiune` callback counts as an open session.
        p->setEnabled(!a_->sesiune || a_->sesiune());
    }
    adauga(b.setariEvenimente, a_->setariEvenimente, QStringLiteral("setariEvenimente"), QStringLiteral("Setări evenimente"), "contur");
    if (QPushButton* p = adauga(b.modPrivat, a_->modPrivat, QStringLiteral("modPrivat"), QStringLiteral("Mod privat"), "contur"))
        p->setIcon(iconMemorat("ochiTaiat", pictogramePlayer::ochiTaiat(), ui::kTxt(), 18));
    if (QPushButton* p = adauga(b.redenumeste, a_->redenumeste, QStringLiteral("redenumeste"), QStringLiteral("Redenumește"), "contur"))
        p->setIcon(iconMemorat("editeaza", ui::pictograme::editeaza(), ui::kTxt(), 18));
    adauga(b.partajeaza, a_->partajeaza, QStringLiteral("partajeaza"), QStringLiteral("Partajează"), "contur");
    l->addLayout(flux);
}

QStringList CardEchipament::texte() const { return texte_; }

// `nume` becomes the object name and `rol` chooses the look. Callers cast the result to
// `ButonCard`, so it must go on making that type.
QPushButton* CardEchipament::buton(const QString& nume, const QString& text, const char* rol)
{
    auto* b = new ButonCard(text, QString::fromLatin1(rol), this);
    b->setObjectName(nume);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Brings the toggle, its chevron and the rows to one state. It does nothing for a device without a
// channel section, where `comutator_` is null.
void CardEchipament::deschideCanale(bool deschis)
{
    if (!comutator_)
        return;
    comutator_->setChecked(deschis);
    // The chevron points right while closed and down while open.
    const ui::Pictograma sageata = [deschis](QPainter& p, const QRectF& r, const QColor& c) {
        // Turns the painter around the icon's centre; moving back afterwards keeps the chevron
        // inside its rectangle, and the restore hides the turn from the caller.
        p.save();
        p.translate(r.center());
        p.rotate(deschis ? 90 : 0);
        p.translate(-r.center());
        ui::pictograme::chevronDreapta()(p, r, c);
        p.restore();
    };
    // Both icons come from the same turned chevron, so they need separate names to be kept apart
    // in the memory of icons.
    comutator_->setIcon(deschis ? iconMemorat("jos", sageata, ui::kMut(), 16) : iconMemorat("dreapta", sageata, ui::kMut(), 16));
    // Rows are made on the first opening, so a card that stays closed never pays for them.
    if (deschis && !canale_)
        facCanale();
    if (canale_)
        canale_->setVisible(deschis);
}

// Runs at most once per card, and only after `comutator_` has been placed in the layout.
void CardEchipament::facCanale()
{
    canale_ = new QWidget(this);
    canale_->setObjectName(QStringLiteral("randuriCanale"));
    auto* l = new QVBoxLayout(canale_);
    l->setContentsMargins(0, 2, 0, 0);
    l->setSpacing(0);
    const bool redenumire = le::butoane(*e_).redenumesteCanal && a_->redenumesteCanal;
    for (const CanalEchipament& c : e_->listaCanale()) {
        auto* r = new RandCanal(c, canale_);
        // The channel is captured by value, so the handler does not depend on the list it came
        // from. The callback is tested at the click, and a row without one still shows but does
        // nothing.
        connect(r, &QAbstractButton::clicked, this, [this, c] {
            if (a_->optiuniCanal)
                a_->optiuniCanal(e_, c);
        });
        if (redenumire) {
            // The row paints its own content; this layout only holds the rename button at the
            // right edge. That button takes its own clicks, so renaming does not open the
            // channel's options as well.
            auto* h = new QHBoxLayout(r);
            h->setContentsMargins(0, 0, 4, 0);
            h->addStretch();
            auto* m = new QToolButton(r);
            m->setObjectName(QStringLiteral("modificaCanal"));
            m->setToolTip(QStringLiteral("Modifică"));
            m->setAccessibleName(QStringLiteral("Modifică"));
            m->setAutoRaise(true);
            m->setCursor(Qt::PointingHandCursor);
            m->setIcon(iconMemorat("editeaza", ui::pictograme::editeaza(), ui::kMut(), 20));
            m->setIconSize(QSize(20, 20));
            connect(m, &QToolButton::clicked, this, [this, c] { a_->redenumesteCanal(e_, c); });
            h->addWidget(m, 0, Qt::AlignVCenter);
        }
        l->addWidget(r);
    }
    // The section sits right above the row of buttons.
    auto* col = static_cast<QVBoxLayout*>(layout());
    // The position is looked up because it differs by moment: when the constructor opens the
    // section the toggle is still the last item, while on a later click the button row already
    // follows it.
    col->insertWidget(col->indexOf(comutator_) + 1, canale_);
}

#include "moc_card_echipament.cpp"
