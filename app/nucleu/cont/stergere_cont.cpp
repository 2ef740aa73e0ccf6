#include "nucleu/cont/stergere_cont.h"

#include "nucleu/api.h"

#include <QCoro/QCoroTask>

QCoro::Task<void> stergeContulLaServer(QString parola)
{
    auto cerere = Api::post(QStringLiteral("cont_sterge"), QJsonObject {{QStringLiteral("parola"), parola}});
    co_await cerere;
}
