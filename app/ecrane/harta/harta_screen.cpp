#include "ecrane/harta/harta_screen.h"

#include "ui/blocuri.h"

#include <QLabel>

QCoro::Task<> HartaScreen::verifica() { return StareHarta::i().verifica(); }

std::function<QWidget*(AppState*, const QString&)>& HartaScreen::fabricaTraseu()
{
    static std::function<QWidget*(AppState*, const QString&)> f;
    return f;
}

QWidget* HartaScreen::traseu(AppState* stare, const QString& placuta)
{
    if (fabricaTraseu())
        return fabricaTraseu()(stare, placuta);
    auto* p = new ui::Pagina(QStringLiteral("Traseu ") + placuta);
    p->setObjectName(QStringLiteral("HartaScreen"));
    p->setProperty("placuta", placuta);
    auto* l = new QLabel(QStringLiteral("Harta cu traseul vehiculului va apărea aici."));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    p->adauga(l);
    return p;
}
