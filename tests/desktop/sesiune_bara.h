#pragma once
// Test helper of the top bar's tests: a session (AppState) signed in against the scripted
// backend, whose cameras and profile come from a "camere" reply exactly as a real sign-in
// loads them.
//
//   SesiuneBara s;
//   QVERIFY(s.porneste());
//   QVERIFY(s.intra({camera("c1", "Hol", "Parter"), ...}, "Ana Pop"));
//   BaraSus_ bara(*s.stare);
#include "backend_folosit.h"
#include "ceas_test.h"
#include "nucleu/autentificare.h"
#include "nucleu/state.h"
#include "urmarire.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

inline QJsonObject raspunsOk(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

// One element of a "camere" reply.
inline QJsonObject camera(const QString& id, const QString& nume, const QString& loc = {}, const QString& echip = {},
                          const QString& grup = {}, bool online = true)
{
    QJsonObject o {{"id", id}, {"nume", nume}, {"loc", loc}, {"echip", echip}, {"on", online}};
    if (!grup.isEmpty()) {
        o.insert("grup", 1);
        o.insert("grup_nume", grup);
    }
    return o;
}

class SesiuneBara {
public:
    BackendTest backend;
    CeasTest ceas;
    std::unique_ptr<AppState> stare;

    bool porneste()
    {
        if (!pornesteBackendulEcranelor(backend))
            return false;
        stare = std::make_unique<AppState>(&ceas);
        return true;
    }

    // The next session loads (sign-in or reload) answer with `camere` and a profile named
    // `nume`.
    bool raspundeCu(const QJsonArray& camere, const QString& nume = QStringLiteral("Ana Pop"))
    {
        return backend.goleste()
            && backend.raspunde(QStringLiteral("legal_stare"), 200, raspunsOk({{"necesar", QJsonArray {}}}))
            && backend.raspunde(QStringLiteral("camere"), 200,
                                raspunsOk({{"profil", QJsonObject {{"id", 7}, {"nume", nume}}}, {"camere", camere}}));
    }

    // Signs in; the session is ready with `camere` and the profile `nume`.
    bool intra(const QJsonArray& camere, const QString& nume = QStringLiteral("Ana Pop"))
    {
        if (!raspundeCu(camere, nume))
            return false;
        auto r = urmareste(stare->seteazaSesiune(SesiuneNoua::dinRaspuns(
            raspunsOk({{"token", "T-1"}, {"profil", QJsonObject {{"nume", nume}}}}))));
        return QTest::qWaitFor([&r] { return r->gata; }, 20000) && stare->stare() == Stare::gata;
    }
};
