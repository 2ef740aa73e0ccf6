/*
 * Shows one device's alarm panel: the snapshot in stare_ is drawn as cards, and their buttons send
 * commands whose effect is seen by reading the snapshot again. _citeste() replaces stare_, then
 * reconstruieste() redraws the body from it, from citiri_ and from the flags incarcare_, ocupat_
 * and poate_, so state has to change before the redraw. The timer, F5, the pull and _cmd() share
 * that read path. ocupat_ ties the two coroutines together: while a command holds it, tic() starts
 * no read and new buttons are made disabled.
 */
#include "ecrane/alarme/centrala_screen.h"

#include "ecrane/alarme/pictograme_centrala.h"
#include "ecrane/echipamente/comanda_echipament.h"
#include "nucleu/ceas.h"
#include "nucleu/echipamente/echipament.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/coloana.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/pictograme.h"
#include "ui/pictograme_armare.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <exception>

using namespace Qt::StringLiterals;

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

constexpr int kLatimeMaxima = 560;

QString idText(const QJsonObject& o) { return json::text(o.value(QLatin1String("id"))); }

ui::Pictograma iconPartitie(centrala::IconPartitie i)
{
    // There is no default label, so a compiler can warn when an enumerator is added. scutContur
    // breaks out to the return below, which also serves a value outside the list.
    switch (i) {
    case centrala::IconPartitie::clopot:
        return pictograme_centrala::clopotSunand();
    case centrala::IconPartitie::scutPlin:
        return ui::pictograme::scutPlin();
    case centrala::IconPartitie::scutContur:
        break;
    }
    return ui::pictograme::scut();
}

ui::Pictograma iconZona(centrala::IconZona i)
{
    switch (i) {
    case centrala::IconZona::blocat:
        return ui::pictograme::interzis();
    case centrala::IconZona::eroare:
        return ui::pictograme::exclamare();
    case centrala::IconZona::bine:
        break;
    }
    return ui::pictograme::bifaCerc();
}

// Zero means no colour of its own and gives the muted text colour. Other values are read as
// 0xAARRGGBB, so the alpha byte counts: 0x00FF0000 would be a fully transparent red.
QColor culoare(quint32 c) { return c ? QColor::fromRgba(c) : ui::kMut(); }

} // namespace

// The base class is initialised first, so it reads the name from the parameter before the move.
// id_ and poate_ read the member instead, which means echipament_ must stay declared above them in
// the class. A null clock falls back to the system one.
CentralaScreen::CentralaScreen(QJsonObject echipament, Ceas* ceas, QWidget* parinte)
    : ui::Pagina(u"Centrală · "_s + echipament::nume(echipament), {}, parinte)
    , echipament_(std::move(echipament))
    , id_(echipament::id(echipament_))
    , poate_(centrala::poate(echipament_))
    , ceas_(ceas ? ceas : &Ceas::sistem())
{
    setObjectName(u"CentralaScreen"_s);
    // The title contains the device's name; as plain text, a name that looks like markup is shown
    // literally.
    titlu()->setTextFormat(Qt::PlainText);
    seteazaLatimeMaxima(kLatimeMaxima);

    vechime_ = ui::etichetaText({}, ui::stil(12.5, 500, 0, ui::kMut()));
    vechime_->setObjectName(u"vechime"_s);
    vechime_->hide();
    adauga(vechime_);

    // The spinner gets a place outside tragere_, so the whole pull area can be hidden while the
    // first read runs.
    auto* inLoc = new QWidget;
    inLoc_ = new QVBoxLayout(inLoc);
    inLoc_->setContentsMargins(0, 0, 0, 0);
    adauga(inLoc);

    auto* gazda = new QWidget;
    lista_ = new QVBoxLayout(gazda);
    lista_->setContentsMargins(0, 0, 0, 0);
    tragere_ = new ui::TragereReimprospatare(gazda, [this] { return _citeste(false); });
    tragere_->setObjectName(u"tragere"_s);
    adauga(tragere_);

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 answers only while the focus is inside this screen, so it does not compete with an F5
    // elsewhere in the same window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, tragere_, &ui::TragereReimprospatare::reimprospateaza);

    // incarcare_ is still true here, so this first pass puts up the spinner before the read is
    // started. The timer comes last and first ticks after secundePoll seconds.
    reconstruieste();
    neasteptat(_citeste(false));
    programeaza();
}

// Defined here and not in the header, where Temporizator is only declared: deleting the object
// held by poll_ needs its complete type.
CentralaScreen::~CentralaScreen() = default;

void CentralaScreen::programeaza()
{
    // The new timer replaces the one held in poll_. tic() calls this again, so polling goes on by
    // being re-armed at each tick, and ends when poll_ is destroyed with the screen.
    poll_ = ceas_->porneste(std::chrono::seconds(secundePoll), [this] { tic(); });
}

void CentralaScreen::tic()
{
    // Re-armed before the check, so a tick that starts no read still leads to the next one.
    programeaza();
    // A read still running answers for this tick: reads never pile up on a slow panel.
    if (!ocupat_ && !citiri_.ocupat())
        neasteptat(_citeste(true));
}

QCoro::Task<> CentralaScreen::_citeste(bool liniste)
{
    const quint64 nr = citiri_.incepe();
    try {
        auto t = raspunsActual(this, citesteCentrala(id_));
        std::optional<StareCentrala> r = co_await t;
        if (!r)
            co_return;
        // Reads can overlap, for example a pull still running when a command's re-read starts. If
        // read 7 ends before read 6, the reply of 6 is refused here and stare_ keeps what 7
        // brought.
        if (citiri_.reusita(nr, ceas_->acum()))
            stare_ = std::move(*r);
    } catch (const ApiError& e) {
        // stare_ is left alone on failure, so the last good cards stay. The third argument tells
        // citiri_ whether there are partitions to keep showing.
        citiri_.esuata(nr, liniste, !stare_.subsisteme.isEmpty(), CitiriCentrala::Esec::api, e.mesaj);
    } catch (const std::exception&) {
        citiri_.esuata(nr, liniste, !stare_.subsisteme.isEmpty(), CitiriCentrala::Esec::format, {});
    }
    // Reached after a failure as well: the spinner goes even when the first read failed, and the
    // body then carries the error card if citiri_ holds one.
    incarcare_ = false;
    reconstruieste();
    Q_EMIT citit();
}

QCoro::Task<> CentralaScreen::_cmd(QString actiune, ParametriComanda extra, std::optional<QString> confirmare)
{
    // The arguments are taken by value and so live in the coroutine across its awaits, even after
    // the clicked button has been replaced by a redraw. The screen may be deleted during an await,
    // so eu is tested after each one before a member is touched.
    QPointer<CentralaScreen> eu(this);
    if (confirmare) {
        auto t = ui::confirma(this, QString(), *confirmare, u"Da"_s, u"Renunță"_s);
        const bool da = co_await t;
        if (!eu)
            co_return;
        // ocupat_ has not been set yet, so a refusal has nothing to undo and only the signal is
        // due.
        if (!da) {
            Q_EMIT comandaTerminata();
            co_return;
        }
    }
    // Set before the redraw, because butonComanda() reads the flag at the moment it makes a
    // button; changing it alone would leave the present buttons enabled.
    ocupat_ = true;
    reconstruieste();
    try {
        auto c = echipament::_comanda(this, id_, actiune, extra);
        co_await c;
    } catch (const std::exception&) {
        // A reply of another shape: the re-read below shows where the panel stands.
    }
    if (!eu)
        co_return;
    // ocupat_ stays set during this read, whose own redraw therefore still makes disabled buttons.
    // They come back only with the redraw after it has ended, so the next command is not chosen
    // from cards that are about to change.
    auto r = _citeste(true);
    co_await r;
    if (!eu)
        co_return;
    ocupat_ = false;
    reconstruieste();
    Q_EMIT comandaTerminata();
}

QWidget* CentralaScreen::butonComanda(const QString& nume, const QString& text, const QString& rol,
                                      const ui::Pictograma& icon, std::function<void()> fn)
{
    auto* b = new QPushButton(text);
    b->setObjectName(nume);
    // "tonal" is drawn as the "contur" role with a style sheet of its own on top; the other roles
    // are passed through as they are.
    b->setProperty("rol", rol == u"tonal" ? u"contur"_s : rol);
    const QColor c = rol == u"plin" ? QColor(Qt::white) : rol == u"tonal" ? ui::kBrand() : ui::kTxt();
    if (rol == u"tonal") {
        const QColor brand = ui::kBrand();
        // The single-value calls fill %1 to %3 one by one, lowest number first; the last call
        // fills %4 to %6 together. Adding a placeholder means renumbering in that order.
        b->setStyleSheet(u"QPushButton { background: rgba(%1, %2, %3, 0.12); color: %4; border: none; }"
                         "QPushButton:disabled { background: %5; color: %6; }"_s
                             .arg(brand.red())
                             .arg(brand.green())
                             .arg(brand.blue())
                             .arg(brand.name(), ui::kOff().name(), ui::kMut().name()));
    }
    b->setIcon(ui::iconDin(icon, c, 18));
    b->setCursor(Qt::PointingHandCursor);
    b->setEnabled(!ocupat_);
    connect(b, &QPushButton::clicked, this, std::move(fn));
    return b;
}

QWidget* CentralaScreen::partitie(const QJsonObject& p)
{
    const centrala::StarePartitie s = centrala::starePartitie(p);
    const QString id = idText(p);
    auto* card = new QFrame;
    card->setObjectName(u"partitie_"_s + id);
    card->setProperty("rol", u"card"_s);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(10);

    auto* sus = new QHBoxLayout;
    sus->setSpacing(12);
    auto* icon = new ui::Icon(iconPartitie(s.icon), QColor::fromRgba(s.culoare), 30);
    icon->setObjectName(u"icon"_s);
    sus->addWidget(icon, 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* nume = ui::etichetaText(centrala::numePartitie(p), ui::stil(16, 800, 0, ui::kTxt()));
    nume->setObjectName(u"nume"_s);
    nume->setTextFormat(Qt::PlainText);
    texte->addWidget(nume);
    QLabel* stare = ui::etichetaText(s.text, ui::stil(14, 700, 0, QColor::fromRgba(s.culoare)));
    stare->setObjectName(u"stare"_s);
    stare->setTextFormat(Qt::PlainText);
    texte->addWidget(stare);
    // The count covers the open zones of this partition, not of the whole panel. It also feeds the
    // confirmation for "Total" below.
    const int n = centrala::deschise(centrala::zoneleLui(stare_, p));
    if (n > 0) {
        QLabel* d = ui::etichetaText(centrala::linieDeschise(n), ui::stil(12, 400, 0, ui::kMut()));
        d->setObjectName(u"deschise"_s);
        texte->addWidget(d);
    }
    sus->addLayout(texte, 1);
    col->addLayout(sus);

    if (poate_) {
        auto* rand = new QWidget;
        rand->setObjectName(u"comenzi_"_s + id);
        auto* l = new RandFlux(rand, 8, 8);
        // p and n are captured by value, so the command and its confirmation speak of the
        // partition as this card showed it, even if a read replaces stare_ before the answer is
        // given.
        l->addWidget(butonComanda(u"total"_s, u"Total"_s, u"plin"_s, ui::pictograme::scutPlin(), [this, p, n] {
            neasteptat(_cmd(u"cp_armare"_s, centrala::parametriArmare(p, u"away"_s), centrala::confirmareTotal(n)));
        }));
        l->addWidget(butonComanda(u"acasa"_s, u"Acasă"_s, u"tonal"_s, ui::pictograme::casa(), [this, p] {
            neasteptat(_cmd(u"cp_armare"_s, centrala::parametriArmare(p, u"stay"_s), std::nullopt));
        }));
        l->addWidget(butonComanda(u"dezarmeaza"_s, u"Dezarmează"_s, u"contur"_s, ui::pictograme::scut(), [this, p] {
            neasteptat(_cmd(u"cp_armare"_s, centrala::parametriArmare(p, u"disarm"_s), std::nullopt));
        }));
        if (s.alarma)
            l->addWidget(butonComanda(u"stergeAlarma"_s, u"Șterge alarma"_s, u"contur"_s, ui::pictograme::clopotTaiat(), [this, p] {
                neasteptat(_cmd(u"cp_sterge_alarma"_s, centrala::parametriStergeAlarma(p), std::nullopt));
            }));
        col->addWidget(rand);
    }
    return card;
}

QWidget* CentralaScreen::zona(const QJsonObject& z)
{
    const centrala::AspectZona a = centrala::aspectZona(z);
    auto* rand = new QFrame;
    rand->setObjectName(u"zona_"_s + idText(z));
    rand->setProperty("rol", u"card"_s);
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(14, 10, 8, 10);
    l->setSpacing(12);
    auto* icon = new ui::Icon(iconZona(a.icon), culoare(a.culoare), 24);
    icon->setObjectName(u"icon"_s);
    l->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* nume = ui::etichetaText(centrala::numeZona(z), ui::stil(14, 700, 0, ui::kTxt()));
    nume->setObjectName(u"nume"_s);
    nume->setTextFormat(Qt::PlainText);
    texte->addWidget(nume);
    QLabel* linie = ui::etichetaText(centrala::linieZona(z), ui::stil(12, 400, 0, ui::kMut()));
    linie->setObjectName(u"linie"_s);
    linie->setTextFormat(Qt::PlainText);
    linie->setWordWrap(true);
    texte->addWidget(linie);
    l->addLayout(texte, 1);
    if (poate_) {
        const bool ocolita = centrala::ocolita(z);
        // One button or the other, by the zone's present state: activating again passes no
        // confirmation and is sent at once, while bypassing hands over the text to confirm first.
        QWidget* b = ocolita ? butonComanda(u"activeaza"_s, u"Activează"_s, u"text"_s, ui::pictograme::bifa(), [this, z] {
            neasteptat(_cmd(u"cp_ocolire"_s, centrala::parametriOcolire(z, false), std::nullopt));
        })
                             : butonComanda(u"ocoleste"_s, u"Ocolește"_s, u"text"_s, ui::pictograme::interzis(), [this, z] {
                                   neasteptat(_cmd(u"cp_ocolire"_s, centrala::parametriOcolire(z, true),
                                                   centrala::confirmareOcolire(z)));
                               });
        l->addWidget(b, 0, Qt::AlignVCenter);
    }
    return rand;
}

void CentralaScreen::reconstruieste()
{
    const QString linie = citiri_.linieVechime(ceas_->acum());
    vechime_->setText(linie);
    vechime_->setVisible(!linie.isEmpty());

    // The place is emptied on each pass, so the first redraw with incarcare_ false takes the
    // spinner away.
    golesteColoana(inLoc_);
    if (incarcare_) {
        tragere_->hide();
        auto* s = new ui::Incarcare(34);
        s->setObjectName(u"incarcare"_s);
        inLoc_->addSpacing(48);
        inLoc_->addWidget(s, 0, Qt::AlignHCenter);
        return;
    }
    tragere_->show();

    // The body is made whole again; the keyboard focus stays on the button of the same name.
    QWidget* vechi = lista_->count() ? lista_->itemAt(0)->widget() : nullptr;
    // corp goes in as the old body and comes out of corpNou() as the new one, which is why vechi
    // keeps its own pointer for the removal below. On the first pass there is no old body and both
    // are null.
    QWidget* corp = vechi;
    const QString focus = corpNou(corp);
    if (vechi) {
        // Out of the tree at once: nothing finds the old cards while they wait to be deleted.
        lista_->removeWidget(vechi);
        vechi->setParent(nullptr);
    }
    auto* col = new QVBoxLayout(corp);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    // The test is whether an error is present, not whether its text is non-empty. The card goes
    // above the partitions, which are still listed after it.
    if (const std::optional<QString>& e = citiri_.eroare()) {
        auto* m = new ui::MesajEroare(*e);
        m->setObjectName(u"eroare"_s);
        col->addWidget(m);
    }
    for (const QJsonObject& p : std::as_const(stare_.subsisteme))
        col->addWidget(partitie(p));
    // The zones of the whole panel are listed together in the order read, not under their
    // partitions; with none, the heading is left out too.
    if (!stare_.zone.isEmpty()) {
        col->addSpacing(8);
        QLabel* antet = ui::etichetaText(u"ZONE ȘI SENZORI"_s, ui::stil(12.5, 800, 0.6, ui::kMut()));
        antet->setObjectName(u"antetZone"_s);
        col->addWidget(antet);
        for (const QJsonObject& z : std::as_const(stare_.zone))
            col->addWidget(zona(z));
    }
    if (!poate_) {
        col->addSpacing(6);
        QLabel* nota = ui::etichetaText(
            u"Poți vedea starea centralei; comenzile le poate da proprietarul sau cine are dreptul de control."_s,
            ui::stil(13, 400, 0, ui::kMut()));
        nota->setObjectName(u"nota"_s);
        nota->setWordWrap(true);
        col->addWidget(nota);
    }
    col->addStretch();
    // The new body enters the tree complete. It is shown explicitly because Qt otherwise shows a
    // widget added to a visible layout only later, from the event loop, and the focus is restored
    // right after this.
    lista_->addWidget(corp);
    corp->show();
    redaFocus(corp, focus);
}

#include "moc_centrala_screen.cpp"
