/*
 * Orders overlapping reads by the number incepe gives each one. Successes and failures pass the
 * same comparison with aplicata_, so an older outcome changes neither the error nor the failure
 * count.
 */
#include "nucleu/alarme/citiri_centrala.h"

#include "nucleu/alarme/centrala.h"

#include <algorithm>

quint64 CitiriCentrala::incepe()
{
    ++inCurs_;
    return ++emise_;
}

bool CitiriCentrala::reusita(quint64 nr, const QDateTime& acum)
{
    // Decremented before the age check, because a discarded read has ended too.
    inCurs_ = std::max(0, inCurs_ - 1);
    // If read 2 finishes before read 1, aplicata_ is 2 and read 1 is dropped here.
    if (nr <= aplicata_)
        return false;
    aplicata_ = nr;
    eroare_.reset();
    esecuriLaRand_ = 0;
    ultimaReusita_ = acum;
    return true;
}

bool CitiriCentrala::esuata(quint64 nr, bool liniste, bool areDate, Esec fel, const QString& mesaj)
{
    inCurs_ = std::max(0, inCurs_ - 1);
    // A failure older than the state shown says nothing about the panel now.
    if (nr <= aplicata_)
        return false;
    aplicata_ = nr;
    ++esecuriLaRand_;
    const std::optional<QString> inainte = eroare_;
    if (fel == Esec::format)
        eroare_ = centrala::textNeasteptat;
    else if (!liniste || !areDate)
        eroare_ = mesaj;
    return eroare_ != inainte;
}

QString CitiriCentrala::linieVechime(const QDateTime& acum) const
{
    if (esecuriLaRand_ < 3 || !ultimaReusita_)
        return {};
    const qint64 minute = std::max<qint64>(1, ultimaReusita_->secsTo(acum) / 60);
    return QStringLiteral("Ultima citire reușită: acum %1 min").arg(minute);
}
