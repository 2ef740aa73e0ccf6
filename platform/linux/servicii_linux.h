#pragma once
#include "servicii.h"

class QMainWindow;

namespace platforma {

// Registers the Linux implementation of every service, in order. Services whose feature is
// not built yet report themselves unavailable.
void inregistreazaServiciiLinux(Servicii& s, QMainWindow* fereastra);

// True for the kinds of address the desktop may open: https, mailto, tel, and local files.
bool adresaPermisa(const QUrl& adresa);

} // namespace platforma
