#pragma once
// How the desktop shell reaches the encrypted store: the store of the program, or, in tests,
// any pair of functions with the same contract (reads never fail and give "" when absent;
// writing "" deletes the key; a failed write is the store's business).
//
// What this process last read or wrote through here is remembered per key (`memorat`), so that
// a page made again can show what it showed before at its first paint instead of waiting for
// the store's thread. The memory holds as long as a key is written only through here (the
// desktop pages' keys are); a read that was asked before a write of its key does not replace
// what that write left. Replacing the store forgets everything.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace DepozitPC {

QCoro::Task<QString> citeste(QString cheie);
QCoro::Task<> scrie(QString cheie, QString valoare);

// The value of `cheie` as this process last read or wrote it here; nothing before the first
// read or write of the key.
std::optional<QString> memorat(const QString& cheie);
// Forgets what was remembered (the store was changed around this process: tests).
void uita();
// Reads `chei` into the memory without waiting (at start, for the pages that show them first).
void preincarca(const QStringList& chei);

using Citire = std::function<QCoro::Task<QString>(QString)>;
using Scriere = std::function<QCoro::Task<>(QString, QString)>;
// Replaces the store (tests) and forgets what was remembered; empty functions bring back the
// program's store.
void inlocuieste(Citire citire, Scriere scriere);

} // namespace DepozitPC
