#pragma once
// The desktop shell's store replaced by a map in memory, with a log of every write.
#include "desktop/depozit_pc.h"

#include <QMap>
#include <QStringList>

struct DepozitMemorie {
    QMap<QString, QString> valori;
    QStringList scrieri;  // "key=value", in order
    int citiri = 0;

    DepozitMemorie()
    {
        DepozitPC::inlocuieste(
            [this](QString cheie) -> QCoro::Task<QString> {
                ++citiri;
                co_return valori.value(cheie);
            },
            [this](QString cheie, QString valoare) -> QCoro::Task<> {
                scrieri << cheie + u'=' + valoare;
                if (valoare.isEmpty())
                    valori.remove(cheie);
                else
                    valori.insert(cheie, valoare);
                co_return;
            });
    }
    ~DepozitMemorie() { DepozitPC::inlocuieste({}, {}); }
};
