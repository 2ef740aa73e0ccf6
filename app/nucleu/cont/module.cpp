/*
 * Reads the backend's module records and writes the Romanian texts shown for them. Both requests
 * end in RaspunsModule::din, which builds each entry with Modul::din, so the catalogue that
 * follows a request is read exactly like the first one. A record keeps its state as raw text, and
 * stareModul() interprets it again on each call; the price line, the date line and sePoateCere()
 * depend on that result. The text functions hold no state and work from their arguments alone.
 */
#include "nucleu/cont/module.h"

#include "nucleu/api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QCoro/QCoroTask>

#include <cmath>

namespace {

// A text field: a text as it is, a number written plainly, anything else "".
QString text(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // toString() on a JSON number would give an empty text, so the number goes through a variant:
    // 12 becomes "12".
    if (v.isDouble())
        return v.toVariant().toString();
    return {};
}

// A number field: a JSON number, or a text that holds one ("49.90"); anything else, and what
// is not finite, 0.
double numar(const QJsonValue& v)
{
    double r = 0;
    if (v.isDouble()) {
        r = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        r = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            r = 0;
    }
    return std::isfinite(r) ? r : 0;
}

} // namespace

Modul Modul::din(const QJsonObject& o)
{
    Modul m;
    m.codBrut = o.value(QLatin1String("cod"));
    m.cod = text(m.codBrut);
    m.nume = text(o.value(QLatin1String("nume")));
    m.stare = text(o.value(QLatin1String("stare")));
    m.scurt = text(o.value(QLatin1String("scurt")));
    m.descriere = text(o.value(QLatin1String("descriere")));
    m.pretText = text(o.value(QLatin1String("pret_text")));
    m.unitatiText = text(o.value(QLatin1String("unitati_text")));
    m.motiv = text(o.value(QLatin1String("motiv")));
    const QJsonValue pana = o.value(QLatin1String("pana"));
    // A null or absent `pana` leaves the field unset, while an empty text sets it to "";
    // liniePana() has to refuse both.
    if (pana.isString() || pana.isDouble())
        m.pana = text(pana);
    m.total = numar(o.value(QLatin1String("total")));
    // toBool converts nothing: 1 or "true" reads as false here, as does a missing key.
    m.cuTva = o.value(QLatin1String("cu_tva")).toBool(false);
    m.doarCrm = o.value(QLatin1String("doar_crm")).toBool(false);
    return m;
}

StareModul Modul::stareModul() const
{
    if (stare == QLatin1String("activ"))
        return StareModul::Activ;
    if (stare == QLatin1String("cerut"))
        return StareModul::Cerut;
    if (stare == QLatin1String("indisponibil"))
        return StareModul::Indisponibil;
    if (stare == QLatin1String("disponibil"))
        return StareModul::Disponibil;
    return StareModul::Alta;
}

RaspunsModule RaspunsModule::din(const QJsonObject& r)
{
    RaspunsModule rm;
    const QJsonArray lista = r.value(QLatin1String("module")).toArray();
    for (const QJsonValue& v : lista)
        if (v.isObject())
            rm.module << Modul::din(v.toObject());
    // This keeps three answers apart: no key leaves `titular` unset, true gives true, and a key
    // holding null or a text gives false.
    if (r.contains(QLatin1String("titular"))) {
        const QJsonValue t = r.value(QLatin1String("titular"));
        rm.titular = t.isBool() && t.toBool();
    }
    const QJsonValue mesaj = r.value(QLatin1String("mesaj"));
    if (mesaj.isString() && !mesaj.toString().isEmpty())
        rm.mesaj = mesaj.toString();
    return rm;
}

QCoro::Task<RaspunsModule> cereModulele()
{
    auto cerere = Api::post(QString::fromLatin1("module"));
    const QJsonObject r = co_await cerere;
    co_return RaspunsModule::din(r);
}

// `cod` is taken by value so that it lives in the coroutine's frame and outlasts the caller's own
// copy while the request is suspended.
QCoro::Task<RaspunsModule> cereModulul(QJsonValue cod)
{
    auto cerere = Api::post(QString::fromLatin1("modul_cere"), QJsonObject {{QString::fromLatin1("cod"), cod}});
    const QJsonObject r = co_await cerere;
    co_return RaspunsModule::din(r);
}

namespace texte_module {

QString lei(double valoare)
{
    if (!std::isfinite(valoare))
        valoare = 0;
    QString t = QString::number(valoare, 'f', 2);
    // The sign can only be checked after rounding: -0.004 is not zero, yet it is written "-0.00".
    if (t == QLatin1String("-0.00"))
        t = QStringLiteral("0.00");
    return t.replace(u'.', u',');
}

QString cip(StareModul s)
{
    switch (s) {
    case StareModul::Activ:
        return QStringLiteral("Activ");
    case StareModul::Cerut:
        return QStringLiteral("Cerut, în așteptare");
    case StareModul::Indisponibil:
        return QStringLiteral("Indisponibil");
    case StareModul::Disponibil:
    case StareModul::Alta:
        break;
    }
    return QStringLiteral("Disponibil");
}

namespace {
QString totalLunar(const Modul& m)
{
    QString t = lei(m.total) + QStringLiteral(" lei pe lună");
    if (!m.cuTva)
        t += QStringLiteral(" + TVA");
    return t;
}
} // namespace

std::optional<QString> liniePret(const Modul& m)
{
    if (m.stareModul() == StareModul::Indisponibil)
        return std::nullopt;
    return m.unitatiText + QStringLiteral(" · ") + totalLunar(m);
}

std::optional<QString> liniePana(const Modul& m)
{
    // An empty `pana` says no date: the line would end in nothing.
    if (m.stareModul() != StareModul::Activ || !m.pana || m.pana->isEmpty())
        return std::nullopt;
    // Ten characters keep the date of an ISO timestamp and drop its time; a shorter text stays
    // whole.
    return QStringLiteral("Activ până la ") + m.pana->left(10);
}

// `doarCrm` changes the wording alone; whether the module can be asked for is decided by
// sePoateCere().
QString buton(const Modul& m)
{
    return m.doarCrm ? QStringLiteral("Cere o ofertă") : QStringLiteral("Cere modulul");
}

QString titluConfirmare(const Modul& m)
{
    return QStringLiteral("Ceri modulul „") + m.nume + QStringLiteral("”?");
}

QString textConfirmare(const Modul& m)
{
    return m.pretText + QStringLiteral(" · ") + m.unitatiText + u'\n' + QStringLiteral("Total estimat: ")
        + totalLunar(m) + QStringLiteral(".\n\n")
        + (m.doarCrm ? QStringLiteral("Te sunăm pentru contract și pornire.")
                     : QStringLiteral("Modulul pornește după confirmarea noastră, de obicei în aceeași zi. Plata se "
                                      "adaugă la abonament."));
}

QString introducere()
{
    return QStringLiteral("Abonamentul îți dă cloudul și aplicația. Modulele adaugă funcțiile de care ai nevoie, pe "
                          "camerele alese, plătite lunar împreună cu abonamentul.");
}

QString notaTitular() { return QStringLiteral("Modulele le poate cere doar titularul contului."); }

QString primit() { return QStringLiteral("Am primit cererea."); }

} // namespace texte_module
