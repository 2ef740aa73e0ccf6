/*
 * Shows one month at a time, marks the days that have recordings and closes with the day picked.
 * Stepping to another month redraws at once from what is already known, then asks the camera for
 * that month's days; the answer goes into a cache keyed by month and triggers another redraw.
 * `reconstruieste` is the single place where the state becomes visible, and it reads only `_luna`,
 * the day limits and the cache. Requests outlive a closed calendar, so the loading code checks
 * that the widget still exists before touching it.
 */
#include "ecrane/inregistrari/calendar_inregistrari.h"

#include "ecrane/inregistrari/grila_zile.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/raport.h"
#include "nucleu/redactare.h"
#include "ui/blocuri.h"
#include "ui/foaie_jos.h"
#include "ui/incarcare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace inregistrari {

namespace {

// Alpha comes first (0xFF, opaque), as `QColor::fromRgba` expects in `Punct`.
constexpr quint32 kVerde = 0xFF22C55E;

// Months are compared and stored as their first day, so 2025-03-17 and 2025-03-02 both become
// 2025-03-01.
QDate intaiDe(QDate zi) { return QDate(zi.year(), zi.month(), 1); }

// The left chevron: the right one, mirrored.
ui::Pictograma chevronStanga()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        // Mirrors around the vertical axis through the centre of `r`: with the centre at x = 11, a
        // point at x = 8 lands on 14. Without the two translations the drawing would flip around
        // the painter's origin and leave `r`. Save and restore keep the flip from the caller's
        // later painting.
        p.save();
        p.translate(r.center());
        p.scale(-1, 1);
        p.translate(-r.center());
        ui::pictograme::chevronDreapta()(p, r, c);
        p.restore();
    };
}

QToolButton* butonLuna(const ui::Pictograma& icon, const QString& sfat, QWidget* parinte)
{
    auto* b = new QToolButton(parinte);
    // A disabled arrow in the theme's off colour: the style's own greying barely shows on dark.
    QIcon i = ui::iconDin(icon, ui::kTxt(), 22);
    // With its own pixmap for the disabled mode, `QIcon` doesn't generate a greyed one; the ratio
    // 2.0 keeps it sharp on dense screens.
    i.addPixmap(ui::iconDin(icon, ui::kOff(), 22).pixmap(QSize(22, 22), 2.0), QIcon::Disabled);
    b->setIcon(i);
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(44, 44);
    b->setAutoRaise(true);
    b->setToolTip(sfat);
    b->setAccessibleName(sfat);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* eticheta(const QString& text, const QColor& culoare, int marime, int greutate, QWidget* parinte)
{
    auto* l = new QLabel(text, parinte);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                         .arg(ui::culoareCss(culoare))
                         .arg(marime)
                         .arg(greutate));
    return l;
}

// The green dot of the status line.
class Punct : public QWidget {
public:
    explicit Punct(QWidget* parinte) : QWidget(parinte) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kVerde));
        p.drawEllipse(QRectF(rect()));
    }
};

} // namespace

// Opens on the month of `ziAleasa`, or on that of `ziMax` when no valid day is given.
CalendarInregistrari::CalendarInregistrari(CameraPtr camera, QDate ziAleasa, QDate ziMax, QDate ziMin, QWidget* parinte)
    : QWidget(parinte), camera_(std::move(camera)), ziAleasa_(ziAleasa), ziMax_(ziMax), ziMin_(ziMin),
      _luna(intaiDe(ziAleasa.isValid() ? ziAleasa : ziMax))
{
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(16, 0, 16, 16);
    coloana->setSpacing(8);

    // The sheet draws the drag handle above this column.
    auto* rand = new QHBoxLayout;
    dinainte_ = butonLuna(chevronStanga(), QStringLiteral("Luna dinainte"), this);
    urmatoare_ = butonLuna(ui::pictograme::chevronDreapta(), QStringLiteral("Luna următoare"), this);
    titlu_ = eticheta({}, ui::kTxt(), 17, 700, this);
    rand->addWidget(dinainte_);
    rand->addWidget(titlu_, 1);
    rand->addWidget(urmatoare_);
    coloana->addLayout(rand);
    connect(dinainte_, &QToolButton::clicked, this, [this] { _mergi(-1); });
    connect(urmatoare_, &QToolButton::clicked, this, [this] { _mergi(+1); });

    auto* saptamana = new QHBoxLayout;
    saptamana->setSpacing(0);
    for (const char* z : {"L", "M", "M", "J", "V", "S", "D"})
        saptamana->addWidget(eticheta(QString::fromLatin1(z), ui::kMut(), 12, 600, this), 1);
    coloana->addLayout(saptamana);

    grila_ = new GrilaZile(this);
    coloana->addWidget(grila_);
    connect(grila_, &GrilaZile::ales, this, [this](QDate zi) { inchide(zi); });

    auto* stare = new QHBoxLayout;
    stare->setSpacing(8);
    stare->addStretch(1);
    incarcare_ = new ui::Incarcare(20, ui::kBrand(), this);
    punct_ = new Punct(this);
    stareText_ = eticheta({}, ui::kMut(), 13, 400, this);
    stareText_->setWordWrap(true);
    stare->addWidget(incarcare_, 0, Qt::AlignVCenter);
    stare->addWidget(punct_, 0, Qt::AlignVCenter);
    stare->addWidget(stareText_, 0, Qt::AlignVCenter);
    stare->addStretch(1);
    coloana->addSpacing(4);
    coloana->addLayout(stare);

    // `ziMax_` plays the part of today: the button closes with it, and is left out when that day
    // is already the chosen one.
    if (ziAleasa_ != ziMax_) {
        azi_ = new ui::ButonPrincipal(QStringLiteral("Înapoi la azi"), [this] { inchide(ziMax_); }, false, this);
        coloana->addSpacing(8);
        coloana->addWidget(azi_);
    }

    // Drawn before loading, so the month and its progress ring are there while the request runs.
    // It needs every widget above to exist.
    reconstruieste();
    _incarca(_luna);
}

// The month is padded to two digits: March 2025 gives "202503".
QString CalendarInregistrari::_cheie(QDate luna)
{
    return QString::number(luna.year()) + QStringLiteral("%1").arg(luna.month(), 2, 10, QLatin1Char('0'));
}

void CalendarInregistrari::_mergi(int delta)
{
    // `_luna` is a first of the month, so `addMonths` never has to shorten the day. The limits are
    // cut to their months too: with `ziMin_` on 15 January, January can still be reached, but
    // December before it cannot.
    const QDate tinta = _luna.addMonths(delta);
    if (tinta > intaiDe(ziMax_) || tinta < intaiDe(ziMin_))
        return;
    _luna = tinta;
    reconstruieste();
    _incarca(_luna);
}

// Callers drop the returned task; a QCoro task starts at once and runs on without its handle. A
// month already answered or under way is not asked for again.
QCoro::Task<> CalendarInregistrari::_incarca(QDate luna)
{
    const QString cheie = _cheie(luna);
    if (_zileLuni.contains(cheie) || _inCurs.contains(cheie))
        co_return;
    if (!camera_ || camera_->pb().isEmpty())
        co_return;
    _inCurs.insert(cheie);
    // The calendar may be closed during the wait. The guard pointer tells whether it was, and the
    // local `camera` keeps the request's argument independent of the member, which goes with the
    // widget.
    QPointer<CalendarInregistrari> eu(this);
    const CameraPtr camera = camera_;
    auto t = ClientMedia::days(*camera, luna);
    const Rezultat<LunaDispozitiv> r = co_await t;
    std::optional<QSet<int>> zile;
    if (r.ok())
        zile = r.valoare->zile;
    else if (r.esec.deRaportat())
        Raport::eroare(redacteaza(r.esec.text()), {}, contextCalendar);
    // No member may be touched before this check; the failure report above uses none.
    if (!eu)
        co_return;
    _inCurs.remove(cheie);
    // A failure is cached as well, as an empty optional, so going back to that month shows the
    // notice without a new request. The key comes from `luna`, not `_luna`: if March answers after
    // a step to February, March is stored and the redraw still shows February.
    _zileLuni.insert(cheie, zile);
    reconstruieste();
}

void CalendarInregistrari::reconstruieste()
{
    dinainte_->setEnabled(_luna > intaiDe(ziMin_));
    urmatoare_->setEnabled(_luna < intaiDe(ziMax_));
    titlu_->setText(numeLuna(_luna.month()) + u' ' + QString::number(_luna.year()));

    const QString cheie = _cheie(_luna);
    ZileLuna zile;
    // Two levels of optional give three states: outer empty means no answer yet, inner empty means
    // the request failed, and a set, even one without days, means the days are known.
    if (_zileLuni.contains(cheie))
        zile = _zileLuni.value(cheie);
    grila_->seteaza({.luna = _luna, .zile = zile, .ziAleasa = ziAleasa_, .ziMax = ziMax_, .ziMin = ziMin_});

    const bool raspuns = zile.has_value();
    const bool cunoscut = raspuns && zile->has_value();
    // The ring shows only without an answer, the dot only with known days, the text in both
    // answered cases.
    incarcare_->setVisible(!raspuns);
    punct_->setVisible(cunoscut);
    stareText_->setVisible(raspuns);
    if (cunoscut) {
        stareText_->setText(QStringLiteral("zi cu înregistrări"));
        stareText_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; background: transparent;")
                                      .arg(ui::culoareCss(ui::kMut())));
    } else if (raspuns) {
        stareText_->setText(QStringLiteral("Nu pot verifica acum zilele cu înregistrări. Poți alege oricare zi."));
        stareText_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; background: transparent;")
                                      .arg(ui::culoareCss(ui::kAmbra())));
    }
    // The failure text is longer and may wrap, so the layout has to ask for the size again.
    updateGeometry();
}

// Both the grid and the today button end here. The variant holds a `QDate`, the type
// `alegeZiInregistrari` asks the sheet for.
void CalendarInregistrari::inchide(QDate zi) { ui::Navigator::inchide(this, QVariant::fromValue(zi)); }

QCoro::Task<std::optional<QDate>> alegeZiInregistrari(CameraPtr camera, QDate ziAleasa, QDate ziMax, QDate ziMin,
                                                      QWidget* context)
{
    // The maker holds its own copies, because this function's parameters are gone once it returns
    // the task.
    return ui::arataFoaieJos<QDate>(
        [camera = std::move(camera), ziAleasa, ziMax, ziMin] {
            return new CalendarInregistrari(camera, ziAleasa, ziMax, ziMin);
        },
        context);
}

} // namespace inregistrari

#include "moc_calendar_inregistrari.cpp"
