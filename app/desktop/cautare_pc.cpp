/*
 * Searches the account's cameras as the user types and shows the hits in a card laid over the
 * window. Typing, a session change, focus entering the field and the arrow keys all end in
 * `Cautare_::actualizeaza`, which rebuilds the hits, corrects the highlight and decides whether
 * the card is shown. The card and its rows keep no hits of their own: they read `rezultateCurente`
 * and `evidentiat` from the search widget whenever they draw or test the pointer. Keys, focus
 * changes and window resizes arrive through one event filter, and a pick by key or mouse goes
 * through `alege`.
 */
#include "desktop/cautare_pc.h"

#include "desktop/nav_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/desen.h"
#include "ui/pictograme.h"
#include "ui/text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int kUmbra = 12;      // room for the card's shadow around it
constexpr int kSpatiuSus = 4;   // between the field and the card
constexpr int kPadding = 6;     // inside the card, around the rows
constexpr int kIconCamera = 18;

QFont fontText(qreal px, int greutate, const QFont& baza) { return ui::stil(px, greutate).font(baza); }

// A video camera, filled.
ui::Pictograma pictogramaCamera()
{
    // The shape is laid out on a grid 24 units wide and scaled by the width of `r`: at 18 pixels a
    // unit is 0.75, so the body is 10.5 by 9. The save and restore keep the caller's pen and brush
    // as they were.
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(r.left() + 2 * u, r.top() + 6 * u, 14 * u, 12 * u), 2 * u, 2 * u);
        p.drawPolygon(QPolygonF({QPointF(r.left() + 17 * u, r.top() + 10.5 * u), QPointF(r.left() + 22 * u, r.top() + 7 * u),
                                 QPointF(r.left() + 22 * u, r.top() + 17 * u), QPointF(r.left() + 17 * u, r.top() + 13.5 * u)}));
        p.restore();
    };
}

// The field, with the search icon drawn at its start.
class CampCautare_ final : public QLineEdit {
public:
    CampCautare_()
    {
        setObjectName(QStringLiteral("campCautare"));
        setPlaceholderText(Cautare_::indiciu);
        setFont(fontText(13, 400, font()));
        setFixedHeight(36);
        // The text starts after the icon; the rest of the look is the theme's.
        setStyleSheet(QStringLiteral("QLineEdit { padding: 0 10px 0 36px; }"));
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The base class paints first because it fills the field's background, which would cover
        // an icon drawn earlier.
        QLineEdit::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The icon spans x 11 to 29, inside the 36 pixels of left padding set by the style sheet.
        // Changing one means checking the other.
        ui::pictograme::lupa()(p, QRectF(11, (height() - 18) / 2.0, 18, 18), P::c(P::textStins));
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
// The hit list: a card over the page, with the rows in a scroll area of their own.

class RanduriRezultate_ final : public QWidget {
public:
    explicit RanduriRezultate_(Cautare_* cautare) : cautare_(cautare)
    {
        // Without tracking, move events come only while a button is held, and the row under the
        // pointer would not light up.
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }
    void actualizeaza()
    {
        // The widget is as tall as all its rows, 576 for 12 hits, and the scroll area shows a part
        // of it. The repaint is asked for separately because new hits of the same number leave the
        // height unchanged.
        setFixedHeight(int(cautare_->rezultateCurente().size()) * Cautare_::inaltimeRand);
        update();
    }
    // Painting, pointer tests, scrolling to the highlight and `zonaRand` all take a row's place
    // from here, so they agree on where it is.
    QRect zona(int i) const { return {kPadding, i * Cautare_::inaltimeRand, width() - 2 * kPadding, Cautare_::inaltimeRand}; }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QList<CameraPtr>& rez = cautare_->rezultateCurente();
        const QFont fNume = fontText(13, 400, font());
        const QFont fSub = fontText(11.5, 400, font());
        const QFontMetrics mNume(fNume), mSub(fSub);
        for (int i = 0; i < rez.size(); ++i) {
            const QRect r = zona(i);
            if (!r.intersects(e->rect()))
                continue;
            const Camera& c = *rez[i];
            p.setPen(Qt::NoPen);
            // The keyboard highlight and the row under the pointer are independent. They may be
            // two rows or the same one, and then the hover colour goes over the highlight.
            if (i == cautare_->evidentiat()) {
                p.setBrush(P::c(P::activ));
                p.drawRoundedRect(r, 8, 8);
            }
            if (i == subMouse_) {
                p.setBrush(P::c(P::hover));
                p.drawRoundedRect(r, 8, 8);
            }
            const QRectF icon(r.left() + 10, r.center().y() - kIconCamera / 2.0 + 0.5, kIconCamera, kIconCamera);
            pictogramaCamera()(p, icon, QColor::fromRgba(c.online() ? 0xFF4ADE80 : 0xFF94A3B8));
            const int x = int(icon.right()) + 14;
            const int latime = r.right() - 10 - x;
            // The second line is the device name, or the place when the device has none.
            const QString sub = c.numeEchipament().isEmpty() ? c.loc() : c.numeEchipament();
            const int inalt = mNume.height() + 2 + mSub.height();
            const int sus = r.center().y() - inalt / 2 + 1;
            p.setFont(fNume);
            p.setPen(P::c(P::text));
            p.drawText(QRect(x, sus, latime, mNume.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       mNume.elidedText(c.nume(), Qt::ElideRight, latime));
            p.setFont(fSub);
            p.setPen(P::c(P::textStins));
            p.drawText(QRect(x, sus + mNume.height() + 2, latime, mSub.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       mSub.elidedText(sub, Qt::ElideRight, latime));
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override { seteazaSubMouse(randLa(e->position().toPoint())); }
    void leaveEvent(QEvent*) override { seteazaSubMouse(-1); }
    // Accepting the press ends it here instead of letting it pass on to the card below.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The row under the release point is the one picked, even if the press began on another. A
        // release outside the rows picks nothing.
        const int i = randLa(e->position().toPoint());
        if (e->button() == Qt::LeftButton && i >= 0)
            cautare_->alege(i);
    }

private:
    int randLa(QPoint p) const
    {
        for (int i = 0; i < cautare_->rezultateCurente().size(); ++i)
            if (zona(i).contains(p))
                return i;
        // -1 stands for no row, which includes the 6-pixel strips at the left and right of the
        // rows.
        return -1;
    }
    void seteazaSubMouse(int i)
    {
        if (i == subMouse_)
            return;
        subMouse_ = i;
        update();
    }
    Cautare_* cautare_;
    int subMouse_ = -1;
};

class ListaRezultate_ final : public QWidget {
public:
    ListaRezultate_(Cautare_* cautare, QWidget* fereastra) : QWidget(fereastra), cautare_(cautare)
    {
        setObjectName(QStringLiteral("listaCautare"));
        setFocusPolicy(Qt::NoFocus);
        // The rows draw on the card: nothing under them fills a background.
        randuri_ = new RanduriRezultate_(cautare);
        derulare_ = ui::derulareVerticala(randuri_);
        derulare_->setParent(this);
        derulare_->setObjectName(QStringLiteral("derulareCautare"));
        derulare_->setFocusPolicy(Qt::NoFocus);
        derulare_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    }
    // A widget whose focus proxy holds the keyboard gives the keyboard up as it goes: the
    // field keeps it when the list goes.
    ~ListaRezultate_() override { setFocusProxy(nullptr); }
    RanduriRezultate_* randuri() const { return randuri_; }
    QRect card() const { return rect().adjusted(kUmbra, kUmbra, -kUmbra, -kUmbra); }
    void actualizeaza()
    {
        // The rows take their new height first, since the scrolling below needs the highlighted
        // row to exist. The vertical margin of half a row around its centre brings the whole row
        // into view, not just its middle.
        randuri_->actualizeaza();
        const int i = cautare_->evidentiat();
        if (i >= 0) {
            const QRect z = randuri_->zona(i);
            derulare_->ensureVisible(z.center().x(), z.center().y(), 0, z.height() / 2);
        }
    }

protected:
    // Only the top and bottom padding is taken off here; the side padding is already part of each
    // row's `zona`.
    void resizeEvent(QResizeEvent*) override { derulare_->setGeometry(card().adjusted(0, kPadding, 0, -kPadding)); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF c = card();
        ui::umbraDreptunghi(p, c.translated(0, 3), 10, 5, 0.45);
        p.setPen(Qt::NoPen);
        p.setBrush(P::c(P::suprafata));
        p.drawRoundedRect(c, 10, 10);
    }
    // The shadow's margin is outside the card: a press there is a press beside the list.
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        if (!card().contains(e->position().toPoint()))
            cautare_->iaFocusul();
    }

private:
    Cautare_* cautare_;
    QScrollArea* derulare_;
    RanduriRezultate_* randuri_;
};

// ---------------------------------------------------------------------------------------

Cautare_::Cautare_(AppState& stare, QWidget* parinte) : QWidget(parinte), stare_(stare)
{
    setObjectName(QStringLiteral("cautare"));
    setMaximumWidth(latimeMax);
    setMinimumWidth(160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    camp_ = new CampCautare_;
    l->addWidget(camp_);
    camp_->installEventFilter(this);
    connect(camp_, &QLineEdit::textChanged, this, &Cautare_::textSchimbat);
    // A session change skips `textSchimbat`, so the highlighted position and the mark of a
    // finished pick survive a refresh of the cameras.
    connect(&stare_, &AppState::schimbat, this, &Cautare_::actualizeaza);
}

Cautare_::~Cautare_()
{
    // The list lives on the window, which may outlast the bar.
    delete lista_.data();
}

QString Cautare_::textCautare(const Camera& c)
{
    // The match in `rezultate` is case-sensitive, so this text and the query must both be put in
    // lower case.
    return QStringList {c.nume(), c.loc(), c.numeEchipament(), c.grupNume()}.join(u' ').toLower();
}

QList<CameraPtr> Cautare_::rezultate(const QList<CameraPtr>& camere, const QString& text)
{
    const QString q = text.trimmed().toLower();
    QList<CameraPtr> r;
    // Every string contains the empty one, so without this return a blank field would list the
    // first 12 cameras.
    if (q.isEmpty())
        return r;
    for (const CameraPtr& c : camere) {
        if (c && textCautare(*c).contains(q)) {
            r.append(c);
            if (r.size() == maxRezultate)
                break;
        }
    }
    return r;
}

QWidget* Cautare_::lista() const { return lista_; }

bool Cautare_::listaDeschisa() const { return lista_ && lista_->isVisible(); }

QRect Cautare_::zonaRand(int i) const
{
    if (!listaDeschisa() || i < 0 || i >= rezultate_.size())
        return {};
    const QRect z = lista_->randuri()->zona(i);
    // The row is moved from the rows' coordinates to the list's and cut to the card, so a row
    // scrolled fully out of the card gives an empty rectangle.
    return QRect(lista_->randuri()->mapTo(lista_, z.topLeft()), z.size()).intersected(lista_->card());
}

void Cautare_::textSchimbat()
{
    // `alege` stores the name before writing it into the field, so the change it causes itself
    // finds equal text and the list stays closed. Any other text ends the pick.
    if (ales_ && camp_->text() != *ales_)
        ales_.reset();
    evidentiat_ = 0;
    actualizeaza();
}

void Cautare_::actualizeaza()
{
    rezultate_ = rezultate(stare_.camere(), camp_->text());
    // Keeps the highlight at -1 without hits and inside the list otherwise: with position 4
    // highlighted and only 3 hits left, it returns to 0.
    if (rezultate_.isEmpty())
        evidentiat_ = -1;
    else if (evidentiat_ < 0 || evidentiat_ >= rezultate_.size())
        evidentiat_ = 0;
    const bool deschisa = camp_->hasFocus() && !rezultate_.isEmpty() && !ales_;
    if (!deschisa) {
        if (lista_)
            lista_->hide();
        return;
    }
    QWidget* f = window();
    // The list must be a child of the window the field is in now. It is made on first need, and
    // again when the old one went with its window or the field has moved to another.
    if (!lista_ || lista_->parentWidget() != f) {
        delete lista_.data();
        lista_ = new ListaRezultate_(this, f);
        // A press on the list would otherwise hand the keyboard to the nearest ancestor that
        // takes it on a click (the frame), closing the list under the pointer: with the field
        // as its proxy, the press finds the keyboard already where it belongs.
        lista_->setFocusProxy(camp_);
    }
    if (fereastra_ != f) {
        // The filter follows the field to its new window, so resizes of the former one no longer
        // reach this widget.
        if (fereastra_)
            fereastra_->removeEventFilter(this);
        fereastra_ = f;
        f->installEventFilter(this);
    }
    aseazaLista();
    lista_->actualizeaza();
    lista_->show();
    lista_->raise();
}

void Cautare_::aseazaLista()
{
    if (!lista_)
        return;
    QWidget* f = lista_->parentWidget();
    const QPoint sub = camp_->mapTo(f, QPoint(0, camp_->height() + kSpatiuSus));
    const int latime = std::min(camp_->width(), latimeMax);
    // Three hits need 3 × 48 + 12 = 156 pixels; twelve would need 588 and are held to 360, with
    // the rest reached by scrolling.
    int inaltime = std::min(int(rezultate_.size()) * inaltimeRand + 2 * kPadding, inaltimeListaMax);
    // Never past the window's lower edge; at least one row shows.
    inaltime = std::max(std::min(inaltime, f->height() - sub.y() - kUmbra), inaltimeRand + 2 * kPadding);
    // The widget is larger than the card by the shadow's margin on each side. Shifting it by that
    // margin puts the card's own left edge in line with the field's.
    lista_->setGeometry(sub.x() - kUmbra, sub.y() - kUmbra, latime + 2 * kUmbra, inaltime + 2 * kUmbra);
}

void Cautare_::muta(int pas)
{
    if (rezultate_.isEmpty())
        return;
    const int n = int(rezultate_.size());
    // The remainder of a negative number is negative in C++, so `n` is added before the second
    // one. With 5 hits, Up from 0 gives -1, then 4; Down from 4 gives 0.
    evidentiat_ = ((std::max(evidentiat_, 0) + pas) % n + n) % n;
    // After a pick the arrows open the list again, which `actualizeaza` would refuse while `ales_`
    // is set.
    ales_.reset();
    actualizeaza();
}

void Cautare_::alege(int i)
{
    if (i < 0 || i >= rezultate_.size())
        return;
    // Held in a variable of its own because `setText` leads back to `actualizeaza`, which replaces
    // `rezultate_` before the camera's id is used below.
    const CameraPtr c = rezultate_[i];
    ales_ = c->nume();
    camp_->setText(c->nume());
    // When the field already holds exactly this name, `setText` signals no change, so the list has
    // to be hidden here.
    if (lista_)
        lista_->hide();
    NavPC::laLive(c->id());
}

void Cautare_::iaFocusul()
{
    if (lista_)
        lista_->hide();
    // The keyboard goes to the nearest enclosing widget that takes it (the main frame, whose
    // shortcuts then work at once); without one it simply leaves the field.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    camp_->clearFocus();
}

bool Cautare_::eventFilter(QObject* o, QEvent* e)
{
    if (o == camp_) {
        switch (e->type()) {
        case QEvent::FocusIn:
            // The cameras are read again on entry, and text left in the field opens its list at
            // once, unless it was written by a pick.
            actualizeaza();
            break;
        case QEvent::FocusOut:
            if (lista_)
                lista_->hide();
            break;
        case QEvent::Resize:
        case QEvent::Move:
            if (listaDeschisa())
                aseazaLista();
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // The keypad's Enter carries the keypad modifier, which must not count as a held key.
            // With Shift, Ctrl or Alt the key goes on to the field.
            const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
            if (m != Qt::NoModifier)
                break;
            switch (k->key()) {
            case Qt::Key_Escape:
                iaFocusul();
                // Returning true stops the key here, so Esc does not travel on to the frame, where
                // it would leave full screen.
                return true;
            case Qt::Key_Down:
            case Qt::Key_Up:
                if (rezultate_.isEmpty())
                    break;
                muta(k->key() == Qt::Key_Down ? 1 : -1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (rezultate_.isEmpty())
                    break;
                alege(evidentiat_ >= 0 ? evidentiat_ : 0);
                return true;
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
    } else if (o == fereastra_ && e->type() == QEvent::Resize && listaDeschisa()) {
        // The room below the field depends on the window's height, so an open list is measured
        // again.
        aseazaLista();
    }
    return QWidget::eventFilter(o, e);
}

#include "moc_cautare_pc.cpp"
