// The local demo's devices and device commands through the client's own functions: signed in
// to the demo backend, its courtyard camera moves and keeps the positions saved during the run,
// and its entrance intercom answers each door command with its own message; commands aimed at
// the wrong device are refused. Its device list holds a device of every kind, consistent with
// the camera list; a rename is kept for the run in both lists, the warehouse recorder passes
// renames on unanswered, and what a device's rights do not allow is refused.
#include "demo_peer.h"
#include "nucleu/api.h"
#include "nucleu/echipamente/comanda.h"
#include "nucleu/echipamente/echipament.h"
#include "nucleu/live/comenzi_live.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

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

    // A device of every kind, each camera on a channel of its device under the camera's name.
    void echipamente()
    {
        const std::optional<QList<QJsonObject>> harti = asteapta(citesteEchipamente()).valoare;
        QVERIFY(harti);
        QHash<QString, EchipamentPtr> dupaId;
        QStringList nume;
        for (const EchipamentPtr& e : Echipament::din(*harti)) {
            dupaId.insert(e->id(), e);
            nume << e->nume();
            QVERIFY(!e->tip().isEmpty() && !e->tipNume().isEmpty() && !e->model().isEmpty() && !e->serial().isEmpty());
            QVERIFY(!e->ultimaConectare().isEmpty() && !e->ultimaDeconectare().isEmpty() && !e->grupNume().isEmpty());
        }
        QCOMPARE(nume, (QStringList {u"NVR Sediu"_s, u"NVR Depozit"_s, u"NVR Magazin"_s, u"Interfon Intrare"_s,
                                     u"Centrală Sediu"_s, u"Alarmă vecin"_s}));
        const EchipamentPtr sediu = dupaId.value(u"nvr-sediu"_s), depozit = dupaId.value(u"nvr-depozit"_s);
        const EchipamentPtr interfon = dupaId.value(u"termsediu"_s), centrala = dupaId.value(u"centrala-sediu"_s);
        const EchipamentPtr vecin = dupaId.value(u"alarma-vecin"_s);
        QVERIFY(sediu && depozit && interfon && centrala && vecin);
        QCOMPARE(sediu->hdd().size(), 2);
        QCOMPARE(sediu->listaCanale().size(), 7);
        QCOMPARE(sediu->grupNume(), u"Sediu"_s);
        QVERIFY(sediu->are(u"proprietar"_s) && sediu->online());
        QCOMPARE(depozit->hdd().value(0).stare, u"unformatted"_s);
        QCOMPARE(depozit->sanatate().retentieZile, std::optional<int>(3));
        QVERIFY(!depozit->sanatate().probleme.isEmpty());
        QCOMPARE(interfon->tip(), u"INT"_s);
        QVERIFY(centrala->centrala() && centrala->online() && centrala->are(u"proprietar"_s));
        QVERIFY(!vecin->online() && vecin->doarVizualizare() && vecin->are(u"inregistrari"_s));
        // Every camera is a channel of its device, under the camera's name.
        int peCentrala = 0;
        for (const CameraPtr& c : camere_) {
            const EchipamentPtr e = dupaId.value(c->echipament());
            QVERIFY2(e, qPrintable(c->id()));
            QCOMPARE(c->numeEchipament(), e->nume());
            const QList<CanalEchipament> canale = e->listaCanale();
            QVERIFY2(std::any_of(canale.begin(), canale.end(),
                                 [&](const CanalEchipament& k) { return k.id == c->canal() && k.nume == c->nume(); }),
                     qPrintable(c->id()));
            QCOMPARE(canale.size() == 1 && !canale[0].bun(), canale.size() == 1 && !c->online());
            peCentrala += e == centrala;
        }
        QCOMPARE(peCentrala, 1);
        QCOMPARE(camere_.size(), 10);
    }

    // Renames: kept for the run in the device and camera lists; the warehouse recorder's are
    // sent unanswered; a device shared without the right refuses them.
    void redenumiri()
    {
        const CameraPtr curte = cu(QStringLiteral("ptz"));
        QVERIFY(curte);
        const auto canal = asteapta(trimiteComanda(curte->echipament(), u"redenumire_canal"_s,
                                                   {{u"canal"_s, curte->canal()}, {u"nume"_s, u"  Curte interioară "_s}}));
        QCOMPARE(canal.eroare, QString());
        QCOMPARE(canal.valoare.value(u"gata"_s), QJsonValue(true));
        QVERIFY(!textRezultatComanda(canal.valoare).isEmpty());
        const auto depozit = asteapta(trimiteComanda(u"nvr-depozit"_s, u"redenumire_echip"_s, {{u"nume"_s, u"NVR Hală"_s}}));
        QCOMPARE(textRezultatComanda(depozit.valoare), textComandaNeconfirmata);
        QCOMPARE(asteapta(trimiteComanda(u"alarma-vecin"_s, u"redenumire_echip"_s, {{u"nume"_s, u"Vecin"_s}})).eroare,
                 u"Nu ai dreptul să schimbi acest echipament."_s);
        // A panel's commands need the command right; reading it only that the panel answers.
        QCOMPARE(asteapta(trimiteComanda(u"alarma-vecin"_s, u"cp_armare"_s, {{u"sub"_s, 1}, {u"mod"_s, u"away"_s}})).eroare,
                 u"Nu ai dreptul să schimbi acest echipament."_s);
        QCOMPARE(asteapta(trimiteComanda(u"alarma-vecin"_s, u"cp_stare"_s)).eroare, u"Echipamentul nu este conectat."_s);

        QStringList numeCamere, numeEchipamente;
        for (const QJsonValue& c : asteapta(Api::post(u"camere"_s)).valoare.value(u"camere"_s).toArray()) {
            numeCamere << c[u"nume"_s].toString();
            numeEchipamente << c[u"echip"_s].toString();
        }
        QVERIFY(numeCamere.contains(u"Curte interioară"_s) && !numeCamere.contains(u"Curte"_s));
        QVERIFY(numeEchipamente.contains(u"NVR Hală"_s) && !numeEchipamente.contains(u"NVR Depozit"_s));
        const std::optional<QList<QJsonObject>> harti = asteapta(citesteEchipamente()).valoare;
        QVERIFY(harti);
        for (const EchipamentPtr& e : Echipament::din(*harti))
            if (e->id() == curte->echipament()) {
                const QList<CanalEchipament> canale = e->listaCanale();
                QVERIFY(std::any_of(canale.begin(), canale.end(), [](const CanalEchipament& k) { return k.nume == u"Curte interioară"; }));
            } else if (e->id() == u"nvr-depozit") {
                QCOMPARE(e->nume(), u"NVR Hală"_s);
            }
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
