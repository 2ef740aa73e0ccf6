/*
 * Sends the password change and the two steps of a contact change, each as one post built from its
 * arguments. cereCodContact comes first, since confirmaContact needs the code it has sent; the
 * caller supplies `camp` and `valoare` again because nothing is remembered between them.
 */
#include "nucleu/cont/schimbari_cont.h"

#include "nucleu/api.h"

#include <QCoro/QCoroTask>

namespace schimbari_cont {

QCoro::Task<void> schimbaParola(QString veche, QString noua)
{
    auto cerere = Api::post(QString::fromLatin1("parola_schimba"),
                            QJsonObject {{QString::fromLatin1("parola_veche"), veche},
                                         {QString::fromLatin1("parola_noua"), noua}});
    // The reply is dropped: returning without an exception is the success signal.
    co_await cerere;
}

QCoro::Task<void> cereCodContact(QString camp, QString valoare, QString canal)
{
    auto cerere = Api::post(QString::fromLatin1("contact_cere"),
                            QJsonObject {{QString::fromLatin1("camp"), camp},
                                         {QString::fromLatin1("valoare"), valoare},
                                         {QString::fromLatin1("canal"), canal}});
    co_await cerere;
}

QCoro::Task<QJsonObject> confirmaContact(QString camp, QString valoare, QString cod)
{
    auto cerere = Api::post(QString::fromLatin1("contact_confirma"),
                            QJsonObject {{QString::fromLatin1("camp"), camp},
                                         {QString::fromLatin1("valoare"), valoare},
                                         {QString::fromLatin1("cod"), cod}});
    // Unlike the other two, this reply is passed on unread; picking `profil` out of it is the
    // caller's part.
    QJsonObject raspuns = co_await cerere;
    co_return raspuns;
}

} // namespace schimbari_cont
