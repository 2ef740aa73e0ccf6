#pragma once
// Test helper: the program set up against the local demo backend (demo_peer.h) as the README's
// run command does, and a session (AppState) signed in with the demo's account.
//
//   DemoBackend demo;
//   QVERIFY(pornesteDemo(demo, media.baza()));     // settings, trust, the backend's address
//   std::unique_ptr<AppState> stare = intraInDemo(); // null when the sign-in failed
#include "backend_test.h"
#include "demo_peer.h"
#include "urmarire.h"

#include "nucleu/autentificare.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"

#include <QTest>

#include <memory>

inline bool pornesteDemo(DemoBackend& demo, const QString& media = QStringLiteral("http://127.0.0.1:9"))
{
    Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                     QStringLiteral("ostrel_camere"));
    Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
    Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
    Raport::seteazaIntarziere(std::chrono::hours(10));
    if (!demo.porneste(media))
        return false;
    Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(demo.port()));
    PinOstrel::reseteaza();
    return true;
}

inline std::unique_ptr<AppState> intraInDemo()
{
    const QJsonObject cont = DemoBackend::cont();
    auto sesiune = urmareste(Autentificare::cuCont(cont.value(QStringLiteral("ident")).toString(),
                                                   cont.value(QStringLiteral("parola")).toString()));
    if (!QTest::qWaitFor([&] { return sesiune->gata; }, 10000))
        return nullptr;
    auto stare = std::make_unique<AppState>();
    auto gata = urmareste(stare->seteazaSesiune(sesiune->valoare));
    if (!QTest::qWaitFor([&] { return gata->gata; }, 10000) || stare->stare() != Stare::gata)
        return nullptr;
    return stare;
}
