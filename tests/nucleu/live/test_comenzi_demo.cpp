// The local demo's device commands through the client's own functions: signed in to the demo
// backend, its courtyard camera moves and keeps the positions saved during the run, and its
// entrance intercom answers each door command with its own message; commands aimed at the
// wrong device are refused.
#include "demo_peer.h"
#include "nucleu/api.h"
#include "nucleu/live/comenzi_live.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

#include <QCoro/QCoroTask>

namespace {
// Waits for a command; an ApiError comes back as its text (waiting on a task that throws would
// not end the wait).
template <class T> struct Raspuns {
    T valoare{};
    QString eroare; // "" when there was none
};
template <class T> QCoro::Task<Raspuns<T>> prinde(QCoro::Task<T> t)
{
    Raspuns<T> r;
    try {
        r.valoare = co_await t;
    } catch (const ApiError& e) {
        r.eroare = e.mesaj.isEmpty() ? QStringLiteral("?") : e.mesaj;
    }
    co_return r;
}
QCoro::Task<Raspuns<bool>> prinde(QCoro::Task<> t)
{
    Raspuns<bool> r;
    try {
        co_await t;
        r.valoare = true;
    } catch (const ApiError& e) {
        r.eroare = e.mesaj.isEmpty() ? QStringLiteral("?") : e.mesaj;
    }
    co_return r;
}
template <class T> auto asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(prinde(std::move(t))); }
// The refusal's text of a command; "" when it was done.
QString refuz(QCoro::Task<>&& t) { return asteapta(std::move(t)).eroare; }
} // namespace

class TestComenziDemo : public QObject {
    Q_OBJECT
    DemoBackend demo_;
    QList<CameraPtr> camere_;

    CameraPtr cu(const QString& capabilitate) const
    {
        CameraPtr gasita;
        for (const CameraPtr& c : camere_) {
            if (!c->can(capabilitate))
                continue;
            if (gasita)
                return nullptr; // one demo camera of each kind
            gasita = c;
        }
        return gasita;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(demo_.porneste());
        Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(demo_.port()));
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        PinOstrel::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
        const QJsonObject cont = DemoBackend::cont();
        const QJsonObject sesiune =
            asteapta(Api::post(QStringLiteral("login"), {{"ident", cont.value("ident")}, {"parola", cont.value("parola")}})).valoare;
        Api::token = sesiune.value("token").toString();
        QVERIFY(!Api::token.isEmpty());
        for (const QJsonValue& c : asteapta(Api::post(QStringLiteral("camere"))).valoare.value("camere").toArray())
            camere_.append(Camera::fromJson(c));
        QVERIFY(camere_.size() > 2);
    }

    void ptz()
    {
        const CameraPtr cam = cu(QStringLiteral("ptz"));
        QVERIFY(cam);
        QVERIFY(cam->can(QStringLiteral("ptz_presete")));
        const Dispozitiv d = dispozitivPtz(*cam);
        QCOMPARE(refuz(comenziLive::ptz(d, vitezaPtz(0.6), 0, 0)), QString());
        QCOMPARE(refuz(comenziLive::ptz(d, 0, 0, -vitezaPtz(1))), QString());

        // Three named positions at first; a saved one stays for the run and can be recalled.
        const QList<PozitiePtz> la = asteapta(comenziLive::pozitii(d)).valoare;
        QCOMPARE(la.size(), 3);
        for (const PozitiePtz& p : la)
            QVERIFY(!p.nume.isEmpty());
        QCOMPARE(refuz(comenziLive::salveaza(d, QStringLiteral("  Rampă  "))), QString());
        const QList<PozitiePtz> dupa = asteapta(comenziLive::pozitii(d)).valoare;
        QCOMPARE(dupa.size(), 4);
        QCOMPARE(dupa.last().nume, QStringLiteral("Rampă"));
        QCOMPARE(refuz(comenziLive::mergiLa(d, dupa.last().id)), QString());
        QVERIFY(!refuz(comenziLive::mergiLa(d, 999)).isEmpty());
        QVERIFY(!refuz(comenziLive::salveaza(d, QStringLiteral("   "))).isEmpty());

        // Another camera cannot be moved.
        const CameraPtr alta = cu(QStringLiteral("usa"));
        QVERIFY(alta);
        QVERIFY(!refuz(comenziLive::ptz(dispozitivPtz(*alta), 55, 0, 0)).isEmpty());
    }

    void usa()
    {
        const CameraPtr cam = cu(QStringLiteral("usa"));
        QVERIFY(cam);
        // An intercom with its own door device and an integer channel.
        QVERIFY(!cam->interfon().isEmpty());
        const Dispozitiv d = dispozitivUsa(*cam);
        QVERIFY(d.echipament != cam->echipament());
        QVERIFY(cam->interfon().value("canal").isDouble());
        QSet<QString> mesaje;
        for (const char* cod : {"open", "alwaysOpen", "alwaysClose", "resume"}) {
            const auto r = asteapta(comenziLive::usa(d, QString::fromLatin1(cod)));
            QCOMPARE(r.eroare, QString());
            const QString m = r.valoare;
            QVERIFY2(!m.isEmpty() && m != QLatin1String("Gata."), cod);
            mesaje.insert(m);
        }
        QCOMPARE(mesaje.size(), 4);
        // The camera's own recorder has no door.
        QVERIFY(!refuz([](Dispozitiv x) -> QCoro::Task<> {
                            auto t = comenziLive::usa(x, QStringLiteral("open"));
                            co_await t;
                        }(
                            dispozitivPtz(*cam)))
                     .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestComenziDemo)
#include "test_comenzi_demo.moc"
