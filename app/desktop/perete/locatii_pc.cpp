/*
 * Draws the sidebar's saved layouts and grouped cameras, and turns clicks, drags and keys on them
 * into calls to the layout model or to callbacks supplied from outside. The two parts are built
 * apart: the model's change signal rebuilds the layouts, while typed text and group clicks first
 * update `_filtru` or `_restranse` and then rebuild the cameras. Each build makes a whole new
 * part, swaps it into `lista_` and leaves the old one to a deferred delete, so a row may outlive
 * its place in the list. `randuri_` and `curent_` tie the cameras part to the keyboard: every
 * rebuild refills the first, and the second carries the Tab stop over to the new rows.
 */
#include "desktop/perete/locatii_pc.h"

#include "desktop/tema_pc.h"
#include "desktop/perete/dala_pc.h"
#include "desktop/perete/perete_pc.h"
#include "desktop/perete/stare_grila_pc.h"
#include "nucleu/neprinse.h"
#include "ui/focus.h"
#include "ui/text.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// ---- groups and filter ----

QString locatii::filtru(const QString& tastat)
{
    // Only the ends are trimmed: " Hol  Sud " is kept as "hol  sud" with both inner spaces, which
    // does not match a camera called "Hol Sud".
    return tastat.trimmed().toLower();
}

// `f` must already have gone through `filtru`: only the camera's text is lowered here, so a
// capital in `f` could not match. The fields are joined by single spaces, so a match may run
// across two of them: "poarta nvr" finds the name "Poarta" on the device "NVR 2".
bool locatii::trece(const Camera& c, const QString& f)
{
    if (f.isEmpty())
        return true;
    const QString text = c.nume() + u' ' + c.numeEchipament() + u' ' + c.grupNume() + u' ' + c.loc();
    return text.toLower().contains(f);
}

// Null entries are dropped here, which `RandCamera_` relies on since it dereferences its camera at
// once. Filtering comes before grouping, so the number in a group's header counts the passing
// cameras and not the whole group.
QList<std::pair<QString, QList<CameraPtr>>> locatii::grupeaza(const QList<CameraPtr>& camere, const QString& f)
{
    QList<CameraPtr> trec;
    for (const CameraPtr& c : camere)
        if (c && trece(*c, f))
            trec << c;
    return grupeazaCamere(trec);
}

namespace {

ui::Pictograma iconToate()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Four 7-unit squares, at 4 to 11 and 13 to 20 on both axes, with a gap of 2 between them.
        for (int x : {4, 13})
            for (int y : {4, 13})
                p.drawRect(QRectF(x, y, 7, 7));
    });
}

ui::Pictograma iconGrila()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 5, 16, 14), 2, 2);
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
    });
}

ui::Pictograma iconFiltru()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolygon(QPolygonF({{4, 5}, {20, 5}, {14, 12.5}, {14, 19}, {10, 17}, {10, 12.5}}));
    });
}

ui::Pictograma sageata(bool deschis)
{
    return ui::pictogramaContur([deschis](QPainter& p) {
        if (deschis)
            p.drawPolyline(QPolygonF({{7, 10}, {12, 15}, {17, 10}}));
        else
            p.drawPolyline(QPolygonF({{10, 7}, {15, 12}, {10, 17}}));
    });
}

QLabel* eticheta(const QString& text, QColor culoare, int px, QWidget* parinte, bool gros = false)
{
    auto* l = new QLabel(text, parinte);
    l->setTextFormat(Qt::PlainText); // camera, place and group names come from the backend
    // `QColor::name()` gives "#rrggbb", so any transparency in the colour is lost here.
    l->setStyleSheet(u"QLabel { color: %1; font-size: %2px; %3 background: transparent; }"_s.arg(
        culoare.name(), QString::number(px), gros ? u"font-weight: 600;"_s : QString()));
    return l;
}

// A header row of a group: a click collapses or opens it.
class AntetGrup_ : public QWidget {
public:
    AntetGrup_(const QString& nume, int numar, bool deschis, std::function<void()> f, QWidget* parinte)
        : QWidget(parinte), f_(std::move(f))
    {
        setObjectName(u"grup_"_s + nume);
        setProperty("deschis", deschis);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(30);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(6, 0, 10, 0);
        h->setSpacing(6);
        auto* s = new QLabel(this);
        s->setPixmap(ui::iconDin(sageata(deschis), P::c(P::textStins), 14).pixmap(14, 14));
        h->addWidget(s);
        auto* n = eticheta(nume, P::c(P::textSecundar), 12, this, true);
        n->setObjectName(u"nume"_s);
        h->addWidget(n, 1);
        auto* c = eticheta(QString::number(numar), P::c(P::textStins), 11, this);
        c->setObjectName(u"numar"_s);
        h->addWidget(c);
    }

protected:
    // The click counts on release and only inside the row, so pressing and sliding off cancels it.
    // The labels do not handle the mouse themselves, so a click on the name or the number arrives
    // here too.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && f_)
            f_();
    }

private:
    std::function<void()> f_;
};

} // namespace

// ---- building blocks ----

Titlu_::Titlu_(const QString& text, QWidget* parinte) : QWidget(parinte)
{
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 12, 12, 6);
    auto* l = eticheta(text, P::c(P::textStins), 10, this, true);
    QFont f = l->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    l->setFont(f);
    l->setObjectName(u"text"_s);
    h->addWidget(l);
}

QString Titlu_::text() const
{
    // Finds the label by the object name set in the constructor. The two must stay the same, as
    // the result is used without a null check.
    return findChild<QLabel*>(u"text"_s)->text();
}

ElementLista_::ElementLista_(const ui::Pictograma& icon, const QString& text, bool activ, std::function<void()> actiune,
                             QWidget* trailing, QWidget* parinte)
    : QWidget(parinte), text_(text), activ_(activ), actiune_(std::move(actiune))
{
    setFixedHeight(34);
    setCursor(Qt::PointingHandCursor);
    // A plain QWidget subclass does not paint its style sheet background without this attribute,
    // so the active entry would lose its ground.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(u"element"_s);
    // The selector names the object so that the background and the rounded corners stay on the
    // entry and are not inherited by its labels or the trailing widget.
    setStyleSheet(activ ? u"QWidget#element { background: %1; border-radius: 6px; }"_s.arg(P::c(fundalActiv).name())
                        : u"QWidget#element { background: transparent; }"_s);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(10, 0, 6, 0);
    h->setSpacing(8);
    auto* i = new QLabel(this);
    i->setPixmap(ui::iconDin(icon, P::c(activ ? iconActiv : P::textSecundar), 16).pixmap(16, 16));
    h->addWidget(i);
    // The name is cut once, at build, to a fixed width. In a 240 px sidebar the list margins (12),
    // the row margins (16), the icon (16) and its gap (8) leave 188 px: 170 fits alone, and 150
    // leaves room for a trailing widget and its gap. `text_` keeps the full name.
    auto* t = eticheta(QString(), P::c(activ ? 0xFFFFFFFF : P::textSecundar), 13, this);
    t->setObjectName(u"text"_s);
    // One line: a long name is cut with an ellipsis.
    t->setText(t->fontMetrics().elidedText(text, Qt::ElideRight, trailing ? 150 : 170));
    t->setToolTip(ui::indiciuSimplu(text));
    h->addWidget(t, 1);
    if (trailing)
        h->addWidget(trailing);
}

void ElementLista_::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && actiune_)
        actiune_();
}

RandCamera_::RandCamera_(CameraPtr camera, std::function<void(CameraPtr)> mare, QWidget* parinte)
    : QWidget(parinte), camera_(std::move(camera)), mare_(std::move(mare))
{
    // Reads the member, not the parameter, which has just been moved from. The camera must not be
    // null.
    setObjectName(u"camera_"_s + camera_->id());
    setFixedHeight(28);
    setCursor(Qt::OpenHandCursor);
    indiciuTimer_.setSingleShot(true);
    indiciuTimer_.setInterval(intarziereIndiciu);
    connect(&indiciuTimer_, &QTimer::timeout, this, [this] {
        if (underMouse())
            QToolTip::showText(QCursor::pos(), indiciu, this);
    });
}

// The label is never shown or put in a layout, so it has to be given its size by hand before
// `grab` renders it.
QPixmap RandCamera_::imagineTragere() const
{
    Eticheta_ e(camera_->nume());
    e.resize(e.sizeHint());
    return e.grab();
}

bool RandCamera_::event(QEvent* e)
{
    // The tooltip waits for the row's own timer, not the style's delay.
    if (e->type() == QEvent::ToolTip)
        return true;
    return QWidget::event(e);
}

// Besides starting the hint's delay, entering must ask for a repaint, because `paintEvent` picks
// the hover ground from `underMouse()`. Leaving does the same in reverse.
void RandCamera_::enterEvent(QEnterEvent*)
{
    indiciuTimer_.start();
    update();
}

void RandCamera_::leaveEvent(QEvent*)
{
    indiciuTimer_.stop();
    QToolTip::hideText();
    update();
}

// Only records where a drag could start. The hint's timer stops so that it does not appear over a
// press or a drag, and a press of another button clears `apasatStang_`, so it cannot lead to a
// drag.
void RandCamera_::mousePressEvent(QMouseEvent* e)
{
    indiciuTimer_.stop();
    apasatStang_ = e->button() == Qt::LeftButton;
    apasat_ = e->position().toPoint();
}

// A drag starts once the pointer has gone far enough from the press, counting both axes together:
// with a start distance of 10, a move of (6, 3) makes 9 and waits, (6, 4) makes 10 and starts.
void RandCamera_::mouseMoveEvent(QMouseEvent* e)
{
    if (!apasatStang_ || !(e->buttons() & Qt::LeftButton)
        || (e->position().toPoint() - apasat_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before `exec`, which runs its own event loop until the drop: one press gives at most
    // one drag.
    apasatStang_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(PeretePC::dateCamera(camera_->id()));
    drag->setPixmap(imagineTragere());
    // A negative hot spot puts the picture 8 px to the right of and below the pointer, so the cell
    // being aimed at stays visible.
    drag->setHotSpot(QPoint(-8, -8));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void RandCamera_::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && mare_)
        mare_(camera_);
}

void RandCamera_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse())
        p.fillRect(rect(), P::c(P::hover));
    p.setPen(Qt::NoPen);
    p.setBrush(P::c(camera_->online() ? punctOn : punctOff));
    // The dot is centred by hand: in a 28 px row `y` is 14 and the 7 px circle runs from 10.5 to
    // 17.5. The name starts at 42 and stops 10 px before the right edge, so a 228 px row leaves it
    // 176 px before the ellipsis.
    const int y = height() / 2;
    p.drawEllipse(QRectF(26, y - 3.5, 7, 7));
    QFont f = font();
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(P::c(P::textSecundar));
    const QRect text(42, 0, width() - 42 - 10, height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(camera_->nume(), Qt::ElideRight, text.width()));
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(p, QRectF(rect()), 6);
}

// ---- the sidebar ----

Locatii_::Locatii_(std::function<QList<CameraPtr>()> camere, StareGrilaPC& grila, std::function<void(CameraPtr)> mare,
                   QWidget* parinte)
    : QWidget(parinte), camere_(std::move(camere)), grila_(grila), mare_(std::move(mare))
{
    setObjectName(u"Locatii"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* sus = new QScrollArea(this);
    sus_ = sus;
    // No Tab stop of its own (it would show nothing): the rows scroll into view as the
    // keyboard reaches them.
    sus->setFocusPolicy(Qt::NoFocus);
    sus->setFrameShape(QFrame::NoFrame);
    sus->setWidgetResizable(true);
    sus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sus->viewport()->setAutoFillBackground(false);
    v->addWidget(sus);
    auto* continut = new QWidget;
    continut->setObjectName(u"continutLocatii"_s);
    continut->setAutoFillBackground(false);
    lista_ = new QVBoxLayout(continut);
    lista_->setContentsMargins(6, 0, 6, 12);
    lista_->setSpacing(0);
    sus->setWidget(continut);
    // The column's own ground shows through (setWidget turns the fill on).
    continut->setAutoFillBackground(false);

    lista_->addWidget(new Titlu_(u"GRILE SALVATE"_s, continut));
    lista_->addSpacing(0); // the layouts part goes at index 1
    lista_->addSpacing(14);
    lista_->addWidget(new Titlu_(u"CAMERE"_s, continut));
    filtruW_ = new QLineEdit(continut);
    filtruW_->setObjectName(u"filtru"_s);
    filtruW_->setPlaceholderText(u"Filtrează"_s);
    filtruW_->addAction(ui::iconDin(iconFiltru(), P::c(P::textStins), 16), QLineEdit::LeadingPosition);
    filtruW_->setFixedHeight(32);
    filtruW_->setStyleSheet(u"QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 6px; "
                            "padding: 0 6px; font-size: 13px; } QLineEdit:focus { border-color: %4; }"_s.arg(
                                P::c(P::camp).name(), P::c(P::text).name(), P::c(P::margine).name(),
                                P::c(P::margineFocus).name()));
    auto* cadruFiltru = new QWidget(continut);
    auto* cf = new QHBoxLayout(cadruFiltru);
    cf->setContentsMargins(6, 0, 6, 8);
    cf->addWidget(filtruW_);
    lista_->addWidget(cadruFiltru);
    // Takes the spare height so that the parts stay at the top. It must remain the last item, as
    // `construiesteCamere` inserts just before it.
    lista_->addStretch(1);
    connect(filtruW_, &QLineEdit::textChanged, this, &Locatii_::seteazaFiltru);
    connect(&grila_, &StareGrilaPC::schimbat, this, &Locatii_::construiesteGrile);
    // Comes last because both builds insert into `lista_`, and the cameras build also puts
    // `filtruW_` in the Tab order.
    reconstruieste();
}

// Compares the kept forms, not the typed ones: going from "Hol" to "Hol " gives "hol" both times
// and leaves the rows, with their focus and hover, untouched.
void Locatii_::seteazaFiltru(const QString& tastat)
{
    const QString f = locatii::filtru(tastat);
    if (f == _filtru)
        return;
    _filtru = f;
    construiesteCamere();
}

void Locatii_::comuta(const QString& grup)
{
    // `remove` returns false when the name was not in the set, so one call both tests and opens,
    // and the insert collapses.
    if (!_restranse.remove(grup))
        _restranse.insert(grup);
    construiesteCamere();
}

void Locatii_::reconstruieste()
{
    construiesteGrile();
    construiesteCamere();
}

static QVBoxLayout* parte(QWidget* w, const QString& nume, int spatiu)
{
    w->setObjectName(nume);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spatiu);
    return v;
}

// The old part may be the one whose row is running the click: it goes after the event.
static void inlocuieste(QVBoxLayout* lista, QPointer<QWidget>& vechi, QWidget* nou, int index)
{
    // On later builds the new part takes the old one's place in the layout, so `index` matters
    // only the first time. The old part is hidden at once because `replaceWidget` leaves it a
    // child of the same parent, and it would stay on screen until the deferred delete.
    if (vechi) {
        lista->replaceWidget(vechi, nou);
        vechi->hide();
        vechi->deleteLater();
    } else {
        lista->insertWidget(index, nou);
    }
    vechi = nou;
}

void Locatii_::construiesteGrile()
{
    auto* w = new QWidget;
    auto* v = parte(w, u"grile"_s, 2);
    const QString activ = grila_.numeGrila();
    // Counts all the account's cameras whatever the filter, and is read only when this part is
    // built; that is why `reconstruieste` rebuilds the layouts too when the cameras change. It has
    // no parent yet: the entry's layout adopts it.
    auto* numar = eticheta(QString::number(camere_().size()), P::c(P::textStins), 11, nullptr);
    numar->setObjectName(u"numarToate"_s);
    // The callbacks hold the sidebar weakly and do nothing once it is gone.
    QPointer<Locatii_> eu(this);
    v->addWidget(new ElementLista_(iconToate(), StareGrilaPC::numeToate, activ == StareGrilaPC::numeToate, [eu] {
        if (eu)
            eu->grila_._aplica(eu->grila_.grilaImplicita(), true);
    }, numar, w));
    // The row actions only call the model; nothing is redrawn from here, as the list follows the
    // model's `schimbat` signal.
    for (const GrilaPtr& g : grila_.grile()) {
        auto* sterge = new IconPC(ui::iconDin(ui::pictograme::inchide(), P::c(P::textStins), 14), u"Șterge grila"_s,
                                  [eu, g] {
                                      if (eu)
                                          neasteptat(eu->grila_._stergeGrila(g));
                                  },
                                  22);
        sterge->setObjectName(u"sterge"_s);
        v->addWidget(new ElementLista_(iconGrila(), g->nume, activ == g->nume, [eu, g] {
            if (eu)
                eu->grila_._aplica(*g, true);
        }, sterge, w));
    }
    inlocuieste(lista_, grileW_, w, 1);
}

void Locatii_::construiesteCamere()
{
    auto* w = new QWidget;
    auto* v = parte(w, u"camere"_s, 0);
    const auto grupuri = locatii::grupeaza(camere_(), _filtru);
    // The old rows leave with their part, after the event that may be running in one of them.
    for (const auto& r : std::as_const(randuri_))
        if (r)
            r->removeEventFilter(this);
    // The old rows still exist until their deferred delete, so their QPointers are not null yet.
    // Without the clear, the arrows and the Tab stop would count them along with the new ones.
    randuri_.clear();
    QPointer<Locatii_> eu(this);
    for (const auto& [nume, lista] : grupuri) {
        // A collapsed group keeps its header and number but gets no rows, so the arrow keys pass
        // straight to the next open group. The header's callback copies the name, since `grupuri`
        // ends with this function.
        const bool deschis = !_restranse.contains(nume);
        v->addWidget(new AntetGrup_(nume, int(lista.size()), deschis, [eu, n = nume] {
            if (eu)
                eu->comuta(n);
        }, w));
        if (deschis)
            for (const CameraPtr& c : lista) {
                auto* r = new RandCamera_(c, mare_, w);
                r->installEventFilter(this);
                v->addWidget(r);
                randuri_.append(r);
            }
    }
    if (grupuri.isEmpty()) {
        auto* l = eticheta(nicio, P::c(P::textStins), 12, w);
        l->setObjectName(u"nicio"_s);
        l->setContentsMargins(12, 8, 12, 8);
        v->addWidget(l);
    }
    // The last index is the stretch's, so the first insert lands just above it: with the layouts
    // part in place there are 7 items and the cameras go in at 6.
    inlocuieste(lista_, camereW_, w, lista_->count() - 1);
    // Must follow the swap, which sets `camereW_` to the new part.
    actualizeazaTab();
}

QList<RandCamera_*> Locatii_::randuri() const
{
    QList<RandCamera_*> r;
    for (const auto& x : randuri_)
        if (x)
            r.append(x.data());
    return r;
}

// Leaves exactly one row reachable by Tab, if there are rows; the others take focus by click or
// from the arrows. With `curent_` on the second of three rows, only that one gets `StrongFocus`.
// When its camera has no row, filtered out or in a collapsed group, the first row stands in, but
// `curent_` is not changed, so the stop returns to that camera once it is shown again.
void Locatii_::actualizeazaTab()
{
    const auto r = randuri();
    const bool gasit = std::any_of(r.begin(), r.end(), [this](RandCamera_* x) { return x->camera()->id() == curent_; });
    for (int i = 0; i < r.size(); ++i) {
        const bool inLant = gasit ? r[i]->camera()->id() == curent_ : i == 0;
        r[i]->setFocusPolicy(inLant ? Qt::StrongFocus : Qt::ClickFocus);
    }
    // New rows join the window's chain at its end: their stop goes back right after the filter.
    ui::ordineTab({filtruW_, camereW_});
}

bool Locatii_::eventFilter(QObject* o, QEvent* e)
{
    auto* rand = qobject_cast<RandCamera_*>(o);
    if (!rand)
        return false;
    // Any way of gaining focus (Tab, click or arrows) moves the Tab stop here and scrolls the row
    // into view. Returning false lets the row still get the event and repaint its focus ring.
    if (e->type() == QEvent::FocusIn) {
        curent_ = rand->camera()->id();
        actualizeazaTab();
        sus_->ensureWidgetVisible(rand, 0, 8);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Keys with Ctrl, Shift or Alt are left to others. The keypad flag is let through because the
    // keypad's own arrows and Enter carry it.
    if (k->modifiers() & ~Qt::KeypadModifier)
        return false;
    const auto r = randuri();
    const int i = int(r.indexOf(rand));
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int j = i + (k->key() == Qt::Key_Up ? -1 : 1);
        // The ends do not wrap: on the last of 5 rows Down gives `j` = 5 and nothing moves. The
        // key is consumed all the same, or the scroll area would take it and scroll.
        if (i >= 0 && j >= 0 && j < r.size()) {
            // Qt sets this by itself for Tab but not for a `setFocus` call, so it is set first to
            // make the arrow move count as keyboard focus.
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            r[j]->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // `laPunere` is empty until it is assigned from outside; Enter is then consumed without
        // effect.
        if (laPunere)
            laPunere(rand->camera());
        return true;
    default:
        return false;
    }
}

#include "moc_locatii_pc.cpp"
