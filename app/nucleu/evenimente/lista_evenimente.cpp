/*
 * Turns the list's filters into a request and folds the answer back into the list. incepe() reads
 * the position for older events from the last record held, and primeste() appends at the end, so
 * paging relies on answers being added in the order they were asked for. An earlier error stays
 * set when a read starts and is cleared only by a successful answer.
 */
#include "nucleu/evenimente/lista_evenimente.h"

#include "nucleu/modele.h"

CerereEvenimente ListaEvenimente::incepe(bool continua)
{
    if (!continua) {
        evenimente.clear();
        mai = true;
    }
    CerereEvenimente c;
    c.echipament = echipament;
    c.camera = cameraEfectiva();
    if (zi && cautaVehicul.isEmpty())
        c.zi = zi;
    if (continua && !evenimente.isEmpty())
        c.inainteDe = evenimente.last()->id();
    c.doarCuPoza = doarCuPoza;
    c.cautaVehicul = cautaVehicul;
    if (!claseFixe.isEmpty())
        c.clase = claseFixe;
    else if (!clasa.isEmpty())
        c.clase = QStringList {clasa};
    return c;
}

void ListaEvenimente::primeste(const PaginaEvenimente& p)
{
    evenimente.append(p.evenimente);
    // The count received is used, not the records kept: 60 received with 58 kept still leaves
    // `mai` true.
    mai = p.primite >= pagina;
    eroare.reset();
}

QString ListaEvenimente::antetCautare() const
{
    if (cautaVehicul.isEmpty())
        return {};
    return QString::number(evenimente.size()) + (mai ? QStringLiteral("+") : QString()) + QStringLiteral(" treceri pentru „")
        + cautaVehicul + QStringLiteral("” (tot istoricul)");
}

QString ListaEvenimente::textGol() const
{
    if (!cautaVehicul.isEmpty())
        return QStringLiteral("Nicio trecere pentru „") + cautaVehicul + QStringLiteral("”.");
    return QStringLiteral("Niciun eveniment") + (zi ? QStringLiteral(" în ziua aleasă") : QString())
        + QStringLiteral(".\nCând camerele detectează ceva, evenimentul apare aici cu poză și clip.");
}

QList<std::shared_ptr<Camera>> camereDeAles(const QList<std::shared_ptr<Camera>>& camere, const QString& echipament,
                                             const QString& camera)
{
    if (!echipament.isEmpty() || !camera.isEmpty())
        return {};
    QList<std::shared_ptr<Camera>> r;
    for (const auto& c : camere)
        if (c && !c->echipament().isEmpty() && c->canal() != 10000)
            r.append(c);
    // A picker with a single camera would offer no choice.
    if (r.size() < 2)
        r.clear();
    return r;
}
