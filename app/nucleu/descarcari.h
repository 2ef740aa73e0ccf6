#pragma once
// The history of what the user saved on this machine (snapshots, local recordings, exported
// clips), for the downloads page. Kept in the store under "descarcari" as the JSON text of a
// list of {tip, nume, cand}, newest first, at most 200 entries. Only what was saved and when
// is recorded; the saved files stay where their savers put them.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

class Descarcari {
public:
    static constexpr int maxim = 200;

    // The entries (copies), newest first; empty when the key is absent, unreadable, not a
    // JSON list, or holds an element that is not an object.
    static QCoro::Task<QList<QVariantMap>> lista();
    // Records one saved item: `tip` "foto" or "video", `nume` the label shown. Recordings
    // never lose one another, even when they overlap. Never fails: a storage failure is
    // reported by the store and the item goes unrecorded.
    static QCoro::Task<> adauga(QString tip, QString nume);
    // Empties the history (the key stays, holding "[]").
    static QCoro::Task<> goleste();

    // The entries held by a stored value, as lista() reads them.
    static QList<QVariantMap> dinText(const QString& json);
    // The stored value after recording {tip, nume, cand} in front of `json`.
    static QString cuIntrare(const QString& json, const QString& tip, const QString& nume, const QDateTime& cand);
};
