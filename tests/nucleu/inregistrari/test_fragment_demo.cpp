// The local demo's kept intervals through the client's own calls: signed in to the demo
// backend, its cloud-prefix camera refuses a keep at the limit with the list of kept intervals,
// releases two of them by the ids it gave, then keeps the interval, which "fragmente_lista"
// shows in preparation; a camera without the rights is refused by the backend.
#include "demo_peer.h"
#include "nucleu/api.h"
#include "nucleu/inregistrari/fragment_actiune.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QJsonArray>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {
// An ApiError comes back as a value (waiting on a task that throws would not end the wait).
struct Raspuns {
    QString mesaj;
    std::optional<ApiError> eroare;
};
QCoro::Task<Raspuns> prinde(QCoro::Task<QString> t)
{
    Raspuns r;
    try {
        r.mesaj = co_await t;
    } catch (const ApiError& e) {
        r.eroare = e;
    }
    co_return r;
}
QCoro::Task<Raspuns> prinde(QCoro::Task<> t)
{
    Raspuns r;
    try {
        co_await t;
    } catch (const ApiError& e) {
        r.eroare = e;
    }
    co_return r;
}
template <class T> Raspuns asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(prinde(std::move(t))); }
QJsonObject post(const QString& act, const QJsonObject& corp = {})
{
    return QCoro::waitFor([](QString a, QJsonObject c) -> QCoro::Task<QJsonObject> {
        try {
            co_return co_await Api::post(a, c);
        } catch (const ApiError&) {
            co_return QJsonObject {};
        }
    }(act, corp));
}
} // namespace

class TestFragmentDemo : public QObject {
    Q_OBJECT
    DemoBackend demo_;
    QList<CameraPtr> camere_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(demo_.porneste());
        Setari::seteaza(u"backend/gazda"_s, u"127.0.0.1:%1"_s.arg(demo_.port()));
        Setari::seteaza(u"backend/radacini"_s, BackendTest::certificat(u"ca_a.pem"_s));
        PinOstrel::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
        const QJsonObject cont = DemoBackend::cont();
        Api::token = post(u"login"_s, {{"ident", cont.value("ident")}, {"parola", cont.value("parola")}})
                         .value("token")
                         .toString();
        QVERIFY(!Api::token.isEmpty());
        for (const QJsonValue& c : post(u"camere"_s).value("camere").toArray())
            camere_.append(Camera::fromJson(c));
        QVERIFY(camere_.size() > 2);
    }

    void limitaSiEliberare()
    {
        CameraPtr cloud;
        for (const CameraPtr& c : camere_)
            if (fragmentPosibil(*c))
                cloud = c;
        QVERIFY(cloud);
        QVERIFY(cloud->id().startsWith(u"isup_"_s));
        QVERIFY(fragmentPermis(*cloud));
        const QDateTime de(QDate::currentDate().addDays(-1), QTime(15, 0), Qt::UTC);

        // At the limit: the refusal names the kept intervals, each displayable.
        Raspuns r = asteapta(actioneazaFragment(cloud->id(), de, de.addSecs(120), u"salveaza"_s));
        QVERIFY(r.eroare);
        QVERIFY(esteLimita(*r.eroare));
        QList<QJsonObject> salvate = salvateDin(*r.eroare);
        QVERIFY2(salvate.size() >= 3, qPrintable(QString::number(salvate.size())));
        for (const QJsonObject& s : salvate) {
            const SalvareAfisata a = afiseazaSalvare(s);
            QVERIFY2(QRegularExpression(u"^\\d\\d\\.\\d\\d \\d\\d:\\d\\d · \\d+ min$"_s).match(a.titlu).hasMatch(),
                     qPrintable(a.titlu));
        }
        // Released until one place is free, by the ids it gave.
        while (salvate.size() >= 3) {
            QVERIFY(!asteapta(elibereazaFragment(salvate.takeFirst())).eroare);
        }
        r = asteapta(actioneazaFragment(cloud->id(), de, de.addSecs(120), u"salveaza"_s));
        QVERIFY(!r.eroare);
        QVERIFY(!r.mesaj.isEmpty());
        QVERIFY(r.mesaj != u"Gata."_s);
        // The new kept interval is being prepared.
        const QJsonArray lista = post(u"fragmente_lista"_s, {{"camera", cloud->id()}}).value("fragmente").toArray();
        bool gasit = false;
        for (const QJsonValue& f : lista)
            if (f["de"].toString() == de.toString(u"yyyy-MM-dd HH:mm:ss"_s)) {
                gasit = true;
                QVERIFY(f["in_lucru"].toBool());
                QVERIFY(!f["stare"].toString().isEmpty());
            }
        QVERIFY(gasit);
        // The next keep is at the limit again.
        r = asteapta(actioneazaFragment(cloud->id(), de.addSecs(600), de.addSecs(700), u"blocheaza"_s));
        QVERIFY(r.eroare && esteLimita(*r.eroare));
    }

    void faraDrepturi()
    {
        CameraPtr fara;
        for (const CameraPtr& c : camere_)
            if (!fragmentPosibil(*c))
                fara = c;
        QVERIFY(fara);
        const QDateTime de(QDate::currentDate().addDays(-1), QTime(15, 0), Qt::UTC);
        const Raspuns r = asteapta(actioneazaFragment(fara->id(), de, de.addSecs(60), u"sterge"_s));
        QVERIFY(r.eroare);
        QCOMPARE(r.eroare->code, 403);
        QVERIFY(!r.eroare->mesaj.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFragmentDemo)
#include "test_fragment_demo.moc"
