/*
 * Decides where playback starts, what follows a failed start and what a player report means,
 * opening no stream itself. The decision functions read only their arguments, so the caller must
 * pass current values each time and carry out the answer. The state kept here is a few
 * function-local statics that outlive any one MotorPlayback, until reseteazaProces restores them.
 */
#include "nucleu/camera/motor_playback.h"

#include <algorithm>

using namespace std::chrono_literals;
using inregistrari::Fragment;
using inregistrari::Interval;

const QString textFaraZi = QStringLiteral("Nu există înregistrări în această zi (nici pe echipament, nici în cloud).");
const QString textFaraOra = QStringLiteral("La această oră nu există înregistrare. Alege o oră marcată pe bară.");
const QString textFaraInregistrare = QStringLiteral("Nu există înregistrare la această oră.");
const QString textNuPorneste = QStringLiteral("Nu am putut porni înregistrarea. Încearcă altă oră sau verifică internetul.");
const QString textRedareOprita = QStringLiteral("Redarea s-a oprit. Alege din nou ora.");

bool inSegment(const QList<Interval>& segmente, int s)
{
    // The end is exclusive: a segment 100 to 200 accepts 98 to 199.
    return std::any_of(segmente.begin(), segmente.end(), [s](const Interval& i) { return i.de - 2 <= s && s < i.pana; });
}

PlanPornire planPornire(bool online, const std::optional<QList<Interval>>& segmente, int secunda, bool cloudLaSecunda,
                        bool cloudGol)
{
    PlanPornire p;
    if (!online && cloudLaSecunda)
        p.pasi << PasPornire::CloudOffline;
    // Can follow CloudOffline in the same plan, when an offline camera's known segments miss the
    // second.
    if (segmente && !inSegment(*segmente, secunda) && cloudLaSecunda)
        p.pasi << PasPornire::CloudFaraInregistrare;
    // Any segment that day is enough to try the device, even if it misses the second; the messages
    // below need a known, empty list and no cloud file there.
    if (!segmente || inSegment(*segmente, secunda) || cloudLaSecunda || !segmente->isEmpty()) {
        p.pasi << PasPornire::Dispozitiv;
        return p;
    }
    p.mesaj = cloudGol ? textFaraZi : textFaraOra;
    return p;
}

TreaptaScara treaptaScara(bool prinConducta, bool maxEsuat, int reincercari)
{
    if (prinConducta)
        return {PasScara::Direct, 200ms};
    if (!maxEsuat)
        return {PasScara::Fhd, 300ms};
    if (reincercari <= 1)
        return {PasScara::Reincearca, 2s};
    return {PasScara::Cloud, 0ms};
}

int secundaLa(int secStart, qint64 pozitieMs, int limita)
{
    // Clamped as qint64 before narrowing, so a huge position cannot overflow int; start 3600 at
    // 2999 ms gives 3602.
    return int(std::clamp<qint64>(secStart + std::max<qint64>(pozitieMs, 0) / 1000, 0, limita));
}

bool inIntervalFiltrat(const QList<Fragment>& filtrate, int secunda)
{
    // Unlike inSegment, the end is included: 100 to 200 holds 95 to 200.
    return std::any_of(filtrate.begin(), filtrate.end(),
                       [secunda](const Fragment& f) { return f.de - 5 <= secunda && secunda <= f.pana; });
}

ReactieJucator reactieJucator(const IntrareJucator& in)
{
    using Fel = ReactieJucator::Fel;
    // Tested before errors, so a finished cloud file continues from its end second even if the
    // player also reports an error.
    if (in.peCloud && in.initializat && in.terminat && !in.seIncarca)
        return {Fel::CapatCloud, std::clamp(in.capatCloud, 0, in.limita)};
    const int unde = secundaLa(in.secStart, in.pozitieMs, in.limita);
    // A start under way or a message already shown means the error is being handled, so it is not
    // counted again.
    if (in.eroareJucator && !in.seIncarca && !in.areEroare) {
        if (in.prinConducta)
            return {Fel::EsecConducta, unde};
        const bool maxEsuat = in.pozitieMs == 0;
        return {in.reincercari > 1 ? Fel::Opreste : Fel::Reincearca, unde, maxEsuat};
    }
    // During a drag or pending seek the player still reports its old position, which would pull
    // the second back.
    if (in.tras || in.seIncarca || in.amanare || !in.initializat || !in.reda)
        return {};
    return {Fel::Urmareste, unde};
}

// ---- the state ----------------------------------------------------------------------------------

double MotorPlayback::vitezaDupa(double v)
{
    static constexpr double ciclu[] = {1.0, 2.0, 4.0, 8.0, 0.5};
    // Exact comparison is sound because every speed here is a power of two; the modulo takes 0.5
    // back to 1.
    for (std::size_t i = 0; i < std::size(ciclu); ++i)
        if (v == ciclu[i])
            return ciclu[(i + 1) % std::size(ciclu)];
    return 1.0;
}

QSet<QString>& MotorPlayback::_pbMaxEsuat()
{
    // Created on the first call and returned by reference, so callers change the shared set
    // itself.
    static QSet<QString> s;
    return s;
}

Calitate& MotorPlayback::_calUltima()
{
    static Calitate c = Calitate::Sd;
    return c;
}

bool& MotorPlayback::_calCitita()
{
    static bool b = false;
    return b;
}

void MotorPlayback::reseteazaProces()
{
    _pbMaxEsuat().clear();
    _calUltima() = Calitate::Sd;
    _calCitita() = false;
}
