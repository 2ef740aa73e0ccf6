// The wall's pan-tilt-zoom overlay and door dialog against the local demo backend
// (demo_backend.py), signed in to the demo account: holding a button moves the courtyard camera
// without a refusal, the overlay of a camera that cannot move shows the demo's refusal once,
// and each of the four door commands reaches the entrance intercom's door (the demo refuses any
// other device or channel) and shows the demo's own message for it.
#include "demo_peer.h"
#include "desktop/perete/ptz_pc.h"
#include "desktop/perete/usa_pc.h"
#include "desktop/tema_pc.h"
#include "media/live/rand_lista.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "pagina_test.h"
#include "ptz_pc_test.h"
#include "urmarire.h"

#include <QJsonArray>
#include <QTest>

#include <QCoro/QCoroTask>

class TestPtzPCDemo : public QObject {
    Q_OBJECT
    DemoBackend demo_;
    QList<CameraPtr> camere_;
    std::unique_ptr<PaginaTest> p_;

    // The one demo camera with `capabilitate`.
    CameraPtr cu(const QString& capabilitate) const
    {
        CameraPtr gasita;
        for (const CameraPtr& c : camere_) {
            if (!c->can(capabilitate))
                continue;
            if (gasita)
                return nullptr;
            gasita = c;
        }
        return gasita;
    }
    QList<std::pair<QString, bool>> mesaje() const { return mesajePC(p_->pagina); }
    PtzPC* panou(CameraPtr cam) { return panouPtz(p_->pagina, std::move(cam)); }
    // Holds the overlay's button `nume` for `ms`, then lets it go.
    void tine(PtzPC* p, const QString& nume, int ms)
    {
        auto* b = p->findChild<ButonPtzPC_*>(nume);
        QVERIFY(b);
        const QPoint la = b->mapTo(&p_->fereastra, b->rect().center());
        QTest::mousePress(p_->fereastra.windowHandle(), Qt::LeftButton, {}, la);
        QVERIFY(b->tinut());
        QTest::qWait(ms);
        QTest::mouseRelease(p_->fereastra.windowHandle(), Qt::LeftButton, {}, la);
        QVERIFY(!b->tinut());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(demo_.porneste());
        Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(demo_.port()));
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        PinOstrel::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
        const QJsonObject cont = DemoBackend::cont();
        auto login = urmareste(Api::post(QStringLiteral("login"), {{"ident", cont.value("ident")}, {"parola", cont.value("parola")}}));
        QTRY_VERIFY_WITH_TIMEOUT(login->gata, 15000);
        Api::token = login->valoare.value("token").toString();
        QVERIFY(!Api::token.isEmpty());
        auto camere = urmareste(Api::post(QStringLiteral("camere")));
        QTRY_VERIFY_WITH_TIMEOUT(camere->gata, 15000);
        for (const QJsonValue& c : camere->valoare.value("camere").toArray())
            camere_.append(Camera::fromJson(c));
        QVERIFY(cu(QStringLiteral("ptz")) && cu(QStringLiteral("usa")));
        p_ = std::make_unique<PaginaTest>(QSize(1000, 640));
        QVERIFY(p_->arata());
    }
    void cleanupTestCase() { p_.reset(); }
    void init()
    {
        for (PtzPC* p : p_->pagina->findChildren<PtzPC*>())
            delete p;
        golesteMesajelePC(p_->pagina);
    }

    // The courtyard camera moves while "Dreapta" is held and while "Apropie" is clicked: the
    // demo accepts every movement, so no message appears.
    void curteaSeMisca()
    {
        PtzPC* p = panou(cu(QStringLiteral("ptz")));
        tine(p, QStringLiteral("dreapta"), 800);
        tine(p, QStringLiteral("apropie"), 0);
        QTest::qWait(500);
        QVERIFY(mesaje().isEmpty());
    }

    // The intercom camera has no pan-tilt-zoom: the demo refuses, the refusal shows once in
    // the error style although the button stays held.
    void altaCameraRefuzata()
    {
        PtzPC* p = panou(cu(QStringLiteral("usa")));
        tine(p, QStringLiteral("sus"), 800);
        QTRY_VERIFY_WITH_TIMEOUT(!mesaje().isEmpty(), 5000);
        const auto m = mesaje();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].first, QStringLiteral("Camera nu poate fi mișcată."));
        QVERIFY(m[0].second);
    }

    // The four door commands, each answered by the entrance intercom with its own message.
    void usa_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("Deschide") << "open" << "Ușa s-a deschis. Se închide singură în câteva secunde.";
        QTest::newRow("Ține deschisă") << "alwaysOpen" << "Ușa rămâne deschisă până o readuci la normal.";
        QTest::newRow("Ține încuiată") << "alwaysClose" << "Ușa rămâne încuiată. Nici cardul, nici fața nu o mai deschid.";
        QTest::newRow("Normal") << "resume" << "Ușa funcționează din nou normal.";
    }
    void usa()
    {
        QFETCH(QString, cod);
        QFETCH(QString, mesaj);
        auto r = urmareste(deschideUsaPC(p_->pagina, cu(QStringLiteral("usa"))));
        QVERIFY(QTest::qWaitFor([&] { return p_->nav->numarRute() == 2 && !p_->nav->inTranzitie(); }, 5000));
        auto* rand = p_->nav->rutaSus()->pagina()->findChild<RandLista*>(QStringLiteral("usa_") + cod);
        QVERIFY(rand);
        QTest::mouseClick(rand, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QVERIFY(p_->faraDialog());
        const auto m = mesaje();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].first, mesaj);
        QVERIFY(!m[0].second);
    }
};

QTEST_MAIN(TestPtzPCDemo)
#include "test_ptz_pc_demo.moc"
