// The local demo's clip export through the client's own calls (no screen offers the export
// yet): signed in to the demo backend, a demo camera's export job on the demo media service
// takes a few polls, its MP4 of the chosen length lands in a Downloads folder and plays; the
// cloud-prefix camera's cloud clip request is answered with the demo's message, and another
// camera's is refused by the backend.
#include "demo_peer.h"
#include "export_test.h"
#include "ffprobe_test.h"
#include "media_test.h"

#include "flux/descarcare_fisier.h"
#include "nucleu/api.h"
#include "nucleu/inregistrari/export_clip.h"
#include "nucleu/inregistrari/salvare_clip.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace inregistrari;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {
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
// The request's message, or the refusal's text prefixed with "!".
QString cereClip(const QString& camera, const QString& start, int secunde)
{
    return QCoro::waitFor([](QString c, QString s, int d) -> QCoro::Task<QString> {
        try {
            co_return co_await trimiteCerereClip(c, s, d);
        } catch (const ApiError& e) {
            co_return u"!"_s + e.mesaj;
        }
    }(camera, start, secunde));
}
} // namespace

class TestExportDemo : public QObject {
    Q_OBJECT
    MediaTest media_;
    DemoBackend demo_;
    QList<CameraPtr> camere_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste(u"avc_aac"_s, true));
        QVERIFY(demo_.porneste(media_.baza()));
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
        seteazaTermeneExport({20s, 30s, 10ms, 400});
    }
    void cleanupTestCase() { seteazaTermeneExport({}); }

    void exportInDescarcari()
    {
        CameraPtr cam;
        for (const CameraPtr& c : camere_)
            if (!cam && !clipCloudPosibil(*c) && !c->pb().isEmpty() && !c->tok().isEmpty())
                cam = c;
        QVERIFY(cam);
        auto p = std::make_shared<ProgresExport>();
        QStringList texte;
        connect(p.get(), &ProgresExport::textSchimbat, this, [&](const QString& t) { texte << t; });
        const QString start = QDate::currentDate().addDays(-1).toString(u"yyyyMMdd"_s) + u"T101500Z"_s;
        const ClipPregatit r = QCoro::waitFor(pregatesteClip(*cam, start, 60, p));
        QVERIFY2(r.eroare.isEmpty(), qPrintable(r.eroare));
        QVERIFY(texte.size() >= 2); // a few polls of progress first
        QTemporaryDir dosar;
        const QString nume = numeDescarcareSigur(u"ostrel-"_s + cam->nume() + u".mp4"_s);
        const Salvat s = QCoro::waitFor(descarcaInDosar(r.fisier, dosar.path(), nume, texteExport::clipNedescarcat, p.get(), {}));
        QVERIFY2(s.eroare.isEmpty(), qPrintable(s.eroare));
        QCOMPARE(sha256Fisier(s.cale), sha256Fisier(fisierExport(60)));
        const Ffprobe f = Ffprobe::citeste(s.cale);
        QVERIFY2(f.curat(), qPrintable(f.erori));
        QVERIFY(qAbs(f.durata - 60) < 1.5);
    }

    void clipCloud()
    {
        CameraPtr cloud, alta;
        for (const CameraPtr& c : camere_)
            (clipCloudPosibil(*c) ? cloud : alta) = c;
        QVERIFY(cloud && alta);
        const QString start = QDate::currentDate().addDays(-1).toString(u"yyyyMMdd"_s) + u"T101500Z"_s;
        QCOMPARE(cereClip(cloud->id(), start, 30), u"Clipul se pregătește. Îl găsești în Clipurile mele."_s);
        QCOMPARE(cereClip(alta->id(), start, 30), u"!Camera nu trimite clipuri în cloud."_s);
        QCOMPARE(cereClip(cloud->id(), u"ieri"_s, 30), u"!Intervalul nu este valid."_s);
    }
};

QTEST_GUILESS_MAIN(TestExportDemo)
#include "test_export_demo.moc"
