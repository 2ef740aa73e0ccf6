/*
 * Scrolls a long column of rows while keeping widgets for those near the viewport and for the one
 * that holds the focus. aranjeaza does the work: it estimates unknown heights, turns them into row
 * tops, makes and measures nearby rows, corrects the scroll position, drops distant rows and
 * places the rest. Loading, scrolling, resizing and a row's layout change all lead there. Heights,
 * their states and the tops are indexed by row, and made widgets are keyed by the same index.
 */
#include "ui/lista_virtuala.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {
// How far beyond the viewport rows are kept made, as a share of its height: enough for Tab to
// reach the next row.
constexpr double kVecinatate = 0.3;
// What is known of a row's height.
constexpr char kNimic = 0, kEstimat = 1, kMasurat = 2;

int inaltimePentru(QWidget* w, int latime)
{
    const int h = w->hasHeightForWidth() ? w->heightForWidth(latime) : w->sizeHint().height();
    // A plain QWidget hints −1; the 0 keeps such a row from getting a negative height.
    return std::max({h, w->minimumSizeHint().height(), 0});
}
} // namespace

ListaVirtuala::ListaVirtuala(QWidget* parinte) : QAbstractScrollArea(parinte)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    // Tab can reach a made row that lies outside the viewport; laFocus then scrolls it into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nou) { laFocus(nou); });
}

void ListaVirtuala::seteazaSursa(Sursa s)
{
    sursa_ = std::move(s);
    reincarca();
}

void ListaVirtuala::seteazaMargini(int margine, int latimeMaxima, int spatiere)
{
    margine_ = margine;
    latimeMaxima_ = latimeMaxima;
    spatiere_ = spatiere;
    reincarca();
}

int ListaVirtuala::latimeColoana() const
{
    // A viewport 1000 wide with margins of 16 and a maximum of 720 gives 720; one narrower than
    // its two margins gives 0.
    return std::max(0, std::min(viewport()->width() - 2 * margine_, latimeMaxima_));
}

void ListaVirtuala::reincarca()
{
    // Deletion is deferred, so a row whose own signal led to the reload outlives its handler.
    for (QWidget* w : std::as_const(construite_))
        w->deleteLater(), w->hide();
    construite_.clear();
    const int n = sursa_.numar ? std::max(0, sursa_.numar()) : 0;
    inaltimi_.assign(size_t(n), 0);
    masurat_.assign(size_t(n), 0);
    latimeMasurata_ = -1;
    aranjeaza();
}

void ListaVirtuala::refaRand(int i)
{
    if (QWidget* w = construite_.take(i)) {
        w->hide();
        w->deleteLater();
    }
    // The old height stands in until the new widget is measured, so no fresh estimate is asked
    // for.
    if (i >= 0 && size_t(i) < masurat_.size())
        masurat_[size_t(i)] = kEstimat;
    aranjeaza();
}

void ListaVirtuala::refaSusuri()
{
    // One entry more than there are rows; the last marks the end. With margin 16, spacing 8 and
    // heights 50 and 70, the tops are 16 and 74 and the end is 152.
    sus_.resize(inaltimi_.size() + 1);
    int y = margine_;
    for (size_t i = 0; i < inaltimi_.size(); ++i) {
        sus_[i] = y;
        y += inaltimi_[i] + spatiere_;
    }
    sus_[inaltimi_.size()] = y;
}

int ListaVirtuala::randLa(int y) const
{
    // The last row whose top is at or above y.
    const auto it = std::upper_bound(sus_.begin(), sus_.end() - 1, y);
    // A y above the first top gives row 0. The end entry is left out of the search, so a y past
    // the list gives the last row.
    return std::max(0, int(it - sus_.begin()) - 1);
}

int ListaVirtuala::randulLui(const QWidget* w) const
{
    for (auto it = construite_.cbegin(); it != construite_.cend(); ++it)
        if (it.value() == w || it.value()->isAncestorOf(w))
            return it.key();
    return -1;
}

void ListaVirtuala::actualizeazaBara()
{
    const int total = (sus_.empty() ? margine_ : sus_.back()) + margine_;
    QScrollBar* b = verticalScrollBar();
    b->setPageStep(viewport()->height());
    b->setRange(0, std::max(0, total - viewport()->height()));
}

void ListaVirtuala::aranjeaza()
{
    // Changing the bar's range or value can call scrollContentsBy, which leads back here; the flag
    // stops that recursion.
    if (inAranjare_)
        return;
    inAranjare_ = true;
    const int latime = latimeColoana();
    const int n = int(inaltimi_.size());
    if (latime != latimeMasurata_) {
        // Another width: every measure is an estimate again.
        std::fill(masurat_.begin(), masurat_.end(), kNimic);
        latimeMasurata_ = latime;
    }
    // Each row is estimated once (per width) until it is measured.
    for (int i = 0; i < n; ++i)
        if (masurat_[size_t(i)] == kNimic) {
            inaltimi_[size_t(i)] = sursa_.estimare ? std::max(0, sursa_.estimare(i, latime)) : 0;
            masurat_[size_t(i)] = kEstimat;
        }
    refaSusuri();
    actualizeazaBara();

    // The row at the top of the viewport keeps its place while measures above it change.
    int ancora = -1, decalaj = 0;
    const int y0 = verticalScrollBar()->value();
    if (n > 0) {
        ancora = randLa(y0);
        decalaj = y0 - sus_[size_t(ancora)];
    }
    const int x = (viewport()->width() - latime) / 2;
    // Made, measured and placed until nothing moves (a measure can only bring more rows in).
    QList<int> vazute;
    for (int runda = 0; runda < 4; ++runda) {
        int y = verticalScrollBar()->value();
        const int h = viewport()->height();
        const int vecin = int(h * kVecinatate);
        bool mutat = false;
        vazute.clear();
        if (n > 0) {
            for (int i = randLa(std::max(0, y - vecin)); i < n && sus_[size_t(i)] < y + h + vecin; ++i) {
                vazute.append(i);
                QWidget* w = construite_.value(i);
                if (!w) {
                    w = sursa_.fa ? sursa_.fa(i) : nullptr;
                    // A blank widget takes the place of a row the source did not make, so the
                    // index still has an entry to measure and place.
                    if (!w)
                        w = new QWidget;
                    w->setParent(viewport());
                    // The style must be applied before the height is asked, since it can change
                    // fonts and margins.
                    w->ensurePolished();
                    w->installEventFilter(this);
                    construite_.insert(i, w);
                    // A row that comes back into range is a new widget, so its earlier measure no
                    // longer counts.
                    masurat_[size_t(i)] = kEstimat;
                }
                if (masurat_[size_t(i)] != kMasurat) {
                    const int m = inaltimePentru(w, latime);
                    masurat_[size_t(i)] = kMasurat;
                    if (m != inaltimi_[size_t(i)]) {
                        inaltimi_[size_t(i)] = m;
                        mutat = true;
                    }
                }
            }
        }
        if (!mutat)
            break;
        refaSusuri();
        actualizeazaBara();
        if (ancora >= 0) {
            const QSignalBlocker b(verticalScrollBar());
            // With the anchor's top at 74 and the bar at 100, decalaj is 26. If the row above
            // turns out 40 taller, the top becomes 114 and the bar goes to 140, so the visible
            // rows stay put.
            verticalScrollBar()->setValue(sus_[size_t(ancora)] + decalaj);
        }
    }
    // Rows that left the neighbourhood go, but not the one holding the focus.
    const QWidget* focus = QApplication::focusWidget();
    for (auto it = construite_.begin(); it != construite_.end();) {
        if (vazute.contains(it.key()) || (focus && it.value()->isAncestorOf(focus))) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = construite_.erase(it);
    }
    const int y = verticalScrollBar()->value();
    for (auto it = construite_.cbegin(); it != construite_.cend(); ++it) {
        QWidget* w = it.value();
        w->setGeometry(x, sus_[size_t(it.key())] - y, latime, inaltimi_[size_t(it.key())]);
        if (!w->isVisible())
            w->show();
    }
    inAranjare_ = false;
}

void ListaVirtuala::mergiLa(int i)
{
    if (i < 0 || size_t(i) >= inaltimi_.size())
        return;
    // The margin stays visible above the row, so row 0 gives value 0; near the end the bar stops
    // at its maximum.
    verticalScrollBar()->setValue(sus_[size_t(i)] - margine_);
    aranjeaza();
}

void ListaVirtuala::resizeEvent(QResizeEvent* ev)
{
    QAbstractScrollArea::resizeEvent(ev);
    aranjeaza();
}

void ListaVirtuala::scrollContentsBy(int, int) { aranjeaza(); }

bool ListaVirtuala::viewportEvent(QEvent* ev)
{
    if (ev->type() == QEvent::LayoutRequest)
        return true;
    return QAbstractScrollArea::viewportEvent(ev);
}

bool ListaVirtuala::eventFilter(QObject* o, QEvent* ev)
{
    // A made row's layout changed (a section opened): measure it again once the events of the
    // moment are over.
    if (ev->type() == QEvent::LayoutRequest && o != viewport()) {
        const int i = randulLui(static_cast<QWidget*>(o));
        if (i >= 0 && construite_.value(i) == o)
            masurat_[size_t(i)] = kEstimat;
        // Requests that arrive before the timer fires share one arrangement.
        if (!cerut_) {
            cerut_ = true;
            QTimer::singleShot(0, this, [this] {
                cerut_ = false;
                aranjeaza();
            });
        }
    }
    return QAbstractScrollArea::eventFilter(o, ev);
}

void ListaVirtuala::laFocus(QWidget* w)
{
    if (!w || !viewport()->isAncestorOf(w))
        return;
    const int i = randulLui(w);
    if (i < 0)
        return;
    const QRect r(w->mapTo(viewport(), QPoint(0, 0)), w->size());
    QScrollBar* b = verticalScrollBar();
    if (r.top() < 0)
        b->setValue(b->value() + r.top() - 8);
    else if (r.bottom() > viewport()->height())
        b->setValue(b->value() + std::min(r.top(), r.bottom() - viewport()->height() + 8));
}

} // namespace ui

#include "moc_lista_virtuala.cpp"
