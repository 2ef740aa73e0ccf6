/*
 * Builds the request of one activity read from the page's controls. The trimmed search text is
 * classified first, and that result decides both whether the day is sent and which key carries the
 * text. The class filter comes from a static table by key.
 */
#include "nucleu/evenimente/cerere_activitate.h"

#include <QRegularExpression>

const QList<FiltruActivitate>& filtreActivitate()
{
    static const QList<FiltruActivitate> f {
        {QStringLiteral("toate"), QStringLiteral("Toate"), {}},
        {QStringLiteral("persoana"), QStringLiteral("Persoană"), {QStringLiteral("persoana")}},
        {QStringLiteral("vehicul"), QStringLiteral("Vehicul"), {QStringLiteral("vehicul")}},
        {QStringLiteral("miscare"), QStringLiteral("Mișcare"), {QStringLiteral("miscare")}},
        {QStringLiteral("fata"), QStringLiteral("Față"), {QStringLiteral("fata")}},
        {QStringLiteral("stare"), QStringLiteral("Stare și erori"),
         {QStringLiteral("online"), QStringLiteral("offline"), QStringLiteral("eroare"), QStringLiteral("alarma")}},
    };
    return f;
}

const FiltruActivitate& filtruActivitate(const QString& cheie)
{
    for (const FiltruActivitate& f : filtreActivitate())
        if (f.cheie == cheie)
            return f;
    // The fallback is chosen by position, so "toate" must stay the first entry of the table.
    return filtreActivitate().first();
}

bool pareNumar(const QString& t)
{
    // ASCII only: a letter with a diacritic is free text.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9-]{3,10}$"));
    if (!forma.match(t).hasMatch())
        return false;
    // The pattern alone also admits plain words such as "poarta"; the digit is what sets "B12ABC"
    // apart.
    for (QChar c : t)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

CerereEvenimente cerereActivitate(const ParametriActivitate& p, const QString& panaLa)
{
    CerereEvenimente c;
    if (!p.camera.isEmpty())
        c.camera = p.camera;
    else
        c.camere = p.camereEchipament;
    const QString t = p.cautare.trimmed();
    const bool numar = pareNumar(t);
    // The empty text needs its own test because pareNumar("") is false; without it a read with no
    // search would lose its day.
    if (t.isEmpty() || numar)
        c.zi = p.zi;
    const FiltruActivitate& f = filtruActivitate(p.filtru);
    // An empty list assigned here would still be sent as an empty array, so "toate" leaves the
    // optional unset.
    if (!f.clase.isEmpty())
        c.clase = f.clase;
    // An empty search takes the else branch and leaves `cauta` empty, which corp() omits.
    if (numar)
        c.placuta = t.toUpper();
    else
        c.cauta = t;
    c.panaLa = panaLa;
    c.limita = paginaActivitate;
    return c;
}

QString oraPrimita(const Eveniment& ev)
{
    // Taken from the raw object, not from a parsed time, because formatting a parsed time again
    // could change the text, for instance its fraction digits.
    const QJsonValue v = ev.obiect().value(QLatin1String("ora"));
    return v.isString() ? v.toString() : QString();
}
