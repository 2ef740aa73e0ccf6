/*
 * Keeps the page's rows and the editor's results in step. `citeste` fills `randuri_` or `eroare_`,
 * then `reconstruieste` empties the column and draws it again from those members, so a change is
 * made in the state first and shown by a rebuild. A card knows only its row index and passes it to
 * `editeaza`, which works on copies while the sheet is open, because a read may replace the list
 * in that time. After a wait, the coroutines check that the page still exists before they touch
 * it.
 */
#include "ecrane/alarme/program_camere_screen.h"

#include "ecrane/alarme/editor_program_camera.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/raspuns_actual.h"
#include "ui/card_tastatura.h"
#include "ui/coloana.h"
#include "ui/focus.h"
#include "ui/foaie_jos.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

ProgramCamereScreen::ProgramCamereScreen(QWidget* parinte)
    : ui::Pagina(QStringLiteral("Configurare detecție"), {}, parinte)
{
    setObjectName(QStringLiteral("ProgramCamereScreen"));
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 16);
    corp_->setSpacing(10);
    tragere_ = new ui::TragereReimprospatare(continut, [this] { return citeste(); });
    adauga(tragere_);
    reconstruieste();
    // The read starts only once `corp_` and `tragere_` are set, since its end rebuilds the column.
    // The rebuild before it shows the spinner, because `seIncarca_` starts as true.
    neasteptat(citeste());
}

void ProgramCamereScreen::keyPressEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_F5) {
        // F5 goes through the pull widget, whose callback is `citeste`, so both ways of refreshing
        // share one path.
        tragere_->reimprospateaza();
        return;
    }
    ui::Pagina::keyPressEvent(ev);
}

// `seIncarca_` is not set back to true here, so a later read leaves the old rows on the page until
// its reply comes. A failed read sets `eroare_` but keeps `randuri_`; a good one replaces the rows
// and clears the error.
QCoro::Task<> ProgramCamereScreen::citeste()
{
    // A new number for this read: if read 2 starts while read 1 is waiting, the reply to read 1
    // comes back empty and the coroutine ends below without changing the page.
    ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, cereProgramCamere());
        std::optional<QList<QJsonObject>> r = co_await t;
        if (!r)
            co_return;
        randuri_ = std::move(*r);
        eroare_.reset();
    } catch (const ApiError& e) {
        eroare_ = e.mesaj;
    } catch (const std::exception& e) {
        eroare_ = QString::fromUtf8("Nu s-a putut încărca lista.");
        Raport::eroare(QString::fromUtf8(e.what()), {}, QString::fromLatin1("program camere"));
    }
    seIncarca_ = false;
    reconstruieste();
    Q_EMIT citit();
}

void ProgramCamereScreen::reconstruieste()
{
    golesteColoana(corp_);
    if (seIncarca_) {
        auto* s = new ui::Incarcare(34);
        s->setObjectName(QStringLiteral("incarcare"));
        corp_->addSpacing(40);
        corp_->addWidget(s, 0, Qt::AlignHCenter);
        corp_->addStretch();
        return;
    }
    auto* intro = new ui::TextSpatiat(
        QStringLiteral("Alege pentru fiecare cameră dacă detecția e pornită, pentru persoane, vehicule sau ambele, și "
                       "în ce ore și zile lucrează. În afara programului, detecțiile camerei nu apar în aplicație și nu "
                       "primești notificări. Camera nu se modifică; numerele de înmatriculare nu sunt afectate."),
        ui::stil(13, 400, 0, ui::kMut()), 1.4);
    intro->setObjectName(QStringLiteral("intro"));
    corp_->addWidget(intro);
    // The empty text is tied to the absence of an error: a failed first read also leaves
    // `randuri_` empty, and would otherwise claim that there are no cameras.
    if (eroare_) {
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(e);
    } else if (randuri_.isEmpty()) {
        QLabel* gol = ui::etichetaText(QStringLiteral("Nu ai camere pe care să le poți configura."),
                                       ui::stil(14, 500, 0, ui::kMut()), Qt::AlignCenter);
        gol->setObjectName(QStringLiteral("gol"));
        corp_->addWidget(gol);
    }
    for (int i = 0; i < randuri_.size(); ++i) {
        const QJsonObject& r = randuri_.at(i);
        // Strict comparison: only a JSON true counts as active. A missing field, null, 1 or "true"
        // shows the crossed-out icon.
        const bool activ = r.value(QStringLiteral("activ")) == QJsonValue(true);
        auto* rand = new QWidget;
        auto* l = new QHBoxLayout(rand);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        l->addWidget(new ui::Icon(activ ? ui::pictograme::senzor() : ui::pictograme::senzorTaiat(),
                                  activ ? ui::kTxt() : ui::kMut(), 24));
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        QLabel* nume = ui::etichetaText(QString(), ui::stil(15, 700, 0, ui::kTxt()));
        nume->setObjectName(QStringLiteral("nume"));
        nume->setWordWrap(false);
        nume->setMinimumWidth(40);
        // With its width ignored by the layout, a long name on one line is cut to the room left
        // instead of widening the card; the tooltip holds the full name.
        nume->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        const QString n = r.value(QStringLiteral("nume")).toString();
        nume->setText(n);
        nume->setToolTip(ui::indiciuSimplu(n));
        QLabel* sumar = ui::etichetaText(textProgram(r), ui::stil(13, 400, 0, ui::kMut()));
        sumar->setObjectName(QStringLiteral("sumar"));
        texte->addWidget(nume);
        texte->addWidget(sumar);
        l->addLayout(texte, 1);
        l->addWidget(new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18));
        // The index stays valid for the life of the card, because a change of `randuri_` is
        // followed by a rebuild that makes new cards.
        auto deschide = [this, i] { neasteptat(editeaza(i)); };
        auto* card = new ui::CardV2(rand, 14, deschide);
        new ui::CardTastatura(card, deschide);
        card->setObjectName(QStringLiteral("camera%1").arg(i));
        card->setAccessibleName(n);
        corp_->addWidget(card);
    }
    corp_->addStretch();
}

QCoro::Task<> ProgramCamereScreen::editeaza(int i)
{
    if (i < 0 || i >= randuri_.size())
        co_return;
    // The page can be closed while the sheet is open, so `eu` is tested after the waits.
    QPointer<ProgramCamereScreen> eu(this);
    // A copy, not a reference: a read that ends while the sheet is open replaces the elements of
    // `randuri_`.
    const QJsonObject rand = randuri_.at(i);
    QList<QJsonObject> altele;
    for (const QJsonObject& r : std::as_const(randuri_))
        if (!acelasiRand(r, rand))
            altele.append(r);
    std::function<QWidget*()> f = [rand, altele] { return new EditorProgramCamera(rand, altele); };
    auto foaie = ui::arataFoaieJos<QVariantMap>(std::move(f), this);
    const std::optional<QVariantMap> v = co_await foaie;
    if (!eu || !v)
        co_return;
    if (v->contains(QString::fromLatin1("copiere"))) {
        const QVariant copiate = v->value(QString::fromLatin1("copiate"));
        const QString text = QString::fromUtf8("Setarea a fost copiată pe %1 camere.").arg(copiate.toInt());
        // The type is tested because `toList` gives an empty list for a missing value, which would
        // wipe the rows from the page.
        if (v->value(QString::fromLatin1("camere")).typeId() == QMetaType::QVariantList) {
            randuri_.clear();
            for (const QVariant& c : v->value(QString::fromLatin1("camere")).toList())
                randuri_.append(QJsonObject::fromVariantMap(c.toMap()));
            reconstruieste();
        } else {
            // A reply without the list: the list is read again to show what the copy did.
            auto t = citeste();
            co_await t;
            if (!eu)
                co_return;
            if (!copiate.isValid())
                co_return;
        }
        ui::mesaj(this, text);
        co_return;
    }
    // The row is looked up again by `acelasiRand`, not by `i`, since the list may have changed
    // meanwhile; if it is gone, nothing is written. Only the keys received are overwritten: a row
    // {nume: "A", activ: false} with {activ: true} becomes active and keeps its name.
    for (QJsonObject& r : randuri_) {
        if (acelasiRand(r, rand)) {
            const QJsonObject valori = QJsonObject::fromVariantMap(*v);
            for (auto it = valori.begin(); it != valori.end(); ++it)
                r.insert(it.key(), it.value());
            break;
        }
    }
    reconstruieste();
}

#include "moc_program_camere_screen.cpp"
