#include "nucleu/evenimente/lista_evenimente.h"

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
    mai = p.primite >= pagina;
    eroare.reset();
}
