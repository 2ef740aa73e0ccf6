#pragma once
// A relay output of the account (gate, light, siren) from the session data. The session only
// keeps the list; the buttons' grid and their press belong to the equipment screens, which
// read the rest of the element from `date`.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

struct Buton {
    qint64 id = 0;
    QJsonObject date; // the element as the backend sent it

    // One Buton for each element of a list that is an object whose `id`, in text form, reads
    // as an integer above 0, in order; any other value gives an empty list.
    static QList<Buton> dinLista(const QJsonValue& valoare);
};
