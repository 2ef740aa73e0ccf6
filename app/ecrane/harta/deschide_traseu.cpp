#include "ecrane/harta/deschide_traseu.h"

#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/navigator.h"
#include "ui/text.h"

#include <QLabel>

#include <QCoro/QCoroTask>

namespace {

QWidget* inlocuitor(AppState* stare, qint64 id, const QString& placuta)
{
    auto* p = new ui::Pagina(placuta.isEmpty() ? QStringLiteral("Traseu") : QStringLiteral("Traseu ") + placuta);
    p->setObjectName(QStringLiteral("HartaScreen"));
    p->setProperty("stare", QVariant::fromValue(static_cast<QObject*>(stare)));
    p->setProperty("eveniment", id);
    p->setProperty("placuta", placuta);
    QLabel* l = ui::etichetaText(placuta.isEmpty() ? QStringLiteral("Se caută vehiculele din jurul trecerii…")
                                                   : QStringLiteral("Harta cu traseul vehiculului va apărea aici."),
                                 ui::stil(14, 400));
    l->setObjectName(QStringLiteral("mesajTraseu"));
    l->setWordWrap(true);
    p->adauga(l);
    return p;
}

} // namespace

std::function<QWidget*(AppState*, qint64, const QString&)>& fabricaTraseuTrecere()
{
    static std::function<QWidget*(AppState*, qint64, const QString&)> f;
    return f;
}

QCoro::Task<> deschideTraseu(QWidget* context, AppState* stare, qint64 id, QString placuta)
{
    ui::Navigator* nav = context ? ui::Navigator::alLui(context) : nullptr;
    if (!nav)
        co_return;
    QWidget* pagina = fabricaTraseuTrecere() ? fabricaTraseuTrecere()(stare, id, placuta) : inlocuitor(stare, id, placuta);
    auto t = nav->push(ui::rutaPagina(pagina));
    co_await t;
}
