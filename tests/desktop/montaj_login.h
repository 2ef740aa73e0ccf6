#pragma once
// What the sign-in tests of this folder share: the settings that point the client at the
// scripted backend, and a window in the desktop theme whose navigator's first page is a
// screen.
#include "backend_test.h"
#include "desktop/tema_pc.h"
#include "nucleu/api.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"
#include "nucleu/store.h"
#include "ui/navigator.h"

#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

// The backend at `b`, trusted through the test root; the connectivity probe's resolvers at
// `rezolvitor` ("host:port", a closed port); no motion; a store without a key service.
inline void seteazaBackendul(const BackendTest& b, const QString& rezolvitor)
{
    Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                     QStringLiteral("ostrel_camere"));
    Setari::seteaza(QStringLiteral("backend/gazda"), b.gazda());
    Setari::seteaza(QStringLiteral("backend/domeniu"), QStringLiteral("ostrel.example"));
    Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
    Setari::seteaza(QStringLiteral("backend/rezolvitor1"), rezolvitor);
    Setari::seteaza(QStringLiteral("backend/rezolvitor2"), rezolvitor);
    Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
    Store::configureaza(nullptr, QString());
    Api::seteazaTermen(std::chrono::seconds(20));
}

// A window of `marime` in the desktop theme; its navigator (`*nav`) has `ecran` as its first
// page. Not shown yet.
inline std::unique_ptr<QWidget> fereastraCuEcran(QWidget* ecran, QSize marime, ui::Navigator** nav)
{
    auto f = std::make_unique<QWidget>();
    f->resize(marime);
    P::tema().aplica(f.get());
    auto* l = new QVBoxLayout(f.get());
    l->setContentsMargins(0, 0, 0, 0);
    *nav = new ui::Navigator;
    l->addWidget(*nav);
    (void)(*nav)->push(ui::rutaPagina(ecran), false);
    return f;
}

// Shows the window and makes it the active one.
inline bool arataActiva(QWidget* f)
{
    f->show();
    if (!QTest::qWaitForWindowExposed(f))
        return false;
    f->activateWindow();
    return QTest::qWaitForWindowActive(f);
}
