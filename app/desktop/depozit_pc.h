#pragma once
// How the desktop shell reaches the encrypted store: the store of the program, or, in tests,
// any pair of functions with the same contract (reads never fail and give "" when absent;
// writing "" deletes the key; a failed write is the store's business).
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace DepozitPC {

QCoro::Task<QString> citeste(QString cheie);
QCoro::Task<> scrie(QString cheie, QString valoare);

using Citire = std::function<QCoro::Task<QString>(QString)>;
using Scriere = std::function<QCoro::Task<>(QString, QString)>;
// Replaces the store (tests); empty functions bring back the program's store.
void inlocuieste(Citire citire, Scriere scriere);

} // namespace DepozitPC
