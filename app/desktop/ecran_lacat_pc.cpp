/*
 * Builds the start page and the lock page once, in the constructor, and afterwards only switches
 * between them and refreshes them from the session. Every refresh goes through reconstruieste(),
 * which picks the page from blocare_ and reads the session again. The PIN check and the sign-out
 * are coroutines: each raises its flag, rebuilds so that the controls go disabled, waits, then
 * lowers the flag and rebuilds once more. Either flag bars both operations. A one-second timer
 * rebuilds while a countdown runs.
 */
#include "desktop/ecran_lacat_pc.h"
#include "nucleu/neprinse.h"

#include "ui/aurora.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/verificare_conexiune.h"
#include "nucleu/state.h"
#include "desktop/tema_pc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr int latimeColoana = 340;

QString textTitluIesire() { return QStringLiteral("Ieși din cont?"); }
QString textConfirmareIesire()
{
    return QStringLiteral("Ca să intri din nou îți trebuie datele contului. PIN-ul păstrat pe acest calculator se șterge.");
}
QString textButonIesi() { return QStringLiteral("Ieși"); }

// A fingerprint: concentric open arcs around a short core line.
QIcon iconAmprenta(int marime, const QColor& culoare)
{
    // The pixmap holds twice the pixels, but with the ratio set on it the painter still works in
    // logical units: an icon of 18 is 36 pixels wide while its pen and radii are computed from 18.
    const qreal dpr = 2;
    QPixmap px(QSize(marime, marime) * dpr);
    px.setDevicePixelRatio(dpr);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(culoare, marime / 12.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QPointF c(marime / 2.0, marime * 0.55);
    for (int i = 1; i <= 4; ++i) {
        const qreal r = marime * 0.11 * i;
        const QRectF zona(c.x() - r, c.y() - r, 2 * r, 2 * r);
        // Each ridge opens towards the bottom, a little more for the outer ones.
        const int start = -20 + 8 * i, lungime = 220 - 12 * i;
        // Angles are in sixteenths of a degree, counted counterclockwise from three o'clock. The
        // innermost ridge starts at -12 and spans 208 degrees, the outermost starts at 12 and
        // spans 172.
        p.drawArc(zona, start * 16, lungime * 16);
    }
    p.drawLine(c, c + QPointF(0, marime * 0.12));
    p.end();
    return QIcon(px);
}

QLabel* eticheta(const QString& text, quint32 culoare, qreal marime, int greutate = 400)
{
    auto* l = new QLabel(text);
    // Plain text shows the session's message literally, even if it contains something that looks
    // like markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    // The top byte (alpha) is masked off and the rest padded to six hex digits, the form a style
    // sheet colour takes: 0xFF05080D becomes #05080d.
    l->setStyleSheet(QStringLiteral("color: #%1; font-size: %2px; font-weight: %3;")
                         .arg(culoare & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                         .arg(marime)
                         .arg(greutate));
    return l;
}

} // namespace

QString EcranPC::textButonSistem() { return QStringLiteral("Deblochează cu verificarea sistemului"); }
QString EcranPC::textPinGresit() { return QStringLiteral("PIN greșit."); }
QString EcranPC::textPauzaPin(int secunde)
{
    return QStringLiteral("Prea multe încercări. Mai încearcă peste ") + QString::number(secunde) + QStringLiteral(" secunde.");
}
QString EcranPC::textIesire() { return QStringLiteral("Ieși din cont"); }

int EcranPC::secundePana(const std::optional<QDateTime>& moment, const QDateTime& acum)
{
    if (!moment)
        return 0;
    // Microseconds would add nothing: the clock keeps milliseconds. Truncated toward zero.
    const qint64 ms = acum.msecsTo(*moment);
    // The fraction is dropped, so 1999 ms gives 1 and 999 ms already gives 0.
    const qint64 s = ms / 1000;
    // Clamped while still 64 bits wide, so a moment years away becomes 999 instead of overflowing
    // int, and one in the past becomes 0.
    return int(std::clamp<qint64>(s, 0, 999));
}

EcranPC::EcranPC(AppState& stare, bool blocare, QWidget* parinte) : QWidget(parinte), stare_(stare), blocare_(blocare)
{
    setObjectName(QStringLiteral("ecranPC"));
    auto* continut = new QWidget;
    pagini_ = new QStackedLayout(continut);

    // The start screen: the connection check, which centres and scrolls its own content.
    pornire_ = new QWidget;
    {
        auto* l = new QVBoxLayout(pornire_);
        l->setContentsMargins(0, 0, 0, 0);
        // The callback holds the session, which outlives the screen, and not the screen itself.
        AppState* s = &stare_;
        conexiune_ = new ui::VerificareConexiune([s] { s->reincearcaAcum(); });
        l->addWidget(conexiune_);
    }
    pagini_->addWidget(pornire_);

    // The lock screen: one centred column, as tall as its content.
    blocat_ = new QWidget;
    {
        auto* exterior = new QVBoxLayout(blocat_);
        exterior->setContentsMargins(24, 24, 24, 24);
        auto* coloana = new QWidget;
        coloana->setFixedWidth(latimeColoana);
        auto* c = new QVBoxLayout(coloana);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        c->addWidget(new SiglaPC(56), 0, Qt::AlignHCenter);
        c->addSpacing(22);

        mesaj_ = eticheta(QString(), P::textSecundar, 13);
        mesaj_->setObjectName(QStringLiteral("mesajBlocare"));
        c->addWidget(mesaj_);
        // The gap under the message is a widget, not layout spacing, so that it can be hidden
        // together with the message.
        spatiuMesaj_ = new QWidget;
        spatiuMesaj_->setFixedHeight(16);
        c->addWidget(spatiuMesaj_);

        butonSistem_ = new QPushButton(iconAmprenta(18, P::c(P::text)), textButonSistem());
        butonSistem_->setObjectName(QStringLiteral("butonSistem"));
        butonSistem_->setProperty("rol", QStringLiteral("plin"));
        butonSistem_->setIconSize(QSize(18, 18));
        butonSistem_->setCursor(Qt::PointingHandCursor);
        connect(butonSistem_, &QPushButton::clicked, this, [this] {
            AppState* s = &stare_;
            // Started without waiting, and its result is not used here; the page shown changes
            // only through seteazaBlocare().
            neasteptat(s->deblocheaza());
        });
        c->addWidget(butonSistem_);

        // The PIN: typed and checked here, with its lock-out counted down.
        blocPin_ = new QWidget;
        auto* p = new QVBoxLayout(blocPin_);
        p->setContentsMargins(0, 16, 0, 0);
        p->setSpacing(8);
        auto* rand = new QHBoxLayout;
        rand->setSpacing(8);
        campPin_ = new QLineEdit;
        campPin_->setObjectName(QStringLiteral("campPin"));
        campPin_->setEchoMode(QLineEdit::Password);
        campPin_->setPlaceholderText(QStringLiteral("PIN"));
        campPin_->setAccessibleName(QStringLiteral("PIN"));
        campPin_->setMaxLength(8);
        campPin_->setAlignment(Qt::AlignCenter);
        campPin_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhHiddenText);
        // No digits at all is acceptable too, so Return is reported even from an empty field;
        // trimitePin() is what drops an empty PIN.
        campPin_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), campPin_));
        campPin_->setMinimumHeight(40);
        rand->addWidget(campPin_, 1);
        butonPin_ = new QPushButton(QStringLiteral("Deblochează"));
        butonPin_->setObjectName(QStringLiteral("butonPin"));
        butonPin_->setMinimumHeight(40);
        butonPin_->setCursor(Qt::PointingHandCursor);
        rand->addWidget(butonPin_);
        p->addLayout(rand);
        mesajPin_ = eticheta(QString(), P::eroare, 12.5);
        mesajPin_->setObjectName(QStringLiteral("mesajPin"));
        p->addWidget(mesajPin_);
        // Return and the button share one path. The guards against a second start are in
        // trimitePin(), not here.
        auto trimite = [this] {
            neasteptat(trimitePin());
        };
        connect(campPin_, &QLineEdit::returnPressed, this, trimite);
        connect(butonPin_, &QPushButton::clicked, this, trimite);
        c->addWidget(blocPin_);

        // The way out for a user who can unlock no longer (a forgotten PIN).
        c->addSpacing(20);
        butonIesire_ = new QPushButton(textIesire());
        butonIesire_->setObjectName(QStringLiteral("butonIesire"));
        butonIesire_->setProperty("rol", QStringLiteral("text"));
        butonIesire_->setCursor(Qt::PointingHandCursor);
        connect(butonIesire_, &QPushButton::clicked, this, [this] {
            neasteptat(iesi());
        });
        c->addWidget(butonIesire_, 0, Qt::AlignHCenter);

        // Equal stretches above and below keep the column centred vertically.
        exterior->addStretch(1);
        exterior->addWidget(coloana, 0, Qt::AlignHCenter);
        exterior->addStretch(1);
    }
    pagini_->addWidget(blocat_);

    auto* radacina = new QVBoxLayout(this);
    radacina->setContentsMargins(0, 0, 0, 0);
    radacina->addWidget(new ui::FundalAurora(continut));

    // Has to come after both pages are complete, because a build writes to their widgets.
    reconstruieste();
    armeaza();
}

// Defined here because the header only declares Temporizator, and the unique_ptr that owns it
// needs the full type to destroy it.
EcranPC::~EcranPC() = default;

void EcranPC::seteazaBlocare(bool blocare)
{
    // Only a real change of page drops the typed digits and the PIN line. A call with the same
    // value just rebuilds, so a PIN being typed survives it.
    if (blocare != blocare_) {
        blocare_ = blocare;
        textPin_.reset();
        pauzaAfisata_ = false;
        if (campPin_)
            campPin_->clear();
    }
    reconstruieste();
}

void EcranPC::reconstruieste()
{
    ++reconstruiri_;
    if (blocare_)
        construiesteBlocare();
    else
        construiestePornire();
}

void EcranPC::construiestePornire()
{
    pagini_->setCurrentWidget(pornire_);
    conexiune_->actualizeaza(stare_.mesaj(), secundePana(stare_.urmatoareaIncercare(), stare_.ceas().acum()));
}

void EcranPC::construiesteBlocare()
{
    pagini_->setCurrentWidget(blocat_);
    const AppState::DateLacat& l = stare_.lacat();

    const std::optional<QString>& m = stare_.mesaj();
    mesaj_->setText(m.value_or(QString()));
    mesaj_->setVisible(m.has_value());
    spatiuMesaj_->setVisible(m.has_value());

    // The system verification unlocks only where it is switched on and a biometric is
    // enrolled; a lock that rests on the PIN alone offers the PIN alone. Without a PIN the
    // button stays, so the screen always offers a way in.
    const bool cuSistem = (l.bio && l.bioDisponibil) || !l.arePin;
    butonSistem_->setVisible(cuSistem);
    butonSistem_->setEnabled(!iese_);

    blocPin_->setVisible(l.arePin);
    const int pauza = stare_.pinPauzaSecunde();
    // While the lock-out runs, each build writes the seconds left. The first build after it ends
    // clears that text once; a wrong-PIN text, shown with pauzaAfisata_ false, is left alone and
    // stays until the next attempt.
    if (pauza >= 1) {
        textPin_ = textPauzaPin(pauza);
        pauzaAfisata_ = true;
    } else if (pauzaAfisata_) {
        textPin_.reset();
        pauzaAfisata_ = false;
    }
    // The field and its button are off during a lock-out, a check or a sign-out; the build that
    // follows turns them on again.
    const bool pinActiv = pauza < 1 && !verificaPin_ && !iese_;
    campPin_->setEnabled(pinActiv);
    butonPin_->setEnabled(pinActiv);
    mesajPin_->setText(textPin_.value_or(QString()));
    mesajPin_->setVisible(textPin_.has_value());
    butonIesire_->setEnabled(!iese_ && !verificaPin_);
    // Done last, since a field can take the focus only once it is visible and enabled. This also
    // gives the keyboard back after a wrong PIN, when the check had disabled the field.
    focalizeazaPin();
}

void EcranPC::focalizeazaPin()
{
    // A focused system button keeps the focus, so the builds made every second of a countdown do
    // not pull the keyboard away from it. Before the window shows, isVisible() is false and
    // showEvent() makes the attempt instead.
    if (isVisible() && campPin_->isVisible() && campPin_->isEnabled() && !campPin_->hasFocus() && !butonSistem_->hasFocus())
        campPin_->setFocus();
}

void EcranPC::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    focalizeazaPin();
}

void EcranPC::armeaza()
{
    tic_ = stare_.ceas().porneste(1s, [this] { tic(); });
}

// True while there is something to redraw each second. pauzaAfisata_ is still set when the
// lock-out reaches 0, which brings the last build; that build resets it and the condition turns
// false.
bool EcranPC::numaratoareActiva() const
{
    if (stare_.urmatoareaIncercare())
        return true;
    // The PIN lock-out counts down on the lock screen, and one more build clears it.
    return blocare_ && (stare_.pinPauzaSecunde() >= 1 || pauzaAfisata_);
}

void EcranPC::tic()
{
    // Armed again even when nothing counts down, so a countdown that begins later is noticed at
    // the next tick without anyone starting the timer.
    armeaza();
    if (numaratoareActiva())
        reconstruieste();
}

// Checks the typed PIN with the session and shows the outcome. It does nothing while a check or a
// sign-out runs, off the lock page, or with an empty field.
QCoro::Task<> EcranPC::trimitePin()
{
    if (verificaPin_ || iese_ || !blocare_)
        co_return;
    // The screen can be destroyed while the check is awaited, so members are touched afterwards
    // only if this pointer still holds.
    QPointer<EcranPC> eu(this);
    AppState* s = &stare_;
    const QString pin = campPin_->text();
    if (pin.isEmpty())
        co_return;
    // A lock-out still running means the PIN is not sent at all; the build shows the seconds left.
    if (s->pinPauzaSecunde() >= 1) {
        reconstruieste();
        co_return;
    }
    // Raised before the build, which reads it to disable the field and both the PIN and sign-out
    // buttons.
    verificaPin_ = true;
    reconstruieste();
    auto t = s->deblocheazaCuPin(pin);
    const bool bun = co_await t;
    if (!eu)
        co_return;
    verificaPin_ = false;
    // The digits are removed whatever the outcome, so a new attempt starts from an empty field.
    campPin_->clear();
    if (bun) {
        textPin_.reset();
    } else {
        // Asked again after the failure, because this attempt may have started a lock-out: with 30
        // seconds left the line shows the countdown, with 0 it shows the wrong-PIN text.
        const int pauza = s->pinPauzaSecunde();
        pauzaAfisata_ = pauza >= 1;
        textPin_ = pauza >= 1 ? textPauzaPin(pauza) : textPinGresit();
    }
    reconstruieste();
}

QCoro::Task<> EcranPC::iesi()
{
    if (iese_ || verificaPin_)
        co_return;
    QPointer<EcranPC> eu(this);
    AppState* s = &stare_;
    // Set before the question opens, so a second press cannot open another dialog and no PIN can
    // be sent behind it.
    iese_ = true;
    reconstruieste();
    auto intrebare = ui::confirma(this, textTitluIesire(), textConfirmareIesire(), textButonIesi());
    const bool da = co_await intrebare;
    if (!eu)
        co_return;
    // Unlocked meanwhile (a system verification that finished): nothing to leave.
    if (da && blocare_ && s->stare() == Stare::blocat) {
        // The session is reached through the local pointer, and the screen is checked again after
        // the wait, since it may be gone by the time the sign-out ends.
        auto t = s->iesire();
        co_await t;
        if (!eu)
            co_return;
    }
    // Reached both after a refusal and after a finished sign-out, so the controls come back if the
    // screen is still there.
    iese_ = false;
    reconstruieste();
}

#include "moc_ecran_lacat_pc.cpp"
