/*
 * Turns weekly rules into seven lists of minute intervals, Monday first; `planDinReguli` reads
 * times through `minutDinText` and skips rules with unreadable or equal times.
 */
#include "nucleu/alarme/saptamana.h"

#include <QStringList>

#include <algorithm>

std::optional<int> minutDinText(const QString& text)
{
    const QStringList bucati = text.split(u':');
    if (bucati.size() < 2)
        return std::nullopt;
    bool okOre = false;
    bool okMinute = false;
    const int ore = bucati.at(0).toInt(&okOre, 10);
    const int minute = bucati.at(1).toInt(&okMinute, 10);
    if (!okOre || !okMinute)
        return std::nullopt;
    // Wide enough that no hour a text can hold overflows before the clamp.
    const qint64 total = qint64(ore) * 60 + minute;
    // Out-of-range times are pulled to the day's edges, so "25:00" gives 1440.
    return int(std::clamp<qint64>(total, 0, 1440));
}

PlanZile planDinReguli(const QList<Regula>& reguli)
{
    PlanZile plan(7);
    for (const Regula& r : reguli) {
        const std::optional<int> inceput = minutDinText(r.de);
        const std::optional<int> sfarsit = minutDinText(r.pana);
        if (!inceput || !sfarsit || *inceput == *sfarsit)
            continue;
        for (int zi : r.zile) {
            const int i = std::clamp(zi - 1, 0, 6);
            if (*inceput < *sfarsit) {
                plan[i].append({*inceput, *sfarsit});
            } else {
                // Splits at midnight: 22:00–07:00 on Sunday puts {1320, 1440} on Sunday and,
                // through the modulo, {0, 420} on Monday.
                plan[i].append({*inceput, 1440});
                plan[(i + 1) % 7].append({0, *sfarsit});
            }
        }
    }
    return plan;
}
