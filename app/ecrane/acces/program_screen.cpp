/*
 * Edits one person's schedule in program_ and sends it on request. The controls never hold the
 * truth: each edit writes to program_ and calls reconstruieste(), which empties the column and
 * draws it again from the fields. Reading, saving and the time picker are coroutines, so each one
 * checks after its wait whether it may still touch the page. incarcare_ swaps the form for a
 * spinner, while ocupat_ and citit_ decide whether saving is possible.
 */
#include "ecrane/acces/program_screen.h"

#include "ecrane/acces/randuri_acces.h"
#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/alege_ora.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

ProgramScreen::ProgramScreen(QString echipament, QJsonObject persoana, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Când are voie · ") + acces::_numeP(persoana), {}, parinte)
    , echipament_(std::move(echipament))
    , persoana_(std::move(persoana))
{
    setObjectName(QStringLiteral("ProgramScreen"));
    // The title contains the person's name, which is shown literally even if it has characters
    // that look like markup.
    titlu()->setTextFormat(Qt::PlainText);
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 16);
    corp_->setSpacing(10);
    adauga(continut);
    reconstruieste();
    neasteptat(_citeste());
}

// The spinner replaces the form for the whole read. A call overtaken by a newer one returns
// without clearing incarcare_, because the newer call is still reading and will clear it when it
// ends.
QCoro::Task<> ProgramScreen::_citeste()
{
    const quint64 g = ++generatie_;
    incarcare_ = true;
    eroare_.reset();
    reconstruieste();
    try {
        auto t = raspunsActual(this, generatie_, acces::citesteProgram(echipament_, acces::idPersoana(persoana_)));
        std::optional<acces::ProgramAcces> r = co_await t;
        if (!r)
            co_return;
        program_ = std::move(*r);
        citit_ = true;
    } catch (const ApiError& e) {
        // program_ and citit_ keep their values. After a failed first read that means the defaults
        // with citit_ false, so the form appears under the error but cannot be saved.
        eroare_ = e.mesaj;
    }
    if (g != generatie_)
        co_return;
    incarcare_ = false;
    reconstruieste();
    Q_EMIT incarcat();
}

// Only the flag changes: the days and hours stay in program_ and come back when the switch is
// turned off again.
void ProgramScreen::seteazaOricand(bool oricand)
{
    program_.oricand = oricand;
    reconstruieste();
}

// Days run from 0 to 6 and other values are ignored, since zi indexes program_.zile directly.
// Unticking keeps the hours, so ticking the day again shows them as before.
void ProgramScreen::seteazaZi(int zi, bool activ)
{
    if (zi < 0 || zi > 6)
        return;
    program_.zile[size_t(zi)].activ = activ;
    reconstruieste();
}

QCoro::Task<> ProgramScreen::_alege(int zi, bool inceput)
{
    if (zi < 0 || zi > 6)
        co_return;
    QPointer<ProgramScreen> eu(this);
    // A copy, used only to preset the picker. After the wait just the chosen start or end is
    // written, so other edits made meanwhile survive.
    const acces::ZiAcces z = program_.zile[size_t(zi)];
    auto alegere = ui::alegeOra(this, inceput ? z.inceput : z.sfarsit);
    const std::optional<QTime> t = co_await alegere;
    // No time means that nothing was picked, and the day keeps its hours.
    if (!eu || !t)
        co_return;
    (inceput ? program_.zile[size_t(zi)].inceput : program_.zile[size_t(zi)].sfarsit) = *t;
    reconstruieste();
}

QCoro::Task<> ProgramScreen::_salveaza()
{
    // A save already running, or a schedule not yet read, ends the call without a message or a
    // signal.
    if (ocupat_ || !citit_)
        co_return;
    QPointer<ProgramScreen> eu(this);
    if (const std::optional<QString> e = acces::valideaza(program_)) {
        ui::mesaj(this, *e, {.eroare = true});
        Q_EMIT salvareTerminata();
        co_return;
    }
    // With access at any hour the intervals play no part, so the question about them is skipped.
    const QString maiMulte = program_.oricand ? QString() : acces::textMaiMulteIntervale(program_);
    if (!maiMulte.isEmpty()) {
        auto intrebare = ui::confirma(this, QString::fromUtf8("Salvezi programul?"), maiMulte, QString::fromUtf8("Salvează"));
        const bool da = co_await intrebare;
        // The page may have gone while the question was open; from here on members are used again.
        if (!eu)
            co_return;
        if (!da) {
            Q_EMIT salvareTerminata();
            co_return;
        }
    }
    // Set before the request, so the rebuilt button is disabled and shows the saving text until
    // the reply.
    ocupat_ = true;
    reconstruieste();
    try {
        auto t = raspunsActual(this, acces::trimite(echipament_, acces::program(acces::idPersoana(persoana_),
                                                                                   acces::programJson(program_))));
        const std::optional<QJsonObject> r = co_await t;
        if (!r)
            co_return;
        ui::mesaj(this, acces::mesajSau(*r, textComandaGata));
        // ocupat_ stays true after a success, which keeps the button disabled while the page
        // closes. salvareTerminata() is left for the outcomes that keep the page open.
        ui::Navigator::inchide(this, QVariant());
        co_return;
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    // Reached only after a failed request. The form is drawn again from program_, so the edits are
    // still there for another try.
    ocupat_ = false;
    reconstruieste();
    Q_EMIT salvareTerminata();
}

void ProgramScreen::reconstruieste()
{
    golesteColoana(corp_);
    if (incarcare_) {
        acces_ui::puneIncarcare(corp_);
        return;
    }
    // There is no return here, unlike for the spinner: the form follows under the error row.
    if (eroare_) {
        auto* rand = new QWidget;
        auto* l = new QHBoxLayout(rand);
        l->setContentsMargins(0, 0, 0, 0);
        QLabel* e = ui::etichetaText(*eroare_, ui::stil(14, 500, 0, ui::kEroare()));
        e->setObjectName(QStringLiteral("eroare"));
        e->setWordWrap(true);
        l->addWidget(e, 1);
        auto* reia = new QPushButton(QStringLiteral("Reîncearcă"));
        reia->setObjectName(QStringLiteral("reincearca"));
        reia->setProperty("rol", QStringLiteral("contur"));
        reia->setCursor(Qt::PointingHandCursor);
        connect(reia, &QPushButton::clicked, this, [this] { neasteptat(_citeste()); });
        l->addWidget(reia);
        corp_->addWidget(rand);
    }
    const QString maiMulte = program_.oricand ? QString() : acces::textMaiMulteIntervale(program_);
    if (!maiMulte.isEmpty()) {
        QLabel* n = ui::etichetaText(maiMulte, ui::stil(13, 500, 0, ui::kMut()));
        n->setObjectName(QStringLiteral("maiMulte"));
        n->setWordWrap(true);
        corp_->addWidget(n);
    }
    auto* oricand = new ui::RandComutator(ui::pictograme::ceas(), QStringLiteral("Oricând"),
                                          QStringLiteral("Ușa se deschide pentru această persoană la orice oră"), program_.oricand);
    oricand->setObjectName(QStringLiteral("oricand"));
    connect(oricand, &ui::RandComutator::comutat, this, [this](bool pornit) { seteazaOricand(pornit); });
    corp_->addWidget(oricand);
    if (!program_.oricand) {
        for (int zi = 0; zi < 7; ++zi) {
            // The reference serves only this pass. The handlers capture the index zi instead,
            // because program_ can be replaced by a later read.
            const acces::ZiAcces& z = program_.zile[size_t(zi)];
            auto* card = new QFrame;
            card->setObjectName(QStringLiteral("zi%1").arg(zi));
            card->setProperty("rol", QStringLiteral("card"));
            auto* l = new QHBoxLayout(card);
            l->setContentsMargins(12, 4, 10, 4);
            card->setMinimumHeight(52);
            l->setSpacing(8);
            auto* bifa = new QCheckBox;
            bifa->setObjectName(QStringLiteral("bifa"));
            // Set before toggled is connected; otherwise drawing a ticked day would call
            // seteazaZi() and start another rebuild in the middle of this one.
            bifa->setChecked(z.activ);
            bifa->setAccessibleName(acces::numeZile().at(zi));
            if (z.activ) {
                // Ticked: the brand colour under a white mark.
                QPalette pal = bifa->palette();
                pal.setColor(QPalette::Base, ui::kBrand());
                pal.setColor(QPalette::Window, ui::kBrand());
                pal.setColor(QPalette::Text, Qt::white);
                bifa->setPalette(pal);
            }
            connect(bifa, &QCheckBox::toggled, this, [this, zi](bool activ) { seteazaZi(zi, activ); });
            l->addWidget(bifa);
            QLabel* nume = ui::etichetaText(acces::numeZile().at(zi), ui::stil(14.5, 700, 0, ui::kTxt()));
            nume->setObjectName(QStringLiteral("numeZi"));
            nume->setFixedWidth(78);
            l->addWidget(nume);
            if (z.activ) {
                const auto buton = [&](const QString& nume, const QString& text, bool inceput) {
                    auto* b = new QPushButton(text);
                    b->setObjectName(nume);
                    b->setProperty("rol", QStringLiteral("text"));
                    b->setCursor(Qt::PointingHandCursor);
                    connect(b, &QPushButton::clicked, this, [this, zi, inceput] { neasteptat(_alege(zi, inceput)); });
                    l->addWidget(b);
                };
                // The second argument marks an end time. QTime cannot hold 24:00, so the end of
                // the day has to be a matter of text.
                buton(QStringLiteral("inceput"), acces::textOra(z.inceput, false), true);
                l->addWidget(ui::etichetaText(QStringLiteral("–"), ui::stil(14, 500, 0, ui::kMut())));
                buton(QStringLiteral("sfarsit"), acces::textOra(z.sfarsit, true), false);
            } else {
                QLabel* f = ui::etichetaText(QStringLiteral("fără acces"), ui::stil(14, 500, 0, ui::kMut()));
                f->setObjectName(QStringLiteral("faraAcces"));
                l->addWidget(f);
            }
            l->addStretch();
            corp_->addWidget(card);
        }
    }
    corp_->addSpacing(6);
    auto* salveaza = new QPushButton(ocupat_ ? QStringLiteral("Se salvează…") : QStringLiteral("Salvează"));
    salveaza->setObjectName(QStringLiteral("salveaza"));
    salveaza->setProperty("rol", QStringLiteral("plin"));
    salveaza->setCursor(Qt::PointingHandCursor);
    salveaza->setFixedHeight(48);
    // After a failed first read ocupat_ is false but citit_ is too, so the button stays disabled;
    // _salveaza() repeats the same test.
    salveaza->setEnabled(!ocupat_ && citit_);
    connect(salveaza, &QPushButton::clicked, this, [this] { neasteptat(_salveaza()); });
    corp_->addWidget(salveaza);
    corp_->addStretch();
}

#include "moc_program_screen.cpp"
