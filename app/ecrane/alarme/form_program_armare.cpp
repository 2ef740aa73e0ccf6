/*
 * Edits one arming schedule in a local `stare_` and sends it only when the user saves. A switch, a
 * picked hour or a day chip changes `stare_`, and refa then rebuilds the controls from it.
 * _salveaza raises `ocupat_`, which disables the controls during the wait, then closes the sheet
 * on success or keeps the refusal in `eroare_` and enables them again. A change to these three
 * fields shows only after refa has run.
 */
#include "ecrane/alarme/form_program_armare.h"

#include "nucleu/alarme/ore_acces.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "ui/alege_ora.h"
#include "ui/blocuri.h"
#include "ui/chipuri_zile.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/pictograme_armare.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

FormProgram::FormProgram(const QString& echipament, const std::optional<QJsonObject>& program, QWidget* parinte)
    : QWidget(parinte)
    , echipament_(echipament)
    , program_(program)
    , stare_(StareFormProgram::din(program))
{
    setObjectName(QStringLiteral("FormProgram"));
    // The day chips keep the kit's chip look in any host.
    setStyleSheet(ui::buildTheme().foaieChipuri());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 4, 20, 20);
    refa();
}

void FormProgram::refa()
{
    // A keyboard user stays on the control they used.
    const QString focus = corpNou(continut_);
    auto* col = new QVBoxLayout(continut_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);

    QLabel* titlu = ui::etichetaText(program_ ? QStringLiteral("Modifică programul") : QStringLiteral("Program nou"),
                                     ui::stil(17, 700, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titlu"));
    col->addWidget(titlu);

    // The first pass builds the arming switch with its time button, the second the disarming one.
    for (const bool armare : {true, false}) {
        const bool pornit = armare ? stare_.areArm : stare_.areDez;
        auto* r = new ui::RandComutator(armare ? ui::pictograme::scut() : ui::pictograme::casa(),
                                        armare ? QStringLiteral("Armează automat") : QStringLiteral("Dezarmează automat"),
                                        {}, pornit, true);
        r->setObjectName(armare ? QStringLiteral("areArm") : QStringLiteral("areDez"));
        r->setEnabled(!ocupat_);
        connect(r, &ui::RandComutator::comutat, this, [this, armare](bool v) {
            // The switch goes through `stare_`'s own toggles instead of setting the flag here,
            // because turning one on with an empty time must also fill in the default.
            if (armare)
                stare_.comutaArmare(v);
            else
                stare_.comutaDezarmare(v);
            refa();
        });
        col->addWidget(r);
        // An action that is switched off has no hour to pick, so its button is left out.
        if (!pornit)
            continue;
        const QString ora = armare ? stare_.arm : stare_.dez;
        auto* b = new QPushButton((armare ? QStringLiteral("Armat la ") : QStringLiteral("Dezarmat la ")) + ora);
        b->setObjectName(armare ? QStringLiteral("oraArmare") : QStringLiteral("oraDezarmare"));
        b->setProperty("rol", QStringLiteral("contur"));
        b->setIcon(ui::iconDin(armare ? ui::pictograme::scut() : ui::pictograme::casa(), ui::kTxt(), 18));
        b->setCursor(Qt::PointingHandCursor);
        b->setEnabled(!ocupat_);
        connect(b, &QPushButton::clicked, this, [this, armare] { neasteptat(_ora(armare)); });
        col->addWidget(b);
    }

    auto* zile = new ui::ChipuriZile(stare_.zile, true);
    zile->setObjectName(QStringLiteral("zile"));
    zile->setEnabled(!ocupat_);
    connect(zile, &ui::ChipuriZile::schimbat, this, [this](const QList<int>& z) {
        // The signal brings a list, while the state keeps a set, so the order of the chosen days
        // carries no meaning.
        stare_.zile = QSet<int>(z.begin(), z.end());
        refa();
    });
    col->addWidget(zile);

    // The message of the last refused save stays through later edits; the next save clears it.
    if (eroare_) {
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(QStringLiteral("eroare"));
        col->addWidget(e);
    }
    auto* salveaza = new ui::ButonPrincipal(QStringLiteral("Salvează"), [this] { neasteptat(_salveaza()); }, ocupat_);
    salveaza->setObjectName(QStringLiteral("salveaza"));
    // The same condition guards the start of _salveaza, so an enabled button is one whose click
    // will send.
    salveaza->setEnabled(!ocupat_ && stare_.poateSalva());
    col->addWidget(salveaza);
    puneCorp(this, continut_, focus);
}

QCoro::Task<> FormProgram::_ora(bool armare)
{
    QPointer<FormProgram> eu(this);
    // Opens the picker at the shown hour, "06:30" at 06:30, with 22:00 passed as the fallback for
    // text that cannot be read.
    const QTime initial = oraDinText(armare ? stare_.arm : stare_.dez, QTime(22, 0));
    QString titlu = QString::fromUtf8("Dezarmat la");
    if (armare)
        titlu = QString::fromUtf8("Armat la");
    auto t = ui::alegeOra(this, titlu, initial);
    const std::optional<QTime> aleasa = co_await t;
    // A closed form or a cancelled picker ends here, and the stored hour stays as it was.
    if (!eu || !aleasa)
        co_return;
    (armare ? eu->stare_.arm : eu->stare_.dez) = textOra(*aleasa);
    eu->refa();
}

QCoro::Task<> FormProgram::_salveaza()
{
    // Checked again besides the button's state, because the method is public and can be called
    // while a save is running.
    if (ocupat_ || !stare_.poateSalva())
        co_return;
    QPointer<FormProgram> eu(this);
    // The flag is set and the old error cleared before the rebuild, so the form is already locked
    // when the request starts.
    ocupat_ = true;
    eroare_.reset();
    refa();
    try {
        auto t = salveazaProgramArmare(stare_.corp(echipament_, program_));
        co_await t;
        // `ocupat_` stays true on success, so the form cannot send a second time while it is
        // closing.
        if (eu)
            ui::Navigator::inchide(eu, true);
    } catch (const ApiError& e) {
        // The form may have been destroyed during the wait, so its members are reached only after
        // this check.
        if (!eu)
            co_return;
        ocupat_ = false;
        eroare_ = e.mesaj;
        refa();
    }
}

#include "moc_form_program_armare.cpp"
