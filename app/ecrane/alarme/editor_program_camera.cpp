/*
 * Edits one camera's detection schedule in memory and sends it on request. The controls write into
 * stare_, and where a change alters the rest of the form the handler calls refa(), which rebuilds
 * it from stare_, seSalveaza_ and eroare_. salveaza() runs the requests one after the other and
 * closes the sheet with a result map, or records the error and rebuilds. For copying it first
 * awaits alegeCamere(), whose dialog answers with indices into altele_. The coroutines hold a
 * QPointer to the editor, since it may be gone when an await returns.
 */
#include "ecrane/alarme/editor_program_camera.h"

#include "nucleu/alarme/ore_acces.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "ui/alege_ora.h"
#include "ui/blocuri.h"
#include "ui/chipuri_zile.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/dialoguri.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {

// The handlers are connected to clicked, which reports the state after the toggle and is not
// emitted by setChecked(). Setting the starting state here therefore cannot trigger a rebuild.
QPushButton* chipFel(const QString& text, const char* nume, bool ales)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(nume));
    b->setProperty("rol", QStringLiteral("chip"));
    b->setCheckable(true);
    b->setChecked(ales);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// The outer layout and its margins are made once; refa() replaces only continut_ inside it. stare_
// is the working copy, while rand_ stays as received and identifies the camera in the requests.
EditorProgramCamera::EditorProgramCamera(const QJsonObject& rand, const QList<QJsonObject>& altele, QWidget* parinte)
    : QWidget(parinte)
    , rand_(rand)
    , altele_(altele)
    , stare_(StareProgram::dinRand(rand))
{
    setObjectName(QStringLiteral("EditorProgramCamera"));
    // The kind chips keep the kit's chip look in any host.
    setStyleSheet(ui::buildTheme().foaieChipuri());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 4, 20, 20);
    refa();
}

// Remakes the whole form. It is mostly called from signals of controls inside the body being
// replaced, so that body must outlive the handler that is running, and a handler should touch
// nothing of it after this call.
void EditorProgramCamera::refa()
{
    // A keyboard user stays on the control they used.
    const QString focus = corpNou(continut_);
    auto* col = new QVBoxLayout(continut_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);

    QLabel* nume = ui::etichetaText(rand_.value(QStringLiteral("nume")).toString(), ui::stil(17, 700, 0, ui::kTxt()));
    nume->setObjectName(QStringLiteral("nume"));
    col->addWidget(nume);

    auto* activ = new ui::RandComutator(ui::pictograme::senzor(), QStringLiteral("Detecție pornită"),
                                        stare_.activ ? QStringLiteral("Lucrează în programul de mai jos")
                                                     : QStringLiteral("Detecțiile camerei sunt ignorate"),
                                        stare_.activ);
    activ->setObjectName(QStringLiteral("activ"));
    activ->setEnabled(!seSalveaza_);
    connect(activ, &ui::RandComutator::comutat, this, [this](bool v) {
        stare_.activ = v;
        refa();
    });
    col->addWidget(activ);

    // Switching detection off hides these controls but leaves their values in stare_, so switching
    // it on again within the same sheet brings the former choices back.
    if (stare_.activ) {
        col->addWidget(ui::etichetaText(QStringLiteral("Ce detectează"), ui::stil(13, 600, 0, ui::kMut())));
        auto* feluri = new QHBoxLayout;
        feluri->setSpacing(8);
        QPushButton* om = chipFel(QStringLiteral("Persoane"), "om", stare_.om);
        QPushButton* veh = chipFel(QStringLiteral("Vehicule"), "vehicul", stare_.vehicul);
        connect(om, &QPushButton::clicked, this, [this](bool v) {
            stare_.om = v;
            refa();
        });
        connect(veh, &QPushButton::clicked, this, [this](bool v) {
            stare_.vehicul = v;
            refa();
        });
        feluri->addWidget(om);
        feluri->addWidget(veh);
        feluri->addStretch();
        col->addLayout(feluri);
        // This only warns: with both kinds off the schedule can still be saved.
        if (!stare_.om && !stare_.vehicul) {
            QLabel* a = ui::etichetaText(QStringLiteral("Fără persoane și vehicule, detecția camerei e oprită."),
                                         ui::stil(13, 500, 0, ui::kAmbra()));
            a->setObjectName(QStringLiteral("avertisment"));
            col->addWidget(a);
        }

        auto* toata = new ui::RandComutator(ui::pictograme::ceas(), QStringLiteral("Toată ziua"), {}, stare_.toata, true);
        toata->setObjectName(QStringLiteral("toata"));
        connect(toata, &ui::RandComutator::comutat, this, [this](bool v) {
            stare_.toata = v;
            refa();
        });
        col->addWidget(toata);
        if (!stare_.toata) {
            auto* ore = new QHBoxLayout;
            ore->setSpacing(10);
            // One pass makes the start button and the next the end button. de is captured by
            // value, so each click edits its own end of the window.
            for (bool de : {true, false}) {
                auto* b = new QPushButton((de ? QStringLiteral("De la ") : QStringLiteral("Până la "))
                                          + (de ? stare_.de : stare_.pana));
                b->setObjectName(de ? QStringLiteral("de") : QStringLiteral("pana"));
                b->setProperty("rol", QStringLiteral("contur"));
                b->setCursor(Qt::PointingHandCursor);
                connect(b, &QPushButton::clicked, this, [this, de] { neasteptat(ora(de)); });
                ore->addWidget(b, 1);
            }
            col->addLayout(ore);
            // For instance, with 22:00 to 06:00 and only "Lu" ticked, the early hours of Tuesday
            // belong to Monday's window, which the note explains to the user.
            if (stare_.peste24()) {
                auto* n = new ui::TextSpatiat(
                    QStringLiteral("Trece peste miezul nopții: dimineața ține de ziua bifată din seara de dinainte."),
                    ui::stil(12, 400, 0, ui::kMut()), 1.4);
                n->setObjectName(QStringLiteral("miezulNoptii"));
                col->addWidget(n);
            }
        }
        // zile counts the days from 0 and the chips from 1, Monday first in both. With zile[0] and
        // zile[4] set, alese is {1, 5} and "Lu" and "Vi" start ticked.
        QSet<int> alese;
        for (int i = 0; i < 7; ++i)
            if (stare_.zile[i])
                alese.insert(i + 1);
        auto* zile = new ui::ChipuriZile(alese, false,
                                         {{QStringLiteral("Lu"), 1}, {QStringLiteral("Ma"), 2}, {QStringLiteral("Mi"), 3},
                                          {QStringLiteral("Jo"), 4}, {QStringLiteral("Vi"), 5}, {QStringLiteral("Sâ"), 6},
                                          {QStringLiteral("Du"), 7}});
        // The list holds the complete selection, so all seven flags are written again, with the
        // shift by one undone. No rebuild is needed, as nothing else in the form depends on the
        // days.
        connect(zile, &ui::ChipuriZile::schimbat, this, [this](const QList<int>& z) {
            for (int i = 0; i < 7; ++i)
                stare_.zile[i] = z.contains(i + 1);
        });
        col->addWidget(zile);
    }

    if (eroare_) {
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(QStringLiteral("eroare"));
        col->addWidget(e);
    }
    // The lambda has to say this->salveaza, because the local variable of the same name is already
    // in scope inside its own initialiser and hides the method.
    auto* salveaza = new ui::ButonPrincipal(seSalveaza_ ? QStringLiteral("Se salvează…") : QStringLiteral("Salvează"),
                                            [this] { neasteptat(this->salveaza(false)); });
    salveaza->setObjectName(QStringLiteral("salveaza"));
    salveaza->setEnabled(!seSalveaza_);
    col->addWidget(salveaza);
    if (!altele_.isEmpty()) {
        auto* copiaza = new QPushButton(QStringLiteral("Salvează și copiază pe alte camere"));
        copiaza->setObjectName(QStringLiteral("copiaza"));
        copiaza->setProperty("rol", QStringLiteral("contur"));
        copiaza->setIcon(ui::iconDin(ui::pictograme::transfer(), ui::kTxt(), 18));
        copiaza->setCursor(Qt::PointingHandCursor);
        copiaza->setEnabled(!seSalveaza_);
        connect(copiaza, &QPushButton::clicked, this, [this] { neasteptat(this->salveaza(true)); });
        col->addWidget(copiaza);
    }
    // Done last, when the new controls exist under their object names and the one that had the
    // focus can be found again.
    puneCorp(this, continut_, focus);
}

QCoro::Task<> EditorProgramCamera::ora(bool de)
{
    QPointer<EditorProgramCamera> eu(this);
    // The stored text is split at the colon: "22:30" gives 22 and 30. A missing or non-numeric
    // part becomes 0, so an empty text opens the picker at 00:00.
    const QStringList bucati = (de ? stare_.de : stare_.pana).split(u':');
    const int h = bucati.value(0).toInt();
    const int m = bucati.value(1).toInt();
    QString titlu = QString::fromUtf8("Până la");
    if (de)
        titlu = QString::fromUtf8("De la");
    // eu is tested before the answer is used, since the sheet may have closed under the picker. A
    // cancelled picker leaves the stored time as it was; a chosen one needs the rebuild, for the
    // button's text and the midnight note.
    const std::optional<QTime> aleasa = co_await ui::alegeOra(this, titlu, QTime(h, m));
    if (!eu || !aleasa)
        co_return;
    (de ? eu->stare_.de : eu->stare_.pana) = textOra(*aleasa);
    eu->refa();
}

QCoro::Task<> EditorProgramCamera::salveaza(bool copiaza)
{
    QPointer<EditorProgramCamera> eu(this);
    // A call that arrives while a save is running is dropped, not queued.
    if (seSalveaza_)
        co_return;
    QList<QJsonObject> tinte;
    if (copiaza) {
        // The targets are asked for before the busy flag is set and before the first request, so
        // giving up here leaves the form exactly as it was.
        auto alegere = alegeCamere(this, altele_);
        const std::optional<QList<int>> alese = co_await alegere;
        if (!eu || !alese || alese->isEmpty())
            co_return;
        // The indices stay valid across the dialog because altele_ is not changed after
        // construction.
        for (int i : *alese)
            tinte.append(altele_.at(i));
    }
    // Both fields are set before the rebuild, which then shows "Se salvează…", disables the save
    // buttons and drops the error of an earlier attempt.
    seSalveaza_ = true;
    eroare_.reset();
    refa();
    // The request and the values returned on closing come from this one copy, so a control used
    // during the awaits cannot make the list row differ from what was sent.
    const StareProgram s = stare_;
    try {
        auto salvare = salveazaProgramCamera(rand_, s);
        co_await salvare;
        if (!eu)
            co_return;
        if (copiaza) {
            // The copy request is given the camera's row and not the values in s, so it has to
            // follow the completed save.
            auto copiere = copiazaProgramCamera(rand_, tinte);
            const RezultatCopiere r = co_await copiere;
            if (!eu)
                co_return;
            QVariantMap v;
            if (r.camere) {
                QVariantList camere;
                for (const QJsonObject& c : *r.camere)
                    camere.append(c.toVariantMap());
                v.insert(QString::fromLatin1("camere"), camere);
            }
            // "copiate" is present even when the reply gave no number, then as a null value, while
            // "camere" is left out when missing. "copiere" marks the map as the outcome of a copy,
            // as opposed to the plain row values of the other branch.
            v.insert(QString::fromLatin1("copiate"), r.copiate ? QVariant(*r.copiate) : QVariant());
            v.insert(QString::fromLatin1("copiere"), true);
            ui::Navigator::inchide(this, v);
        } else {
            ui::Navigator::inchide(this, s.valoriRand().toVariantMap());
        }
    } catch (const ApiError& e) {
        if (!eu)
            co_return;
        // Only a failure gives the buttons back; after success the sheet closes with them still
        // disabled. A refused copy also lands here, after the schedule itself has been saved, so
        // another attempt saves again before it copies.
        seSalveaza_ = false;
        eroare_ = e.mesaj;
        refa();
    }
}

namespace {

// The content of "Copiază pe camerele".
class DialogCamere : public QWidget {
public:
    explicit DialogCamere(const QList<QJsonObject>& camere)
    {
        // cadruDialog() fills in both pointers: c takes the check boxes and a the buttons. They
        // must not be used before that call.
        QVBoxLayout* c = nullptr;
        QHBoxLayout* a = nullptr;
        QFrame* f = ui::cadruDialog(QStringLiteral("Copiază pe camerele"), c, a);
        f->setObjectName(QStringLiteral("alegeCamere"));
        f->setFixedWidth(360);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(f);
        toate_ = new QCheckBox(QStringLiteral("Toate"));
        toate_->setObjectName(QStringLiteral("toate"));
        QFont bold = toate_->font();
        bold.setBold(true);
        toate_->setFont(bold);
        c->addWidget(toate_);
        for (int i = 0; i < camere.size(); ++i) {
            const QString nume = camere.at(i).value(QStringLiteral("nume")).toString();
            auto* b = new QCheckBox;
            b->setObjectName(QStringLiteral("camera%1").arg(i));
            // The visible text may be cut to 360 - 96 = 264 pixels, so the full name is kept for
            // screen readers and in the tooltip.
            b->setAccessibleName(nume);
            b->setToolTip(ui::indiciuSimplu(nume));
            // One line with an ellipsis: the box's text is elided to the dialog's width.
            b->setText(b->fontMetrics().elidedText(nume, Qt::ElideRight, 360 - 96));
            // Removing before appending keeps an index from appearing twice and moves a camera
            // ticked again to the end: ticking 2, then 0, unticking 2 and ticking it again gives
            // 0, 2.
            connect(b, &QCheckBox::clicked, this, [this, i](bool v) {
                alese_.removeAll(i);
                if (v)
                    alese_.append(i);
                sincronizeaza();
            });
            c->addWidget(b);
            randuri_.append(b);
        }
        // "Toate" discards the order of earlier ticks: the list becomes 0, 1, 2 and so on in row
        // order, or empty when unticked.
        connect(toate_, &QCheckBox::clicked, this, [this](bool v) {
            alese_.clear();
            if (v)
                for (int i = 0; i < randuri_.size(); ++i)
                    alese_.append(i);
            sincronizeaza();
        });
        auto* renunta = ui::butonText(QStringLiteral("Renunță"));
        renunta->setObjectName(QStringLiteral("renunta"));
        copiaza_ = ui::butonPlin(QString(), 120);
        copiaza_->setObjectName(QStringLiteral("copiaza"));
        // Cancelling closes with an invalid value, which alegeCamere() gets as no answer, as
        // distinct from a list.
        connect(renunta, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this, QVariant()); });
        connect(copiaza_, &QPushButton::clicked, this, [this] {
            QVariantList r;
            for (int i : std::as_const(alese_))
                r.append(i);
            ui::Navigator::inchide(this, r);
        });
        a->addWidget(renunta);
        a->addWidget(copiaza_);
        // Gives the copy button its first text, "Copiază (0)", and disables it until a camera is
        // ticked.
        sincronizeaza();
    }

private:
    void sincronizeaza()
    {
        // Makes the boxes follow alese_, which is the one source of the selection. setChecked()
        // does not emit clicked, so the handlers above are not entered again from here.
        for (int i = 0; i < randuri_.size(); ++i)
            randuri_.at(i)->setChecked(alese_.contains(i));
        // Comparing sizes is enough because alese_ holds no duplicates. The first test keeps
        // "Toate" unticked when there are no cameras, where 0 would equal 0.
        toate_->setChecked(!randuri_.isEmpty() && alese_.size() == randuri_.size());
        copiaza_->setText(QStringLiteral("Copiază (%1)").arg(alese_.size()));
        copiaza_->setEnabled(!alese_.isEmpty());
    }

    QCheckBox* toate_;
    QList<QCheckBox*> randuri_;
    QList<int> alese_; // in the order of ticking
    QPushButton* copiaza_;
};

} // namespace

QCoro::Task<std::optional<QList<int>>> alegeCamere(QWidget* context, QList<QJsonObject> camere)
{
    // The factory holds its own copy of the list, so it does not depend on the caller's data when
    // the dialog is built. The row numbers the dialog answers with are therefore positions in the
    // list passed in.
    std::function<QWidget*()> f = [camere] { return new DialogCamere(camere); };
    auto dialog = ui::arataDialog<QVariantList>(std::move(f), context);
    const std::optional<QVariantList> v = co_await dialog;
    // No answer is passed on as nullopt, kept apart from an empty list; salveaza() treats both as
    // a reason to stop.
    if (!v)
        co_return std::nullopt;
    QList<int> r;
    for (const QVariant& i : *v)
        r.append(i.toInt());
    co_return r;
}

#include "moc_editor_program_camera.cpp"
