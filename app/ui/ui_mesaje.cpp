/*
 * Builds the shared pieces of the Qt interface: transient messages, question dialogs, an input
 * field, link opening, pages, cards, buttons and an error card. A message goes from mesaj to the
 * nearest GazdaMesaje, which holds at most one bubble on screen and one message waiting, moved
 * along by a timer and an animation. Dialogs come from local builder functions and answer through
 * Navigator::inchide, whose value the awaiting coroutine turns into its result. Links go through
 * deschideAcum, which needs a service registered beforehand with seteazaDeschidereAdrese. An error
 * card looks for a TragereReimprospatare above it and offers that container's refresh as a retry.
 */
#include "ui/ui_mesaje.h"

#include "ui/mesaj_prietenos.h"
#include "nucleu/raport.h"
#include "servicii.h"
#include "nucleu/setari.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QAccessible>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace ui {

namespace {

QLabel* etichetaText(const QString& text, const StilText& stil, Qt::Alignment aliniere = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text);
    // Texts may come from the backend or the user: never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(aliniere);
    stil.aplica(l);
    return l;
}

// The pixmap is allocated in physical pixels but painted in logical ones: size 18 at ratio 2 gives
// a 36 by 36 bitmap, while the icon still draws into an 18 by 18 rectangle. The ratio must be set
// before the painter opens, otherwise the icon would fill only a corner.
QPixmap pixmapIcon(const Pictograma& p, const QColor& c, int marime, qreal dpr)
{
    QPixmap px(QSize(marime, marime) * dpr);
    px.setDevicePixelRatio(dpr);
    // A new QPixmap holds undefined pixels, so it has to be cleared before an antialiased icon is
    // blended onto it.
    px.fill(Qt::transparent);
    QPainter q(&px);
    q.setRenderHint(QPainter::Antialiasing);
    p(q, QRectF(0, 0, marime, marime), c);
    return px;
}

// A label that shows at most `linii` lines and ends the last one with an ellipsis.
class EtichetaTaiata : public QLabel {
public:
    EtichetaTaiata(const QString& text, int linii) : complet_(text), linii_(linii)
    {
        setTextFormat(Qt::PlainText);
        // The line breaks come from randuri as explicit newlines; letting QLabel wrap as well
        // could add lines beyond the limit.
        setWordWrap(false);
        // The horizontal hint is ignored because the displayed text is itself cut to the width. If
        // the text could influence the width, each cut would feed back into the layout.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // Before the first layout the width may be 0, so 200 stands in for it. The line count is
        // clamped between 1 and linii_: with a limit of 2, a text that wraps into five lines asks
        // for two line heights.
        return QSize(200, QFontMetrics(font()).lineSpacing() * std::max(1, std::min(linii_, randuri(width() > 0 ? width() : 200).second)));
    }
    QSize minimumSizeHint() const override { return QSize(40, sizeHint().height()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        return QFontMetrics(font()).lineSpacing() * std::max(1, std::min(linii_, randuri(w).second));
    }

protected:
    void resizeEvent(QResizeEvent* ev) override
    {
        QLabel::resizeEvent(ev);
        // Cuts from the complete text again on each resize, so a label that grows regains words it
        // had dropped when narrow.
        setText(randuri(width()).first);
    }
    void changeEvent(QEvent* ev) override
    {
        QLabel::changeEvent(ev);
        // A new font changes the line height and the wrapping, so the layout has to ask for the
        // size again.
        if (ev->type() == QEvent::FontChange)
            updateGeometry();
    }

private:
    // Wraps the complete text at width w and returns the lines to display, joined by newlines,
    // with the number of lines the whole text would need. That number may exceed linii_; the size
    // methods clamp it themselves.
    std::pair<QString, int> randuri(int w) const
    {
        QTextLayout l(complet_, font());
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        l.setTextOption(o);
        l.beginLayout();
        QStringList linii;
        int total = 0;
        for (QTextLine r = l.createLine(); r.isValid(); r = l.createLine()) {
            // A layout line has no extent until it is given a width, so textLength is meaningful
            // only after this call. The lower bound of 1 covers a width of 0.
            r.setLineWidth(std::max(1, w));
            if (total < linii_)
                linii << complet_.mid(r.textStart(), r.textLength()).trimmed();
            // On the last permitted line, leftover text replaces that line with everything from
            // its start onward, elided to the width. With a limit of 2 and lines starting at 0, 40
            // and 80 of 100 characters, the second line ends at 80, so characters 40 to 99 are
            // elided together.
            if (total == linii_ - 1 && r.textStart() + r.textLength() < complet_.size())
                linii.last() = QFontMetrics(font()).elidedText(complet_.mid(r.textStart()).simplified(), Qt::ElideRight, w);
            ++total;
        }
        l.endLayout();
        return {linii.join(u'\n'), total};
    }
    QString complet_;
    int linii_;
};

// The painted box of the error card.
class CutieEroare : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel of inset keeps the 1 pixel pen, which is centred on its path, wholly inside
        // the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(cuOpacitate(kEroare(), 0.30), 1));
        p.setBrush(cuOpacitate(kEroare(), 0.08));
        p.drawRoundedRect(r, 18, 18);
    }
};

// A circle with an icon in its middle.
class Cerc : public QWidget {
public:
    // With luciu set, the shared glass style paints the circle; otherwise it is a flat ellipse. An
    // invalid margine means no outline in the flat case.
    Cerc(int d, QColor fond, QColor margine, bool luciu) : fond_(fond), margine_(margine), luciu_(luciu)
    {
        setFixedSize(d, d);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const qreal d = width();
        if (luciu_) {
            sticla(d / 2, fond_, margine_).deseneaza(p, QRectF(rect()));
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(margine_.isValid() ? QPen(margine_, 1) : QPen(Qt::NoPen));
        p.setBrush(fond_);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor fond_, margine_;
    bool luciu_;
};

// Borrowed, never deleted here: the registered service must outlive its use or be replaced by
// another pointer. While it is null, links are reported instead of opened.
platforma::DeschidereAdrese* g_deschidere = nullptr;

} // namespace

// ---------------------------------------------------------------------------------------------
// Transient messages

GazdaMesaje::GazdaMesaje(QWidget* gazda) : QObject(gazda), gazda_(gazda)
{
    setObjectName(QStringLiteral("gazdaMesaje"));
    // The filter lets the bubble follow the host's size. The host is also the QObject parent, so
    // this object goes away with it.
    gazda->installEventFilter(this);
    ceas_ = new QTimer(this);
    ceas_->setSingleShot(true);
    connect(ceas_, &QTimer::timeout, this, &GazdaMesaje::pleaca);
}

// Safe to repeat on the same widget: a host that is already a direct child is returned, so two
// hosts never compete for one widget through this call. A null widget gives null.
GazdaMesaje* GazdaMesaje::instaleaza(QWidget* w)
{
    if (!w)
        return nullptr;
    if (auto* g = w->findChild<GazdaMesaje*>(QString(), Qt::FindDirectChildrenOnly))
        return g;
    return new GazdaMesaje(w);
}

// Climbs from the context to the closest ancestor that has a host as a direct child, so an inner
// host wins over an outer one. If none is found, or the context is null, the same climb starts
// from the main navigator. The result can still be null.
GazdaMesaje* GazdaMesaje::aLui(const QWidget* context)
{
    for (const QWidget* w = context; w; w = w->parentWidget())
        if (auto* g = w->findChild<GazdaMesaje*>(QString(), Qt::FindDirectChildrenOnly))
            return g;
    if (Navigator* n = Navigator::principal())
        for (const QWidget* w = n; w; w = w->parentWidget())
            if (auto* g = w->findChild<GazdaMesaje*>(QString(), Qt::FindDirectChildrenOnly))
                return g;
    return nullptr;
}

QString GazdaMesaje::textAfisat() const { return bula_ ? textBula_ : QString(); }
QString GazdaMesaje::textInAsteptare() const { return asteapta_ ? asteapta_->text : QString(); }
bool GazdaMesaje::ocupat() const { return bula_ || asteapta_; }
QWidget* GazdaMesaje::bula() const { return bula_; }

// If A is on screen and B then C arrive before A has faded out, C overwrites B and B is never
// shown. With nothing on screen the message skips the exit and appears immediately.
void GazdaMesaje::arata(const QString& text, bool eroare)
{
    // Only the newest message waits; the one on screen leaves at once.
    asteapta_ = Mesaj{text, eroare};
    if (bula_)
        pleaca();
    else
        urmatorul();
}

// Reached both from the timer and from arata. Does nothing without a bubble or while one is
// already leaving, so a burst of new messages does not restart the fade.
void GazdaMesaje::pleaca()
{
    ceas_->stop();
    if (!bula_ || pleaca_)
        return;
    pleaca_ = true;
    // An entry animation may still be running, and both would write v_. Deleting it does not emit
    // finished, so its completion handler is not run.
    delete anim_;
    anim_ = new QVariantAnimation(this);
    // Starts from the current value instead of 1, so a bubble interrupted at 0.4 fades from 0.4
    // without a jump.
    anim_->setStartValue(v_);
    anim_->setEndValue(0.0);
    anim_->setDuration(iesire);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        v_ = x.toReal();
        aseaza();
    });
    connect(anim_, &QVariantAnimation::finished, this, [this] {
        // The animation is the sender of this signal, so it cannot be deleted directly here;
        // deleteLater waits for the event loop.
        anim_->deleteLater();
        anim_ = nullptr;
        // The state is cleared before the signal goes out, hence the copy of the text. A listener
        // that calls arata from ascuns finds no bubble and shows its message at once; the
        // urmatorul call below then finds nothing waiting.
        const QString t = textBula_;
        delete bula_.data();
        textBula_.clear();
        pleaca_ = false;
        Q_EMIT ascuns(t);
        urmatorul();
    });
    anim_->start();
}

// Turns the waiting message into the visible bubble. It returns early when nothing waits or a
// bubble still exists, which keeps the rule of one bubble at a time.
void GazdaMesaje::urmatorul()
{
    if (!asteapta_ || !gazda_ || bula_)
        return;
    const Mesaj m = *asteapta_;
    // Taken out of the slot before showing, so a message arriving from now on counts as a new one
    // waiting.
    asteapta_.reset();
    const TemaTelefon tema = buildTheme();
    auto* b = new QFrame(gazda_);
    b->setObjectName(QStringLiteral("mesajTranzitoriu"));
    b->setStyleSheet(QStringLiteral("QFrame#mesajTranzitoriu { background: %1; border: none; border-radius: %2px; }")
                         .arg(culoareCss(QColor::fromRgba(m.eroare ? 0xFF7F1D1D : 0xFF14532D)))
                         .arg(tema.mesaj.raza));
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(16, 14, 16, 14);
    auto* t = etichetaText(m.text, stil(14, 600, 0, tema.mesaj.text));
    l->addWidget(t);
    b->setAccessibleName(m.text);
    auto* efect = new QGraphicsOpacityEffect(b);
    efect->setOpacity(0);
    b->setGraphicsEffect(efect);
    bula_ = b;
    textBula_ = m.text;
    v_ = 0;
    // Placed at value 0 before show, so the first painted frame is already transparent and at its
    // starting position.
    aseaza();
    b->show();
    b->raise();
    delete anim_;
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(intrare);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        v_ = x.toReal();
        aseaza();
    });
    connect(anim_, &QVariantAnimation::finished, this, [this] {
        anim_->deleteLater();
        anim_ = nullptr;
        // An opacity effect makes Qt render the widget through an offscreen pixmap. It is dropped
        // once fully opaque, and aseaza creates a new one when the bubble begins to leave.
        if (bula_ && bula_->graphicsEffect())
            bula_->setGraphicsEffect(nullptr);
    });
    anim_->start();
    // The clock starts together with the entry animation, so the display time includes the fade
    // in.
    ceas_->start(m.eroare ? durataEroare : durataNormala);
    Q_EMIT afisat(m.text, m.eroare);
}

// Computes geometry and opacity from v_, and runs for each animation step and each resize of the
// host. The width is fixed by the theme's insets, and the height follows from how the text wraps
// at that width.
void GazdaMesaje::aseaza()
{
    if (!bula_ || !gazda_)
        return;
    const TemaTelefon tema = buildTheme();
    const int w = std::max(0, gazda_->width() - tema.mesaj.insetStanga - tema.mesaj.insetDreapta);
    const int h = bula_->layout()->hasHeightForWidth() ? bula_->layout()->totalHeightForWidth(w) : bula_->sizeHint().height();
    const qreal e = curbe::easeOutCubic(v_);
    // The bubble slides as it fades: where the curve gives 0.5 it sits 8 pixels below its resting
    // place, and at 1 the offset is gone.
    const int y = gazda_->height() - tema.mesaj.insetJos - h + int((1 - e) * 16);
    bula_->setGeometry(tema.mesaj.insetStanga, y, w, h);
    // Three cases: an existing effect takes the new opacity, a missing one is created when the
    // bubble is partly transparent, and a fully opaque bubble without one stays that way.
    if (auto* ef = qobject_cast<QGraphicsOpacityEffect*>(bula_->graphicsEffect()))
        ef->setOpacity(v_);
    else if (v_ < 1) {
        auto* efect = new QGraphicsOpacityEffect(bula_);
        efect->setOpacity(v_);
        bula_->setGraphicsEffect(efect);
    }
}

bool GazdaMesaje::eventFilter(QObject* o, QEvent* ev)
{
    if (o == gazda_ && ev->type() == QEvent::Resize)
        aseaza();
    // Only observes; returning false lets the host handle its own resize as usual.
    return false;
}

void mesaj(QWidget* context, const QString& text, OptiuniMesaj o)
{
    GazdaMesaje* g = GazdaMesaje::aLui(context);
    // Without a host the text is dropped with a warning, so a caller cannot rely on the message
    // having been seen.
    if (!g) {
        qWarning("mesaj: nicio gazdă de mesaje deasupra contextului");
        return;
    }
    g->arata(text, o.eroare);
}

// ---------------------------------------------------------------------------------------------
// Dialogs

namespace {

// Creates the common dialog frame and hands back two layouts through the reference parameters:
// continut for the body and actiuni for the buttons. The stretch already in actiuni pushes later
// buttons to the right. The frame has no parent yet.
QFrame* cadruDialog(const QString& titlu, QVBoxLayout*& continut, QHBoxLayout*& actiuni)
{
    auto* f = new QFrame;
    f->setObjectName(QStringLiteral("dialogUi"));
    f->setProperty("rol", QStringLiteral("dialog"));
    f->setStyleSheet(QStringLiteral("QFrame#dialogUi { background: %1; border: none; border-radius: 24px; }")
                         .arg(culoareCss(kCard())));
    f->setMinimumWidth(320);
    f->setMaximumWidth(460);
    auto* l = new QVBoxLayout(f);
    l->setContentsMargins(24, 24, 24, 18);
    l->setSpacing(0);
    l->addWidget(etichetaText(titlu, stil(18, 800, 0, kTxt())));
    l->addSpacing(14);
    continut = new QVBoxLayout;
    continut->setSpacing(0);
    l->addLayout(continut);
    l->addSpacing(20);
    actiuni = new QHBoxLayout;
    actiuni->setSpacing(8);
    actiuni->addStretch();
    l->addLayout(actiuni);
    // Escape closes the dialog as the barrier does: with nothing.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), f);
    // Limits the shortcut to focus inside this frame, so Escape does not close a dialog that lies
    // beneath the focused one.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, f, [f] { Navigator::inchide(f, QVariant()); });
    return f;
}

QPushButton* butonText(const QString& t)
{
    auto* b = new QPushButton(t);
    b->setProperty("rol", QStringLiteral("text"));
    b->setStyleSheet(QStringLiteral("color: %1;").arg(culoareCss(kMut())));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton* butonPlin(const QString& t, int minL, int minH)
{
    auto* b = new QPushButton(t);
    b->setProperty("rol", QStringLiteral("plin"));
    b->setMinimumSize(minL, minH);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The buttons close with an explicit false or true, while Escape closes with an invalid QVariant.
// The confirma coroutine treats a missing answer as a refusal.
QWidget* construiesteConfirmare(const QString& titlu, const QString& text, const QString& confirm)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = cadruDialog(titlu, c, a);
    c->addWidget(new TextSpatiat(text, stil(14, 400, 0, kMut()), 1.4));
    auto* nu = butonText(QStringLiteral("Nu"));
    nu->setObjectName(QStringLiteral("nu"));
    auto* da = butonPlin(confirm, 100, 44);
    da->setObjectName(QStringLiteral("da"));
    QObject::connect(nu, &QPushButton::clicked, f, [f] { Navigator::inchide(f, QVariant(false)); });
    QObject::connect(da, &QPushButton::clicked, f, [f] { Navigator::inchide(f, QVariant(true)); });
    a->addWidget(nu);
    a->addWidget(da);
    return f;
}

// Gives the watched widget keyboard focus each time it is shown.
class FocusLaAfisare : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() == QEvent::Show) {
            QPointer<QWidget> w(qobject_cast<QWidget*>(o));
            // Focus is set on the next pass of the event loop, once the show has been fully
            // processed. The QPointer covers a widget destroyed in between.
            QTimer::singleShot(0, this, [w] {
                if (w)
                    w->setFocus(Qt::OtherFocusReason);
            });
        }
        return false;
    }
};

// Prediction and automatic capitals are off for each kind, since both would alter typed codes,
// numbers and addresses; the kind then narrows the keyboard. These are hints to the input method
// and validate nothing.
Qt::InputMethodHints indicii(Tastatura t)
{
    Qt::InputMethodHints h = Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    switch (t) {
    case Tastatura::Numar: return h | Qt::ImhDigitsOnly;
    case Tastatura::Telefon: return h | Qt::ImhDialableCharactersOnly;
    case Tastatura::Email: return h | Qt::ImhEmailCharactersOnly;
    case Tastatura::Text: break;
    }
    return h;
}

// Builds the text dialog. Its outcomes stay distinct: the cancel button and Escape close with an
// invalid QVariant, while confirming an empty field closes with an empty string.
QWidget* construiesteCerere(const QString& et, const QString& titlu, const OptiuniText& o)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = cadruDialog(titlu, c, a);
    if (o.explicatie) {
        c->addWidget(new TextSpatiat(*o.explicatie, stil(14, 400, 0, kMut()), 1.4));
        c->addSpacing(12);
    }
    Camp* cmp = camp(et);
    QLineEdit* l = cmp->linie();
    l->setObjectName(QStringLiteral("campText"));
    // A limit of 0 or less becomes 1, so the field always accepts some input.
    l->setMaxLength(std::max(1, o.maxLen));
    l->setInputMethodHints(indicii(o.tastatura) | (o.parola ? Qt::ImhSensitiveData | Qt::ImhHiddenText : Qt::ImhNone));
    if (o.parola)
        l->setEchoMode(QLineEdit::Password);
    l->installEventFilter(new FocusLaAfisare(l));
    c->addWidget(cmp);
    auto* renunta = butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    auto* ok = butonPlin(o.buton, 110, 44);
    ok->setObjectName(QStringLiteral("confirma"));
    // Return already submits through returnPressed below; without this, an enclosing QDialog could
    // also trigger the button for the same key.
    ok->setAutoDefault(false);
    QObject::connect(renunta, &QPushButton::clicked, f, [f] { Navigator::inchide(f, QVariant()); });
    // Shared by the button and the Return key. Spaces at both ends are removed, for passwords too.
    auto trimite = [f, l] { Navigator::inchide(f, QVariant(l->text().trimmed())); };
    QObject::connect(ok, &QPushButton::clicked, f, trimite);
    QObject::connect(l, &QLineEdit::returnPressed, f, trimite);
    a->addWidget(renunta);
    a->addWidget(ok);
    return f;
}

} // namespace

// The strings are taken by value because the coroutine stays suspended while the dialog is open,
// by which time references to the caller's temporaries would dangle.
QCoro::Task<bool> confirma(QWidget* context, QString titlu, QString text, QString eticheta)
{
    std::function<QWidget*()> f = [titlu, text, eticheta] { return construiesteConfirmare(titlu, text, eticheta); };
    auto t = arataDialog<bool>(std::move(f), context);
    const std::optional<bool> r = co_await t;
    // A dialog closed without an answer counts as no, so true means that the confirm button was
    // pressed.
    co_return r.value_or(false);
}

// An empty optional means the dialog was dismissed; an empty string means the user confirmed
// without text. Callers need to tell the two apart.
QCoro::Task<std::optional<QString>> cereText(QWidget* context, QString eticheta, QString titlu, OptiuniText o)
{
    std::function<QWidget*()> f = [eticheta, titlu, o] { return construiesteCerere(eticheta, titlu, o); };
    auto t = arataDialog<QString>(std::move(f), context);
    std::optional<QString> r = co_await t;
    co_return r;
}

// ---------------------------------------------------------------------------------------------
// Input field

Camp::Camp(const QString& et, QWidget* sufix, QWidget* parinte) : QWidget(parinte), sufix_(sufix)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    eticheta_ = etichetaText(et, stil(12.5, 600, 0, kMut()));
    eticheta_->setVisible(!et.isEmpty());
    l->addWidget(eticheta_);
    linie_ = new QLineEdit;
    linie_->setAccessibleName(et);
    linie_->installEventFilter(this);
    l->addWidget(linie_);
    ajutor_ = etichetaText(QString(), stil(12, 400, 0, kMut()));
    // Room for three lines of help plus 2 pixels: a line spacing of 15 gives 47. Longer text is
    // clipped instead of stretching the form.
    ajutor_->setMaximumHeight(QFontMetrics(ajutor_->font()).lineSpacing() * 3 + 2);
    ajutor_->hide();
    l->addWidget(ajutor_);
    if (sufix_) {
        // The suffix becomes a child of the line edit and floats over it with no layout, so
        // eventFilter has to place it. Changing the parent hides a widget, hence the show that
        // follows.
        sufix_->setParent(linie_);
        sufix_->show();
    }
    aplicaStil();
}

void Camp::aplicaStil()
{
    // Reserves space on the right so typed text does not run under the suffix. A suffix 24 wide
    // gives 14 + 24 + 6 = 44: 10 pixels of margin, the suffix itself and a gap of 10.
    const int dreapta = 14 + (sufix_ ? sufix_->sizeHint().width() + 6 : 0);
    linie_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 12px;"
                                         " padding: 12px %4px 12px 14px; lineedit-password-character: 8226; }"
                                         " QLineEdit:focus { border: 1.5px solid %5; }")
                              .arg(culoareCss(kCard()), culoareCss(kTxt()), culoareCss(kBorder()))
                              .arg(dreapta)
                              .arg(culoareCss(kBrand())));
}

void Camp::seteazaAjutor(const QString& text)
{
    ajutor_->setText(text);
    ajutor_->setVisible(!text.isEmpty());
}

bool Camp::eventFilter(QObject* o, QEvent* ev)
{
    if (o == linie_ && ev->type() == QEvent::Resize && sufix_) {
        const QSize s = sufix_->sizeHint();
        // Keeps the suffix 10 pixels from the right edge and vertically centred: in a field of 300
        // by 44, a 24 by 24 suffix lands at x 266 and y 10.
        sufix_->setGeometry(linie_->width() - 10 - s.width(), (linie_->height() - s.height()) / 2, s.width(), s.height());
    }
    return false;
}

Camp* camp(const QString& eticheta, QWidget* sufix) { return new Camp(eticheta, sufix); }

// ---------------------------------------------------------------------------------------------
// Links

void seteazaDeschidereAdrese(platforma::DeschidereAdrese* serviciu) { g_deschidere = serviciu; }
platforma::DeschidereAdrese* deschidereAdrese() { return g_deschidere; }

// Accepts a short list of schemes and refuses the rest, plain http and file included. An https
// address needs a host, and mailto or tel need something in the path, so a mailto with only a
// subject query is refused.
bool adresaDeDeschis(const QUrl& adresa)
{
    if (!adresa.isValid())
        return false;
    const QString s = adresa.scheme().toLower();
    if (s == QLatin1String("https"))
        return !adresa.host().isEmpty();
    if (s == QLatin1String("mailto") || s == QLatin1String("tel"))
        return !adresa.path().trimmed().isEmpty();
    return false;
}

// Removes user info, query and fragment, the parts where credentials and tokens tend to travel,
// before an address is written to a report.
QString adresaDeRaportat(const QUrl& adresa)
{
    return adresa.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

namespace {

QString contextLink() { return QStringLiteral("deschiderea unui link"); }

// The checks run in order: valid syntax, permitted scheme, available service, successful opening.
// The first failure is reported and ends the attempt; the caller receives no result.
void deschideAcum(const QString& link)
{
    // Strict mode rejects a malformed address instead of repairing it, so what is checked is what
    // was written.
    const QUrl u(link.trimmed(), QUrl::StrictMode);
    if (!u.isValid()) {
        // Not an address: reported up to where a query would begin.
        QString t = link.trimmed();
        const qsizetype q = t.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        if (q >= 0)
            t.truncate(q);
        Raport::eroare(QStringLiteral("Adresă nevalidă: ") + t, {}, contextLink());
        return;
    }
    if (!adresaDeDeschis(u)) {
        Raport::eroare(QStringLiteral("Adresă refuzată: ") + adresaDeRaportat(u), {}, contextLink());
        return;
    }
    platforma::DeschidereAdrese* s = g_deschidere;
    if (!s || !s->disponibil()) {
        Raport::eroare(QStringLiteral("Nu există un serviciu pentru adrese: ") + adresaDeRaportat(u), {}, contextLink());
        return;
    }
    if (!s->deschide(u))
        Raport::eroare(QStringLiteral("Deschiderea nu a reușit: ") + adresaDeRaportat(u), {}, contextLink());
}

} // namespace

// Awaits nothing, so the work is finished by the time the task is returned. Awaiting it does not
// reveal whether the link opened.
QCoro::Task<> deschide(QString link)
{
    deschideAcum(link);
    co_return;
}

void suna()
{
    QString numar = Setari::text(QStringLiteral("suport/telefon"));
    // Numbers may be stored with spaces for reading, which do not belong in the address: 12 34
    // becomes tel:1234. An empty setting leaves a bare tel:, which ends in a report and not a
    // call.
    numar.remove(QRegularExpression(QStringLiteral("\\s")));
    deschideAcum(QStringLiteral("tel:") + numar);
}

// Tells whether a number carries an international prefix other than 40. Separators are removed
// first, so (+49) 30 is foreign, while 0040 21 and +40 21 are not. A number without + or 00 counts
// as domestic.
bool numarStrain(const QString& numar)
{
    QString n = numar;
    n.remove(QRegularExpression(QStringLiteral("[\\s().\\-]")));
    if (n.startsWith(u'+'))
        return !n.startsWith(QLatin1String("+40"));
    if (n.startsWith(QLatin1String("00")))
        return !n.startsWith(QLatin1String("0040"));
    return false;
}

void NotificatorTab::seteaza(std::optional<int> v)
{
    // Setting the same value again emits nothing. To request the same tab twice, the value must
    // change in between, for example 2, then empty, then 2.
    if (v == v_)
        return;
    v_ = v;
    Q_EMIT schimbat();
}

// One instance shared by the whole process, created on first use.
NotificatorTab& deschideTab()
{
    static NotificatorTab n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Small building blocks

Pagina::Pagina(const QString& titlu, const QList<QWidget*>& copii, QWidget* parinte) : QWidget(parinte)
{
    // A page paints the page background of the theme also before it stands on a navigator.
    setProperty("ui_pagina", true);
    setAttribute(Qt::WA_StyledBackground);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* bara = new QWidget;
    bara->setProperty("rol", QStringLiteral("bara"));
    bara->setAttribute(Qt::WA_StyledBackground);
    bara->setFixedHeight(56);
    auto* lb = new QHBoxLayout(bara);
    lb->setContentsMargins(16, 0, 16, 0);
    titlu_ = etichetaText(titlu, stil(17, 700, 0, kTxt()));
    titlu_->setWordWrap(false);
    lb->addWidget(titlu_);
    l->addWidget(bara);

    auto* derulare = new QScrollArea;
    derulare->setWidgetResizable(true);
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* corp = new QWidget;
    auto* rand = new QHBoxLayout(corp);
    rand->setContentsMargins(22, 10, 22, 28);
    rand->addStretch();
    auto* col = new QWidget;
    col->setMaximumWidth(440);
    col->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    coloana_ = new QVBoxLayout(col);
    coloana_->setContentsMargins(0, 0, 0, 0);
    coloana_->setSpacing(0);
    // This stretch must stay the last item: it keeps short content at the top, and adauga relies
    // on it when inserting.
    coloana_->addStretch();
    // The column takes the full width up to 440, after which the side stretches share the rest. A
    // page 600 wide leaves 556 inside the margins, so 58 on each side.
    rand->addWidget(col, 1);
    rand->addStretch();
    derulare->setWidget(corp);
    corp->setAutoFillBackground(false); // setWidget turns it on; the page paints the background
    l->addWidget(derulare, 1);
    for (QWidget* w : copii)
        adauga(w);
}

// Inserts just before the closing stretch, so widgets keep the order in which they were added. On
// an empty page the count is 1 and the index is 0.
void Pagina::adauga(QWidget* w) { coloana_->insertWidget(coloana_->count() - 1, w); }

Eroare::Eroare(const std::optional<QString>& text, QWidget* parinte) : QWidget(parinte)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 12, 0, 0);
    eticheta_ = new TextSpatiat(QString(), stil(14, 400, 0, kEroare()), 1.35, Qt::AlignHCenter);
    l->addWidget(eticheta_);
    seteaza(text);
}

void Eroare::seteaza(const std::optional<QString>& text)
{
    eticheta_->setText(text.value_or(QString()));
    // A missing and an empty text both hide the whole widget, including its top margin, so no gap
    // remains in the form.
    setVisible(text && !text->isEmpty());
}

ButonPrincipal::ButonPrincipal(const QString& et, std::function<void()> actiune, bool ocupat, QWidget* parinte)
    : QPushButton(et, parinte), eticheta_(et)
{
    setProperty("rol", QStringLiteral("plin"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(52);
    setCursor(Qt::PointingHandCursor);
    spinner_ = new Incarcare(22, Qt::white, this);
    spinner_->hide();
    connect(this, &QPushButton::clicked, this, [this, actiune = std::move(actiune)] {
        // The flag is checked besides the disabled state, so a clicked signal emitted while busy
        // starts nothing. An empty action is allowed.
        if (!ocupat_ && actiune)
            actiune();
    });
    // Has to come after the spinner is created, because it changes the spinner's visibility.
    seteazaOcupat(ocupat);
}

void ButonPrincipal::seteazaOcupat(bool ocupat)
{
    ocupat_ = ocupat;
    setEnabled(!ocupat);
    // The spinner replaces the caption while busy. The label is kept in eticheta_ for restoring
    // later, and the accessible name keeps it available to screen readers meanwhile.
    setText(ocupat ? QString() : eticheta_);
    setAccessibleName(eticheta_);
    spinner_->setVisible(ocupat);
}

void ButonPrincipal::resizeEvent(QResizeEvent* ev)
{
    QPushButton::resizeEvent(ev);
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

StareDot::StareDot(bool bine, int diametru, QWidget* parinte) : QWidget(parinte), bine_(bine), d_(diametru)
{
    setFixedSize(diametru, diametru);
    auto* u = new QGraphicsDropShadowEffect(this);
    u->setOffset(0, 0);
    u->setBlurRadius(6);
    setGraphicsEffect(u);
    // Called after the effect is installed, because seteaza looks it up to tint the glow. With
    // zero offset the shadow spreads evenly around the dot.
    seteaza(bine);
}

QColor StareDot::culoare() const { return bine_ ? QColor::fromRgba(0xFF22C55E) : kAmbra(); }

void StareDot::seteaza(bool bine)
{
    bine_ = bine;
    if (auto* u = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect()))
        u->setColor(cuOpacitate(culoare(), 0.5));
    update();
}

void StareDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(culoare());
    p.drawEllipse(QRectF(0, 0, d_, d_));
}

GolState::GolState(Pictograma icon, const QString& titlu, const std::optional<QString>& text, QWidget* buton, QWidget* parinte)
    : QWidget(parinte)
{
    auto* col = new QWidget;
    auto* l = new QVBoxLayout(col);
    l->setContentsMargins(24, 32, 24, 24);
    l->setSpacing(0);
    auto* cerc = new Cerc(84, kCard(), kLine(), true);
    auto* lc = new QVBoxLayout(cerc);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new Icon(std::move(icon), kMut(), 38), 0, Qt::AlignCenter);
    l->addWidget(cerc, 0, Qt::AlignHCenter);
    l->addSpacing(20);
    titlu_ = etichetaText(titlu, tSectiune(), Qt::AlignCenter);
    l->addWidget(titlu_);
    if (text) {
        l->addSpacing(8);
        text_ = new TextSpatiat(*text, stil(13, 400, 0, kMut()), 1.4, Qt::AlignHCenter);
        l->addWidget(text_);
    }
    if (buton) {
        l->addSpacing(24);
        l->addWidget(buton, 0, Qt::AlignHCenter);
    }
    auto* e = new QVBoxLayout(this);
    e->setContentsMargins(0, 0, 0, 0);
    // The content sits in an inner column so that the appearance wrapper can act on icon, texts
    // and button as one piece.
    e->addWidget(new Aparitie(col, 0, 18));
}

CardV2::CardV2(QWidget* copil, int spatiere, std::function<void()> atingere, QWidget* parinte)
    : QWidget(parinte), atingere_(std::move(atingere))
{
    cutie_ = new CutieSticla(sticla());
    auto* lc = new QVBoxLayout(cutie_);
    lc->setContentsMargins(spatiere, spatiere, spatiere, spatiere);
    if (copil)
        lc->addWidget(copil);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Without an action the card stays passive: no hand cursor, no event filter and no press
    // wrapper.
    if (!atingere_) {
        l->addWidget(cutie_);
        return;
    }
    cutie_->setCursor(Qt::PointingHandCursor);
    cutie_->installEventFilter(this);
    apasare_ = new ApasareArc(cutie_, 0.97);
    l->addWidget(apasare_);
}

bool CardV2::eventFilter(QObject* o, QEvent* ev)
{
    if (o == cutie_ && ev->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(ev);
        // A tap counts when the left button is released inside the box, so dragging off the card
        // before letting go cancels it.
        if (m->button() == Qt::LeftButton && cutie_->rect().contains(m->position().toPoint()) && atingere_)
            atingere_();
    }
    return false;
}

TragereReimprospatare::TragereReimprospatare(QWidget* copil, std::function<QCoro::Task<>()> actiune, QWidget* parinte)
    : QWidget(parinte), actiune_(std::move(actiune))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    indicator_ = new QWidget;
    auto* li = new QHBoxLayout(indicator_);
    li->setContentsMargins(0, 10, 0, 10);
    li->addWidget(new Incarcare(22), 0, Qt::AlignCenter);
    indicator_->hide();
    l->addWidget(indicator_);
    if (copil)
        l->addWidget(copil, 1);
}

TragereReimprospatare* TragereReimprospatare::deasupra(const QWidget* w)
{
    // The search begins at the parent, so a container passed in finds an outer one and not itself.
    for (QWidget* a = w ? w->parentWidget() : nullptr; a; a = a->parentWidget())
        if (auto* t = qobject_cast<TragereReimprospatare*>(a))
            return t;
    return nullptr;
}

// Does nothing while a refresh is running or when no action was given. The task is not kept: the
// coroutine carries on by itself, and terminat announces its end.
void TragereReimprospatare::reimprospateaza()
{
    if (activ_ || !actiune_)
        return;
    ruleaza();
}

QCoro::Task<> TragereReimprospatare::ruleaza()
{
    // The action may close the screen, and this widget with it, while the coroutine is suspended.
    // Members are therefore touched after the wait only if the pointer is still set.
    QPointer<TragereReimprospatare> eu(this);
    activ_ = true;
    indicator_->show();
    try {
        auto t = actiune_();
        // Catching everything around the wait ensures that a failed action still reaches the
        // cleanup below; otherwise activ_ would stay true and block later refreshes.
        co_await t;
    } catch (...) {
        // The screen's action shows its own failures.
    }
    if (!eu)
        co_return;
    indicator_->hide();
    // Cleared before the signal, so a listener of terminat can start another refresh straight
    // away.
    activ_ = false;
    Q_EMIT terminat();
}

// ---------------------------------------------------------------------------------------------
// Error card

MesajEroare::MesajEroare(const QString& brut, QWidget* parinte)
    : QWidget(parinte), brut_(brut), prietenos_(mesajPrietenos(brut))
{
    auto* cutie = new CutieEroare;
    cutie->setObjectName(QStringLiteral("cutieEroare"));
    coloana_ = new QVBoxLayout(cutie);
    coloana_->setContentsMargins(16, 16, 16, 16);
    coloana_->setSpacing(0);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(12);
    auto* cerc = new Cerc(36, cuOpacitate(kEroare(), 0.14), QColor(), false);
    auto* lc = new QVBoxLayout(cerc);
    lc->setContentsMargins(0, 0, 0, 0);
    // Icon and title both follow deConexiune, which examines the friendly text and not the raw
    // one, so prietenos_ has to be initialised before this point.
    icon_ = new Icon(deConexiune() ? pictograme::wifiOprit() : pictograme::exclamare(), kEroare(), 20);
    lc->addWidget(icon_, 0, Qt::AlignCenter);
    rand->addWidget(cerc);
    titlu_ = etichetaText(deConexiune() ? QStringLiteral("Fără legătură") : QStringLiteral("Ceva n-a mers"),
                      stil(15, 700, 0, kTxt()));
    rand->addWidget(titlu_, 1);
    coloana_->addLayout(rand);
    coloana_->addSpacing(8);
    auto* text = new TextSpatiat(prietenos_, stil(14, 400, 0, kTxt()), 1.4);
    text->setObjectName(QStringLiteral("textPrietenos"));
    coloana_->addWidget(text);
    // The raw text is added, cut to two lines, only when it differs from the friendly one, so the
    // same sentence does not appear twice.
    if (prietenos_ != brut_) {
        coloana_->addSpacing(4);
        auto* b = new EtichetaTaiata(brut_, 2);
        b->setObjectName(QStringLiteral("textBrut"));
        stil(11.5, 400, 0, kMut()).aplica(b);
        randBrut_ = b;
        coloana_->addWidget(b);
    }
    cutie->setAccessibleName(titlu_->text());
    cutie->setAccessibleDescription(prietenos_);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 8, 0, 8);
    l->addWidget(new Aparitie(cutie, 0, 12));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    cautaContainer();
}

bool MesajEroare::deConexiune() const { return problemaDeConexiune(prietenos_); }
QString MesajEroare::titlu() const { return titlu_->text(); }

// Adds the retry button once a refreshing container exists above the card. The constructor tries
// first, but a card is often built before it is placed in a layout, so showEvent tries again. Once
// the button exists, further calls change nothing.
void MesajEroare::cautaContainer()
{
    if (reincearca_)
        return;
    TragereReimprospatare* t = TragereReimprospatare::deasupra(this);
    if (!t)
        return;
    coloana_->addSpacing(12);
    reincearca_ = new QPushButton(QStringLiteral("Reîncearcă"));
    reincearca_->setProperty("rol", QStringLiteral("contur"));
    reincearca_->setCursor(Qt::PointingHandCursor);
    reincearca_->setIcon(QIcon(pixmapIcon(pictograme::reimprospatare(), buildTheme().butonContur.text, 18, devicePixelRatioF())));
    reincearca_->setIconSize(QSize(18, 18));
    // The card does not own the container, so the click checks that it still exists.
    QPointer<TragereReimprospatare> pt(t);
    connect(reincearca_, &QPushButton::clicked, this, [pt] {
        if (pt)
            pt->reimprospateaza();
    });
    coloana_->addWidget(reincearca_, 0, Qt::AlignLeft);
}

void MesajEroare::showEvent(QShowEvent*)
{
    cautaContainer();
    // The container search above runs on each show, but the announcement happens once per card, so
    // hiding and showing it again does not repeat the alert.
    if (anuntat_)
        return;
    anuntat_ = true;
    // A live region: screen readers announce the card once it is on screen.
    if (auto* c = findChild<QFrame*>(QStringLiteral("cutieEroare"))) {
        QAccessibleEvent ev(c, QAccessible::Alert);
        QAccessible::updateAccessibility(&ev);
    }
}

} // namespace ui
