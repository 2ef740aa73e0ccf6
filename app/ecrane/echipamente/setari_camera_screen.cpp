#include "ecrane/echipamente/setari_camera_screen.h"

#include "ecrane/echipamente/copiaza_pe_camere.h"
#include "ecrane/echipamente/meniu_echip.h"
#include "nucleu/echipamente/reglaj_imagine.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include <QCoro/QCoroTask>

SetariCameraScreen::SetariCameraScreen(std::shared_ptr<Camera> camera, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Setări · ") + (camera ? camera->nume() : QString()), {}, parinte)
    , camera_(std::move(camera))
{
    auto* inapoi = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    inapoi->setContext(Qt::WidgetWithChildrenShortcut);
    connect(inapoi, &QShortcut::activated, this, &SetariCameraScreen::inchide);
    // A row that opens a page: its text, then a chevron at the right.
    const auto rand = [this](const QString& text, const QString& nume, void (SetariCameraScreen::*deschide)()) {
        auto* b = new QPushButton(text);
        b->setObjectName(nume);
        b->setProperty("rol", QStringLiteral("contur"));
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(ui::iconDin(ui::pictograme::chevronDreapta(), ui::kTxt(), 18));
        b->setLayoutDirection(Qt::RightToLeft);
        connect(b, &QPushButton::clicked, this, deschide);
        adauga(b);
    };
    if (camera_ && !camera_->echipament().isEmpty())
        rand(QStringLiteral("Setările echipamentului"), QStringLiteral("setariEchipament"), &SetariCameraScreen::deschideEchipamentul);
    if (camera_ && !camera_->echipament().isEmpty() && camera_->can(QStringLiteral("rec_comanda")) && ecranProgramInregistrare())
        rand(QStringLiteral("Program de înregistrare"), QStringLiteral("programInregistrare"), &SetariCameraScreen::deschideProgramul);
    if (camera_ && !camera_->echipament().isEmpty()
        && (camera_->can(QStringLiteral("privat_comanda")) || camera_->can(QStringLiteral("rec_comanda")))) {
        copiaza_ = new QPushButton(QStringLiteral("Copiază pe alte camere"));
        copiaza_->setObjectName(QStringLiteral("copiazaPeCamere"));
        copiaza_->setProperty("rol", QStringLiteral("contur"));
        copiaza_->setCursor(Qt::PointingHandCursor);
        copiaza_->setIcon(ui::iconDin(ui::pictograme::transfer(), ui::kTxt(), 18));
        connect(copiaza_, &QPushButton::clicked, this, [this] { neasteptat(copiazaImaginea()); });
        adauga(copiaza_);
    }
}

void SetariCameraScreen::inchide() { ui::Navigator::inchide(this, QVariant(false)); }

void SetariCameraScreen::deschideEchipamentul()
{
    if (!camera_ || meniuDeschis_)
        return;
    neasteptat(meniulEchipamentului());
}

QCoro::Task<> SetariCameraScreen::meniulEchipamentului()
{
    const QPointer<SetariCameraScreen> eu(this);
    const QString nume = camera_->numeEchipament();
    // One menu at a time: a second press while it runs opens nothing.
    meniuDeschis_ = true;
    auto meniu = echipament::meniuEchipament(this, {camera_->echipament()}, nume.isEmpty() ? camera_->nume() : nume);
    co_await meniu;
    if (eu)
        meniuDeschis_ = false;
}

void SetariCameraScreen::deschideProgramul()
{
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!nav || !camera_ || !ecranProgramInregistrare())
        return;
    neasteptat(nav->push(ui::rutaPagina(ecranProgramInregistrare()(camera_))));
}

SetariCameraScreen::EcranProgramInregistrare& SetariCameraScreen::ecranProgramInregistrare()
{
    static EcranProgramInregistrare f;
    return f;
}

QCoro::Task<> SetariCameraScreen::copiazaImaginea()
{
    if (!copiaza_ || !copiaza_->isEnabled() || !camera_)
        co_return;
    const QPointer<SetariCameraScreen> eu(this);
    const std::shared_ptr<Camera> camera = camera_;
    copiaza_->setEnabled(false);
    std::optional<QJsonObject> setari;
    QString eroare;
    try {
        auto citire = reglaj_imagine::citeste(camera->echipament(), camera->canal());
        setari = co_await citire;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    if (!eu)
        co_return;
    if (setari) {
        auto copiere = echipament::copiazaPeCamere(this, QString::fromLatin1("img_salveaza"), reglaj_imagine::deSalvat(*setari),
                                                    camera->id(), QString::fromLatin1("reglajul imaginii"));
        co_await copiere;
    } else {
        ui::mesaj(this, eroare, {.eroare = true});
    }
    if (eu)
        copiaza_->setEnabled(true);
}

#include "moc_setari_camera_screen.cpp"
