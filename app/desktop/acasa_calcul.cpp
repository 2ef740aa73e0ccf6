/*
 * Turns the device list, the camera list and an event into the states, counts and texts that the
 * home page shows. The functions keep no state between calls, and aplicaArmare() alone changes its
 * argument, the device list it takes by reference. stare() derives the arming state that
 * titluArmare() words, and the count returned by aplicaArmare() fits mesajArmare(). In the same
 * way probleme() yields the number for titluProbleme(), and linieDetectie() gets its time text
 * from cand().
 */
#include "desktop/acasa_calcul.h"

#include "nucleu/evenimente/eveniment.h"

#include <QJsonArray>
#include <QSet>
#include <QVariant>

namespace Acasa {

using echipament::armat;
using echipament::online;

Armare stare(const QList<QJsonObject>& echipamente)
{
    int armate = 0;
    for (const QJsonObject& e : echipamente)
        armate += armat(e) ? 1 : 0;
    // The empty check matters because 0 == 0 would otherwise report a list without devices as
    // armed. Two armed out of three fall through to partial.
    if (!echipamente.isEmpty() && armate == echipamente.size())
        return Armare::armat;
    return armate > 0 ? Armare::partial : Armare::dezarmat;
}

QString titluArmare(bool seCiteste, const QList<QJsonObject>& echipamente)
{
    if (seCiteste && echipamente.isEmpty())
        return QStringLiteral("Se citește starea…");
    switch (stare(echipamente)) {
    case Armare::armat:
        return QStringLiteral("Sistem armat");
    case Armare::partial:
        return QStringLiteral("Armat parțial");
    case Armare::dezarmat:
        break;
    }
    return QStringLiteral("Sistem dezarmat");
}

QString linieArmare(const QList<CameraPtr>& camere, const QList<QJsonObject>& echipamente)
{
    // A null camera is not counted as online but still counts in the total taken from
    // camere.size().
    int camereOn = 0;
    for (const CameraPtr& c : camere)
        camereOn += c && c->online() ? 1 : 0;
    QString t = QString::number(camereOn) + QStringLiteral(" din ") + QString::number(camere.size())
        + QStringLiteral(" camere online");
    if (!echipamente.isEmpty()) {
        int on = 0;
        for (const QJsonObject& e : echipamente)
            on += online(e) ? 1 : 0;
        t += QStringLiteral(" · ") + QString::number(on) + QStringLiteral(" din ") + QString::number(echipamente.size())
            + QStringLiteral(" echipamente");
    }
    return t;
}

int aplicaArmare(QList<QJsonObject>& echipamente, const QStringList& schimbate, bool stareNoua)
{
    // A set, so that an identifier repeated in the answer is subtracted once below.
    const QSet<QString> iduri(schimbate.cbegin(), schimbate.cend());
    for (QJsonObject& e : echipamente)
        if (iduri.contains(echipament::id(e)))
            e.insert(QStringLiteral("armat"), stareNoua);
    // Five devices and three distinct identifiers give 2. Identifiers absent from the list are
    // subtracted too, hence the clamp at 0.
    return std::max<int>(0, echipamente.size() - iduri.size());
}

QString mesajArmare(bool armatAcum, int neschimbate)
{
    QString t = armatAcum ? QStringLiteral("Armat: primești notificări la detecții.")
                          : QStringLiteral("Dezarmat: evenimentele se salvează, fără notificări.");
    if (neschimbate >= 1)
        t += u' ' + QString::number(neschimbate) + u' '
            + (neschimbate == 1 ? QStringLiteral("echipament primit de la altcineva a rămas")
                                : QStringLiteral("echipamente primite de la altcineva au rămas"))
            + QStringLiteral(" neschimbate.");
    return t;
}

Probleme probleme(const QList<QJsonObject>& echipamente, const QList<CameraPtr>& camere)
{
    Probleme p;
    for (const QJsonObject& e : echipamente) {
        if (online(e))
            continue;
        // Counting goes on after the rows are full: seven offline devices give numar 7 and five
        // rows.
        ++p.numar;
        if (p.randuri.size() < 5) {
            p.randuri.append({true, echipament::numeSauId(e), QStringLiteral("echipament fără legătură")});
        }
    }
    // One offline device is enough to leave the cameras out, so a result holds rows of a single
    // kind.
    if (p.numar > 0)
        return p;
    for (const CameraPtr& c : camere) {
        if (!c || c->online())
            continue;
        ++p.numar;
        if (p.randuri.size() < 5)
            p.randuri.append({false, c->nume(),
                              c->numeEchipament().isEmpty() ? QStringLiteral("cameră fără legătură") : c->numeEchipament()});
    }
    return p;
}

QString titluProbleme(int numar)
{
    if (numar == 0)
        return QStringLiteral("Totul funcționează");
    if (numar == 1)
        return QStringLiteral("1 lucru de rezolvat");
    return QString::number(numar) + QStringLiteral(" lucruri de rezolvat");
}

QString titluDetectie(const Eveniment& ev)
{
    if (!ev.placuta().isEmpty())
        return QStringLiteral("Vehicul · ") + ev.placuta();
    return ev.descriere();
}

QString linieDetectie(const Eveniment& ev, const CeasCamera& ceas)
{
    const QString loc = !ev.canalNume().isEmpty() ? ev.canalNume() : ev.echipNume();
    return cand(ev.ora(ceas), ceas.acum()) + QStringLiteral(" · ") + loc;
}

QString cand(const QDateTime& t, const QDateTime& acum)
{
    // Negative when `t` lies ahead of `acum`, which the first test catches as well. The divisions
    // round down: 3599 s gives 59 min, 3600 s gives 1 h and 86399 s gives 23 h.
    const qint64 s = t.secsTo(acum);
    if (s < 60)
        return QStringLiteral("acum");
    if (s < 3600)
        return QStringLiteral("acum %1 min").arg(s / 60);
    if (s < 24 * 3600)
        return QStringLiteral("acum %1 h").arg(s / 3600);
    return t.toString(QStringLiteral("dd.MM HH:mm"));
}

} // namespace Acasa
