/*
 * Shows one button for the action an access event offers and runs that action on a click.
 * construieste() asks acces::actiuneEveniment what to offer, and the static areActiuni asks the
 * same function, so a caller's test agrees with what gets built. A click starts a coroutine that
 * awaits the matching task; success sets gata_ and rebuilds into a hidden widget, and terminat
 * follows either outcome if the widget still exists.
 */
#include "ecrane/acces/acces_actiuni.h"

#include "ecrane/acces/fete_terminal.h"
#include "ecrane/acces/pictograme_acces.h"
#include "nucleu/acces/actiuni_eveniment.h"
#include "nucleu/neprinse.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <QCoro/QCoroTask>

AccesActiuni::AccesActiuni(QJsonObject eveniment, QString camera, bool, QWidget* parinte)
    : QWidget(parinte), eveniment_(std::move(eveniment)), camera_(std::move(camera))
{
    setObjectName(QStringLiteral("accesActiuni"));
    rand_ = new QHBoxLayout(this);
    rand_->setContentsMargins(0, 0, 0, 0);
    rand_->setSpacing(0);
    construieste();
}

bool AccesActiuni::areActiuni(const QJsonObject& eveniment, const QString& camera)
{
    return acces::actiuneEveniment(eveniment, camera).fel != acces::ActiuneEveniment::Fel::Nimic;
}

void AccesActiuni::construieste()
{
    // A rebuild can come from the coroutine that this very button's click started, so the button
    // is hidden at once but deleted later, by the event loop.
    if (buton_) {
        buton_->hide();
        buton_->deleteLater();
        buton_ = nullptr;
    }
    using Fel = acces::ActiuneEveniment::Fel;
    const acces::ActiuneEveniment a = acces::actiuneEveniment(eveniment_, camera_);
    if (gata_ || a.fel == Fel::Nimic) {
        setVisible(false);
        return;
    }
    const bool nume = a.fel == Fel::PuneNume;
    buton_ = new QPushButton(nume ? QStringLiteral("Pune nume") : QStringLiteral("Adaugă pentru deschidere"));
    buton_->setObjectName(nume ? QStringLiteral("puneNume") : QStringLiteral("adaugaDeschidere"));
    buton_->setProperty("rol", QStringLiteral("text"));
    buton_->setCursor(Qt::PointingHandCursor);
    buton_->setIcon(ui::iconDin(nume ? ui::pictograme::editeaza() : pictograme_acces::persoanaPlus(), ui::kBrand(), 16));
    buton_->setIconSize(QSize(16, 16));
    // Dense: a short text button with 6 pixels at its sides.
    buton_->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; padding: 2px 6px; min-height: 26px; }")
                              .arg(ui::culoareCss(ui::kBrand())));
    connect(buton_, &QPushButton::clicked, this, [this, a] {
        QPointer<AccesActiuni> eu(this);
        // The widget pointer and the action are passed as parameters, not captured: parameters are
        // copied into the coroutine frame, while the closure is a temporary that is gone after the
        // first suspension.
        neasteptat([](QPointer<AccesActiuni> eu, acces::ActiuneEveniment a) -> QCoro::Task<> {
            auto t = a.fel == acces::ActiuneEveniment::Fel::PuneNume
                ? acces_ui::acsPuneNume(eu, a.echipament, a.angajat)
                : acces_ui::acsAdaugaDinEveniment(eu, a.echipament, a.evId);
            const bool reusit = co_await t;
            // The widget may have been destroyed during the await; the QPointer is then null and
            // no member may be touched.
            if (!eu)
                co_return;
            if (reusit) {
                // Must be set before the rebuild, which reads it to decide on hiding.
                eu->gata_ = true;
                eu->construieste();
            }
            Q_EMIT eu->terminat(reusit);
        }(eu, a));
    });
    rand_->addWidget(buton_, 0, Qt::AlignLeft);
    rand_->addStretch();
    setVisible(true);
}

#include "moc_acces_actiuni.cpp"
