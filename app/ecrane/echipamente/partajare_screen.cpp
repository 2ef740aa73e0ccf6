/*
 * The page is laid out once, and from then on the form state f_ holds what will be sent. User
 * input is written straight into f_ by the widgets' handlers; when code changes f_ (a loaded
 * share, a new end date), sincronizeaza must follow to bring the widgets in line. The contact is
 * the exception: it lives only in its field. The send, code and withdrawal coroutines talk to the
 * backend and then read the share list again through _citeste, which rebuilds the rows. They run
 * across awaits during which the page may be destroyed, so members are touched only after a check.
 */
#include "ecrane/echipamente/partajare_screen.h"

#include "ui/selector_ore.h"
#include "ecrane/echipamente/cod_partajare_dialog.h"
#include "ecrane/echipamente/pictograme_partajare.h"
#include "nucleu/alarme/ore_acces.h"
#include "nucleu/ceas.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/alege_ora.h"
#include "ui/alege_zi_pc.h"
#include "ui/camp.h"
#include "ui/comutator.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <exception>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

using namespace partajare;

namespace {

QLabel* antet(const QString& text)
{
    QLabel* l = ui::etichetaText(text, ui::stil(15, 700, 0, ui::kTxt()));
    l->setContentsMargins(0, 8, 0, 0);
    return l;
}

QLabel* notaMuta(const QString& text, int marime)
{
    QLabel* l = ui::etichetaText(text, ui::stil(marime, 400, 0, ui::kMut()));
    l->setWordWrap(true);
    return l;
}

// Maps the key of an extended right to its icon. A key without a case of its own falls through to
// the badge, so a chip is never left without an icon.
ui::Pictograma pictogramaDrept(const QString& drept)
{
    namespace pp = pictograme_partajare;
    if (drept == QLatin1String("audio"))
        return pp::difuzor();
    if (drept == QLatin1String("vorbire"))
        return pp::microfon();
    if (drept == QLatin1String("descarcare"))
        return ui::pictograme::descarca();
    if (drept == QLatin1String("usa"))
        return pp::usa();
    if (drept == QLatin1String("ptz"))
        return pp::sageti();
    if (drept == QLatin1String("armare"))
        return ui::pictograme::scut();
    if (drept == QLatin1String("evenimente"))
        return ui::pictograme::clopot();
    return pp::insigna();
}

// A share row: a click anywhere but on its button loads the share.
class RandPartajare : public QFrame {
public:
    // What a click or a key press runs. It stays empty on rows that cannot be changed, and both
    // handlers test it first.
    std::function<void()> apasat;

protected:
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        // The position is checked on release, so dragging off the row before letting go cancels
        // the click. The base handler still runs on this object afterwards, so apasat must not
        // destroy the row directly.
        if (ev->button() == Qt::LeftButton && apasat && rect().contains(ev->position().toPoint()))
            apasat();
        QFrame::mouseReleaseEvent(ev);
    }
    void keyPressEvent(QKeyEvent* ev) override
    {
        if (apasat && (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter || ev->key() == Qt::Key_Space)) {
            apasat();
            return;
        }
        QFrame::keyPressEvent(ev);
    }
};

} // namespace

// The title reads `echipament` before the initializer of echipament_ moves it away, since the base
// class is built first. f_ is then built from echipament_, which relies on the member being
// declared before it. A null `ceas` means the system clock; a clock that is passed in is not owned
// and must outlive the page.
PartajareScreen::PartajareScreen(EchipamentPtr echipament, const Ceas* ceas, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Partajează ") + echipament->nume(), {}, parinte)
    , echipament_(std::move(echipament))
    , ceas_(ceas ? ceas : &Ceas::sistem())
    , f_(FormularPartajare::initial(echipament_->harta()))
{
    setObjectName(QStringLiteral("PartajareScreen"));
    titlu()->setTextFormat(Qt::PlainText);
    seteazaLatimeMaxima(520);
    auto* corp = new QWidget;
    auto* col = new QVBoxLayout(corp);
    col->setContentsMargins(0, 6, 0, 0);
    col->setSpacing(10);
    construiesteFormular(col);
    lista_ = new QWidget;
    lista_->setObjectName(QStringLiteral("auAcces"));
    new QVBoxLayout(lista_);
    lista_->layout()->setContentsMargins(0, 8, 0, 0);
    lista_->layout()->setSpacing(8);
    col->addWidget(lista_);
    adauga(corp);
    // Needs the widgets made by construiesteFormular, as it uses termen_ and schimbaTermen_
    // without a null check.
    sincronizeaza();
    refaLista();
    neasteptat(_citeste());
}

PartajareScreen::~PartajareScreen() = default;

// Builds the widgets in page order and registers those of channels and rights by key, so that
// sincronizeaza can find them. Channels and rights that are not offered get no widget at all, so
// the lookups in the header return null for them.
void PartajareScreen::construiesteFormular(QVBoxLayout* col)
{
    const QJsonObject& e = echipament_->harta();
    QLabel* nota = notaMuta(texte::nota(), 13);
    nota->setObjectName(QStringLiteral("nota"));
    col->addWidget(nota);

    auto* icon = new QLabel;
    icon->setPixmap(ui::iconDin(pictograme_partajare::persoanaPlus(), ui::kMut(), 20).pixmap(20, 20));
    ui::Camp* camp = ui::camp(QStringLiteral("Email sau telefon"), icon);
    contact_ = camp->linie();
    contact_->setObjectName(QStringLiteral("contact"));
    contact_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    contact_->setMaxLength(200);
    col->addWidget(camp);

    col->addWidget(antet(QStringLiteral("Zadeda")));
    const QList<int> ids = canaleEchipament(e);
    QList<int> facute;
    for (const CanalEchipament& c : echipament_->listaCanale()) {
        // Only channels that canaleEchipament also names are shown, and each id once: if id 3 is
        // listed twice, the first entry gives the box and the second is skipped, because canale_
        // holds one box per id.
        if (!ids.contains(c.id) || facute.contains(c.id))
            continue;
        facute.append(c.id);
        // A check box reads "&" as a shortcut mark: the backend's name is shown as written.
        QString nume = c.nume;
        nume.replace(u'&', QStringLiteral("&&"));
        auto* b = new QCheckBox(QString::number(c.id) + QStringLiteral(". ") + nume);
        b->setAccessibleName(QString::number(c.id) + QStringLiteral(". ") + c.nume);
        b->setObjectName(QStringLiteral("canal%1").arg(c.id));
        b->setCursor(Qt::PointingHandCursor);
        const int id = c.id;
        // clicked comes from the user and not from setChecked, so sincronizeaza can set the boxes
        // without writing back into f_.
        connect(b, &QCheckBox::clicked, this, [this, id](bool bifat) { f_.bifeaza(id, bifat); });
        canale_.insert(id, b);
        col->addWidget(b);
    }

    if (modExtins(e)) {
        const ui::TemaTelefon tema = ui::buildTheme();
        col->addWidget(antet(QStringLiteral("Ce poate face")));
        auto* cipuri = new QWidget;
        cipuri->setObjectName(QStringLiteral("cipuri"));
        auto* flux = new RandFlux(cipuri, 8, 8);
        col->addWidget(cipuri);
        for (const auto& [drept, eticheta] : cipuriExtinse()) {
            if (!dreptExtinsOferit(e, drept))
                continue;
            auto* b = new QPushButton(eticheta);
            b->setObjectName(QStringLiteral("chip_") + drept);
            b->setProperty("rol", QStringLiteral("chip"));
            b->setCheckable(true);
            b->setCursor(Qt::PointingHandCursor);
            // The icon takes the label's colour in both states of the chip.
            QIcon icon = ui::iconDin(pictogramaDrept(drept), tema.chip.text, 18);
            icon.addPixmap(ui::iconDin(pictogramaDrept(drept), tema.chip.textSelectat, 18).pixmap(18, 18), QIcon::Normal, QIcon::On);
            b->setIcon(icon);
            const QString d = drept;
            connect(b, &QPushButton::clicked, this, [this, d](bool bifat) { f_.extinse[d] = bifat; });
            chipuri_.insert(drept, b);
            flux->addWidget(b);
        }
        col->addWidget(notaMuta(QStringLiteral("Fără „Sunet”, persoana vede imaginea fără sonor (blocat pe server)."), 12));
        if (echipament_->are(QStringLiteral("operator")))
            col->addWidget(notaMuta(QStringLiteral("„Operator desemnat” vede și imaginea șoferului, numărul de persoane din "
                                                   "mașină și traseul vehiculelor. Dă-l doar persoanei care răspunde de sistem."),
                                    12));
    }

    for (const QString& drept : drepturiBaza()) {
        if (!dreptBazaOferit(e, drept))
            continue;
        const QString eticheta = drept == QLatin1String("control") ? etichetaControl(modExtins(e)) : etichetaBaza(drept);
        auto* r = new ui::RandComutator(ui::pictograme::scut(), eticheta, {}, f_.baza.value(drept), true);
        r->setObjectName(QStringLiteral("drept_") + drept);
        connect(r, &ui::RandComutator::comutat, this, [this, drept](bool pornit) { f_.baza[drept] = pornit; });
        comutatoare_.insert(drept, r);
        col->addWidget(r);
    }

    // A fixed place in the column for the hours selector, which is deleted and made anew; added to
    // the column directly, a new one would land at the bottom of the page.
    locSelector_ = new QWidget;
    auto* ls = new QVBoxLayout(locSelector_);
    ls->setContentsMargins(0, 0, 0, 0);
    col->addWidget(locSelector_);

    termen_ = new ui::RandComutator(pictogramaCalendar(), QStringLiteral("Acces temporar"), {}, false, true);
    termen_->setObjectName(QStringLiteral("termen"));
    connect(termen_, &ui::RandComutator::comutat, this, [this](bool pornit) {
        if (pornit) {
            // Stays off until a date is chosen.
            termen_->seteazaPornit(false);
            neasteptat(_alegeTermen());
            return;
        }
        // Switching off drops the date at once, without a question; sincronizeaza then refreshes
        // the subtitle and hides the change button.
        f_.expira.reset();
        sincronizeaza();
    });
    col->addWidget(termen_);
    schimbaTermen_ = ui::butonText(QStringLiteral("Schimbă termenul"));
    schimbaTermen_->setObjectName(QStringLiteral("schimbaTermen"));
    schimbaTermen_->setIcon(ui::iconDin(pictogramaCalendar(), ui::kTxt(), 18));
    connect(schimbaTermen_, &QPushButton::clicked, this, [this] { neasteptat(_alegeTermen()); });
    col->addWidget(schimbaTermen_, 0, Qt::AlignLeft);

    daAcces_ = ui::butonPlin(QStringLiteral("Dă acces"));
    daAcces_->setObjectName(QStringLiteral("daAcces"));
    daAcces_->setIcon(ui::iconDin(pictograme_partajare::partajeaza(), Qt::white, 18));
    connect(daAcces_, &QPushButton::clicked, this, [this] { neasteptat(_trimite()); });
    col->addSpacing(4);
    col->addWidget(daAcces_);
    qr_ = new QPushButton(QStringLiteral("Arată un cod QR (fără email / telefon)"));
    qr_->setObjectName(QStringLiteral("codQr"));
    qr_->setProperty("rol", QStringLiteral("contur"));
    qr_->setCursor(Qt::PointingHandCursor);
    qr_->setMinimumHeight(46);
    qr_->setIcon(ui::iconDin(pictograme_partajare::codQr(), ui::kTxt(), 18));
    connect(qr_, &QPushButton::clicked, this, [this] { neasteptat(_codQr()); });
    col->addWidget(qr_);
    // Enter in the contact field goes through the button, so it does nothing while the button is
    // disabled.
    connect(contact_, &QLineEdit::returnPressed, daAcces_, &QPushButton::click);
    refaSelector();
}

// Replaces the selector with one that starts from f_.ore and carries the current generatieOre_ as
// its key. The old one is destroyed on the spot, so this must not be called from the selector's
// own callback, which for its part only stores the new hours in f_.
void PartajareScreen::refaSelector()
{
    if (selector_)
        delete selector_;
    selector_ = new SelectorOre(f_.ore, [this](std::optional<QVariantMap> l) { f_.ore = std::move(l); }, generatieOre_);
    locSelector_->layout()->addWidget(selector_);
}

// Copies f_ into the widgets, never the other way. It must run after each change of f_ made by
// code rather than by the widget concerned.
void PartajareScreen::sincronizeaza()
{
    for (auto it = canale_.cbegin(); it != canale_.cend(); ++it)
        it.value()->setChecked(f_.alese.contains(it.key()));
    for (auto it = chipuri_.cbegin(); it != chipuri_.cend(); ++it)
        it.value()->setChecked(f_.extinse.value(it.key()));
    for (auto it = comutatoare_.cbegin(); it != comutatoare_.cend(); ++it)
        it.value()->seteazaPornit(f_.baza.value(it.key()));
    termen_->seteazaPornit(f_.expira.has_value());
    termen_->seteazaSubtitlu(subtitluTermen(f_.expira));
    schimbaTermen_->setVisible(f_.expira.has_value());
    // The selector is rebuilt only when its key is behind. With key 0, choosing an end date leaves
    // it alone along with whatever the user has open in it; loading a share raises the count to 1,
    // the keys differ and a new selector shows the loaded hours.
    if (!selector_ || selector_->cheie() != generatieOre_)
        refaSelector();
}

// The flag is what _trimite and _codQr test on entry, for calls that do not come through the
// disabled buttons.
void PartajareScreen::seteazaOcupat(bool ocupat)
{
    ocupat_ = ocupat;
    daAcces_->setEnabled(!ocupat);
    qr_->setEnabled(!ocupat);
}

// Rows are recognised by their object name, which keeps the "Au acces" heading out of the result.
// Rows already replaced are not found either, since refaLista takes them out of lista_ before
// their deletion.
QList<QWidget*> PartajareScreen::randuri() const
{
    QList<QWidget*> r;
    for (QWidget* w : lista_->findChildren<QWidget*>(QStringLiteral("partajare"), Qt::FindDirectChildrenOnly))
        r.append(w);
    return r;
}

void PartajareScreen::refaLista()
{
    QLayout* l = lista_->layout();
    while (QLayoutItem* it = l->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            // Out of the page at once (a tap may still be on its way to it), gone later.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands over the layout item, which does not own its widget, so the two are
        // released separately.
        delete it;
    }
    lista_->setVisible(!partajari_.isEmpty());
    if (partajari_.isEmpty())
        return;
    l->addWidget(antet(QStringLiteral("Au acces")));
    for (const QJsonObject& p : std::as_const(partajari_))
        l->addWidget(rand(p));
}

// A share for which dinCrm holds is shown for information only: it gets neither the click that
// loads it nor the withdrawal button.
QWidget* PartajareScreen::rand(const QJsonObject& p)
{
    auto* c = new RandPartajare;
    c->setObjectName(QStringLiteral("partajare"));
    c->setProperty("rol", QStringLiteral("card"));
    auto* r = new QHBoxLayout(c);
    r->setContentsMargins(12, 10, 6, 10);
    r->setSpacing(12);
    r->addWidget(new ui::Icon(pictograme_partajare::persoana(), ui::kMut(), 22), 0, Qt::AlignVCenter);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    QLabel* nume = ui::etichetaText(json::text(p.value(QLatin1String("nume"))), ui::stil(14, 600, 0, ui::kTxt()));
    nume->setObjectName(QStringLiteral("nume"));
    // The name is backend data, so it is shown literally and not interpreted as markup.
    nume->setTextFormat(Qt::PlainText);
    text->addWidget(nume);
    const std::optional<QVariantMap> o = ore(p);
    QLabel* sub = ui::etichetaText(subtitlu(p, o ? descriereOre(*o) : QString(), ceas_->acum().toLocalTime()), ui::stil(12, 400, 0, ui::kMut()));
    sub->setObjectName(QStringLiteral("subtitlu"));
    sub->setTextFormat(Qt::PlainText);
    sub->setWordWrap(true);
    text->addWidget(sub);
    r->addLayout(text, 1);
    if (!dinCrm(p)) {
        c->setCursor(Qt::PointingHandCursor);
        c->setFocusPolicy(Qt::StrongFocus);
        // The row keeps its own copy of the share, because partajari_ is replaced by the next
        // read.
        c->apasat = [this, p] { _modifica(p); };
        auto* scoate = new QToolButton;
        scoate->setObjectName(QStringLiteral("scoate"));
        scoate->setToolTip(QStringLiteral("Scoate persoana"));
        scoate->setAccessibleName(QStringLiteral("Scoate persoana"));
        scoate->setAutoRaise(true);
        scoate->setCursor(Qt::PointingHandCursor);
        scoate->setIconSize(QSize(22, 22));
        scoate->setFixedSize(40, 40);
        scoate->setIcon(ui::iconDin(pictograme_partajare::persoanaMinus(), ui::kEroare(), 22));
        connect(scoate, &QToolButton::clicked, this, [this, p] { neasteptat(_retrage(p)); });
        r->addWidget(scoate, 0, Qt::AlignVCenter);
    }
    return c;
}

// Each read takes a new number before it starts. If read 2 begins while read 1 is still waiting,
// the answer to read 1 comes back empty: it leaves the list alone and does not emit citit, which
// is left to read 2.
QCoro::Task<> PartajareScreen::_citeste()
{
    ++generatieCitire_;
    try {
        auto t = raspunsActual(this, generatieCitire_, citestePartajari(echipament_->id()));
        std::optional<QList<QJsonObject>> r = co_await t;
        if (!r)
            co_return;
        partajari_ = std::move(*r);
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    // Also reached after a refused read; partajari_ then still holds the previous list, and the
    // same rows are built again.
    refaLista();
    Q_EMIT citit();
}

// Sends the form for the contact typed in. A missing contact or an empty channel selection is
// reported and nothing is sent. After success only the contact is cleared, so the same rights can
// be given to the next person; after a refusal everything stays in place for another try.
QCoro::Task<> PartajareScreen::_trimite()
{
    if (ocupat_)
        co_return;
    const QString contact = contact_->text().trimmed();
    if (contact.isEmpty()) {
        ui::mesaj(this, texte::contactLipsa(), {.eroare = true});
        co_return;
    }
    if (f_.alese.isEmpty()) {
        ui::mesaj(this, texte::faraCanale(), {.eroare = true});
        co_return;
    }
    QPointer<PartajareScreen> eu(this);
    seteazaOcupat(true);
    try {
        auto t = raspunsActual(this, partajeaza(contact, optiuniPartajare(echipament_->harta(), f_)));
        const std::optional<QString> nume = co_await t;
        if (!nume)
            co_return;
        ui::mesaj(this, texte::gata(*nume));
        contact_->clear();
        // Started but not awaited, so terminat may be emitted before the list is up to date; citit
        // marks that moment.
        neasteptat(_citeste());
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    if (!eu)
        co_return;
    seteazaOcupat(false);
    Q_EMIT terminat();
}

// Only fills the form; nothing changes for the other person until the form is sent with "Dă
// acces".
void PartajareScreen::_modifica(const QJsonObject& p)
{
    contact_->setText(json::text(p.value(QLatin1String("contact"))));
    incarcaPartajare(f_, echipament_->harta(), p);
    // Must come before sincronizeaza: with an unchanged count the selector would pass for current
    // and keep showing the former hours, while f_.ore already holds those of the share.
    ++generatieOre_;
    sincronizeaza();
    ui::mesaj(this, texte::modifica());
}

// Takes the share by value, since the row it came from may be gone by the time the dialog is
// answered. Declining ends it without any signal; a refusal by the backend is shown and still ends
// with terminat.
QCoro::Task<> PartajareScreen::_retrage(QJsonObject p)
{
    QPointer<PartajareScreen> eu(this);
    auto dialog = ui::confirma(this, QString::fromUtf8("Retragi accesul?"),
                               json::text(p.value(QLatin1String("nume"))) + QString::fromUtf8(" nu va mai vedea camerele acestui echipament."),
                               QString::fromLatin1("Retrage"), QString::fromLatin1("Nu"));
    const bool da = co_await dialog;
    if (!da || !eu)
        co_return;
    try {
        auto t = raspunsActual(this, retrageAcces(echipament_->id(), p.value(QLatin1String("cont_id"))));
        const bool actual = co_await t;
        if (!actual)
            co_return;
        // Awaited here, unlike in _trimite, so that terminat follows the read.
        auto citire = _citeste();
        co_await citire;
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    if (eu)
        Q_EMIT terminat();
}

// Cancelling either dialog leaves f_.expira as it was, so a switch that was off stays off and an
// earlier date survives.
QCoro::Task<> PartajareScreen::_alegeTermen()
{
    QPointer<PartajareScreen> eu(this);
    const QDateTime acum = ceas_->acum().toLocalTime();
    // Without an earlier date the calendar opens 259200 s (3 days) ahead: on 10 May it proposes 13
    // May. The days on offer run from today to 31622400 s (366 days) from now.
    const QDate initial = (f_.expira ? *f_.expira : acum.addSecs(259200)).date();
    auto alegeZi = alegeZiPC(this, initial, acum.date(), acum.addSecs(31622400).date(), QString::fromUtf8("Acces până la"));
    const std::optional<QDate> zi = co_await alegeZi;
    if (!zi || !eu)
        co_return;
    // A new end date proposes the last minute of the day, 23:59; an existing one keeps its own
    // hour.
    const QTime oraInitiala = f_.expira ? f_.expira->time() : QTime(23, 59);
    auto alegeOra = ui::alegeOra(this, QString::fromLatin1("Ora"), oraInitiala);
    const std::optional<QTime> ora = co_await alegeOra;
    if (!ora || !eu)
        co_return;
    // The clock is read again, because time has passed in the two dialogs and a moment that was
    // ahead when they opened may be behind by now. No value means the choice is refused and the
    // former date stays.
    const std::optional<QDateTime> t = termenAles(*zi, *ora, ceas_->acum());
    if (!t) {
        ui::mesaj(this, texte::dataTrecuta(), {.eroare = true});
        co_return;
    }
    f_.expira = t;
    sincronizeaza();
}

// Needs no contact, only at least one channel. The page stays busy from the request until the
// code's dialog is closed and the list has been read, so a second code cannot be started
// meanwhile.
QCoro::Task<> PartajareScreen::_codQr()
{
    if (ocupat_)
        co_return;
    if (f_.alese.isEmpty()) {
        ui::mesaj(this, texte::faraCanale(), {.eroare = true});
        co_return;
    }
    QPointer<PartajareScreen> eu(this);
    // Copied into the coroutine while the page surely exists; the read made after the page has
    // gone cannot reach echipament_ any more.
    const QString id = echipament_->id();
    seteazaOcupat(true);
    try {
        auto cerere = cereCodPartajare(optiuniPartajare(echipament_->harta(), f_));
        const CodPartajare cod = co_await cerere;
        if (eu) {
            auto dialog = CodPartajareDialog::arata(this, cod);
            co_await dialog;
        }
        // The list is read again also when the page went (nothing shows it then).
        if (eu) {
            auto citire = _citeste();
            co_await citire;
        } else {
            auto citire = citestePartajari(id);
            co_await citire;
        }
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    if (!eu)
        co_return;
    seteazaOcupat(false);
    Q_EMIT terminat();
}

#include "moc_partajare_screen.cpp"
