/*
 * Draws and runs a one-widget code entry field, and a modal dialog that collects a code and has it
 * checked. The text lives in a ControlerCod and the phase in a CodCtl; CampCod listens to both and
 * turns their changes into animations. A frame timer moves the animation values on, and painting
 * derives the picture from those values, the text and the focus. When the text reaches its full
 * length the field calls laComplet; in the dialog that starts trimite, which sets the phase,
 * awaits the check and ends in success or failure. cereCod pushes the dialog as a route and awaits
 * the value it closes with.
 */
#include "ui/cod.h"

#include "nucleu/eroare_api.h"
#include "ui/desen.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace ui {

// ---------------------------------------------------------------------------------------------
// Phase and text

namespace {
QCoro::Task<> asteaptaSucces()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(CodCtl::durataSucces));
}
} // namespace

void CodCtl::pune(CodFaza f)
{
    // Stored before the signal goes out, because laFaza reads the phase back through faza() while
    // the signal is being delivered.
    faza_ = f;
    Q_EMIT schimbat();
}

// Not a coroutine itself: the phase changes during the call, and the returned task holds no
// pointer to this controller.
QCoro::Task<> CodCtl::succes()
{
    pune(CodFaza::succes);
    // The wait belongs to no object: it completes even if this controller goes first.
    return asteaptaSucces();
}

void ControlerCod::seteazaText(const QString& text)
{
    // Equal text ends here without a signal, so clearing an already empty field does not run
    // laText again.
    if (text == text_)
        return;
    text_ = text;
    Q_EMIT schimbat();
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers

namespace {

constexpr qreal kPi = 3.14159265358979323846;
constexpr qreal kSpatiu = 9;       // between boxes
constexpr qreal kLaturaMax = 48;   // widest box
// With the widest box, 48 × 56.64, the row spans about y 27.7 to 84.3, which leaves the strip from
// y 100 down to the field's height of 132 for the badge.
constexpr qreal kCentruY = 56;     // centre line of the boxes and the ring
constexpr qreal kRazaColt = 12;
constexpr QRgb kVerde = 0xFF22C55E;

qreal limitat(qreal v) { return std::clamp(v, 0.0, 1.0); }

// Box width for a field `latime` wide holding `n` boxes, and where the row starts.
struct Rand {
    qreal c = 0, h = 0, x0 = 0;
};
// Shares the width left after the gaps among the boxes, caps it at kLaturaMax and centres the row.
// For 340 and 6 boxes: (340 - 45) / 6 = 49.17, capped to 48, so h is 56.64 and x0 is (340 - 288 -
// 45) / 2 = 3.5. A field too narrow for its gaps gets c = 0, which paintEvent and
// pregatesteStralucire test for. `n` must be at least 1, since it divides.
Rand rand(qreal latime, int n)
{
    Rand r;
    r.c = std::max(0.0, std::min((latime - kSpatiu * (n - 1)) / n, kLaturaMax));
    r.h = 1.18 * r.c;
    r.x0 = (latime - n * r.c - kSpatiu * (n - 1)) / 2;
    return r;
}

// The ring of the check, around `centru`: the progress while `o` is 0, the success picture
// (disc, confetti, check mark) once `o` is above 0.
void deseneazaInel(QPainter& p, QPointF centru, qreal progres, qreal o, const QColor& accent, const QColor& pista,
                   const QFont& font, const QColor& culoareText)
{
    p.save();
    if (o <= 0) {
        constexpr qreal raza = 22;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(pista, 3));
        p.drawEllipse(centru, raza, raza);
        const QRectF cerc(centru.x() - raza, centru.y() - raza, 2 * raza, 2 * raza);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 90 × 16 with a negative sweep fills the ring clockwise from the top;
        // progress 0.9 gives -5184.
        const int unghi = int(std::lround(-360 * 16 * limitat(progres)));
        if (unghi != 0) {
            p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(cerc, 90 * 16, unghi);
        }
        discNeclar(p, centru, 27, cuAlfa(accent, 0.18), 10);
        p.setFont(font);
        p.setPen(culoareText);
        const QRectF zona(centru.x() - 30, centru.y() - 10, 60, 20);
        p.drawText(zona, Qt::AlignCenter, QString::number(std::lround(progres * 100)));
        p.restore();
        return;
    }
    const QColor verde = QColor::fromRgba(kVerde);
    // The disc uses the first half of `o` to grow: its radius goes from 22 × 0.7 = 15.4 to 22 ×
    // 1.05 = 23.1, overshooting on the way, and then stays there.
    const qreal g = curbe::easeOutBack(2 * std::min(o, 0.5));
    const qreal r = 22 * (0.7 + 0.35 * g);
    discNeclar(p, centru, r + 10, cuAlfa(verde, 0.45 * (1 - 0.4 * o)), 16);

    QRadialGradient umplere(centru + QPointF(-0.4 * r, -0.5 * r), r);
    umplere.setColorAt(0, amesteca(verde, Qt::white, 0.35));
    umplere.setColorAt(1, verde);
    p.setPen(Qt::NoPen);
    p.setBrush(umplere);
    p.drawEllipse(centru, r, r);

    static const QRgb culoriConfetti[] = {0xFF22C55E, 0xFF38BDF8, 0xFFFBBF24, 0xFFA78BFA, 0xFFF472B6};
    const qreal opacConfetti = limitat(1 - o);
    if (opacConfetti > 0) {
        const qreal dus = curbe::easeOutCubic(o);
        for (int n = 0; n < 16; ++n) {
            // Sixteen pieces 22.5° apart, nudged by turns so the circle looks uneven. Direction,
            // distance, size and colour depend on `n` and `o` alone, so a repaint at the same
            // moment gives the same picture.
            const qreal directie = 2 * kPi * n / 16 + (n % 2 == 0 ? 0.2 : -0.1);
            const qreal distanta = r + 6 + (7 * (n % 4) + 22) * dus;
            const qreal latura = 1.6 * (3.2 - 0.7 * (n % 3));
            const QPointF c = centru + QPointF(std::cos(directie), std::sin(directie)) * distanta;
            p.setBrush(cuAlfa(QColor::fromRgba(culoriConfetti[n % 5]), opacConfetti));
            p.drawRoundedRect(QRectF(c.x() - latura / 2, c.y() - latura / 2, latura, latura), 1.2, 1.2);
        }
    }

    // The check mark starts at o = 0.25 and is complete at 0.65, that is 250 to 650 ms into the
    // 1000 ms run of Ok.
    const qreal k = limitat((o - 0.25) / 0.4);
    if (k > 0) {
        const QPointF a = centru + QPointF(-9, 0.5), b = centru + QPointF(-2.5, 6.5), c = centru + QPointF(9.5, -6);
        const qreal l1 = std::hypot(b.x() - a.x(), b.y() - a.y());
        const qreal l2 = std::hypot(c.x() - b.x(), c.y() - b.y());
        // The mark is drawn by length, so the pen keeps one speed across both strokes. They
        // measure about 8.85 and 17.33; at k = 0.5 the length is 13.09, which is the whole first
        // stroke and about a quarter of the second.
        const qreal lungime = k * (l1 + l2);
        QPainterPath bifa(a);
        if (lungime <= l1) {
            bifa.lineTo(a + (b - a) * (lungime / l1));
        } else {
            bifa.lineTo(b);
            bifa.lineTo(b + (c - b) * ((lungime - l1) / l2));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bifa);
    }
    p.restore();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CampCod

CampCod::CampCod(ControlerCod* controler, CodCtl* ctl, Optiuni optiuni, QWidget* parinte)
    : QWidget(parinte), controler_(controler ? controler : new ControlerCod(this)), ctl_(ctl ? ctl : new CodCtl(this)),
      optiuni_(std::move(optiuni))
{
    // rand() divides by the number of boxes, so it is kept at 1 or more here, before the first
    // layout is worked out.
    optiuni_.cifre = std::max(1, optiuni_.cifre);
    if (!optiuni_.accent.isValid())
        optiuni_.accent = QColor::fromRgba(0xFF3B82F6);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(inaltime);
    // At rest the pop is finished; starting from 0 would draw the last digit of a prefilled text
    // too small.
    anim_[Pop].valoare = 1;
    // Text already in the controller counts as seen: a code that is complete from the start does
    // not call laComplet.
    lungimeAnterioara_ = controler_->text().size();
    connect(controler_, &ControlerCod::schimbat, this, &CampCod::laText);
    connect(ctl_, &CodCtl::schimbat, this, &CampCod::laFaza);
    ceas_.setInterval(16);
    ceas_.setTimerType(Qt::PreciseTimer);
    // restart() gives the real time since the previous tick, so a late tick moves the animations
    // further instead of slowing them down.
    connect(&ceas_, &QTimer::timeout, this, [this] { pas(qreal(cadru_.restart())); });
    // Called directly with null to work out the fonts and the badge size before any event arrives.
    changeEvent(nullptr);
}

CampCod::~CampCod() = default;

bool CampCod::intrareActiva() const
{
    // If the phase controller has been destroyed, the field behaves as in typing.
    const CodFaza f = ctl_ ? ctl_->faza() : CodFaza::scriere;
    return f == CodFaza::scriere || f == CodFaza::esec;
}

bool CampCod::inMiscare() const
{
    return std::any_of(anim_.begin(), anim_.end(), [](const Animatie& a) { return a.ruleaza; });
}

QSize CampCod::sizeHint() const
{
    // The row at its widest box size: for 6 boxes, 6 × 48 + 5 × 9 = 333.
    const int n = optiuni_.cifre;
    return QSize(int(std::ceil(n * kLaturaMax + kSpatiu * (n - 1))), inaltime);
}

// No minimum width, so a narrow layout makes rand() shrink the boxes instead of being forced wider
// by this field.
QSize CampCod::minimumSizeHint() const { return QSize(0, inaltime); }

// Starts animation `a` over, replacing any run in progress. The replaced run's end step is
// dropped, and the new `generatie` also invalidates one that pas() has already queued.
void CampCod::porneste(int a, qreal de, qreal la, qreal durata, qreal (*curba)(qreal), std::function<void()> laSfarsit)
{
    Animatie& x = anim_[size_t(a)];
    x.de = de;
    x.la = la;
    x.durata = durata;
    x.scurs = 0;
    x.curba = curba;
    x.laSfarsit = {};
    ++x.generatie;
    // An empty run still has to carry its chain on. When a failure arrives with strans() at 0,
    // laFaza asks for 0 to 0 in 0 ms, and the shake that follows must start all the same.
    if (durata <= 0 || de == la) {
        // Already there: it ends at once, and what follows its end runs.
        x.valoare = la;
        x.ruleaza = false;
        update();
        if (laSfarsit)
            laSfarsit();
        return;
    }
    x.valoare = de;
    x.ruleaza = true;
    x.laSfarsit = std::move(laSfarsit);
    actualizeazaCeas();
}

// Puts a value in place at once and drops the end step of the run it interrupts. It neither
// repaints nor checks the timer, so the caller has to see to both, as laFaza does at its end.
void CampCod::sari(int a, qreal valoare)
{
    Animatie& x = anim_[size_t(a)];
    x.ruleaza = false;
    x.laSfarsit = {};
    x.valoare = valoare;
    ++x.generatie;
}

// Unlike sari(), leaves the value where the run had brought it; a failure uses this to freeze the
// progress while the ring dissolves.
void CampCod::opreste(int a)
{
    Animatie& x = anim_[size_t(a)];
    x.ruleaza = false;
    x.laSfarsit = {};
    ++x.generatie;
}

// One frame in two passes: first all running values move on and finished runs hand over their end
// steps, then those steps run. Running a step inside the first loop would be wrong by a frame: the
// end of Procent starts Ok, which comes later in the array and would be advanced by the same `ms`
// at once.
void CampCod::pas(qreal ms)
{
    struct Urmare {
        int a;
        quint64 generatie;
        std::function<void()> f;
    };
    std::vector<Urmare> urmari;
    for (int i = 0; i < NumarAnimatii; ++i) {
        Animatie& x = anim_[size_t(i)];
        if (!x.ruleaza)
            continue;
        x.scurs += ms;
        const qreal t = x.durata > 0 ? limitat(x.scurs / x.durata) : 1;
        // A null curve means linear.
        x.valoare = x.de + (x.la - x.de) * (x.curba ? x.curba(t) : t);
        if (t >= 1) {
            x.valoare = x.la;
            x.ruleaza = false;
            // The step is moved out of the animation before it runs, so it may restart the same
            // animation without destroying the function being executed.
            if (x.laSfarsit)
                urmari.push_back({i, x.generatie, std::exchange(x.laSfarsit, {})});
        }
    }
    // An end step can reach the caller's code, for example through the controller's signal when
    // the text is cleared, and that code may delete the field.
    QPointer<CampCod> eu(this);
    for (Urmare& u : urmari) {
        // A step runs only if nothing has restarted or stopped its animation meanwhile.
        if (!eu)
            return;
        if (anim_[size_t(u.a)].generatie == u.generatie)
            u.f();
    }
    if (!eu)
        return;
    update();
    actualizeazaCeas();
}

// Cuts the time into frames of at most 16 ms, so 40 becomes 16, 16 and 8, and chained animations
// start on a frame boundary as they do with the timer. It works on a hidden field too, since pas()
// does not need the timer. Time left over once nothing moves is dropped.
void CampCod::avanseaza(int ms)
{
    QPointer<CampCod> eu(this);
    while (ms > 0 && eu && inMiscare()) {
        const int d = std::min(ms, 16);
        pas(d);
        ms -= d;
    }
}

// Brings the timer in line with what is needed. It has to run after any change to the running
// animations or to visibility.
void CampCod::actualizeazaCeas()
{
    const bool trebuie = inMiscare() && isVisible();
    if (trebuie && !ceas_.isActive()) {
        // The frame clock starts afresh with the timer; otherwise the first tick would count the
        // whole time the field was idle or hidden and jump the animations ahead.
        cadru_.start();
        ceas_.start();
    } else if (!trebuie && ceas_.isActive()) {
        ceas_.stop();
    }
}

void CampCod::laText()
{
    if (!controler_)
        return;
    const QString text = controler_->text();
    const qsizetype n = text.size();
    // Deleting does not pop. A paste of several digits starts one pop, which paintEvent applies to
    // the last box.
    if (n > lungimeAnterioara_)
        porneste(Pop, 0, 1, 180, nullptr);
    // The red borders go with the first new digit. The emptying that ends a failure must not
    // remove them, hence the test for empty text.
    if (!text.isEmpty() && n != lungimeAnterioara_ && eroareAfisata_)
        eroareAfisata_ = false;
    // Fires on arrival at the full length, so replacing one complete code by another of the same
    // length does not count.
    const bool complet = n == optiuni_.cifre && lungimeAnterioara_ != optiuni_.cifre;
    // Updated before the callback, which may change the text and so enter laText again.
    lungimeAnterioara_ = n;
    update();
    if (complet && optiuni_.laComplet) {
        // The caller may remove the field from inside its callback.
        const auto laComplet = optiuni_.laComplet;
        laComplet(text);
    }
}

// Translates the phase into animations. Each case starts from the current values, because a phase
// may arrive while the animations of the previous one are still running.
void CampCod::laFaza()
{
    if (!ctl_)
        return;
    switch (ctl_->faza()) {
    case CodFaza::scriere:
        // Back to typing without effects: the values jump, and the end steps of these three
        // animations are dropped with them.
        sari(Strans, 0);
        sari(Procent, 0);
        sari(Ok, 0);
        eroareAfisata_ = false;
        break;
    case CodFaza::verificare:
        eroareAfisata_ = false;
        sari(Ok, 0);
        porneste(Strans, 0, 1, 720, nullptr);
        // The true length of a check is unknown, so the ring slows towards 90% and waits there;
        // the last tenth is filled on success.
        porneste(Procent, procent(), 0.9, 2600, curbe::easeOutCubic);
        break;
    // A quick answer can come before the boxes have gathered. The rest of the way gets the rest of
    // the time, for example 540 ms from 0.25, so the linear movement keeps its speed.
    case CodFaza::succes:
        // A device with haptics would give a medium impulse here.
        if (strans() < 1)
            porneste(Strans, strans(), 1, 720 * (1 - strans()), nullptr);
        // The success picture starts when the ring is full. 260 + 1000 = 1260 ms fits within
        // CodCtl::durataSucces, 1350 ms, after which the caller may take the field away.
        porneste(Procent, procent(), 1, 260, nullptr, [this] { porneste(Ok, 0, 1, 1000, nullptr); });
        break;
    case CodFaza::esec:
        opreste(Procent);
        // A failure is a chain of end steps: the boxes return, the borders turn red, the row
        // shakes, and then the text is emptied. From a fully gathered ring this takes 720 + 420 =
        // 1140 ms; from half way the return takes 360 ms.
        porneste(Strans, strans(), 0, 720 * strans(), nullptr, [this] {
            sari(Procent, 0);
            eroareAfisata_ = true;
            // A device with haptics would give a heavy impulse here.
            porneste(Tremur, 0, 1, 420, nullptr, [this] {
                // The shake is not stopped by the other phases. If the user deletes a digit and
                // completes the code again meanwhile, a new check may be running when the shake
                // ends, and its text must not be erased.
                if (!ctl_ || ctl_->faza() != CodFaza::esec)
                    return;
                if (controler_)
                    controler_->sterge();
                setFocus(Qt::OtherFocusReason);
            });
        });
        break;
    }
    if (hasFocus()) // the input method reads again whether typing is taken
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    update();
    // sari() and opreste() change what is running without touching the timer, so it is checked
    // once here for all cases.
    actualizeazaCeas();
}

// The common way in for keys, the input method and pasting. Keeps ASCII digits only and cuts them
// to the free boxes: "12-34 56" gives 123456, and with four digits present "789" adds 78.
void CampCod::adauga(const QString& text)
{
    if (!controler_ || !intrareActiva())
        return;
    QString cifre;
    for (QChar ch : text)
        if (ch >= u'0' && ch <= u'9')
            cifre += ch;
    const QString& actual = controler_->text();
    const qsizetype loc = optiuni_.cifre - actual.size();
    // Also covers a caller that has set a text longer than the number of boxes.
    if (cifre.isEmpty() || loc <= 0)
        return;
    QPointer<CampCod> eu(this);
    controler_->seteazaText(actual + cifre.left(loc));
    if (eu) // the caller may remove the field when the code is complete
        Q_EMIT editat();
}

void CampCod::lipeste()
{
    if (const QClipboard* c = QGuiApplication::clipboard())
        adauga(c->text());
}

// Order matters: paste first, then a plain Backspace, then printable text. What is left, such as
// Enter and Escape, goes to QWidget so that a parent can handle it.
void CampCod::keyPressEvent(QKeyEvent* ev)
{
    if (ev->matches(QKeySequence::Paste)) {
        lipeste();
        ev->accept();
        return;
    }
    // Accepted even when there is nothing to delete or a check is running, so Backspace does not
    // travel on to a parent. With Ctrl, Alt or Meta held it is not treated as a deletion.
    if (ev->key() == Qt::Key_Backspace && !(ev->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (controler_ && intrareActiva() && !controler_->text().isEmpty()) {
            controler_->seteazaText(controler_->text().chopped(1));
            Q_EMIT editat();
        }
        ev->accept();
        return;
    }
    const QString t = ev->text();
    if (!t.isEmpty() && t.at(0).isPrint() && !(ev->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Typed characters other than digits are dropped here, never passed on.
        adauga(t);
        ev->accept();
        return;
    }
    QWidget::keyPressEvent(ev);
}

// Only committed text is taken; text still being composed is neither stored nor shown.
void CampCod::inputMethodEvent(QInputMethodEvent* ev)
{
    if (!ev->commitString().isEmpty())
        adauga(ev->commitString());
    ev->accept();
}

// Describes the field to the input method as a digits-only text with the cursor at its end.
// ImEnabled follows the phase, which is why laFaza asks for an update when the field has the
// focus.
QVariant CampCod::inputMethodQuery(Qt::InputMethodQuery q) const
{
    switch (q) {
    case Qt::ImEnabled:
        return intrareActiva();
    case Qt::ImHints:
        return int(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    case Qt::ImSurroundingText:
        return controler_ ? controler_->text() : QString();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return controler_ ? int(controler_->text().size()) : 0;
    default:
        return QWidget::inputMethodQuery(q);
    }
}

void CampCod::mousePressEvent(QMouseEvent* ev)
{
    // A press anywhere on the field only gives it the keyboard; the caret stays at the end.
    setFocus(Qt::MouseFocusReason);
    ev->accept();
}

namespace {
QString textLipeste() { return QStringLiteral("Lipește"); }
} // namespace

// The event is accepted first, so a parent shows no menu of its own even when there is nothing to
// paste or typing is closed.
void CampCod::contextMenuEvent(QContextMenuEvent* ev)
{
    ev->accept();
    const QClipboard* c = QGuiApplication::clipboard();
    if (!intrareActiva() || !c || c->text().isEmpty())
        return;
    // popup() returns at once, so the menu deletes itself when closed and is owned by the field in
    // case that goes first. The phase may change while it is open; adauga checks it again.
    auto* meniu = new QMenu(this);
    meniu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* a = meniu->addAction(textLipeste());
    connect(a, &QAction::triggered, this, [this] { lipeste(); });
    meniu->popup(ev->globalPos());
}

// The caret, the glow and the accent border are drawn only with the focus, so gaining or losing it
// needs a repaint.
void CampCod::focusInEvent(QFocusEvent* ev)
{
    QWidget::focusInEvent(ev);
    update();
}

void CampCod::focusOutEvent(QFocusEvent* ev)
{
    QWidget::focusOutEvent(ev);
    update();
}

// The focus is taken on the first showing only; coming back into view later does not pull it from
// another widget. Animations paused by hideEvent resume here.
void CampCod::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    if (!afisatOdata_) {
        afisatOdata_ = true;
        if (optiuni_.autofocus)
            setFocus(Qt::OtherFocusReason);
    }
    actualizeazaCeas();
}

void CampCod::hideEvent(QHideEvent* ev)
{
    QWidget::hideEvent(ev);
    // Hidden, the animations wait where they are.
    ceas_.stop();
}

// The digit font depends on the box width, so a new size goes through the same calculation as a
// font change.
void CampCod::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    changeEvent(nullptr);
}

// Recomputes the three fonts and the badge size. A null event is the field's own request for this
// and must not reach QWidget; real events other than font and style changes stop after the base
// class.
void CampCod::changeEvent(QEvent* ev)
{
    if (ev)
        QWidget::changeEvent(ev);
    if (ev && ev->type() != QEvent::FontChange && ev->type() != QEvent::StyleChange)
        return;
    const Rand r = rand(width(), optiuni_.cifre);
    StilText cifra;
    // Half the box width, 24 for a box of 48, but never below 1: a field with no room for boxes
    // must still ask for a valid font size.
    cifra.marime = std::max(1.0, r.c / 2);
    cifra.greutate = 700;
    fontCifra_ = cifra.font(font());
    StilText procent;
    procent.marime = 13;
    procent.greutate = 700;
    fontProcent_ = procent.font(font());
    StilText insigna;
    insigna.marime = 11;
    insigna.greutate = 800;
    fontInsigna_ = insigna.font(font());
    const QFontMetricsF fm(fontInsigna_);
    // The text plus 10 on each side and 4 above and below; paintEvent uses it to centre the badge.
    insigna_ = QSizeF(fm.horizontalAdvance(QStringLiteral("Verificat")) + 20, fm.height() + 8);
}

// Builds the glow once and keeps it, because blurring on each frame would be costly. Box width,
// pixel ratio and accent decide whether the kept pixmap still fits; the box height follows from
// the width.
void CampCod::pregatesteStralucire()
{
    const Rand r = rand(width(), optiuni_.cifre);
    const qreal dpr = devicePixelRatioF();
    if (stralucireLatura_ == r.c && !stralucire_.isNull() && stralucire_.devicePixelRatio() == dpr
        && stralucireCuloare_ == optiuni_.accent)
        return;
    stralucireLatura_ = r.c;
    stralucireCuloare_ = optiuni_.accent;
    if (r.c <= 0) {
        stralucire_ = QPixmap();
        return;
    }
    // A shadow's blur of 14 is a Gaussian of sigma 14 × 0.57735 + 0.5.
    const qreal sigma = 14 * 0.57735 + 0.5;
    // Beyond three sigma a Gaussian is practically nothing, so the glow is not visibly cut. Sigma
    // is about 8.58 and the margin 26, which makes a 48-wide box into a 100 × 108.64 picture.
    const qreal margine = std::ceil(3 * sigma);
    const QSizeF marime(r.c + 2 * margine, r.h + 2 * margine);
    // Sized in device pixels and rounded up; at a ratio of 2 that example needs 200 × 218.
    QImage masca(QSize(int(std::ceil(marime.width() * dpr)), int(std::ceil(marime.height() * dpr))), QImage::Format_Alpha8);
    masca.fill(0);
    {
        QPainter p(&masca);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 255));
        p.drawRoundedRect(QRectF(margine, margine, r.c, r.h), kRazaColt, kRazaColt);
    }
    // The mask is in device pixels, so sigma has to be scaled with it to look the same at every
    // pixel ratio.
    const QImage alfa = estompeaza(masca, sigma * dpr);
    QImage imagine(alfa.size(), QImage::Format_ARGB32_Premultiplied);
    imagine.fill(Qt::transparent);
    {
        QPainter p(&imagine);
        p.fillRect(imagine.rect(), cuAlfa(optiuni_.accent, 0.35));
        // DestinationIn keeps the flat accent fill in proportion to the blurred mask, which turns
        // the mask into a coloured glow.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, alfa);
    }
    stralucire_ = QPixmap::fromImage(imagine);
    // Set last, so that deviceIndependentSize() in paintEvent gives the logical size and the glow
    // lands centred on its box.
    stralucire_.setDevicePixelRatio(dpr);
}

void CampCod::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int n = optiuni_.cifre;
    const qreal latime = width();
    const Rand r = rand(latime, n);
    // The stored value is linear and eased only here, which lets laFaza reverse or finish the
    // movement from any point with a proportional duration.
    const qreal s = curbe::easeInOutCubic(strans());
    const qreal tr = tremur();
    // Three full swings that die away, the first reaching about 8.25 pixels. The offset is 0 at
    // both tr = 0 and tr = 1, so a finished shake leaves the row in place.
    const qreal k = 9 * std::sin(6 * kPi * tr) * (1 - tr);
    static const QString gol;
    const QString& text = controler_ ? controler_->text() : gol;
    const qsizetype lungime = text.size();
    // The box that takes the next digit, or -1 when there is none: no focus, typing closed, or the
    // code full.
    const int curent = (intrareActiva() && hasFocus() && lungime < n) ? int(lungime) : -1;
    // The boxes are gone at s of about 0.87, before they have all met in the centre.
    const qreal opac = limitat(1 - 1.15 * s);
    const qreal sinS = std::sin(kPi * s);

    if (opac > 0 && r.c > 0) {
        if (curent >= 0)
            pregatesteStralucire();
        const QColor fundal = kCard2();
        const QColor eroare = kEroare();
        const QColor margineUmpluta = kBorder();
        const QColor margineGoala = kLine();
        const QColor culoareText = kTxt();
        const qreal pop = 0.86 + 0.14 * curbe::easeOutBack(anim_[Pop].valoare);
        p.setFont(fontCifra_);
        for (int i = 0; i < n; ++i) {
            const qreal xRepaus = r.x0 + (r.c + kSpatiu) * i + r.c / 2;
            // Each box has its own angle, 0.9 radians from its neighbour, and all turn by three
            // quarters of a circle while gathering.
            const qreal theta = 0.9 * (i - (n - 1) / 2.0) + 1.5 * kPi * s;
            // A straight path to the centre plus a swirl of up to 26 × 22 pixels. sinS is 0 at
            // both ends, so the boxes leave from their places and meet exactly in the middle; the
            // shake is added on top.
            const qreal cx = xRepaus + (latime / 2 - xRepaus) * s + 26 * std::cos(theta) * sinS + k;
            const qreal cy = kCentruY + 22 * std::sin(theta) * sinS;
            qreal scara = 1 - 0.55 * s;
            if (i == lungime - 1)
                scara *= pop;
            p.save();
            p.translate(cx, cy);
            // Neighbours spin in opposite directions, up to 2.4 radians, about 137.5°. Having
            // moved the origin to the box centre first makes it turn and scale about itself.
            p.rotate((i % 2 == 0 ? 1 : -1) * 2.4 * s * 180 / kPi);
            p.scale(scara, scara);
            p.setOpacity(opac);
            const QRectF cutie(-r.c / 2, -r.h / 2, r.c, r.h);
            // Painted before the box fill, which covers the middle and leaves the glow visible
            // around the edge.
            if (i == curent && !stralucire_.isNull()) {
                const QSizeF m = stralucire_.deviceIndependentSize();
                p.drawPixmap(QPointF(-m.width() / 2, -m.height() / 2), stralucire_);
            }
            qreal grosime = 1;
            QColor margine = margineGoala;
            if (i == curent) {
                grosime = 1.6;
                margine = optiuni_.accent;
            } else if (i < lungime) {
                margine = margineUmpluta;
            }
            // Comes after the other border choices so that the error colour wins on every box, the
            // current one included.
            if (eroareAfisata_) {
                grosime = 1.6;
                margine = eroare;
            }
            p.setPen(Qt::NoPen);
            p.setBrush(fundal);
            p.drawRoundedRect(cutie, kRazaColt, kRazaColt);
            p.setPen(QPen(margine, grosime));
            p.setBrush(Qt::NoBrush);
            // A pen is centred on its path; moving the path in by half the pen width keeps the
            // border within the box, and the smaller radius keeps the corners parallel.
            const qreal d = grosime / 2;
            p.drawRoundedRect(cutie.adjusted(d, d, -d, -d), kRazaColt - d, kRazaColt - d);
            if (i == curent) {
                const qreal hCaret = 0.42 * r.c;
                p.fillRect(QRectF(-1, -hCaret / 2, 2, hCaret), optiuni_.accent);
            } else if (i < lungime) {
                p.setPen(culoareText);
                p.drawText(cutie, Qt::AlignCenter, QString(text.at(i)));
            }
            p.restore();
        }
    }

    if (s > 0.02) {
        // The ring starts to show at s = 0.35 and is fully opaque when the boxes have arrived.
        const qreal opacInel = limitat((s - 0.35) / 0.65);
        if (opacInel > 0) {
            p.save();
            p.setOpacity(opacInel);
            // The ring is a 120 × 120 painting centred here; everything in it keeps inside.
            deseneazaInel(p, QPointF(latime / 2, kCentruY), procent(), ok(), optiuni_.accent, kLine(), fontProcent_, kTxt());
            p.restore();
        }
    }

    if (ok() > 0.45) {
        p.save();
        // Fades in between ok() 0.45 and 0.75, as the check mark is being finished.
        p.setOpacity(limitat((ok() - 0.45) / 0.3));
        const QRectF pastila((latime - insigna_.width()) / 2, 100, insigna_.width(), insigna_.height());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kVerde));
        p.drawRoundedRect(pastila, pastila.height() / 2, pastila.height() / 2);
        p.setFont(fontInsigna_);
        p.setPen(QColor::fromRgba(0xFF052E16));
        p.drawText(pastila, Qt::AlignCenter, QStringLiteral("Verificat"));
        p.restore();
    }
}

// ---------------------------------------------------------------------------------------------
// The code dialog

namespace {

// Plain text (never markup) with a line height that is a multiple of the font size.
class TextLinii : public QWidget {
public:
    TextLinii(qreal inaltimeLinie, Qt::Alignment aliniere, QWidget* parinte = nullptr)
        : QWidget(parinte), inaltimeLinie_(inaltimeLinie), aliniere_(aliniere)
    {
        doc_.setDocumentMargin(0);
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    void seteazaText(const QString& text)
    {
        text_ = text;
        // The text is painted by hand, so a screen reader would have nothing to read without this
        // name.
        setAccessibleName(text);
        refa();
    }
    const QString& text() const { return text_; }
    void seteazaCuloare(const QColor& c)
    {
        culoare_ = c;
        update();
    }
    QColor culoare() const { return culoare_; }
    bool hasHeightForWidth() const override { return true; }
    // Lays the text out at the asked width to measure it, which is why `doc_` is mutable. The
    // document keeps that width afterwards.
    int heightForWidth(int w) const override
    {
        doc_.setTextWidth(w);
        return int(std::ceil(doc_.size().height()));
    }
    QSize sizeHint() const override
    {
        const int w = width() > 0 ? width() : 340;
        return QSize(w, heightForWidth(w));
    }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // A layout may have measured at another width since the last paint, so the real one is set
        // again before drawing.
        doc_.setTextWidth(width());
        QAbstractTextDocumentLayout::PaintContext ctx;
        // The colour is passed at paint time and is not stored in the document, so seteazaCuloare
        // needs a repaint but no new layout.
        ctx.palette.setColor(QPalette::Text, culoare_);
        doc_.documentLayout()->draw(&p, ctx);
    }
    void changeEvent(QEvent* ev) override
    {
        QWidget::changeEvent(ev);
        if (ev->type() == QEvent::FontChange || ev->type() == QEvent::StyleChange)
            refa();
    }

private:
    // Rebuilds the document from the text and the font. The block format goes on after
    // setPlainText, because it has to apply to the blocks that call creates.
    void refa()
    {
        doc_.setDefaultFont(font());
        doc_.setPlainText(text_);
        QTextBlockFormat f;
        f.setAlignment(aliniere_);
        // The line height is fixed in pixels, worked out from the font's real size: a factor of
        // 1.4 with a 14-pixel font gives 19.6. A font change therefore has to come back through
        // refa().
        f.setLineHeight(inaltimeLinie_ * QFontInfo(font()).pixelSize(), QTextBlockFormat::FixedHeight);
        QTextCursor c(&doc_);
        c.select(QTextCursor::Document);
        c.mergeBlockFormat(f);
        updateGeometry();
        update();
    }

    mutable QTextDocument doc_;
    QString text_;
    QColor culoare_;
    qreal inaltimeLinie_;
    Qt::Alignment aliniere_;
};

QString textRenunta() { return QStringLiteral("Renunță"); }

QString textAruncat(const std::exception& e) { return QString::fromUtf8(e.what()); }
QString textNecunoscut() { return QStringLiteral("Eroare necunoscută."); }

// Content of the code dialog. The field reports a complete code, trimite runs the check, and
// ocupat_ allows one check at a time; the dialog closes with true after success or with false from
// the cancel button.
class DialogCod : public QFrame {
public:
    using Verificare = std::function<QCoro::Task<std::optional<QString>>(QString)>;

    DialogCod(const QString& titlu, const QString& text, Verificare verificaCod)
        : verificaCod_(std::move(verificaCod))
    {
        setObjectName(QStringLiteral("dialogCod"));
        setProperty("rol", "dialog");
        setAttribute(Qt::WA_StyledBackground);
        controler_ = new ControlerCod(this);
        ctl_ = new CodCtl(this);

        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(24, 24, 24, 12);
        l->setSpacing(0);
        auto* eticheta = new QLabel(titlu);
        eticheta->setObjectName(QStringLiteral("titlu"));
        eticheta->setTextFormat(Qt::PlainText);
        eticheta->setWordWrap(true);
        StilText st;
        st.marime = 18;
        st.greutate = 800;
        st.culoare = kTxt();
        st.aplica(eticheta);
        l->addWidget(eticheta);
        l->addSpacing(16);

        auto* coloana = new QWidget;
        coloana->setFixedWidth(340);
        auto* lc = new QVBoxLayout(coloana);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(0);
        auto* explicatie = new TextLinii(1.4, Qt::AlignLeft);
        explicatie->setObjectName(QStringLiteral("explicatie"));
        explicatie->seteazaCuloare(kMut());
        explicatie->seteazaText(text);
        lc->addWidget(explicatie);
        lc->addSpacing(14);
        CampCod::Optiuni o;
        o.cifre = 6;
        o.autofocus = true;
        o.accent = QColor::fromRgba(0xFF3B82F6);
        // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
        // without its Task. The field is a child of this dialog, so the lambda does not outlive
        // `this`.
        o.laComplet = [this](const QString& cod) { trimite(cod); };
        camp_ = new CampCod(controler_, ctl_, o);
        lc->addWidget(camp_);
        eroare_ = new TextLinii(1.35, Qt::AlignHCenter);
        eroare_->setObjectName(QStringLiteral("eroareCod"));
        eroare_->seteazaCuloare(kEroare());
        eroare_->hide();
        lc->addWidget(eroare_);
        l->addWidget(coloana);
        l->addSpacing(20);

        auto* actiuni = new QHBoxLayout;
        // The negative margin lets the button reach 12 pixels into the dialog's right margin of
        // 24.
        actiuni->setContentsMargins(0, 0, -12, 0);
        actiuni->addStretch();
        renunta_ = new QPushButton(textRenunta());
        renunta_->setObjectName(QStringLiteral("renunta"));
        renunta_->setProperty("rol", "text");
        renunta_->setStyleSheet(QStringLiteral("QPushButton { color: %1; } QPushButton:disabled { color: %2; }")
                                    .arg(culoareCss(kMut()), culoareCss(cuAlfa(kTxt(), 0.38))));
        connect(renunta_, &QPushButton::clicked, this, [this] {
            if (!ocupat_)
                Navigator::inchide(this, false);
        });
        actiuni->addWidget(renunta_);
        l->addLayout(actiuni);
    }

private:
    // False when the dialog has no route or its route has left the stack; trimite must not close
    // it a second time then.
    bool deschis() const
    {
        const Ruta* r = Navigator::rutaLui(this);
        return r && r->peStiva();
    }

    // Brings the button and the error line in line with ocupat_ and eroareCod_; call it after
    // changing either.
    void reconstruieste()
    {
        renunta_->setEnabled(!ocupat_);
        eroare_->setVisible(eroareCod_.has_value());
        eroare_->seteazaText(eroareCod_.value_or(QString()));
    }

    // Runs one check from start to finish. The code is taken by value, because a reference could
    // dangle once the coroutine is suspended. After each wait the dialog may be gone, so members
    // are touched only after testing `eu`.
    QCoro::Task<> trimite(QString cod)
    {
        // ocupat_ is set before the first wait and stays set after an accepted code, so a second
        // submission cannot overlap.
        if (ocupat_)
            co_return;
        QPointer<DialogCod> eu(this);
        ocupat_ = true;
        eroareCod_.reset();
        reconstruieste();
        ctl_->verifica();

        QElapsedTimer ceas;
        ceas.start();
        std::optional<QString> raspuns;
        // A copy lives in this frame: a capturing check must outlive its own run even if the
        // dialog goes meanwhile.
        const Verificare verificaCod = verificaCod_;
        // An exception becomes a refusal text, so `raspuns` stays empty only if the check itself
        // returned nothing, which means accepted. Handlers are tried in order: an ApiError shows
        // its mesaj, not what().
        try {
            if (!verificaCod)
                throw std::bad_function_call();
            QCoro::Task<std::optional<QString>> verificare = verificaCod(cod);
            raspuns = co_await verificare;
        } catch (const ApiError& e) {
            raspuns = e.mesaj;
        } catch (const std::exception& e) {
            raspuns = textAruncat(e);
        } catch (...) {
            raspuns = textNecunoscut();
        }
        // A check answered in 200 ms waits another 550, so the ring does not merely flash by; one
        // slower than the minimum goes straight on.
        const qint64 ramas = kCodVerificareMinMs - ceas.elapsed();
        if (ramas > 0) {
            QCoro::Task<> asteptare = QCoro::sleepFor(std::chrono::milliseconds(ramas));
            co_await asteptare;
        }
        if (!eu || !eu->deschis())
            co_return;

        if (!raspuns) {
            // Accepted: "Renunță" stays disabled until the success picture has been shown.
            QCoro::Task<> succes = ctl_->succes();
            co_await succes;
            // The dialog may have been closed from elsewhere while the success picture was
            // showing, so both conditions are tested again.
            if (eu && eu->deschis())
                Navigator::inchide(eu.data(), true);
            co_return;
        }
        // The failure animation is not awaited: the button and the error text come back at once
        // while the field shakes and empties itself. ocupat_ has to be cleared before
        // reconstruieste, which enables the button from it.
        ctl_->esec();
        ocupat_ = false;
        eroareCod_ = *raspuns;
        reconstruieste();
    }

    Verificare verificaCod_;
    ControlerCod* controler_ = nullptr;
    CodCtl* ctl_ = nullptr;
    CampCod* camp_ = nullptr;
    TextLinii* eroare_ = nullptr;
    QPushButton* renunta_ = nullptr;
    bool ocupat_ = false;
    std::optional<QString> eroareCod_;
};

// The plain modal dialog of the kit: a barrier and the content fading in and out, 150 ms each
// way, never closed by the barrier or by Escape.
class RutaDialogCod : public DialogArc {
public:
    explicit RutaDialogCod(QWidget* continut) : DialogArc(continut, optiuniBariera()) {}
    int durataDeschidere() const override { return 150; }
    int durataInchidere() const override { return 150; }
    void deseneaza(QPainter& p, const Cadru& c) const override
    {
        p.drawPixmap(QPoint(), c.dedesubt);
        QColor bariera = optiuni().barrierColor;
        // The barrier's own transparency is scaled by the progress, so it fades from nothing to
        // its configured strength.
        bariera.setAlphaF(float(bariera.alphaF() * c.t));
        p.fillRect(QRect(QPoint(), c.marime), bariera);
        // Set after the barrier is filled, otherwise the barrier would be faded twice. With
        // reduced motion the content fades linearly.
        p.setOpacity(c.miscareRedusa ? c.t : curbe::easeOut(c.t));
        p.drawPixmap(c.zona.topLeft(), c.imagine);
    }

private:
    // Static because it is called to build the argument of the base constructor, before this
    // object exists.
    static OptiuniDialog optiuniBariera()
    {
        OptiuniDialog o;
        o.barrierDismissible = false;
        return o;
    }
};

std::unique_ptr<Ruta> rutaCod(QWidget* context, Navigator* nav, const QString& titlu, const QString& text,
                              DialogCod::Verificare verificaCod)
{
    auto ruta = std::make_unique<RutaDialogCod>(new DialogCod(titlu, text, std::move(verificaCod)));
    preiaAspect(ruta->invelis(), context, nav);
    return ruta;
}

} // namespace

// Completes with false straight away when there is no check or no navigator. The strings and the
// check are taken by value so they live in the coroutine's frame; `context` is used only before
// the wait and may go afterwards.
QCoro::Task<bool> cereCod(QWidget* context, QString text, QString titlu,
                          std::function<QCoro::Task<std::optional<QString>>(QString)> verificaCod)
{
    if (!verificaCod) {
        qWarning("cereCod: nicio verificare pentru cod");
        co_return false;
    }
    Navigator* nav = Navigator::radacina(context);
    if (!nav) {
        qWarning("cereCod: niciun navigator pentru dialog");
        co_return false;
    }
    std::unique_ptr<Ruta> ruta = rutaCod(context, nav, titlu, text, std::move(verificaCod));
    QCoro::Task<QVariant> afisare = nav->push(std::move(ruta));
    const QVariant v = co_await afisare;
    // The type is tested first because toBool() also converts other types; a route that closes
    // with no value or a non-bool one counts as not confirmed.
    co_return v.metaType() == QMetaType::fromType<bool>() && v.toBool();
}

} // namespace ui

#include "moc_cod.cpp"
