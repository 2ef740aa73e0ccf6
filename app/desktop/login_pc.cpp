/*
 * Puts up the desktop sign-in screen and the password recovery dialog it opens, and hands the
 * session obtained by either one to AppState. In both classes the handlers only change a few state
 * fields and then call reconstruieste, which copies that state onto the widgets. The requests run
 * as coroutines: a busy flag keeps a second one from starting, and a QPointer taken before the
 * first wait tells whether the widget still exists afterwards. Recovery has two steps, asking for
 * a code and then confirming it with a new password; the widgets of the second exist only after
 * the first has succeeded.
 */
#include "desktop/login_pc.h"
#include "nucleu/neprinse.h"

#include "nucleu/eroare_api.h"
#include "nucleu/autentificare.h"
#include "ui/cod.h"
#include "ui/aurora.h"
#include "ui/blocuri.h"
#include "ui/camp.h"
#include "ui/mesaje.h"
#include "ui/sticla.h"
#include "nucleu/raport.h"
#include "nucleu/state.h"
#include "desktop/tema_pc.h"
#include "ui/navigator.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTimer>

#include <chrono>

namespace {

// Texts and request bodies are built here, outside the coroutines (see the build notes on
// string literals in coroutine bodies).
QString textCodIncomplet() { return QStringLiteral("Scrie codul de acces complet."); }
QString textCompleteaza() { return QStringLiteral("Completează e-mailul sau telefonul și parola."); }
QString textSaseCifre() { return QStringLiteral("Scrie cele 6 cifre ale codului."); }
QString textParolaScurta() { return QStringLiteral("Parola nouă are cel puțin 8 caractere, cu litere și cifre."); }
QString textIdentGol() { return QStringLiteral("Scrie e-mailul sau telefonul contului."); }
QString contextAutentificare() { return QStringLiteral("PC: autentificare"); }

// The shortest time, in milliseconds, that the code boxes of the recovery dialog show their
// checking state; confirma_ waits out whatever the request left of it.
constexpr int kVerificareMinMs = 750;
// The least room above and below the sign-in card.
constexpr int kMargineCard = 24;
constexpr quint32 kRosuEroare = 0xFFF87171;

// The buddy ties the label to its field, so a mnemonic or a screen reader leads from one to the
// other. The label has no parent yet: the layout it is added to gives it one.
QLabel* eticheta(const QString& text, QWidget* camp)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setProperty("rol", QStringLiteral("eticheta"));
    l->setBuddy(camp);
    return l;
}

// The text can be the message of an ApiError, so the label is plain text and any markup in it
// shows as characters. It starts hidden and is shown only through puneEroare.
QLabel* faLinieEroare()
{
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("eroare"));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::culoareCss(P::c(kRosuEroare))));
    l->hide();
    return l;
}

// An empty text hides the line, so it takes no room in the layout. inaltimeCardFaraEroare relies
// on this hidden state to know whether the line counts in the card's height.
void puneEroare(QLabel* l, const QString& text)
{
    l->setText(text);
    l->setVisible(!text.isEmpty());
}

// The eye of the password toggle, struck through while the password is shown (the button
// then hides it).
QIcon iconOchi(bool taiat)
{
    const int s = 20;
    QIcon icon;
    // One pixmap per scale: 20 by 20 pixels for normal screens and 40 by 40 for doubled ones. With
    // the ratio set before the painter opens, the same 20 unit coordinates serve both.
    for (const qreal dpr : {1.0, 2.0}) {
        QPixmap pm(QSize(s, s) * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(P::c(P::textStins), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath ochi;
        ochi.moveTo(2, 10);
        ochi.quadTo(10, 2, 18, 10);
        ochi.quadTo(10, 18, 2, 10);
        p.drawPath(ochi);
        p.drawEllipse(QPointF(10, 10), 2.8, 2.8);
        if (taiat)
            p.drawLine(QPointF(3.5, 16.5), QPointF(16.5, 3.5));
        // The painter must let go of the pixmap before the icon takes its copy.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QLineEdit* campText(const QString& nume)
{
    auto* c = new QLineEdit;
    c->setObjectName(nume);
    c->setMinimumHeight(40);
    return c;
}

} // namespace

// ---- LoginPC -----------------------------------------------------------------------------

LoginPC::LoginPC(AppState& app, QWidget* parinte) : QWidget(parinte), app_(app)
{
    setObjectName(QStringLiteral("loginPC"));
    auto* radacina = new QVBoxLayout(this);
    radacina->setContentsMargins(0, 0, 0, 0);

    auto* derulare = new QScrollArea;
    derulare->setFrameShape(QFrame::NoFrame);
    // The content is stretched to the viewport, so the margin computed from the viewport's height
    // really centres the card; when the card is taller than that, the area scrolls.
    derulare->setWidgetResizable(true);
    derulare->setFocusPolicy(Qt::NoFocus); // the keyboard goes to the fields, never to the frame
    derulare->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    derulare->viewport()->setAutoFillBackground(false);
    derulare_ = derulare;
    auto* interior = new QWidget;
    interior->setAutoFillBackground(false);
    // The card's top is placed by `aseazaCardul`: centred for its height without an error
    // line, so neither the form shown nor an error line moves it.
    verticala_ = new QVBoxLayout(interior);
    verticala_->setContentsMargins(24, kMargineCard, 24, kMargineCard);
    auto* orizontala = new QHBoxLayout;
    verticala_->addLayout(orizontala);
    // The stretch takes all the spare height below the card, which leaves the top margin alone to
    // decide where the card stands.
    verticala_->addStretch(1);

    auto* card = new ui::CutieSticla(ui::sticla(20, P::c(0xFF111722), P::c(0xFF2A3445)));
    card->setObjectName(QStringLiteral("cardLogin"));
    card->setFixedWidth(420);
    card_ = card;
    orizontala->addStretch(1);
    orizontala->addWidget(card);
    orizontala->addStretch(1);

    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(28, 28, 28, 24);
    col->setSpacing(0);

    col->addWidget(new SiglaPC(34), 0, Qt::AlignHCenter);
    col->addSpacing(22);

    // The switch's values are the values of modCod_: false for the account form, true for the
    // access code. reconstruieste casts segment_ back to this exact type, so the two places must
    // change together.
    auto* segment = new SegmentPC<bool>(
        {false, true}, modCod_, [](const bool& cod) { return cod ? QStringLiteral("Cod de acces") : QStringLiteral("Cont"); },
        [this](const bool& cod) { seteazaModCod(cod); });
    segment->setObjectName(QStringLiteral("segmentMod"));
    segment_ = segment;
    col->addWidget(segment_, 0, Qt::AlignHCenter);
    col->addSpacing(18);

    // The two forms in one place, as tall as the taller: switching keeps the card's height.
    auto* formulare = new QWidget;
    formulare->setObjectName(QStringLiteral("formulare"));
    stivaFormulare_ = new QStackedLayout(formulare);
    stivaFormulare_->setContentsMargins(0, 0, 0, 0);

    // The account form.
    formularCont_ = new QWidget;
    {
        auto* f = new QVBoxLayout(formularCont_);
        f->setContentsMargins(0, 0, 0, 0);
        f->setSpacing(6);
        campIdent_ = campText(QStringLiteral("campIdent"));
        campIdent_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        f->addWidget(eticheta(QStringLiteral("E-mail sau telefon"), campIdent_));
        f->addWidget(campIdent_);
        f->addSpacing(10);
        campParola_ = campText(QStringLiteral("campParola"));
        campParola_->setEchoMode(QLineEdit::Password);
        campParola_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase
                                         | Qt::ImhNoPredictiveText);
        // The action starts with the open eye and the tooltip for showing, matching the hidden
        // echo mode above. comutaParola changes these three together.
        ochi_ = campParola_->addAction(iconOchi(false), QLineEdit::TrailingPosition);
        ochi_->setObjectName(QStringLiteral("comutaParola"));
        ochi_->setToolTip(QStringLiteral("Arată parola"));
        connect(ochi_, &QAction::triggered, this, &LoginPC::comutaParola);
        f->addWidget(eticheta(QStringLiteral("Parolă"), campParola_));
        f->addWidget(campParola_);
        connect(campIdent_, &QLineEdit::returnPressed, this, &LoginPC::intra);
        connect(campParola_, &QLineEdit::returnPressed, this, &LoginPC::intra);
        f->addStretch(1);
    }
    stivaFormulare_->addWidget(formularCont_);

    // The access-code form: any text may be typed; it is normalised only when sent.
    formularCod_ = new QWidget;
    {
        auto* f = new QVBoxLayout(formularCod_);
        f->setContentsMargins(0, 0, 0, 0);
        f->setSpacing(6);
        campCod_ = campText(QStringLiteral("campCod"));
        campCod_->setPlaceholderText(QStringLiteral("XXXX-XXXX-XXXX"));
        campCod_->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
        QFont mare = campCod_->font();
        mare.setPixelSize(18);
        mare.setWeight(QFont::DemiBold);
        mare.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        campCod_->setFont(mare);
        campCod_->setStyleSheet(QStringLiteral("QLineEdit { font-size: 18px; font-weight: 600; }"));
        // textEdited is emitted for the user's edits only, so the setText below does not run this
        // handler again.
        connect(campCod_, &QLineEdit::textEdited, this, [this](const QString& text) {
            const QString mari = text.toUpper();
            if (mari == text)
                return;
            // setText moves the cursor to the end, so its place is worked out first. Upper-casing
            // can lengthen the text: "aß" with the cursor at 2 becomes "ASS", and the cursor goes
            // to 2 + (3 - 2) = 3.
            const int cursor = campCod_->cursorPosition() + int(mari.size() - text.size());
            campCod_->setText(mari);
            campCod_->setCursorPosition(std::clamp(cursor, 0, int(mari.size())));
        });
        connect(campCod_, &QLineEdit::returnPressed, this, &LoginPC::intra);
        f->addWidget(eticheta(QStringLiteral("Cod de acces"), campCod_));
        f->addWidget(campCod_);
        f->addSpacing(8);
        auto* nota = new QLabel(QStringLiteral("Codul îl primești de la Ostrel sau de la administratorul clădirii. "
                                               "Vezi doar camerele alese pentru el."));
        nota->setObjectName(QStringLiteral("notaCod"));
        nota->setTextFormat(Qt::PlainText);
        nota->setWordWrap(true);
        nota->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::culoareCss(P::c(P::textStins))));
        f->addWidget(nota);
        f->addStretch(1);
    }
    stivaFormulare_->addWidget(formularCod_);
    col->addWidget(formulare);
    // An edit answers the form's error: the error goes.
    for (QLineEdit* c : {campIdent_, campParola_, campCod_})
        connect(c, &QLineEdit::textEdited, this, &LoginPC::stergeEroarea);

    col->addSpacing(12);
    eroare_ = faLinieEroare();
    col->addWidget(eroare_);
    col->addSpacing(12);

    butonIntra_ = new ui::ButonPrincipal(QStringLiteral("Intră"), [this] { intra(); });
    butonIntra_->setObjectName(QStringLiteral("intra"));
    butonIntra_->setMinimumHeight(44);
    butonIntra_->setFixedHeight(44);
    butonIntra_->setAutoDefault(false);
    col->addWidget(butonIntra_);

    col->addSpacing(8);
    uitat_ = new QPushButton(QStringLiteral("Ai uitat parola?"));
    uitat_->setObjectName(QStringLiteral("uitat"));
    uitat_->setProperty("rol", QStringLiteral("text"));
    uitat_->setCursor(Qt::PointingHandCursor);
    uitat_->setAutoDefault(false);
    connect(uitat_, &QPushButton::clicked, this, &LoginPC::deschideRecuperare);
    // Hidden with the access-code form, it keeps its room: the card keeps its height.
    QSizePolicy loc = uitat_->sizePolicy();
    loc.setRetainSizeWhenHidden(true);
    uitat_->setSizePolicy(loc);
    col->addWidget(uitat_, 0, Qt::AlignHCenter);

    derulare->setWidget(interior);
    // The scroll area paints its content's background by default; the aurora must show.
    interior->setAutoFillBackground(false);
    radacina->addWidget(new ui::FundalAurora(derulare));

    // The error line can also show the message kept by AppState, so the screen is refreshed
    // whenever that state changes, not just after its own actions.
    connect(&app_, &AppState::schimbat, this, &LoginPC::reconstruieste);
    reconstruieste();
    arataFormular();
}

LoginPC::~LoginPC() = default;

// Reduces what was typed or pasted to the bare code, in capitals: the prefix followed by "
// ab12-cd34 " gives AB12CD34. The prefix has to go before the filter, which would drop its
// punctuation but keep its letters as part of the code. Text with no usable character gives an
// empty string.
QString LoginPC::normalizeazaCod(const QString& text)
{
    static const QString prefix = QStringLiteral("OSTREL-COD:");
    // Upper-casing comes before the comparison, so the prefix is recognised in whatever case it
    // was written.
    QString t = text.trimmed().toUpper();
    if (t.startsWith(prefix))
        t.remove(0, prefix.size());
    QString r;
    r.reserve(t.size());
    for (const QChar c : std::as_const(t)) {
        const char16_t u = c.unicode();
        // The ranges are plain ASCII on purpose of the format: a letter with a diacritic, such as
        // Ă, is dropped like a dash or a space.
        if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
            r += c;
    }
    return r;
}

void LoginPC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), P::c(P::fundal));
}

void LoginPC::showEvent(QShowEvent* e)
{
    // The base class goes first; the card is then placed again, since the viewport may have had no
    // real height when the constructor placed it.
    QWidget::showEvent(e);
    aseazaCardul();
    // The screen may be built before its window is shown: the field takes the keyboard now.
    arataFormular();
}

void LoginPC::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    aseazaCardul();
}

// Measures the card as it is now and takes the error line's own height off if the line is shown. A
// card of 560 with an 18 pixel line gives 542, the same as without the line, because the spacings
// around the line stay in both cases.
int LoginPC::inaltimeCardFaraEroare() const
{
    const int latime = card_->width() > 0 ? card_->width() : card_->minimumWidth();
    int h = card_->hasHeightForWidth() ? card_->heightForWidth(latime) : card_->sizeHint().height();
    // isHidden tells whether the line itself was hidden, even before the window is on screen;
    // isVisible would be false for the whole form at that point and the line would be counted
    // wrongly.
    if (!eroare_->isHidden()) {
        // The line wraps, so its height depends on the width it gets: the card's 420 less 28 on
        // each side of its layout is 364, less any margins of the card itself.
        const int interior = latime - card_->contentsMargins().left() - card_->contentsMargins().right()
                             - card_->layout()->contentsMargins().left() - card_->layout()->contentsMargins().right();
        h -= eroare_->hasHeightForWidth() ? eroare_->heightForWidth(interior) : eroare_->sizeHint().height();
    }
    return h;
}

// Half of the spare height goes above the card, but never less than kMargineCard: a viewport of
// 900 with a card of 500 gives 200, while one of 520 would give 10 and gets 24.
void LoginPC::aseazaCardul()
{
    const int inaltime = derulare_->viewport()->height() > 0 ? derulare_->viewport()->height() : height();
    const int sus = std::max(kMargineCard, (inaltime - inaltimeCardFaraEroare()) / 2);
    const QMargins m = verticala_->contentsMargins();
    if (m.top() != sus)
        verticala_->setContentsMargins(m.left(), sus, m.right(), m.bottom());
}

// Drops only the message of this screen. If AppState holds one too, textLinieEroare falls back to
// it and the line stays visible with that text.
void LoginPC::stergeEroarea()
{
    // This runs at each keystroke in the three fields; without an error of its own there is
    // nothing to rebuild.
    if (!textEroare_)
        return;
    textEroare_.reset();
    reconstruieste();
}

// Chooses the field that takes the keyboard after a failed sign-in. `locala` is true when the form
// was refused before any request: an empty identifier then gets the focus, while a filled one
// means that the password is missing.
QLineEdit* LoginPC::campulErorii(bool locala) const
{
    if (modCod_)
        return campCod_;
    // A form left incomplete points at what is missing; a refusal at the password.
    if (locala && campIdent_->text().trimmed().isEmpty())
        return campIdent_;
    return campParola_;
}

// The outcome of the last attempt here comes before the message of AppState. With neither, the
// empty text hides the line.
QString LoginPC::textLinieEroare() const
{
    if (textEroare_)
        return *textEroare_;
    return app_.mesaj().value_or(QString());
}

// Brings the widgets in line with modCod_, ocupat_ and the error texts. It reads state and changes
// none, so it may be called at any time; code that changes one of those fields must call it for
// the change to show.
void LoginPC::reconstruieste()
{
    static_cast<SegmentPC<bool>*>(segment_)->seteazaValoare(modCod_);
    stivaFormulare_->setCurrentWidget(modCod_ ? formularCod_ : formularCont_);
    uitat_->setVisible(!modCod_);
    puneEroare(eroare_, textLinieEroare());
    butonIntra_->seteazaOcupat(ocupat_);
    // Last, because the card's height is measured with the error line already filled or hidden.
    aseazaCardul();
}

void LoginPC::arataFormular()
{
    // The pointer guards the delayed call below, which may find the field gone. The visibility
    // check there also covers a form switched in the meantime: the field of the form now hidden
    // does not take the keyboard back.
    QPointer<QLineEdit> camp(modCod_ ? campCod_ : campIdent_);
    camp->setFocus(Qt::OtherFocusReason);
    // Once the form is on screen (it may not be yet when it is built).
    QTimer::singleShot(0, this, [camp] {
        if (camp && camp->isVisible())
            camp->setFocus(Qt::OtherFocusReason);
    });
}

void LoginPC::seteazaModCod(bool cod)
{
    // Compared before the assignment. Choosing the current form again clears its error but does
    // not move the keyboard.
    const bool schimbat = cod != modCod_;
    modCod_ = cod;
    textEroare_.reset();
    reconstruieste();
    // A choice made with the arrows on the switch keeps the keyboard there.
    if (schimbat && !segment_->hasFocus())
        arataFormular();
}

void LoginPC::comutaParola()
{
    arataParola_ = !arataParola_;
    campParola_->setEchoMode(arataParola_ ? QLineEdit::Normal : QLineEdit::Password);
    ochi_->setIcon(iconOchi(arataParola_));
    ochi_->setToolTip(arataParola_ ? QStringLiteral("Ascunde parola") : QStringLiteral("Arată parola"));
}

// The one entry for the button and for Enter in the three fields.
void LoginPC::intra()
{
    if (ocupat_)
        return;
    neasteptat(intra_()); // runs on by itself; everything it does is checked against the screen
}

// Checks the form, asks for a session and hands it to AppState. Incomplete input is thrown as an
// ApiError with code 0, so it meets the backend's refusals in the same handler and comes out
// through the same cleanup at the end.
QCoro::Task<> LoginPC::intra_()
{
    if (ocupat_)
        co_return;
    QPointer<LoginPC> eu(this);
    // Kept as a local because this object may be destroyed during a wait, after which app_ can no
    // longer be read through it.
    AppState* app = &app_;
    // The button is about to be disabled: the keyboard stays on the form, not on whatever
    // control follows the button.
    if (QApplication::focusWidget() == butonIntra_)
        (modCod_ ? campCod_ : campParola_)->setFocus(Qt::OtherFocusReason);
    ocupat_ = true;
    textEroare_.reset();
    reconstruieste();

    std::optional<QString> eroare;
    bool locala = false;
    try {
        SesiuneNoua sesiune;
        if (modCod_) {
            const QString cod = normalizeazaCod(campCod_->text());
            // Counts the characters left after normalising: "AB12-CD3" is eight characters as
            // typed but seven here, so it is refused without a request.
            if (cod.size() < 8) {
                locala = true;
                throw ApiError(0, textCodIncomplet());
            }
            auto cerere = Autentificare::cuCod(cod);
            sesiune = co_await cerere;
        } else {
            // The password goes exactly as typed; only the identifier is trimmed.
            const QString ident = campIdent_->text().trimmed();
            // The password is tested untrimmed, in keeping with how it is sent: one made of spaces
            // counts as filled in.
            if (ident.isEmpty() || campParola_->text().isEmpty()) {
                locala = true;
                throw ApiError(0, textCompleteaza());
            }
            auto cerere = Autentificare::cuCont(ident, campParola_->text());
            sesiune = co_await cerere;
        }
        // A reply that comes after the screen went changes nothing.
        if (eu) {
            auto deschide = app->seteazaSesiune(std::move(sesiune));
            co_await deschide;
        }
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    } catch (const std::exception& e) {
        // Other failures are reported and leave `eroare` empty, so the form becomes usable again
        // without a new message of its own.
        Raport::eroare(QString::fromUtf8(e.what()), {}, contextAutentificare());
    }
    // From here on members are used, so the screen must still exist; opening the session may have
    // replaced it.
    if (!eu)
        co_return;
    if (eroare)
        textEroare_ = eroare;
    // Success and failure both pass through here, so the button does not stay busy if the screen
    // remains after a successful sign-in.
    ocupat_ = false;
    reconstruieste();
    // The keyboard goes where the answer to the error is typed.
    if (eroare)
        campulErorii(locala)->setFocus(Qt::OtherFocusReason);
}

void LoginPC::deschideRecuperare()
{
    neasteptat(recuperare_());
}

// Opens the recovery dialog with the identifier already typed. The dialog's result is not used,
// since confirma_ hands the new session to AppState itself.
QCoro::Task<> LoginPC::recuperare_()
{
    const QString ident = campIdent_->text().trimmed();
    AppState* app = &app_;
    // Captures the application pointer and a copy of the text, not this screen, so building the
    // dialog does not depend on the screen's fields.
    std::function<QWidget*()> constructor = [app, ident] { return new Recuperare_(*app, ident); };
    auto dialog = ui::arataDialogVariant(std::move(constructor), this);
    co_await dialog;
}

// ---- Recuperare_ ---------------------------------------------------------------------------

Recuperare_::Recuperare_(AppState& app, const QString& ident, QWidget* parinte) : QFrame(parinte), app_(app)
{
    setObjectName(QStringLiteral("recuperare"));
    setProperty("rol", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedWidth(latime);

    coloana_ = new QVBoxLayout(this);
    coloana_->setContentsMargins(24, 22, 24, 18);
    coloana_->setSpacing(6);

    auto* titlu = new QLabel(QStringLiteral("Parolă nouă"));
    titlu->setObjectName(QStringLiteral("titlu"));
    titlu->setTextFormat(Qt::PlainText);
    titlu->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    coloana_->addWidget(titlu);
    coloana_->addSpacing(12);

    ident_ = campText(QStringLiteral("campIdent"));
    ident_->setText(ident);
    ident_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    coloana_->addWidget(eticheta(QStringLiteral("E-mail sau telefon"), ident_));
    coloana_->addWidget(ident_);
    // Two signals with two jobs: textChanged follows every change and refreshes the channel
    // choice, while textEdited reports the user's typing only and may clear the error.
    connect(ident_, &QLineEdit::textChanged, this, &Recuperare_::reconstruieste);
    connect(ident_, &QLineEdit::textEdited, this, [this] { editat(Ident); });
    // Enter asks for the code, like the main button.
    connect(ident_, &QLineEdit::returnPressed, this, [this] {
        // In the second step Enter in this field does nothing; confirming is left to the password
        // field and the main button.
        if (!trimis_)
            actiunePrincipala();
    });

    // The channel choice and the error line carry the space above them, so that a hidden one
    // leaves no gap.
    auto* segment = new SegmentPC<QString>(
        {QStringLiteral("sms"), QStringLiteral("whatsapp")}, canal_,
        [](const QString& c) { return c == QLatin1String("sms") ? QStringLiteral("SMS") : QStringLiteral("WhatsApp"); },
        [this](const QString& c) { seteazaCanal(c); });
    segment->setObjectName(QStringLiteral("segmentCanal"));
    segmentCanal_ = segment;
    randCanal_ = new QWidget;
    auto* rc = new QHBoxLayout(randCanal_);
    rc->setContentsMargins(0, 6, 0, 0);
    rc->addWidget(segmentCanal_);
    rc->addStretch(1);
    coloana_->addWidget(randCanal_);

    eroare_ = faLinieEroare();
    eroare_->setContentsMargins(0, 6, 0, 0);
    coloana_->addWidget(eroare_);

    auto* actiuni = new QHBoxLayout;
    actiuni->setSpacing(8);
    actiuni->addStretch(1);
    renunta_ = new QPushButton(QStringLiteral("Renunță"));
    renunta_->setObjectName(QStringLiteral("renunta"));
    renunta_->setProperty("rol", QStringLiteral("text"));
    renunta_->setAutoDefault(false);
    // Closes without a result, unlike a completed recovery, which closes with true.
    connect(renunta_, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this); });
    principal_ = new QPushButton(QStringLiteral("Trimite codul"));
    principal_->setObjectName(QStringLiteral("principal"));
    principal_->setProperty("rol", QStringLiteral("plin"));
    principal_->setCursor(Qt::PointingHandCursor);
    principal_->setAutoDefault(false);
    connect(principal_, &QPushButton::clicked, this, &Recuperare_::actiunePrincipala);
    actiuni->addWidget(renunta_);
    actiuni->addWidget(principal_);
    coloana_->addSpacing(14);
    coloana_->addLayout(actiuni);

    reconstruieste();
    QPointer<QLineEdit> camp(ident_);
    QTimer::singleShot(0, this, [camp] {
        if (camp && camp->isVisible())
            camp->setFocus(Qt::OtherFocusReason);
    });
}

Recuperare_::~Recuperare_() = default;

// Counts digits, plus signs and spaces together and wants at least nine: "0700 000 000" has twelve
// and matches, while a single letter or an @ makes the text an e-mail. This decides both whether
// the channel choice is shown and which channel is sent.
bool Recuperare_::eTelefon(const QString& ident)
{
    static const QRegularExpression telefon(QStringLiteral("^[+0-9 ]{9,}$"));
    return telefon.match(ident).hasMatch();
}

QString Recuperare_::identCurat() const { return ident_->text().trimmed(); }

void Recuperare_::seteazaCanal(const QString& canal)
{
    canal_ = canal;
    reconstruieste();
}

// The counterpart of the sign-in screen's method: it derives everything shown from trimis_,
// ocupat_, canal_ and the error. Once the code is sent the identifier is locked, because confirma_
// reads it from the field again.
void Recuperare_::reconstruieste()
{
    ident_->setReadOnly(trimis_);
    static_cast<SegmentPC<QString>*>(segmentCanal_)->seteazaValoare(canal_);
    // Hiding the row leaves canal_ as it was, so a choice survives a detour through an e-mail
    // address.
    randCanal_->setVisible(!trimis_ && eTelefon(identCurat()));
    puneEroare(eroare_, textEroare_.value_or(QString()));
    principal_->setText(trimis_ ? QStringLiteral("Salvează și intră") : QStringLiteral("Trimite codul"));
    principal_->setEnabled(!ocupat_);
    renunta_->setEnabled(!ocupat_);
    // The dialog's own size follows from its layout: the navigator sizes it to its content.
}

// Only stores the message and the fields it concerns, as bits of Camp joined with |. The caller
// must call reconstruieste to show it.
void Recuperare_::puneEroarea(const QString& text, int campuri)
{
    textEroare_ = text;
    campuriEroare_ = campuri;
}

// Clears the error only when the edited field is among those it concerns: an error set for Cod
// stays while the password is edited and goes at the first edit of the code.
void Recuperare_::editat(Camp camp)
{
    if (!textEroare_ || !(campuriEroare_ & camp))
        return;
    textEroare_.reset();
    campuriEroare_ = 0;
    reconstruieste();
}

// Builds the second step's widgets once, when the code has been sent. Until then campCod_, ctlCod_
// and parolaNoua_ are not usable, which is why confirma_ checks trimis_ first.
void Recuperare_::treciLaPasulDoi()
{
    if (pasDoi_)
        return;
    pasDoi_ = new QWidget;
    pasDoi_->setObjectName(QStringLiteral("pasDoi"));
    auto* l = new QVBoxLayout(pasDoi_);
    l->setContentsMargins(0, 8, 0, 0);
    l->setSpacing(6);
    auto* indiciu = new QLabel(QStringLiteral("Scrie codul de 6 cifre primit și alege parola nouă."));
    indiciu->setObjectName(QStringLiteral("indiciu"));
    indiciu->setTextFormat(Qt::PlainText);
    indiciu->setWordWrap(true);
    l->addWidget(indiciu);

    // Both controllers are children of the dialog and live as long as it does, not just as long as
    // the code boxes.
    campCod_ = new ui::ControlerCod(this);
    ctlCod_ = new ui::CodCtl(this);
    ui::OptiuniCod o;
    o.cifre = 6;
    o.autofocus = true;
    o.accent = QColor::fromRgba(0xFF3B82F6);
    o.laComplet = [this](const QString&) {
        // The password field is created after the code boxes, so the callback checks that it is
        // there.
        if (parolaNoua_)
            parolaNoua_->setFocus(Qt::OtherFocusReason);
    };
    campCodW_ = new ui::CampCod(campCod_, ctlCod_, o);
    campCodW_->setObjectName(QStringLiteral("campCod"));
    connect(campCodW_, &ui::CampCod::editat, this, [this] { editat(Cod); });
    l->addWidget(campCodW_);

    parolaNoua_ = campText(QStringLiteral("campParolaNoua"));
    parolaNoua_->setEchoMode(QLineEdit::Password);
    parolaNoua_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase
                                     | Qt::ImhNoPredictiveText);
    connect(parolaNoua_, &QLineEdit::returnPressed, this, [this] {
        neasteptat(confirma_());
    });
    connect(parolaNoua_, &QLineEdit::textEdited, this, [this] { editat(Parola); });
    l->addWidget(eticheta(QStringLiteral("Parola nouă (min. 8, litere și cifre)"), parolaNoua_));
    l->addWidget(parolaNoua_);

    // Below the identifier and the (now hidden) channel choice, above the error line.
    coloana_->insertWidget(coloana_->indexOf(eroare_), pasDoi_);
}

void Recuperare_::actiunePrincipala()
{
    if (ocupat_)
        return;
    // trimis_ alone decides which step the main button performs.
    neasteptat(trimis_ ? confirma_() : cere_());
}

QCoro::Task<> Recuperare_::cere_()
{
    if (ocupat_)
        co_return;
    const QString ident = identCurat();
    // Nothing to ask the backend about: the field says what is missing.
    if (ident.isEmpty()) {
        puneEroarea(textIdentGol(), Ident);
        reconstruieste();
        ident_->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    QPointer<Recuperare_> eu(this);
    ocupat_ = true;
    // The field bits may stay behind: editat looks at the text first, so they have no effect
    // without one.
    textEroare_.reset();
    reconstruieste();

    // An identifier that is not a phone number goes by e-mail whatever canal_ holds, since the
    // choice was not on screen for it.
    const QString canal = eTelefon(ident) ? canal_ : QString::fromLatin1("email");
    std::optional<QString> eroare;
    try {
        auto cerere = Autentificare::cereCodRecuperare(ident, canal);
        co_await cerere;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    if (!eu)
        co_return;
    if (eroare) {
        puneEroarea(*eroare, Ident);
    } else {
        // Set together with building the second step, before reconstruieste locks the identifier
        // and changes the main button. After a refusal neither happens, and the dialog stays in
        // the first step.
        trimis_ = true;
        treciLaPasulDoi();
    }
    ocupat_ = false;
    reconstruieste();
}

// Checks the input, shows the checking state, sends the request and waits until that state has
// been visible long enough. Then it either signs in and closes the dialog or gives the form back
// with the error.
QCoro::Task<> Recuperare_::confirma_()
{
    // Enter in the password field comes here directly, without actiunePrincipala, so the busy
    // check is needed here as well.
    if (ocupat_ || !trimis_)
        co_return;
    const QString cod = campCod_->text().trimmed();
    if (cod.size() != 6) {
        puneEroarea(textSaseCifre(), Cod);
        reconstruieste();
        co_return;
    }
    // Only the length is checked here; the backend applies its own rules.
    if (parolaNoua_->text().size() < 8) {
        puneEroarea(textParolaScurta(), Parola);
        reconstruieste();
        co_return;
    }

    QPointer<Recuperare_> eu(this);
    AppState* app = &app_;
    QPointer<ui::CodCtl> ctl(ctlCod_);
    ocupat_ = true;
    textEroare_.reset();
    // Starts the checking state, which must be ended on each outcome: by succes after an accepted
    // code, by esec or scrie after an error. The clock below starts with it.
    ctlCod_->verifica();
    QElapsedTimer inceput;
    inceput.start();
    reconstruieste();

    SesiuneNoua sesiune;
    std::optional<ApiError> eroare;
    try {
        auto cerere = Autentificare::confirmaRecuperare(identCurat(), cod, parolaNoua_->text());
        sesiune = co_await cerere;
    } catch (const ApiError& e) {
        eroare = e;
    }

    // The checking picture stays on screen for a moment even after a quick answer.
    const qint64 rest = kVerificareMinMs - inceput.elapsed();
    // An answer after 200 ms leaves 550 to wait; one after 900 gives -150 and no wait.
    if (rest > 0) {
        auto pauza = QCoro::sleepFor(std::chrono::milliseconds(rest));
        co_await pauza;
    }
    // One check covers both the request and the pause, because nothing between them touches the
    // dialog; only locals are used there.
    if (!eu || !ctl)
        co_return;

    if (!eroare) {
        auto succes = ctl->succes();
        co_await succes;
        // Closed meanwhile: the customer is not signed in, even though the password changed.
        if (!eu)
            co_return;
        // Closing may destroy the dialog, so what follows uses only `app` and `sesiune`, which
        // live in the coroutine.
        ui::Navigator::inchide(this, QVariant(true));
        try {
            auto deschide = app->seteazaSesiune(std::move(sesiune));
            co_await deschide;
        } catch (const std::exception& e) {
            // The dialog is already closed and has no line left to show this on, so the failure is
            // only reported.
            Raport::eroare(QString::fromUtf8(e.what()), {}, contextAutentificare());
        }
        co_return;
    }

    // A refusal (a wrong or expired code) empties the boxes; a transport failure or a server
    // fault keeps the code for another try.
    if (eroare->code >= 1 && eroare->code <= 499)
        ctl->esec();
    else
        ctl->scrie();
    // With code 422 the boxes have just been emptied; with 0 or 503 they keep their digits. The
    // error is tied to both fields, so an edit of either one clears it, and the new password stays
    // as typed.
    puneEroarea(eroare->mesaj, Cod | Parola);
    ocupat_ = false;
    reconstruieste();
}

#include "moc_login_pc.cpp"
