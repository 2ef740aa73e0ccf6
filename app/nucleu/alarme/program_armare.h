#pragma once
// The automatic arming schedules of one alarm device, which the backend applies itself: the
// client only lists, switches, saves and deletes them. A schedule is a JSON object held whole,
// as received:
//
//   {"id": 4, "ora_armare": "22:00", "ora_dezarmare": "07:00", "zile": [1, 2, 3, 4, 5, 6, 7], "activ": true}
//
// An empty time means the schedule does not arm (or does not disarm); `activ` counts only when
// exactly true; days are 1 (Monday) … 7 (Sunday).
//
//   QList<QJsonObject> p = co_await citesteProgrameArmare(u"nvr-sediu"_s);
//   StareFormProgram f = StareFormProgram::din(p[0]);  f.comutaArmare(true);
//   co_await salveazaProgramArmare(f.corp(u"nvr-sediu"_s, p[0]));
//
// Besides the requests (which throw ApiError): the texts of a schedule's card, the rules that
// the week band draws, and the form's state with the body it sends.
#include "nucleu/alarme/saptamana.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace QCoro { template <typename T> class Task; }

// A body whose keys go out in the order given.
using CorpProgram = QList<std::pair<QString, QJsonValue>>;

// The schedule's days that are whole numbers from 1 to 7, as listed.
QList<int> zileProgram(const QJsonObject& program);
// "zilnic", "luni–vineri" or the day names joined by ", " (nucleu/alarme/ore_acces.h).
QString textZileProgram(const QJsonObject& program);
// "Armat A – D" with both times, "Armează la A" with the arming time alone, else
// "Dezarmează la D".
QString titluProgram(const QJsonObject& program);
bool programActiv(const QJsonObject& program);
// The week band's rules: one per active schedule with both times, from arming to disarming on
// its days (a night schedule crosses midnight).
QList<Regula> reguliArmare(const QList<QJsonObject>& programe);

// What the form of one schedule holds while it is open.
struct StareFormProgram {
    static inline const QString armareImplicita = QStringLiteral("22:00");
    static inline const QString dezarmareImplicita = QStringLiteral("07:00");

    QString arm = armareImplicita;
    QString dez = dezarmareImplicita;
    bool areArm = true;
    bool areDez = true;
    QSet<int> zile {1, 2, 3, 4, 5, 6, 7};

    // Seeded from the schedule (nothing: a new one): a missing time takes its default, an
    // empty one turns its switch off; a missing day list is every day.
    static StareFormProgram din(const std::optional<QJsonObject>& program);
    // A switch turned on with an empty time takes the default time, so that a saved schedule
    // never carries a switch on without its time.
    void comutaArmare(bool pornit);
    void comutaDezarmare(bool pornit);
    // Saving needs one of the two switches on and a day (a schedule without days never runs).
    bool poateSalva() const { return (areArm || areDez) && !zile.isEmpty(); }
    // "armare_program_salveaza": `echipament`; `id` only for an existing schedule; the times
    // ("" for a switch off); the days ascending; `activ` as the schedule had it (true when new
    // or absent).
    CorpProgram corp(const QString& echipament, const std::optional<QJsonObject>& program) const;
};

// A schedule switched on or off: its received fields unchanged, `activ` the new value.
CorpProgram corpComutare(const QString& echipament, const QJsonObject& program, bool activ);

// "armare_program": the device's schedules; an absent list is empty, elements that are not
// objects are left out.
QCoro::Task<QList<QJsonObject>> citesteProgrameArmare(QString echipament);
// "armare_program_salveaza" with a body from `StareFormProgram::corp` or `corpComutare`.
QCoro::Task<void> salveazaProgramArmare(CorpProgram corp);
// "armare_program_sterge" {`id`}.
QCoro::Task<void> stergeProgramArmare(QJsonValue id);
