/*
 * Hosts a new CloudTab in a GazdaEcran and reloads it on each resumed state; the tab is the
 * connection's context, so both end together.
 */
#include "desktop/cont/abonament_pc.h"

#include "desktop/app_pc.h"
#include "ecrane/cont/cloud_tab.h"
#include "ui/gazda_ecran.h"

QWidget* paginaAbonamentPC()
{
    auto* tab = new CloudTab;
    QObject::connect(&CicluViataPC::i(), &CicluViataPC::schimbat, tab, [tab](CicluViata stare) {
        if (stare == CicluViata::resumed)
            tab->reluat();
    });
    auto* pagina = new ui::GazdaEcran(tab, [](const QVariant&) {});
    pagina->setObjectName(QStringLiteral("abonamentPC"));
    return pagina;
}
