/*
 * Posts the account deletion in two variants, by password or by a code requested first with
 * cereCodStergere; completing without an exception means success.
 */
#include "nucleu/cont/stergere_cont.h"

#include "nucleu/api.h"

#include <QCoro/QCoroTask>

QCoro::Task<void> stergeContulLaServer(QString parola)
{
    auto cerere = Api::post(QString::fromLatin1("cont_sterge"), QJsonObject {{QString::fromLatin1("parola"), parola}});
    co_await cerere;
}

QCoro::Task<void> cereCodStergere()
{
    auto cerere = Api::post(QString::fromLatin1("sterge_cere"));
    co_await cerere;
}

QCoro::Task<void> stergeContulCuCod(QString cod)
{
    // Trimming is for a pasted code such as " 123456 "; a password may contain outer blanks, so
    // stergeContulLaServer leaves it alone.
    auto cerere = Api::post(QString::fromLatin1("cont_sterge"), QJsonObject {{QString::fromLatin1("cod"), cod.trimmed()}});
    co_await cerere;
}
