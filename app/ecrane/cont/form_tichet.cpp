/*
 * Builds the new-request form once, top to bottom, and from then on keeps its widgets in step with
 * a few fields: type, equipment, day, interval, photos, error and the busy flag. A change is
 * written to its field first; then `actualizeaza` redraws what depends on it, with `refaPoze` for
 * the thumbnails and `refaEroarea` for the error card. The picker, calendar and send steps are
 * coroutines that hold a QPointer to the form and test it after each wait, before they touch a
 * member. Sending takes its data from `cerere`, which joins the fields with the texts still held
 * by the widgets.
 */
#include "ecrane/cont/form_tichet.h"

#include "ecrane/cont/pictograme_tichete.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/alege_poza.h"
#include "ui/alege_zi_pc.h"
#include "ui/camp.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/foaie_jos.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QButtonGroup>
#include <QCompleter>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

using namespace Qt::Literals::StringLiterals;

// Inside the coroutines: no QStringLiteral, and every task is started in a statement of its own
// before it is awaited.

namespace {

// The counter's "/2000" is written out where its text is set, so a new limit has to be changed
// there as well.
constexpr int kMaxDescriere = 2000;
constexpr int kMiniatura = 72;

QLabel* legenda(const QString& text)
{
    QLabel* l = ui::etichetaText(text, ui::stil(12, 700, 0.4, ui::kMut()));
    l->setWordWrap(true);
    return l;
}

QPushButton* chip(const QString& text, const QString& nume)
{
    auto* b = new QPushButton(text);
    b->setObjectName(nume);
    b->setProperty("rol", u"chip"_s);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The picture cropped to fill a square, with rounded corners.
QPixmap miniatura(const QByteArray& jpeg)
{
    // Bytes that can't be decoded give a null image; the thumbnail is then just the soft-coloured
    // square.
    QImage img = QImage::fromData(jpeg);
    QPixmap p(kMiniatura, kMiniatura);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath r;
    r.addRoundedRect(QRectF(0, 0, kMiniatura, kMiniatura), 10, 10);
    // The clip has to be set before the background and the picture are drawn, or their corners
    // would stay square.
    g.setClipPath(r);
    g.fillRect(p.rect(), ui::kSoft());
    if (!img.isNull()) {
        // Expanding makes the shorter side fit and lets the longer one stick out, centred. A 1600
        // × 1200 photo becomes 96 × 72 and is drawn at x = (72 - 96) / 2 = -12, so 12 pixels are
        // cut off on the left and on the right.
        const QSize s = img.size().scaled(kMiniatura, kMiniatura, Qt::KeepAspectRatioByExpanding);
        g.drawImage(QRect((kMiniatura - s.width()) / 2, (kMiniatura - s.height()) / 2, s.width(), s.height()), img);
    }
    return p;
}

} // namespace

// An empty `tip` means "reparatie". `stare` is only read here, for the camera names, and may be
// null. Texts that depend on the type are left empty while building, which is why the two refresh
// calls at the end are needed.
FormTichet::FormTichet(AppState* stare, const QString& tip, const QString& echipament, QWidget* parinte)
    : QWidget(parinte)
    , stare_(stare)
    , tip_(tip.isEmpty() ? u"reparatie"_s : tip)
    , eq_(echipament)
    , interval_(intervaleTichet().first())
{
    setObjectName(u"FormTichet"_s);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(20, 4, 20, 20);
    l->setSpacing(12);

    QLabel* titlu = ui::etichetaText(u"Cerere nouă"_s, ui::tSectiune());
    titlu->setObjectName(u"titluForm"_s);
    l->addWidget(titlu);

    // 2. The types.
    auto* tipuri = new QWidget;
    auto* rf = new RandFlux(tipuri, 8, 8);
    for (const TipTichet& t : tipuriTichet()) {
        QPushButton* c = chip(t.titlu, u"tip_"_s + t.cheie);
        c->setProperty("cheie", t.cheie);
        // The key is copied into the handler, since `t` is only a reference into the loop.
        connect(c, &QPushButton::clicked, this, [this, k = t.cheie] { alegeTip(k); });
        rf->addWidget(c);
        chipuriTip_ << c;
    }
    l->addWidget(tipuri);

    // 3. The description.
    etichetaDescriere_ = ui::etichetaText(QString(), ui::stil(13, 600, 0, ui::kTxt()));
    etichetaDescriere_->setObjectName(u"etichetaDescriere"_s);
    etichetaDescriere_->setWordWrap(true);
    l->addWidget(etichetaDescriere_);
    descriere_ = new QPlainTextEdit;
    descriere_->setObjectName(u"descriere"_s);
    descriere_->setTabChangesFocus(true);
    // The height follows the font: with a line spacing of 17 the field is at least 3 * 17 + 16 =
    // 67 and at most 6 * 17 + 16 = 118 pixels tall, then it scrolls.
    const int rand = descriere_->fontMetrics().lineSpacing();
    descriere_->setMinimumHeight(rand * 3 + 16);
    descriere_->setMaximumHeight(rand * 6 + 16);
    descriere_->setStyleSheet(u"QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; padding: 6px; }"
                              "QPlainTextEdit:focus { border-color: %4; }"_s.arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kTxt()),
                                                                                  ui::culoareCss(ui::kBorder()), ui::culoareCss(ui::kBrand())));
    etichetaDescriere_->setBuddy(descriere_);
    l->addWidget(descriere_);
    contor_ = ui::etichetaText(u"0/2000"_s, ui::stil(11, 400, 0, ui::kMut()), Qt::AlignRight);
    contor_->setObjectName(u"contor"_s);
    l->addWidget(contor_);
    connect(descriere_, &QPlainTextEdit::textChanged, this, [this] {
        QString t = descriere_->toPlainText();
        if (t.size() > kMaxDescriere) {
            // The field takes no more.
            const QSignalBlocker b(descriere_);
            // `setPlainText` would emit `textChanged` and run this handler again, hence the
            // blocker. It also sends the cursor to the start, so the cursor is put back at the
            // end. `t` itself is cut, so the counter below shows the shortened length.
            t.truncate(kMaxDescriere);
            descriere_->setPlainText(t);
            descriere_->moveCursor(QTextCursor::End);
        }
        contor_->setText(QString::number(t.size()) + u"/2000"_s);
    });

    // 4. Feedback's note.
    nota_ = ui::etichetaText(u"Ajunge direct la echipa Ostrel. Versiunea aplicației și tipul telefonului se trimit singure, "
                             "ca să putem reproduce problema."_s,
                             ui::stil(12, 400, 0, ui::kMut()));
    nota_->setObjectName(u"notaFeedback"_s);
    nota_->setWordWrap(true);
    l->addWidget(nota_);

    // 5. The equipment, with the camera names as suggestions.
    echipamentCamp_ = ui::camp(u"Camera / echipamentul (opțional)"_s);
    echipamentCamp_->setObjectName(u"echipament"_s);
    echipamentCamp_->linie()->setText(eq_);
    QStringList nume;
    QSet<QString> vazute;
    // The set drops repeated names while the list keeps the cameras' order. Without a state or
    // names no completer is made, and the field is plain text.
    if (stare_)
        for (const CameraPtr& c : stare_->camere())
            if (c && !vazute.contains(c->nume())) {
                vazute.insert(c->nume());
                nume << c->nume();
            }
    if (!nume.isEmpty()) {
        auto* s = new QCompleter(nume, echipamentCamp_);
        s->setCaseSensitivity(Qt::CaseInsensitive);
        s->setFilterMode(Qt::MatchContains);
        s->setCompletionMode(QCompleter::PopupCompletion);
        echipamentCamp_->linie()->setCompleter(s);
        // `textEdited` comes only from the user's typing, so a text set by code doesn't open the
        // list.
        connect(echipamentCamp_->linie(), &QLineEdit::textEdited, s, [s](const QString& t) {
            // An empty text suggests every name.
            if (t.isEmpty()) {
                s->setCompletionPrefix(QString());
                s->complete();
            }
        });
        connect(s, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& t) { eq_ = t; });
    }
    // `textChanged` also fires for texts set by code, so `eq_` always equals what the field shows,
    // whether typed, completed or filled in.
    connect(echipamentCamp_->linie(), &QLineEdit::textChanged, this, [this](const QString& t) { eq_ = t; });
    l->addWidget(echipamentCamp_);

    // 6. The address; 7. the phone.
    adresa_ = ui::camp(u"Adresa / locația (opțional)"_s);
    adresa_->setObjectName(u"adresa"_s);
    adresa_->linie()->setMaxLength(300);
    l->addWidget(adresa_);
    telefon_ = ui::camp(u"Telefon de contact (dacă diferă de cel din cont)"_s);
    telefon_->setObjectName(u"telefon"_s);
    telefon_->linie()->setMaxLength(30);
    telefon_->linie()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    l->addWidget(telefon_);

    // 8. When.
    cand_ = new QWidget;
    cand_->setObjectName(u"cand"_s);
    auto* lc = new QVBoxLayout(cand_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(8);
    lc->addWidget(legenda(u"Când îți convine să venim"_s));
    auto* chipuri = new QWidget;
    auto* rc = new RandFlux(chipuri, 8, 8);
    ziChip_ = new QPushButton(u"Alege ziua"_s);
    ziChip_->setObjectName(u"alegeZiua"_s);
    ziChip_->setProperty("rol", u"chip"_s);
    ziChip_->setCursor(Qt::PointingHandCursor);
    ziChip_->setIcon(ui::iconDin(ui::pictograme::calendar(), ui::kTxt(), 16));
    connect(ziChip_, &QPushButton::clicked, this, [this] { neasteptat(alegeZi()); });
    rc->addWidget(ziChip_);
    intervale_ = new QButtonGroup(this);
    intervale_->setExclusive(true);
    for (int i = 0; i < intervaleTichet().size(); ++i) {
        QPushButton* c = chip(intervaleTichet()[i], u"interval%1"_s.arg(i));
        // The first chip starts checked to match `interval_`, which the constructor set to the
        // first interval; `idClicked` doesn't fire for a check made in code.
        c->setChecked(i == 0);
        intervale_->addButton(c, i);
        rc->addWidget(c);
    }
    // The button ids are the positions in `intervaleTichet()`, so both loops and lookups must use
    // the same list in the same order.
    connect(intervale_, &QButtonGroup::idClicked, this, [this](int i) { interval_ = intervaleTichet().value(i); });
    lc->addWidget(chipuri);
    l->addWidget(cand_);

    // 9. The photos' caption and buttons; 10. the thumbnails.
    auto* randPoze = new QHBoxLayout;
    randPoze->setSpacing(4);
    titluPoze_ = legenda(QString());
    titluPoze_->setObjectName(u"titluPoze"_s);
    randPoze->addWidget(titluPoze_, 1);
    const auto butonPoza = [](const ui::Pictograma& p, const QString& text, const QString& nume) {
        auto* b = new QPushButton;
        b->setObjectName(nume);
        b->setProperty("rol", u"text"_s);
        b->setIcon(ui::iconDin(p, ui::kTxt(), 22));
        b->setIconSize(QSize(22, 22));
        b->setToolTip(text);
        b->setAccessibleName(text);
        b->setFixedSize(40, 40);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    faPoza_ = butonPoza(pictograme_tichete::aparatFoto(), u"Fă o poză"_s, u"faPoza"_s);
    dinGalerie_ = butonPoza(pictograme_tichete::galerie(), u"Din galerie"_s, u"dinGalerie"_s);
    connect(faPoza_, &QPushButton::clicked, this, [this] { neasteptat(adaugaPoza(true)); });
    connect(dinGalerie_, &QPushButton::clicked, this, [this] { neasteptat(adaugaPoza(false)); });
    randPoze->addWidget(faPoza_);
    randPoze->addWidget(dinGalerie_);
    l->addLayout(randPoze);
    banda_ = new QWidget;
    banda_->setObjectName(u"bandaPoze"_s);
    auto* lb = new QHBoxLayout(banda_);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->setSpacing(8);
    l->addWidget(banda_);

    // 11. Urgent.
    urgent_ = new ui::RandComutator(ui::pictograme::exclamare(), u"Urgent"_s,
                                    u"Pentru cazuri care nu pot aștepta. Pentru alarme active sună-ne."_s, false);
    urgent_->setObjectName(u"urgent"_s);
    l->addWidget(urgent_);

    // 12. The error; 13. the send button.
    locEroare_ = new QVBoxLayout;
    locEroare_->setContentsMargins(0, 0, 0, 0);
    l->addLayout(locEroare_);
    trimite_ = new QPushButton;
    trimite_->setObjectName(u"trimite"_s);
    trimite_->setProperty("rol", u"plin"_s);
    trimite_->setCursor(Qt::PointingHandCursor);
    trimite_->setFixedHeight(48);
    // The spinner sits in a layout inside the button, over the place of its text. `actualizeaza`
    // empties the text while busy so that the two don't overlap.
    auto* lt = new QHBoxLayout(trimite_);
    lt->setContentsMargins(0, 0, 0, 0);
    rotita_ = new ui::Incarcare(20, Qt::white);
    rotita_->setObjectName(u"rotita"_s);
    rotita_->hide();
    lt->addWidget(rotita_, 0, Qt::AlignCenter);
    connect(trimite_, &QPushButton::clicked, this, [this] { neasteptat(trimite()); });
    l->addWidget(trimite_);

    refaPoze();
    actualizeaza();
}

FormTichet::~FormTichet() = default;

// Only the type changes: texts, day, photos and any error card stay as they were, so switching
// back and forth loses nothing.
void FormTichet::alegeTip(const QString& cheie)
{
    tip_ = cheie;
    actualizeaza();
}

// Takes the day as given; the allowed range is set only in the calendar that `alegeZi` opens.
void FormTichet::seteazaZi(const QDate& zi)
{
    zi_ = zi;
    actualizeaza();
}

// Derives labels, visibility and the button's state from the fields alone, so it can run any
// number of times. It must follow every change of `tip_`, `zi_`, `poze_` or `ocupat_`. Thumbnails
// and the error card are not its job.
void FormTichet::actualizeaza()
{
    const bool feedback = tip_ == u"feedback";
    // The type chips are in no exclusive group, and a click on the active one unchecks it. This
    // loop checks it again and unchecks the others; `setChecked` emits no `clicked`, so `alegeTip`
    // isn't called back.
    for (QPushButton* c : std::as_const(chipuriTip_))
        c->setChecked(c->property("cheie").toString() == tip_);
    etichetaDescriere_->setText(descriereTip(tip_));
    descriere_->setAccessibleName(descriereTip(tip_));
    nota_->setVisible(feedback);
    const bool cuEchipament = !feedback && tip_ != u"instalare";
    // Setting the text again would move the cursor, so it is done only when the two differ.
    if (cuEchipament && echipamentCamp_->linie()->text() != eq_)
        echipamentCamp_->linie()->setText(eq_);
    echipamentCamp_->setVisible(cuEchipament);
    adresa_->setVisible(!feedback);
    telefon_->eticheta()->setText(feedback ? u"Telefon, dacă vrei să te sunăm (opțional)"_s
                                           : u"Telefon de contact (dacă diferă de cel din cont)"_s);
    cand_->setVisible(!feedback);
    ziChip_->setText(zi_ ? zi_->toString(u"dd.MM"_s) : u"Alege ziua"_s);
    urgent_->setVisible(!feedback);
    // For a repair with two photos this gives "Poze (opțional, max 5) · 2 adăugate"; with none,
    // the part after the dot is left out.
    QString poze = (feedback ? u"Capturi de ecran sau poze"_s : u"Poze"_s) + u" (opțional, max 5)"_s;
    if (!poze_.isEmpty())
        poze += u" · "_s + QString::number(poze_.size()) + u" adăugate"_s;
    titluPoze_->setText(poze);
    const bool maiPot = poze_.size() < maximPoze;
    faPoza_->setVisible(maiPot && ui::cameraDisponibila());
    dinGalerie_->setVisible(maiPot);
    trimite_->setText(ocupat_ ? QString() : feedback ? u"Trimite"_s : u"Trimite cererea"_s);
    trimite_->setEnabled(!ocupat_);
    rotita_->setVisible(ocupat_);
}

// Rebuilds the whole strip rather than one thumbnail, because each remove button remembers its
// photo by position. It must follow every change of `poze_`, or the buttons would point at the
// wrong photos.
void FormTichet::refaPoze()
{
    QLayout* lb = banda_->layout();
    golesteColoana(lb);
    for (int i = 0; i < poze_.size(); ++i) {
        auto* m = new QLabel;
        m->setObjectName(u"miniatura"_s);
        m->setFixedSize(kMiniatura, kMiniatura);
        m->setPixmap(miniatura(poze_[i]));
        auto* x = new QToolButton(m);
        x->setObjectName(u"scoatePoza"_s);
        x->setToolTip(u"Scoate poza"_s);
        x->setAccessibleName(u"Scoate poza %1"_s.arg(i + 1));
        x->setIcon(ui::iconDin(ui::pictograme::inchide(), Qt::white, 12));
        x->setFixedSize(22, 22);
        x->move(kMiniatura - 24, 2);
        x->setCursor(Qt::PointingHandCursor);
        x->setStyleSheet(u"QToolButton { background: rgba(0, 0, 0, 0.6); border: none; border-radius: 11px; }"_s);
        // `i` is the position at the time of the build. The rebuild takes away the very button
        // being clicked, which works because the old widgets go only after the current event. The
        // bounds test covers a button whose position no longer exists.
        connect(x, &QToolButton::clicked, this, [this, i] {
            if (i < poze_.size()) {
                poze_.removeAt(i);
                refaPoze();
                actualizeaza();
                Q_EMIT pozeSchimbate();
            }
        });
        lb->addWidget(m);
    }
    // The stretch keeps the thumbnails to the left. The cast relies on the constructor having
    // given `banda_` a QHBoxLayout.
    static_cast<QHBoxLayout*>(lb)->addStretch(1);
    banda_->setVisible(!poze_.isEmpty());
}

// Empties the place first, so there is at most one card, and with no error none at all.
void FormTichet::refaEroarea()
{
    golesteColoana(locEroare_);
    if (!eroare_)
        return;
    auto* e = new ui::MesajEroare(*eroare_);
    e->setObjectName(u"eroareForm"_s);
    locEroare_->addWidget(e);
}

// A snapshot by value, with the texts untrimmed. Hidden fields are read too: an address typed
// before a switch to "feedback" is still in the result.
CerereTichet FormTichet::cerere() const
{
    CerereTichet c;
    c.tip = tip_;
    c.descriere = descriere_->toPlainText();
    c.locatie = adresa_->linie()->text();
    c.telefon = telefon_->linie()->text();
    c.echipament = eq_;
    c.urgent = urgent_->pornit();
    c.zi = zi_;
    c.interval = interval_;
    c.poze = poze_;
    return c;
}

QCoro::Task<> FormTichet::adaugaPoza(bool camera)
{
    QPointer<FormTichet> eu(this);
    auto t = ui::alegePoza(this, camera ? ui::SursaPoza::Camera : ui::SursaPoza::Galerie, 72, 1600);
    const ui::PozaAleasa r = co_await t;
    if (!eu)
        co_return;
    if (r.stare == ui::PozaAleasa::Stare::Renuntat)
        co_return;
    if (r.stare == ui::PozaAleasa::Stare::Esuat || r.jpeg.isEmpty()) {
        ui::mesaj(this, textPozaEsuata, {.eroare = true});
        co_return;
    }
    // The limit is on the encoded bytes, not on the picture's dimensions; a photo of exactly
    // `maximOctetiPoza` still passes.
    if (r.jpeg.size() > maximOctetiPoza) {
        ui::mesaj(this, textPozaMare, {.eroare = true});
        co_return;
    }
    // Counted again after the wait, since the list may have filled up while the picker was open.
    if (poze_.size() >= maximPoze)
        co_return;
    poze_.append(r.jpeg);
    refaPoze();
    actualizeaza();
    // Emitted last, so listeners find the list, the strip and the caption already in agreement.
    Q_EMIT pozeSchimbate();
}

QCoro::Task<> FormTichet::alegeZi()
{
    QPointer<FormTichet> eu(this);
    // The clock is read once, so that all three dates start from the same moment.
    const QDateTime acum = QDateTime::currentDateTime();
    const QDate prima = acum.date();
    // 5184000 seconds are 60 days of 86400: opened on 3 March, the calendar ends on 2 May. It
    // starts on the day already chosen or, without one, on tomorrow.
    const QDate ultima = acum.addSecs(5184000).date();
    const QDate start = zi_.value_or(acum.addSecs(86400).date());
    auto t = alegeZiPC(this, start, prima, ultima, u"Ziua în care îți convine"_s);
    const std::optional<QDate> zi = co_await t;
    // Closing the calendar without a day keeps the earlier choice.
    if (!eu || !zi)
        co_return;
    seteazaZi(*zi);
}

// A call during a send returns at once, without a signal. `trimitereTerminata` marks a finished
// attempt, be it a description too short, a success or an ApiError; a dropped reply emits nothing.
QCoro::Task<> FormTichet::trimite()
{
    QPointer<FormTichet> eu(this);
    if (ocupat_)
        co_return;
    if (!descriereDestul(descriere_->toPlainText())) {
        eroare_ = textDescriereScurta;
        refaEroarea();
        Q_EMIT trimitereTerminata();
        co_return;
    }
    // Set before the first wait, so a second click already finds the form busy. The old error is
    // cleared now, so that it doesn't stand beside the spinner.
    ocupat_ = true;
    eroare_.reset();
    refaEroarea();
    actualizeaza();
    try {
        // `cerere()` runs before the wait, so what is typed while sending doesn't change the
        // request under way.
        auto t = raspunsActual(this, trimiteTichet(cerere()));
        const std::optional<QString> mesaj = co_await t;
        if (!mesaj || !eu)
            co_return;
        // Looked up while the form is still in its sheet. The message is shown on this widget
        // because the form itself is being closed.
        QWidget* gazda = ui::Navigator::alLui(this);
        ocupat_ = false;
        Q_EMIT trimitereTerminata();
        ui::Navigator::inchide(this, true);
        if (gazda)
            ui::mesaj(gazda, *mesaj);
        co_return;
    } catch (const ApiError& e) {
        // C++ allows no `co_await` in a handler, so this only stores the text; the shared steps
        // after the block end the busy state and show the card. Exceptions of other types leave
        // the coroutine.
        if (!eu)
            co_return;
        eroare_ = e.mesaj;
    }
    ocupat_ = false;
    refaEroarea();
    actualizeaza();
    Q_EMIT trimitereTerminata();
}

// The texts are taken by value, since the coroutine can outlive the caller's own strings, and the
// factory copies them again for the same reason.
QCoro::Task<bool> FormTichet::arata(QWidget* context, AppState* stare, QString tip, QString echipament)
{
    // As tall as the form wants, up to the whole window; a longer form scrolls inside.
    const ui::OptiuniFoaie o;
    auto t = ui::arataFoaieJos<bool>([stare, tip, echipament] { return new FormTichet(stare, tip, echipament); },
                                      context, o);
    // A sheet closed without a result counts as false, the same as nothing sent.
    const std::optional<bool> r = co_await t;
    co_return r.value_or(false);
}

#include "moc_form_tichet.cpp"
