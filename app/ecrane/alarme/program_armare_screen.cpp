/*
 * Shows the arming programmes of one device and lets the user add, edit, switch and delete them.
 * The state is the list of programmes, an optional error and a loading flag; reconstruieste()
 * throws the column away and builds it again from these three, so a change of state shows only
 * after that call. _citeste() refills the list from the server, and a saved form or a deletion
 * ends in such a read, while a switch changes the kept list in place. The server calls are
 * coroutines, which go on only if their reply still counts when it arrives.
 */
#include "ecrane/alarme/program_armare_screen.h"

#include "ecrane/alarme/form_program_armare.h"
#include "ecrane/alarme/saptamana_benzi.h"
#include "media/live/pictograme_live.h"
#include "nucleu/alarme/program_armare.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/raspuns_actual.h"
#include "ui/card_tastatura.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/foaie_jos.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {

// The button reaches 72 up from the page's bottom edge (52 high plus a margin of 20), so 96 leaves
// 24 clear under the last text.
constexpr int kSpatiuButon = 96; // left free at the list's end, so the floating button covers nothing

QLabel* antet(const QString& text, const QString& nume)
{
    QLabel* l = ui::etichetaText(text, ui::stil(12, 700, 1.2, ui::kMut()));
    l->setObjectName(nume);
    return l;
}

ui::TextSpatiat* text(const QString& t, const QString& nume, const ui::StilText& stil)
{
    auto* l = new ui::TextSpatiat(t, stil, 1.4);
    l->setObjectName(nume);
    return l;
}

} // namespace

ProgramArmareScreen::ProgramArmareScreen(const QString& echipament, const QString& nume, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Program de armare"), {}, parinte)
    , echipament_(echipament)
    , nume_(nume)
{
    setObjectName(QStringLiteral("ProgramArmareScreen"));
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 16);
    corp_->setSpacing(10);
    adauga(continut);

    // A child of the page and not of the column, so it stays in place while the content scrolls
    // and survives each rebuild.
    programNou_ = new QPushButton(QStringLiteral("Program nou"), this);
    programNou_->setObjectName(QStringLiteral("programNou"));
    programNou_->setProperty("rol", QStringLiteral("plin"));
    programNou_->setCursor(Qt::PointingHandCursor);
    programNou_->setIcon(ui::iconDin(pictogrameLive::plus(), Qt::white, 20));
    programNou_->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 0 20px; }"));
    programNou_->setMinimumHeight(52);
    connect(programNou_, &QPushButton::clicked, this, [this] { neasteptat(_editeaza()); });

    // Built once before the read, so the page has content while the reply is awaited.
    reconstruieste();
    neasteptat(_citeste());
}

void ProgramArmareScreen::resizeEvent(QResizeEvent* ev)
{
    ui::Pagina::resizeEvent(ev);
    aseazaButonul();
}

void ProgramArmareScreen::aseazaButonul()
{
    // Hidden after a failed read, since new rules should not be added beside a list that could not
    // be read.
    programNou_->setVisible(!eroare_);
    programNou_->adjustSize();
    // The height is raised to at least 52 and the width is left as hinted. On a page of 400 by
    // 700, a hint of 150 by 40 gives a button of 150 by 52 at (230, 628).
    const QSize m = programNou_->sizeHint().expandedTo(QSize(0, 52));
    programNou_->setGeometry(width() - m.width() - 20, height() - m.height() - 20, m.width(), m.height());
    // Widgets added later would otherwise lie above it.
    programNou_->raise();
}

QString ProgramArmareScreen::_zile(const QJsonObject& program) { return textZileProgram(program); }

QCoro::Task<> ProgramArmareScreen::_citeste()
{
    // Numbers this read, so that the reply of an earlier one can be told apart when several are
    // under way.
    ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, citesteProgrameArmare(echipament_));
        std::optional<QList<QJsonObject>> r = co_await t;
        // No value means the reply no longer counts: leave without touching the state, the loading
        // flag included.
        if (!r)
            co_return;
        programe_ = std::move(*r);
        eroare_.reset();
    } catch (const ApiError& e) {
        // Only the error is set; programe_ keeps what the last good read gave, so the rules stay
        // visible under the message.
        eroare_ = e.mesaj;
    } catch (const std::exception& e) {
        // A reply the client cannot read: said as a failed read, never as an empty list.
        eroare_ = QString::fromUtf8("Programul de armare nu a putut fi citit.");
        Raport::eroare(QString::fromUtf8(e.what()), {}, QString::fromLatin1("program armare"));
    }
    // Reached after success and failure alike, so the skeleton never outlasts a read that counted;
    // citit() is emitted in both cases too.
    seIncarca_ = false;
    reconstruieste();
    Q_EMIT citit();
}

void ProgramArmareScreen::reconstruieste()
{
    golesteColoana(corp_);
    // Before the early return for loading, because the button's visibility depends on eroare_,
    // which may have just changed.
    aseazaButonul();
    if (seIncarca_) {
        auto* s = new ui::ScheletLista(8);
        s->setObjectName(QStringLiteral("schelet"));
        corp_->addWidget(s);
        corp_->addStretch();
        return;
    }
    corp_->addWidget(text(nume_ + QStringLiteral(" · sistemul se armează și se dezarmează singur; poți arma și dezarma "
                                                 "oricând și de mână."),
                          QStringLiteral("antet"), ui::stil(14, 400, 0, ui::kMut())));
    if (eroare_) {
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(e);
    }
    // The empty state needs both an empty list and no error: after a failed first read the list is
    // empty too, but that says nothing about the programmes the device has.
    if (!programe_.isEmpty())
        corp_->addWidget(antet(QStringLiteral("REGULI"), QStringLiteral("reguli")));
    else if (!eroare_) {
        auto* gol = new ui::GolState(ui::pictograme::ceas(), QStringLiteral("Nu ai niciun program"),
                                     QStringLiteral("Exemplu: armat zilnic la 22:00 și dezarmat la 07:00. Apasă „Program nou”."));
        gol->setObjectName(QStringLiteral("gol"));
        corp_->addWidget(gol);
    }
    for (int i = 0; i < programe_.size(); ++i)
        corp_->addWidget(card(i));

    // Can be empty although programmes exist, and then the week's card is left out.
    const QList<Regula> reguli = reguliArmare(programe_);
    if (!reguli.isEmpty()) {
        corp_->addSpacing(6);
        corp_->addWidget(antet(QStringLiteral("CUM ARATĂ SĂPTĂMÂNA"), QStringLiteral("antetSaptamana")));
        auto* benzi = new SaptamanaBenzi(SaptamanaBenzi::dinReguli(reguli), std::nullopt,
                                         QStringLiteral("Roșu = armat. Cât e armat, detecțiile de persoane și vehicule dau "
                                                        "alarmă și notificare."));
        benzi->setObjectName(QStringLiteral("saptamana"));
        auto* c = new ui::CardV2(benzi, 14);
        c->setObjectName(QStringLiteral("cardSaptamana"));
        corp_->addWidget(c);
    }
    // The explanations and the room for the floating button go together with the button, which is
    // hidden on error.
    if (!eroare_) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(6);
        QLabel* t = ui::etichetaText(QStringLiteral("Ce se întâmplă cât e dezarmat"), ui::stil(15, 700, 0, ui::kTxt()));
        l->addWidget(t);
        l->addWidget(text(QStringLiteral("Camerele înregistrează la fel. Detecțiile apar în Activitate, dar nu sună telefonul."),
                          QStringLiteral("dezarmatText"), ui::stil(13, 400, 0, ui::kMut())));
        auto* c = new ui::CardV2(w, 14);
        c->setObjectName(QStringLiteral("cardDezarmat"));
        corp_->addWidget(c);
        corp_->addWidget(text(QStringLiteral("Programul se aplică automat (verificare la 5 minute) și primești o notificare de "
                                             "fiecare dată."),
                              QStringLiteral("nota"), ui::stil(12, 400, 0, ui::kMut())));
        corp_->addSpacing(kSpatiuButon);
    }
    corp_->addStretch();
}

QWidget* ProgramArmareScreen::card(int i)
{
    // A copy, which the handlers below capture in turn: they act on the programme this card
    // showed, even if the list has been replaced and index i now means another one.
    const QJsonObject p = programe_.at(i);
    const bool activ = programActiv(p);
    auto* rand = new QWidget;
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* ceas = new ui::Icon(ui::pictograme::ceas(), activ ? ui::kBrand() : ui::kMut(), 24);
    ceas->setObjectName(QStringLiteral("ceas"));
    l->addWidget(ceas);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* titlu = ui::etichetaText(titluProgram(p), ui::stil(15, 700, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titlu"));
    QLabel* zile = ui::etichetaText(_zile(p), ui::stil(13, 400, 0, ui::kMut()));
    zile->setObjectName(QStringLiteral("zile"));
    texte->addWidget(titlu);
    texte->addWidget(zile);
    l->addLayout(texte, 1);
    auto* comutator = new ui::Comutator(activ);
    comutator->setObjectName(QStringLiteral("activ"));
    comutator->setAccessibleName(QStringLiteral("Activ"));
    comutator->setAccessibleDescription(titlu->text());
    // clicked() and not toggled(), so only the user's action reaches the server, and v is the
    // state the switch has just taken.
    connect(comutator, &QAbstractButton::clicked, this, [this, p](bool v) { neasteptat(_comuta(p, v)); });
    l->addWidget(comutator);
    auto* sterge = new QPushButton;
    sterge->setObjectName(QStringLiteral("sterge"));
    sterge->setProperty("rol", QStringLiteral("text"));
    sterge->setToolTip(QStringLiteral("Șterge"));
    sterge->setAccessibleName(QStringLiteral("Șterge"));
    sterge->setIcon(ui::iconDin(ui::pictograme::cos(), ui::kMut(), 20));
    sterge->setIconSize(QSize(20, 20));
    sterge->setFixedSize(38, 38);
    sterge->setCursor(Qt::PointingHandCursor);
    connect(sterge, &QPushButton::clicked, this, [this, p] { neasteptat(_sterge(p)); });
    l->addWidget(sterge);
    // Shared by the click on the card and by CardTastatura, so both open the same form.
    auto deschide = [this, p] { neasteptat(_editeaza(p)); };
    auto* c = new ui::CardV2(rand, 14, deschide);
    new ui::CardTastatura(c, deschide);
    c->setObjectName(QStringLiteral("program%1").arg(i));
    c->setAccessibleName(titlu->text() + QStringLiteral(", ") + zile->text());
    return c;
}

// Without a programme the form starts a new one. Here and in the two coroutines below the
// arguments are taken by value, because a reference into a card's handler would dangle once a
// rebuild deletes that card.
QCoro::Task<> ProgramArmareScreen::_editeaza(std::optional<QJsonObject> program)
{
    // The sheet may stay open for long and the screen may be gone when it closes; eu turns null
    // then and is tested before any member is used.
    QPointer<ProgramArmareScreen> eu(this);
    const QString echipament = echipament_;
    // Captures a copy of the device and not `this`, so making the form does not depend on the
    // screen.
    std::function<QWidget*()> f = [echipament, program] { return new FormProgram(echipament, program); };
    auto foaie = ui::arataFoaieJos<bool>(std::move(f), this);
    const std::optional<bool> salvat = co_await foaie;
    // Closing without an answer and answering false both mean nothing was saved, so no new read is
    // made.
    if (!eu || !salvat || !*salvat)
        co_return;
    // Puts the skeleton in place of the old rules until the read ends.
    seIncarca_ = true;
    reconstruieste();
    auto t = _citeste();
    co_await t;
}

QCoro::Task<> ProgramArmareScreen::_comuta(QJsonObject program, bool activ)
{
    try {
        auto t = raspunsActual(this, salveazaProgramArmare(corpComutare(echipament_, program, activ)));
        if (!co_await t)
            co_return;
        // The programme is looked up by its id, not by a position, as the list may have been read
        // again during the wait. If it is no longer there, nothing is changed.
        const QJsonValue id = program.value(QLatin1String("id"));
        for (QJsonObject& p : programe_)
            if (p.value(QLatin1String("id")) == id)
                p.insert(QString::fromLatin1("activ"), activ);
    } catch (const ApiError& e) {
        // The list is left as it was, and execution goes on to the rebuild below.
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    // Rebuilt either way: after a refusal the switch goes back to what the list holds.
    reconstruieste();
}

QCoro::Task<> ProgramArmareScreen::_sterge(QJsonObject program)
{
    try {
        auto t = raspunsActual(this, stergeProgramArmare(program.value(QLatin1String("id"))));
        if (!co_await t)
            co_return;
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
        // A refused deletion leaves the list and its cards as they are, so there is nothing to
        // rebuild.
        co_return;
    }
    // The card goes away only with this read, which takes the list from the server instead of
    // removing the entry here; until then the old cards stay, as seIncarca_ is not set.
    auto t = _citeste();
    co_await t;
}

#include "moc_program_armare_screen.cpp"
