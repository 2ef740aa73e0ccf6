#pragma once
// Test helper of the tests over the local demo's account: the demo backend started as a child,
// the program pointed at it (its test root pinned, transitions that only fade, no error report
// sent), and a session signed in with the demo account's identifier and password, ready.
//
//   DemoBackend demo;
//   std::unique_ptr<AppState> stare = intraInDemo(demo);
//   QVERIFY(stare);
#include "backend_test.h"
#include "demo_peer.h"
#include "nucleu/autentificare.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "urmarire.h"

#include <QTest>

#include <memory>

// `media`: the base address of the demo's media service (a closed port when empty).
inline std::unique_ptr<AppState> intraInDemo(DemoBackend& demo, const QString& media = {})
{
    Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                     QStringLiteral("ostrel_camere"));
    Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
    Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
    Raport::seteazaIntarziere(std::chrono::hours(10));
    if (!(media.isEmpty() ? demo.porneste() : demo.porneste(media)))
        return {};
    Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(demo.port()));
    PinOstrel::reseteaza();

    const QJsonObject cont = DemoBackend::cont();
    auto sesiune = urmareste(Autentificare::cuCont(cont.value("ident").toString(), cont.value("parola").toString()));
    if (!QTest::qWaitFor([&] { return sesiune->gata; }, 10000))
        return {};
    auto stare = std::make_unique<AppState>();
    auto gata = urmareste(stare->seteazaSesiune(sesiune->valoare));
    if (!QTest::qWaitFor([&] { return gata->gata; }, 10000) || stare->stare() != Stare::gata)
        return {};
    return stare;
}
