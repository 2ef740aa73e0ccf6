/*
 * Chooses the tick step for a zoom and writes the label of a tick, whose format depends on that
 * same step.
 */
#include "ecrane/inregistrari/scala_timp.h"

namespace inregistrari {

int pasScala(double vizibil, double latime)
{
    // Written as negations so that NaN is turned away too.
    if (!(vizibil > 0) || !(latime > 0))
        return 7200;
    const double k = latime / vizibil;
    for (const int pas : kPasiScala)
        if (pas * k >= kLatimeMinimaPas)
            return pas;
    return 7200;
}

QString etichetaTic(int t, int pas)
{
    // The modulo makes the closing tick, 86400, read 00:00.
    const int ora = (t / 3600) % 24;
    const int minut = (t / 60) % 60;
    const auto doua = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    QString s = doua(ora) + u':' + doua(minut);
    if (pas < 60)
        s += u':' + doua(t % 60);
    return s;
}

} // namespace inregistrari
