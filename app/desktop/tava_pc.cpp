#include "desktop/tava_pc.h"
#include "nucleu/incheiere.h"
#include "nucleu/neprinse.h"
#include "nucleu/notificari/push.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVariantMap>

#include <stdexcept>

QList<platforma::Tava::Element> TavaPC::meniu()
{
    return {{cheieDeschide, QStringLiteral("Deschide Ostrel Zadeda")},
            {QString(), QString()},
            {cheieIesire, QStringLiteral("Ieșire (opresc și notificările)")}};
}

QImage TavaPC::imagine(int latura)
{
    // A camera's lens on the program's dark ground.
    QImage im(latura, latura, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = latura;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0A, 0x0E, 0x15));
    p.drawRoundedRect(QRectF(0, 0, l, l), l * 0.22, l * 0.22);
    p.setBrush(QColor(0x2F, 0x80, 0xED));
    p.drawEllipse(QPointF(l / 2, l / 2), l * 0.34, l * 0.34);
    p.setBrush(QColor(0x0A, 0x0E, 0x15));
    p.drawEllipse(QPointF(l / 2, l / 2), l * 0.18, l * 0.18);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xD0));
    p.drawEllipse(QPointF(l * 0.43, l * 0.43), l * 0.06, l * 0.06);
    return im;
}

TavaPC& TavaPC::i()
{
    static TavaPC* t = new TavaPC; // lives for the whole run
    return *t;
}

void TavaPC::reseteaza()
{
    if (tava_)
        tava_->elimina();
    if (fereastra_ && ascultator_)
        fereastra_->nuMaiAsculta(ascultator_);
    *this = TavaPC();
}

bool TavaPC::areTava() const { return tava_ && iconita_ && tava_->disponibil(); }

QCoro::Task<> TavaPC::init(platforma::Tava* tava, platforma::Fereastra* fereastra)
{
    tava_ = tava;
    fereastra_ = fereastra;
    try {
        if (!fereastra_ || !fereastra_->disponibil())
            throw std::runtime_error("gestionarea ferestrei nu este disponibilă");
        if (QGuiApplication::windowIcon().isNull())
            QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(imagine(256))));
        // Closing is prevented with or without a tray: without one a close request is the exit.
        // Handled on the next turn of the event loop: the window cannot be closed from inside
        // the close event it is refusing, which an exit with nothing to wait for would try.
        ascultator_ = fereastra_->asculta([](platforma::Fereastra::Eveniment e) {
            if (e == platforma::Fereastra::Eveniment::InchidereCeruta)
                QTimer::singleShot(0, [] { neasteptat(TavaPC::i()._ascunde()); });
        });
        fereastra_->seteazaPrevenireInchidere(true);

        // 1. The image, the tooltip, then the menu.
        if (!tava_ || !tava_->disponibil()) {
            fara_ = true;
            throw std::runtime_error("desktopul nu are o zonă de notificare; închiderea ferestrei oprește aplicația");
        }
        if (const QString e = tava_->seteaza(imagine(), indiciu); !e.isEmpty())
            throw std::runtime_error(e.toStdString());
        if (const QString e = tava_->seteazaMeniu(meniu()); !e.isEmpty()) {
            tava_->elimina();
            throw std::runtime_error(e.toStdString());
        }
        // 2. The icon's events.
        tava_->asculta(
            [](platforma::Tava::Eveniment e) {
                // The right press opens the menu by itself.
                if (e == platforma::Tava::Eveniment::ApasareStanga)
                    neasteptat(TavaPC::i().arata());
            },
            [](const QString& cheie) { TavaPC::i().alege(cheie); });
        iconita_ = true;
    } catch (const std::exception& e) {
        Raport::eroare(QString::fromUtf8(e.what()), stivaCurenta(), eticheta);
    }
    co_return;
}

QCoro::Task<> TavaPC::arata()
{
    if (iesind_ || !fereastra_)
        co_return;
    // 1.
    fereastra_->arata();
    fereastra_->focalizeaza();
    // 2.
    if (std::exchange(ascunsa_, false))
        semnalReia().ridica();
}

QCoro::Task<> TavaPC::_ascunde()
{
    if (iesind_ || !fereastra_)
        co_return;
    if (!areTava()) {
        // No way back from a hidden window: the close is the exit.
        if (!std::exchange(fara_, true))
            Raport::eroare(QStringLiteral("desktopul nu are o zonă de notificare; închiderea ferestrei oprește aplicația"),
                           stivaCurenta(), eticheta);
        co_await iesire();
        co_return;
    }
    // 1.
    if (!std::exchange(ascunsa_, true))
        semnalOpreste().ridica();
    // 2.
    fereastra_->ascunde();
    // 3.
    if (!std::exchange(anuntata_, true)) {
        auto t = arataLocal({{QStringLiteral("tip"), QStringLiteral("general")},
                             {QStringLiteral("titlu"), titluAnunt},
                             {QStringLiteral("text"), textAnunt}});
        co_await t;
    }
}

void TavaPC::alege(const QString& cheie)
{
    if (cheie == cheieDeschide)
        neasteptat(arata());
    else if (cheie == cheieIesire)
        neasteptat(iesire());
}

QCoro::Task<> TavaPC::iesire()
{
    if (std::exchange(iesind_, true))
        co_return;
    if (tava_)
        tava_->elimina();
    iconita_ = false;
    // Talks told to stop, recordings saved, the store's writes done; bounded.
    auto t = Incheiere::termina(termenIesire);
    co_await t;
    // Destroying the window ends the host's event loop with code 0.
    if (fereastra_) {
        if (ascultator_)
            fereastra_->nuMaiAsculta(std::exchange(ascultator_, 0));
        fereastra_->seteazaPrevenireInchidere(false);
        fereastra_->inchide();
    }
}
