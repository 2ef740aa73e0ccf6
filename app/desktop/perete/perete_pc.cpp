/*
 * Lays out a square grid of camera tiles and placeholders, and runs its drag and drop and
 * arrow-key focus. seteaza installs the wall as an event filter on the cell widgets, so key
 * presses, focus changes and the start of a drag are seen there before the tile handles them. A
 * drag carries only the camera's identifier; the drop reports the cell and that identifier through
 * laPunere, and the owner answers by calling seteaza with a new arrangement. Because this can
 * happen while a drag is still unwinding, tiles are held by QPointer and checked again afterwards.
 */
#include "desktop/perete/perete_pc.h"

#include "desktop/perete/dala_pc.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// The red outline drawn over a tile while a camera is dragged over its cell.
class Contur_ : public QWidget {
public:
    // The outline lies on top of a tile, so it lets the mouse through to what is below.
    explicit Contur_(QWidget* parinte) : QWidget(parinte)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("conturTragere"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(0xFFD71920), 3));
        p.setBrush(Qt::NoBrush);
        // The inset is half the 3 px pen, which keeps the whole stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    }
};

} // namespace

QMimeData* PeretePC::dateCamera(const QString& id)
{
    auto* d = new QMimeData;
    d->setData(mimeCamera, id.toUtf8());
    return d;
}

// A null pointer, a foreign format and an empty identifier all give an empty string, which the
// drag handlers take as a refusal.
QString PeretePC::camera(const QMimeData* date)
{
    if (!date || !date->hasFormat(mimeCamera))
        return {};
    return QString::fromUtf8(date->data(mimeCamera));
}

// For 1000 × 700 and 3 columns, w is (1000 - 12) / 3 = 329 and h is (700 - 12) / 3 = 229. Index 5
// is row 1, column 2, so it starts at (670, 235). The division rounds down, and the spare pixels
// stay at the right and bottom. An area smaller than the gaps gives empty cells, not negative
// ones.
QRect PeretePC::celula(QSize marime, int cols, int index)
{
    cols = std::max(1, cols);
    const int w = (marime.width() - spatiu * (cols - 1)) / cols;
    const int h = (marime.height() - spatiu * (cols - 1)) / cols;
    const int r = index / cols, c = index % cols;
    return QRect(c * (w + spatiu), r * (h + spatiu), std::max(0, w), std::max(0, h));
}

PeretePC::PeretePC(QWidget* parinte) : QWidget(parinte)
{
    setAcceptDrops(true);
    contur_ = new Contur_(this);
    contur_->hide();
}

// The old tiles lose the filter first, so one that is not in the new list no longer reports to
// this wall.
void PeretePC::seteaza(int cols, QList<Celula> celule)
{
    // Tiles that leave the view stay the page's business; the empty cells are the view's.
    for (const auto& c : celule_)
        if (c.dala)
            c.dala->removeEventFilter(this);
    cols_ = std::max(1, cols);
    celule_ = std::move(celule);
    // The placeholders are kept between calls and only grow in number. An entry stays null until
    // its cell is first empty; later it is shown or hidden as needed, and those beyond a smaller
    // grid are hidden too.
    while (goluri_.size() < celule_.size())
        goluri_.append(nullptr);
    for (int i = 0; i < goluri_.size(); ++i) {
        const bool gol = i >= celule_.size() || !celule_[i].dala;
        if (gol && i < celule_.size() && !goluri_[i]) {
            goluri_[i] = new LocGol_(false, this);
            goluri_[i]->installEventFilter(this);
        }
        if (goluri_[i]) {
            goluri_[i]->setGraphicsEffect(nullptr);
            goluri_[i]->seteazaEvidentiat(false);
            goluri_[i]->setVisible(gol && i < celule_.size());
        }
    }
    for (auto& c : celule_)
        if (c.dala) {
            // setParent hides a widget, so the show below is needed after a move from another
            // parent as well as for a tile hidden by a drag.
            if (c.dala->parentWidget() != this)
                c.dala->setParent(this);
            c.dala->installEventFilter(this);
            c.dala->show();
        }
    // Set directly, without seteazaTinta, because the loop above has already cleared the
    // highlights and the old index may not exist in the new grid.
    tinta_ = -1;
    contur_->hide();
    // An empty wall (the enlarged view hides it) keeps the current cell for its return.
    if (!celule_.isEmpty())
        curent_ = std::clamp(curent_, 0, int(celule_.size()) - 1);
    // Runs after the clamp, so exactly one existing cell becomes the Tab stop even when the grid
    // has shrunk.
    actualizeazaTab();
    aseaza();
}

QWidget* PeretePC::widgetCelula(int index) const
{
    if (index < 0 || index >= celule_.size())
        return nullptr;
    if (celule_[index].dala)
        return celule_[index].dala;
    return index < goluri_.size() ? goluri_[index].data() : nullptr;
}

void PeretePC::actualizeazaTab()
{
    // One stop in the Tab chain: the current cell; the others take the focus from a click or
    // from the arrows.
    for (int i = 0; i < celule_.size(); ++i)
        if (QWidget* w = widgetCelula(i))
            w->setFocusPolicy(i == curent_ ? Qt::StrongFocus : Qt::ClickFocus);
}

// curent_ changes before setFocus, so the FocusIn that reaches eventFilter finds nothing left to
// update. An index without a widget leaves the current cell as it was.
void PeretePC::focalizeaza(int index, bool tastatura)
{
    QWidget* w = widgetCelula(index);
    if (!w)
        return;
    curent_ = index;
    actualizeazaTab();
    // Qt marks a focus change as the keyboard's only for Tab itself; the arrows are too.
    if (tastatura)
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(tastatura ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

// Arrows may arrive flagged as keypad keys, so that modifier is ignored; with Shift, Ctrl or Alt
// the key goes on to the cell. In a full grid of 3 columns, index 5 goes up to 2, down to 8 and
// left to 4, while right gives -1 and the focus stays.
bool PeretePC::tasta(int index, QKeyEvent* e)
{
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int n = int(celule_.size());
    const int r = index / cols_, c = index % cols_;
    int tinta = -1;
    switch (e->key()) {
    case Qt::Key_Left: tinta = c > 0 ? index - 1 : -1; break;
    case Qt::Key_Right: tinta = c + 1 < cols_ && index + 1 < n ? index + 1 : -1; break;
    case Qt::Key_Up: tinta = r > 0 ? index - cols_ : -1; break;
    case Qt::Key_Down: tinta = index + cols_ < n ? index + cols_ : -1; break;
    default: return false;
    }
    if (tinta >= 0)
        focalizeaza(tinta);
    return true; // at an edge the arrow stays with the wall
}

// Gives null for an occupied cell even if a hidden placeholder exists there; seteazaTinta relies
// on this to choose between highlight and outline.
LocGol_* PeretePC::gol(int index) const
{
    return index >= 0 && index < goluri_.size() && index < celule_.size() && !celule_[index].dala ? goluri_[index].data()
                                                                                                   : nullptr;
}

// The gaps belong to no cell, so a point between two tiles gives -1 and a drop there is refused.
int PeretePC::indexLa(QPoint p) const
{
    for (int i = 0; i < celule_.size(); ++i)
        if (celula(size(), cols_, i).contains(p))
            return i;
    return -1;
}

// Hidden placeholders are placed too, and the outline is moved along, so a resize during a drag
// keeps the mark on its cell.
void PeretePC::aseaza()
{
    for (int i = 0; i < celule_.size(); ++i) {
        const QRect r = celula(size(), cols_, i);
        if (celule_[i].dala)
            celule_[i].dala->setGeometry(r);
        if (i < goluri_.size() && goluri_[i])
            goluri_[i]->setGeometry(r);
    }
    if (tinta_ >= 0)
        contur_->setGeometry(celula(size(), cols_, tinta_));
}

void PeretePC::resizeEvent(QResizeEvent*)
{
    aseaza();
}

// The old mark is removed before the new one is set, so at most one cell is marked; -1 just
// clears.
void PeretePC::seteazaTinta(int index)
{
    if (tinta_ >= 0)
        if (auto* g = gol(tinta_))
            g->seteazaEvidentiat(false);
    tinta_ = index;
    contur_->hide();
    if (index < 0)
        return;
    if (auto* g = gol(index)) {
        g->seteazaEvidentiat(true);
    } else {
        contur_->setGeometry(celula(size(), cols_, index));
        contur_->show();
        // Tiles given to the wall after the outline was created stack above it, so it has to be
        // raised to be seen.
        contur_->raise();
    }
}

void PeretePC::dragEnterEvent(QDragEnterEvent* e)
{
    if (camera(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    // Accepted even over a gap, since Qt sends move events only after an accepted enter;
    // dragMoveEvent then decides cell by cell.
    e->acceptProposedAction();
    seteazaTinta(indexLa(e->position().toPoint()));
}

void PeretePC::dragMoveEvent(QDragMoveEvent* e)
{
    const int i = indexLa(e->position().toPoint());
    if (camera(e->mimeData()).isEmpty() || i < 0) {
        seteazaTinta(-1);
        e->ignore();
        return;
    }
    // Moves within the same cell skip the repeated clearing and marking.
    if (i != tinta_)
        seteazaTinta(i);
    e->acceptProposedAction();
}

void PeretePC::dragLeaveEvent(QDragLeaveEvent*)
{
    seteazaTinta(-1);
}

void PeretePC::dropEvent(QDropEvent* e)
{
    const QString id = camera(e->mimeData());
    const int i = indexLa(e->position().toPoint());
    // The mark goes before the checks, so a refused drop leaves none behind. The identifier was
    // copied out above because the MIME data need not outlive the event, while the posted call
    // does.
    seteazaTinta(-1);
    if (id.isEmpty() || i < 0) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // After the drop has ended: the page rebuilds the wall, the dragged tile among others.
    QTimer::singleShot(0, this, [this, i, id] {
        if (laPunere)
            laPunere(i, id);
    });
}

// Returning true keeps the event from the cell's widget. That happens for handled arrows and for
// the move that starts a drag; presses, releases and focus changes pass through, so a tile still
// gets its clicks.
bool PeretePC::eventFilter(QObject* o, QEvent* e)
{
    int index = -1;
    for (int i = 0; i < celule_.size(); ++i)
        if (widgetCelula(i) == o)
            index = i;
    if (index < 0)
        return false;
    if (e->type() == QEvent::KeyPress)
        return tasta(index, static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::FocusIn) {
        if (curent_ != index) {
            curent_ = index;
            actualizeazaTab();
        }
        return false;
    }
    // From here on only drags matter, and an empty cell has no camera to carry.
    if (!celule_[index].dala)
        return false;
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            apasat_ = m->position().toPoint();
            apasatIndex_ = index;
        }
    } else if (e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        if ((m->buttons() & Qt::LeftButton) && apasatIndex_ == index
            && (m->position().toPoint() - apasat_).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before trage, which blocks until the drag is over: the tile may never see
            // the release, and a later move must not start a second drag from the old press.
            apasatIndex_ = -1;
            trage(index);
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        apasatIndex_ = -1;
    }
    return false;
}

void PeretePC::trage(int index)
{
    // Copied, since events run during the drag and seteaza may replace celule_ meanwhile; the
    // QPointer turns null if the tile is deleted.
    const Celula c = celule_.value(index);
    QPointer<QWidget> dala = c.dala;
    if (!dala)
        return;
    // While the tile is dragged its cell shows the empty cell, faint.
    auto* gol = new LocGol_(false, this);
    auto* efect = new QGraphicsOpacityEffect(gol);
    efect->setOpacity(0.35);
    gol->setGraphicsEffect(efect);
    gol->setObjectName(QStringLiteral("golTragere"));
    gol->setGeometry(celula(size(), cols_, index));
    dala->hide();
    gol->show();

    // The label is never shown; it is sized by hand and only rendered into the drag's pixmap.
    Eticheta_ eticheta(c.nume);
    eticheta.resize(eticheta.sizeHint());
    auto* drag = new QDrag(this);
    drag->setMimeData(dateCamera(c.id));
    drag->setPixmap(eticheta.grab());
    // A negative hot spot puts the label 8 px right of and below the pointer, so it does not cover
    // the target.
    drag->setHotSpot(QPoint(-8, -8));
    QPointer<PeretePC> eu(this);
    // Blocks until the drag ends while events keep running, so the wall itself may be gone on
    // return. In that case its child placeholder went with it, and no member may be touched.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (!eu)
        return;
    delete gol;
    // Unless the drop rebuilt the wall already, the tile comes back.
    if (dala && celule_.value(index).dala == dala)
        dala->show();
}

#include "moc_perete_pc.cpp"
