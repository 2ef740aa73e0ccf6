/*
 * Shows the persons stored on one door terminal and starts the actions on them. _citeste loads the
 * list into persoane_ and eroare_, and reconstruieste redraws the column from those fields. A
 * click on a card goes to _persoana, which opens the person sheet and hands the chosen key to one
 * coroutine or page; actions that may change the list end by calling _citeste again. The
 * coroutines outlive single clicks and may outlive the page, so they hold a QPointer to it and
 * test it after waiting.
 */
#include "ecrane/acces/fete_screen.h"

#include "ecrane/acces/acs_revocare.h"
#include "ecrane/acces/carduri_pin.h"
#include "ecrane/acces/fete_terminal.h"
#include "ecrane/acces/foaie_persoana.h"
#include "ecrane/acces/pictograme_acces.h"
#include "ecrane/acces/pontaj_angajat_raport_screen.h"
#include "ecrane/acces/pontaj_angajat_screen.h"
#include "ecrane/acces/pontaj_screen.h"
#include "ecrane/acces/program_screen.h"
#include "ecrane/acces/randuri_acces.h"
#include "ecrane/acces/usa_stare.h"
#include "nucleu/acces/angajat_pontaj.h"
#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/acces/pontaj.h"
#include "nucleu/acces/persoane_terminal.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/alege_poza.h"
#include "ui/coloana.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <memory>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
// The button is at least 52 high and sits 20 above the bottom edge, so it takes 72 at that height
// and 24 remain between it and the last card.
constexpr int kSpatiuButon = 96; // left free at the list's end, so the floating button covers nothing

} // namespace

FeteScreen::FeteScreen(const QString& usaDev, const QString& numeCamera, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Persoane · ") + numeCamera, {}, parinte)
    , usaDev_(usaDev)
{
    setObjectName(QStringLiteral("FeteScreen"));
    // The title contains the room's name; as plain text, a name with characters such as "<b>" is
    // shown literally instead of being read as markup.
    titlu()->setTextFormat(Qt::PlainText);

    meniu_ = new QPushButton;
    meniu_->setObjectName(QStringLiteral("meniu"));
    meniu_->setProperty("rol", QStringLiteral("text"));
    meniu_->setToolTip(QStringLiteral("Mai multe"));
    meniu_->setAccessibleName(QStringLiteral("Mai multe"));
    meniu_->setIcon(ui::iconDin(pictograme_acces::meniu(), ui::kTxt(), 20));
    meniu_->setFixedSize(40, 40);
    // A QPushButton with a menu draws an arrow beside its icon; this removes it, leaving the 40 by
    // 40 button to the icon.
    meniu_->setStyleSheet(QStringLiteral("QPushButton::menu-indicator { image: none; width: 0; }"));
    auto* m = new QMenu(meniu_);
    m->setObjectName(QStringLiteral("meniuFete"));
    QAction* pontaj = m->addAction(ui::iconDin(pictograme_acces::ecuson(), ui::kTxt(), 18),
                                   QStringLiteral("Pontaj: raport, program, terminale"));
    pontaj->setObjectName(QStringLiteral("pontaj"));
    QAction* revocare = m->addAction(ui::iconDin(pictograme_acces::faraAcces(), ui::kTxt(), 18),
                                     QStringLiteral("Revocă accesul pe toate ușile"));
    revocare->setObjectName(QStringLiteral("revocare"));
    // The page is created without a parent, only when the action is chosen; deschidePagina takes
    // charge of it from there.
    connect(pontaj, &QAction::triggered, this, [this] { deschidePagina(new PontajScreen); });
    connect(revocare, &QAction::triggered, this, [this] { deschidePagina(new AcsRevocareScreen); });
    meniu_->setMenu(m);
    adaugaActiune(meniu_);

    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 0);
    corp_->setSpacing(8);
    // The refresh widget gets _citeste as its callback, so pulling and F5 lead to the same read as
    // the one started at the end of this constructor.
    tragere_ = new ui::TragereReimprospatare(continut, [this] { return _citeste(); });
    tragere_->setObjectName(QStringLiteral("tragere"));
    adauga(tragere_);

    // A child of the page itself and not part of the scrolled column, so no layout places it;
    // aseazaButonul does so on each resize.
    adauga_ = new QPushButton(QStringLiteral("Adaugă persoană"), this);
    adauga_->setObjectName(QStringLiteral("adaugaPersoana"));
    adauga_->setProperty("rol", QStringLiteral("plin"));
    adauga_->setCursor(Qt::PointingHandCursor);
    adauga_->setIcon(ui::iconDin(pictograme_acces::persoanaPlus(), Qt::white, 20));
    adauga_->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 0 20px; }"));
    adauga_->setMinimumHeight(52);
    connect(adauga_, &QPushButton::clicked, this, [this] { neasteptat(_adaugaNou()); });

    reconstruieste();
    neasteptat(_citeste());
}

FeteScreen::~FeteScreen() = default;

void FeteScreen::keyPressEvent(QKeyEvent* ev)
{
    // The key is consumed here and does not reach the base class.
    if (ev->key() == Qt::Key_F5) {
        tragere_->reimprospateaza();
        return;
    }
    ui::Pagina::keyPressEvent(ev);
}

void FeteScreen::resizeEvent(QResizeEvent* ev)
{
    ui::Pagina::resizeEvent(ev);
    aseazaButonul();
}

// Keeps the button 20 from the right and bottom edges. On a page of 400 by 800 with a size hint of
// 200 by 52, it lands at x = 400 - 200 - 20 = 180 and y = 800 - 52 - 20 = 728.
void FeteScreen::aseazaButonul()
{
    adauga_->adjustSize();
    const QSize m = adauga_->sizeHint().expandedTo(QSize(0, 52));
    adauga_->setGeometry(width() - m.width() - 20, height() - m.height() - 20, m.width(), m.height());
    // The button overlaps the list, so it has to be above its siblings to be visible and
    // clickable.
    adauga_->raise();
}

namespace {
// These texts serve both as the object names of the rows and as the results the sheet closes with;
// _adaugaNou compares against the same constants.
const QString sursaCamera = QStringLiteral("camera");
const QString sursaGalerie = QStringLiteral("galerie");

// The sheet of a new person's photo: "Fă o poză acum" only when a webcam is there.
QWidget* foaieSursa(bool camera)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("foaieSursa"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(12, 0, 12, 12);
    l->setSpacing(0);
    // Each row closes the sheet with its own name as the result. The name is captured by value,
    // since the click comes long after this function has returned.
    const auto rand = [l](const QString& nume, const ui::Pictograma& icon, const QString& titlu) {
        acces_ui::ButonRand* b = acces_ui::randActiune(nume, icon, titlu, {});
        QObject::connect(b, &QPushButton::clicked, b, [b, nume] { ui::Navigator::inchide(b, nume); });
        l->addWidget(b);
    };
    if (camera)
        rand(sursaCamera, pictograme_acces::aparatFoto(), QStringLiteral("Fă o poză acum"));
    rand(sursaGalerie, pictograme_acces::galerie(), QStringLiteral("Alege din galerie"));
    return w;
}
} // namespace

// Runs five steps in order: choose the source, pick the photo, fit it for the terminal, ask the
// name, send. Leaving any step returns false and sends nothing; true means that the command
// succeeded. The name is asked only once the photo is known to be usable.
QCoro::Task<bool> FeteScreen::_adaugaNou()
{
    QPointer<FeteScreen> eu(this);
    // The webcam is looked for once, as the factory is created, and the sheet is built with that
    // answer.
    std::function<QWidget*()> f = [camera = ui::cameraDisponibila()] { return foaieSursa(camera); };
    auto foaie = ui::arataFoaieJos<QString>(std::move(f), this);
    const std::optional<QString> sursa = co_await foaie;
    if (!eu || !sursa)
        co_return false;
    const ui::SursaPoza s = *sursa == sursaCamera ? ui::SursaPoza::Camera : ui::SursaPoza::Galerie;
    auto alegere = ui::alegePoza(this, s, acces_ui::calitatePozaTerminal, acces_ui::latimePozaTerminal, true);
    const ui::PozaAleasa poza = co_await alegere;
    // Giving up is a normal ending and shows no message, unlike a photo that cannot be used.
    if (!eu || poza.stare == ui::PozaAleasa::Stare::Renuntat)
        co_return false;
    std::optional<QByteArray> jpeg;
    if (poza.aleasa())
        jpeg = acces_ui::pozaPentruTerminal(poza.jpeg);
    // Empty in two cases, a pick that brought no photo and a photo that pozaPentruTerminal could
    // not turn into one for the terminal. Both get the same message.
    if (!jpeg) {
        ui::mesaj(this, QString::fromUtf8("Poza nu a putut fi citită. Încearcă altă poză."), {.eroare = true});
        co_return false;
    }
    auto cerere = acces_ui::_cereNume(this, QString::fromUtf8("Persoană nouă"), QString::fromUtf8("Adaugă"));
    const std::optional<QString> nume = co_await cerere;
    if (!eu || !nume)
        co_return false;
    const QString b64 = QString::fromLatin1(jpeg->toBase64());
    // Only the Base64 text is needed from here on, so the image bytes are released before the wait
    // for the terminal.
    jpeg.reset();
    auto t = acces_ui::_adauga(this, usaDev_, acces::adaugaDinPoza(b64, *nume));
    const bool reusit = co_await t;
    // The result is returned even if the page has gone; only the reload needs the page.
    if (reusit && eu)
        neasteptat(_citeste());
    co_return reusit;
}

// Takes ownership of `pagina`, which must come without an owner. The push is not awaited, so the
// caller continues at once and learns nothing of the page's result.
void FeteScreen::deschidePagina(QWidget* pagina)
{
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!nav) {
        // With no navigator nobody else would take the page, so it is deleted here.
        delete pagina;
        return;
    }
    neasteptat(nav->push(ui::rutaPagina(pagina)));
}

// Clears the old error and shows the loading state before the first wait. persoane_ is left as it
// was, so a failed read can still show the earlier list under the error.
QCoro::Task<> FeteScreen::_citeste()
{
    const quint64 g = ++generatie_;
    incarcare_ = true;
    eroare_.reset();
    reconstruieste();
    try {
        auto t = raspunsActual(this, generatie_, acces::citestePersoane(usaDev_));
        std::optional<acces::ListaPersoane> r = co_await t;
        if (!r)
            co_return;
        // The persons received are shown even when the answer is not complete; in that case
        // textRaspundeGreu appears above them.
        persoane_ = std::move(r->persoane);
        if (!r->gata)
            eroare_ = acces::textRaspundeGreu;
    } catch (const ApiError& e) {
        // The list keeps the persons of the previous load.
        eroare_ = e.mesaj;
    }
    // A newer read has started meanwhile; it will clear incarcare_, redraw and emit citit itself.
    if (g != generatie_)
        co_return;
    incarcare_ = false;
    reconstruieste();
    Q_EMIT citit();
}

// Redraws the column from the state fields. While loading it holds only the loading indicator;
// afterwards it holds the door state, the error if there is one, then the list or the empty text.
// With an error and 3 earlier persons, the order is door, error, a heading ending in "3" and three
// cards.
void FeteScreen::reconstruieste()
{
    // The door widget lives in the column about to be emptied, so the pointer is dropped first and
    // stays null while loading.
    usa_ = nullptr;
    golesteColoana(corp_);
    if (incarcare_) {
        acces_ui::puneIncarcare(corp_);
        return;
    }
    usa_ = new UsaStare(usaDev_);
    corp_->addWidget(usa_);
    // The error is added above the list and does not replace it.
    if (eroare_) {
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(e);
    }
    if (!persoane_.isEmpty()) {
        QLabel* antet = ui::etichetaText(QStringLiteral("PERSOANE CU ACCES · ") + QString::number(persoane_.size()),
                                         ui::stil(12, 700, 0.4, ui::kMut()));
        antet->setObjectName(QStringLiteral("antetPersoane"));
        antet->setContentsMargins(4, 6, 0, 0);
        corp_->addWidget(antet);
    } else if (!eroare_) {
        // Shown only without an error: after a failed read an empty list does not prove that the
        // terminal has no persons.
        QLabel* gol = ui::etichetaText(
            QStringLiteral("Nicio persoană pe terminal. Apasă „Adaugă” ca să pui o față pentru deschidere."),
            ui::stil(14, 500, 0, ui::kMut()), Qt::AlignCenter);
        gol->setObjectName(QStringLiteral("gol"));
        gol->setWordWrap(true);
        gol->setContentsMargins(16, 24, 16, 0);
        corp_->addWidget(gol);
    }
    for (int i = 0; i < persoane_.size(); ++i)
        corp_->addWidget(cardPersoana(persoane_.at(i), i));
    corp_->addSpacing(kSpatiuButon);
    corp_->addStretch();
}

// Builds a whole row as one button, with the photo, texts and chevron laid out inside it. The
// index `i` only forms the object name, so it says nothing lasting about the person, whose place
// may change at the next read.
QWidget* FeteScreen::cardPersoana(const QJsonObject& p, int i)
{
    auto* b = new acces_ui::ButonRand;
    b->setObjectName(QStringLiteral("persoana%1").arg(i));
    b->setProperty("rol", QStringLiteral("cardPersoana"));
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 16px; min-height: 72px; padding: 0; }"
                                    "QPushButton:hover { border-color: %3; }"
                                    "QPushButton:focus { border: 2px solid %3; }")
                         .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kBorder()), ui::culoareCss(ui::kBrand())));
    const QString nume = acces_ui::numeAfisat(p);
    b->setAccessibleName(nume);
    b->setMinimumHeight(72);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(14, 10, 12, 10);
    l->setSpacing(14);
    l->addWidget(acces_ui::pozaPersoana(p, 48));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    // Tests the stored name and not the displayed one, because numeAfisat supplies the text for
    // the label in both cases. A person without a name gets muted italics, which sets that text
    // apart from a real name.
    const bool faraNume = json::text(p.value(QLatin1String("nume"))).isEmpty();
    auto st = ui::stil(15, 700, 0, faraNume ? ui::kMut() : ui::kTxt());
    QLabel* n = ui::etichetaText(nume, st);
    n->setObjectName(QStringLiteral("nume"));
    if (faraNume) {
        QFont f = n->font();
        f.setItalic(true);
        n->setFont(f);
    }
    // Mouse events pass through the label to the button beneath, so the text belongs to the
    // clickable area; the subtitle and the chevron do the same.
    n->setAttribute(Qt::WA_TransparentForMouseEvents);
    texte->addWidget(n);
    QLabel* sub = ui::etichetaText(acces::subtitluLista(p), ui::stil(12.5, 400, 0, ui::kMut()));
    sub->setObjectName(QStringLiteral("subtitlu"));
    sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    texte->addWidget(sub);
    l->addLayout(texte, 1);
    auto* chevron = new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(chevron);
    // The person is captured by value, so the sheet opens with the data drawn on this card even if
    // persoane_ is replaced meanwhile.
    connect(b, &QPushButton::clicked, this, [this, p] { neasteptat(_persoana(p)); });
    return b;
}

// Waits for the sheet to close, then starts the action for the key it returned. The actions are
// not awaited, so this coroutine ends while they go on, and each takes care of its own messages
// and reload. An unknown key does nothing.
QCoro::Task<> FeteScreen::_persoana(QJsonObject p)
{
    QPointer<FeteScreen> eu(this);
    std::function<QWidget*()> f = [p] { return acces_ui::foaiePersoana(p); };
    auto foaie = ui::arataFoaieJos<QString>(std::move(f), this);
    const std::optional<QString> ales = co_await foaie;
    if (!eu || !ales)
        co_return;
    namespace r = acces_ui::rand_foaie;
    // The values go in as parameters and not as captures: the lambda object is destroyed at the
    // end of this statement, while the parameters are copied into the coroutine frame and remain
    // valid after the first wait.
    if (*ales == r::nume)
        neasteptat([](QPointer<FeteScreen> eu, QString dev, QJsonObject p) -> QCoro::Task<> {
            auto t = acces_ui::acsPuneNume(eu, dev, acces::idPersoana(p), json::text(p.value(QLatin1String("nume"))));
            const bool reusit = co_await t;
            if (reusit && eu)
                neasteptat(eu->_citeste());
            if (eu)
                Q_EMIT eu->actiuneTerminata();
        }(eu, usaDev_, p));
    else if (*ales == r::amprenta)
        neasteptat(_amprenta(p));
    else if (*ales == r::sterge)
        neasteptat(_sterge(p));
    else if (*ales == r::carduri)
        neasteptat(acsCarduri(this, usaDev_, p, [eu] {
            if (eu)
                neasteptat(eu->_citeste());
        }));
    else if (*ales == r::pin)
        neasteptat(acsPin(this, usaDev_, p));
    else if (*ales == r::pontaj)
        neasteptat(_pontaj(p, false));
    else if (*ales == r::raport)
        neasteptat(_pontaj(p, true));
    else if (*ales == r::program) {
        // A page of its own; the list shows nothing of the schedule, so nothing reloads.
        if (ui::Navigator* nav = ui::Navigator::alLui(this))
            neasteptat(nav->push(ui::rutaPagina(new ProgramScreen(usaDev_, p))));
    }
}

// Asks first and sends afterwards, because the person has only about 20 seconds at the sensor once
// the command starts. actiuneTerminata is emitted after a refusal, a success or an error, as long
// as the page still exists.
QCoro::Task<> FeteScreen::_amprenta(QJsonObject p)
{
    QPointer<FeteScreen> eu(this);
    const QString nume = acces::_numeP(p);
    auto intrebare = ui::confirma(this, QString::fromUtf8("Adaugă amprentă"),
                                  QString::fromUtf8("După ce apeși „Începe”, ") + nume
                                      + QString::fromUtf8(" are aproximativ 20 de secunde să pună degetul pe senzorul "
                                                          "terminalului și să-l țină până se aude semnalul."),
                                  QString::fromUtf8("Începe"), QString::fromUtf8("Renunță"));
    const bool da = co_await intrebare;
    if (!da || !eu) {
        if (eu)
            Q_EMIT actiuneTerminata();
        co_return;
    }
    // This lambda is an ordinary function and not part of the coroutine body, so QStringLiteral
    // may be used in it.
    std::function<QWidget*()> dialog = [] {
        return acces_ui::dialogAsteptare(new ui::Icon(pictograme_acces::amprenta(), ui::kBrand(), 34),
                                         QStringLiteral("Pune degetul pe senzorul terminalului…"),
                                         QStringLiteral("asteptareAmprenta"));
    };
    auto t = acces_ui::trimiteCuAsteptare(this, std::move(dialog), usaDev_, acces::amprenta(acces::idPersoana(p)),
                                          QString::fromUtf8("Amprentă salvată."));
    const acces_ui::RaspunsAsteptat r = co_await t;
    const std::optional<QString>& text = r.text;
    const std::optional<QString>& eroare = r.eroare;
    if (!eu)
        co_return;
    // A text means success and reloads the list; an error leaves the list alone. With neither,
    // nothing is shown and only the signal follows.
    if (text) {
        ui::mesaj(this, *text);
        neasteptat(_citeste());
    } else if (eroare) {
        ui::mesaj(this, *eroare, {.eroare = true});
    }
    Q_EMIT actiuneTerminata();
}

// Deletes after a confirmation. A cancelled question and an ApiError both still reach the signal
// at the end; only a missing page or a missing answer ends the method earlier.
QCoro::Task<> FeteScreen::_sterge(QJsonObject p)
{
    QPointer<FeteScreen> eu(this);
    auto intrebare = ui::confirma(this, QString::fromUtf8("Ștergi persoana?"),
                                  acces::_numeP(p)
                                      + QString::fromUtf8(" nu va mai putea deschide ușa (fața, amprenta și cardul ei se "
                                                          "șterg de pe terminal)."),
                                  QString::fromUtf8("Șterge"), QString::fromUtf8("Renunță"));
    const bool da = co_await intrebare;
    if (!eu)
        co_return;
    if (da) {
        try {
            auto t = raspunsActual(this, acces::trimite(usaDev_, acces::sterge(acces::idPersoana(p))));
            const std::optional<QJsonObject> r = co_await t;
            if (!r)
                co_return;
            ui::mesaj(this, acces::mesajSau(*r, QString::fromUtf8("Șters.")));
            // Started without waiting, so actiuneTerminata does not mean that the list is up to
            // date; citit does.
            neasteptat(_citeste());
        } catch (const ApiError& e) {
            ui::mesaj(this, e.mesaj, {.eroare = true});
        }
    }
    Q_EMIT actiuneTerminata();
}

// The terminal's person and the attendance employee are separate records, so the attendance data
// is read first and searched for the employee matching this terminal and person id. `raport` only
// selects which page opens; the search is the same for both.
QCoro::Task<> FeteScreen::_pontaj(QJsonObject p, bool raport)
{
    QPointer<FeteScreen> eu(this);
    std::optional<acces::AngajatGasit> gasit;
    try {
        auto t = raspunsActual(this, acces::citestePontaj());
        const std::optional<QJsonObject> date = co_await t;
        if (!date)
            co_return;
        gasit = acces::angajatPersoanei(*date, usaDev_, acces::idPersoana(p));
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
        Q_EMIT actiuneTerminata();
        co_return;
    }
    ui::Navigator* nav = ui::Navigator::alLui(this);
    // Without a matching employee there is no page to open, so the method ends with a message and
    // the signal.
    if (!gasit || !nav) {
        ui::mesaj(this, acces::textNuEInPontaj);
        Q_EMIT actiuneTerminata();
        co_return;
    }
    if (raport) {
        // An employee record without a usable id is passed on as 0. The wait lasts until the page
        // closes, and the list is not reloaded afterwards, whatever the page returned.
        auto pagina = nav->push(ui::rutaPagina(new PontajAngajatRaportScreen(
            json::intregOpt(gasit->angajat.value(QLatin1String("id"))).value_or(0),
            json::text(gasit->angajat.value(QLatin1String("nume"))), 7)));
        co_await pagina;
        if (eu)
            Q_EMIT actiuneTerminata();
        co_return;
    }
    auto pagina = nav->push(ui::rutaPagina(new PontajAngajatScreen(gasit->grup, gasit->angajat)));
    const QVariant r = co_await pagina;
    if (!eu)
        co_return;
    // The type is tested before the value because QVariant converts freely: a text such as "abc"
    // would also give true from toBool. Only a real bool true makes the list reload.
    if (r.metaType().id() == QMetaType::Bool && r.toBool())
        neasteptat(_citeste());
    Q_EMIT actiuneTerminata();
}

#include "moc_fete_screen.cpp"
