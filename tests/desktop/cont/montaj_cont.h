#pragma once
// Test helper of the account page: a session against the scripted backend (signed in with the
// profile given, or none), and the program's window as the application root builds it (the
// desktop theme, the root navigator with its message host) holding the page.
//
//   MontajCont m;
//   QVERIFY(m.porneste());
//   QVERIFY(m.intra(profilComplet(), camere, /*harta*/ true));
//   QVERIFY(m.arata());   // m.pagina: the ContPC
#include "backend_folosit.h"
#include "ceas_test.h"
#include "desktop/cont_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/autentificare.h"
#include "nucleu/state.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

inline QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

struct MontajCont {
    BackendTest backend;
    CeasTest ceas;
    std::unique_ptr<AppState> stare;
    std::unique_ptr<QWidget> fereastra;
    ui::Navigator* nav = nullptr;
    QPointer<ContPC> pagina;

    bool porneste()
    {
        if (!pornesteBackendulEcranelor(backend))
            return false;
        stare = std::make_unique<AppState>(&ceas);
        return true;
    }

    // Signs in with `profil`; the session's cameras are `camere`, the map option `harta`.
    bool intra(const QJsonObject& profil, const QJsonArray& camere, bool harta)
    {
        if (!backend.goleste()
            || !backend.raspunde(QStringLiteral("legal_stare"), 200, ok({{"necesar", QJsonArray {}}}))
            || !backend.raspunde(QStringLiteral("camere"), 200,
                                 ok({{"profil", profil}, {"camere", camere}, {"optiuni", QJsonObject {{"harta", harta}}}})))
            return false;
        auto r = urmareste(stare->seteazaSesiune(SesiuneNoua::dinRaspuns(ok({{"token", "T-1"}, {"profil", profil}}))));
        return QTest::qWaitFor([&r] { return r->gata; }, 20000) && stare->stare() == Stare::gata;
    }

    bool arata(QSize marime = QSize(1100, 900))
    {
        fereastra = std::make_unique<QWidget>();
        fereastra->resize(marime);
        P::tema().aplica(fereastra.get());
        auto* l = new QVBoxLayout(fereastra.get());
        l->setContentsMargins(0, 0, 0, 0);
        nav = new ui::Navigator;
        l->addWidget(nav);
        nav->seteazaPrincipal();
        ui::GazdaMesaje::instaleaza(fereastra.get());
        pagina = new ContPC(*stare);
        auto prima = nav->push(ui::rutaPagina(pagina), false);
        Q_UNUSED(prima);
        fereastra->show();
        return QTest::qWaitForWindowExposed(fereastra.get());
    }
};

// A profile as the backend sends it.
inline QJsonObject profil(bool cod, const QString& email, bool emailOk, const QString& telefon, bool telefonOk)
{
    return {{"id", 7},          {"cod", cod},           {"tip", "pf"},        {"tip_nume", "Persoană fizică"},
            {"nume", "Ana Pop"}, {"email", email},       {"email_ok", emailOk}, {"telefon", telefon},
            {"telefon_ok", telefonOk}};
}
