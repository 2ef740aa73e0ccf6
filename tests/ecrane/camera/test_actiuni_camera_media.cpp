// The camera screen's snapshot and filming against the fake media service, the real Linux
// gallery and the real encrypted store (captura_test.h): on HD, a camera without an HD stream
// films its SD stream (the service's request log); a stream that the service cuts ends the
// filming by itself and the saved file reads whole with ffprobe; a stream that stalls before
// 20000 bytes saves nothing and says "Nu s-a filmat nimic."; an address that is not http or
// https is never fetched; leaving live ("−10") stops the filming and keeps it in the gallery;
// "Captură" saves a picture with its message.
#include "captura_test.h"
#include "fereastra_telefon.h"
#include "ffprobe_test.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/pagina_unica.h"
#include "ecrane/camera/playback_screen.h"
#include "media/live/unelte.h"
#include "nucleu/live/inregistrare_locala.h"

#include <QFileInfo>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestActiuniCameraMedia : public QObject {
    Q_OBJECT

    CapturaTest c_;

    CameraPtr camera(const QString& id, const QString& mp4)
    {
        return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Camera "_s + id)}, {"pb", c_.media.baza()},
                                             {"tok", MediaTest::token(id)}, {"mp4", mp4}});
    }
    // A window showing the camera's screen live, and the messages shown over it.
    struct Banc {
        FereastraTelefon t;
        QSignalSpy afisate {t.mesaje, &ui::GazdaMesaje::afisat};
        QPointer<PlaybackScreen> e;
        ActiuniCamera* rand() const { return e->pagina()->actiuni(); }
    };
    std::unique_ptr<Banc> deschide(const CameraPtr& c)
    {
        auto b = std::make_unique<Banc>();
        if (!b->t.arata())
            return nullptr;
        ArgumentePlayback a;
        a.camera = c;
        a.live = true;
        b->e = new PlaybackScreen(a, nullptr, &c_.ceas);
        auto r = b->t.nav->push(ui::rutaPagina(b->e), false);
        Q_UNUSED(r);
        return b;
    }
    // The messages shown so far, as "text" or "! text" for an error.
    static QStringList texte(const QSignalSpy& s)
    {
        QStringList r;
        for (const QList<QVariant>& m : s)
            r << (m[1].toBool() ? u"! "_s : QString()) + m[0].toString();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        PlaybackScreenState_::reseteazaProces();
        QVERIFY(c_.porneste());
    }
    void init()
    {
        c_.goleste();
        QVERIFY(c_.media.goleste());
    }

    // HD chosen, no HD stream: the SD stream is filmed. The service cuts it after 200000
    // bytes: the filming ends by itself, saved, and the file reads whole.
    void taiatDeServiciu()
    {
        const auto b = deschide(camera(u"c1"_s, c_.media.adresa(u"c1"_s, u"ritm=repede&mod=taie&dupa=200000"_s, u"stream.mp4"_s)));
        QVERIFY(b);
        b->e->stare()._alegeCalitate(Calitate::Hd);
        QCOMPARE(b->e->stare().cal(), Calitate::Hd);
        ActiuniCamera* a = b->rand();
        QTest::mouseClick(a->buton(FelActiune::Filmeaza), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(texte(b->afisate), QStringList {u"Filmarea a fost salvată în galerie."_s}, 20000);
        QCOMPARE(a->inregistrare().stare(), InregistrareLocala::Stare::Inactiva);
        QCOMPARE(a->buton(FelActiune::Filmeaza)->eticheta(), u"Filmează"_s);
        const QJsonArray cereri = c_.media.cereri(u"/v2/live/c1."_s);
        QCOMPARE(cereri.size(), 1);
        QVERIFY(cereri[0][u"cale"_s].toString().endsWith(u"/stream.mp4"_s));
        QCOMPARE(cereri[0][u"sfarsit"_s].toString(), u"taiat"_s);
        QCOMPARE(c_.video().size(), 1);
        const Ffprobe f = Ffprobe::citeste(c_.albumVideo() + u'/' + c_.video().first());
        QVERIFY2(f.curat(), qPrintable(f.erori));
        QVERIFY(f.pachete(u"video"_s) > 10);
        QCOMPARE(c_.descarcari(), QStringList {u"video Filmare din live"_s});
    }

    // Less than 20000 bytes before "Oprește": nothing saved, the error text.
    void preaPutin()
    {
        const auto b = deschide(camera(u"c2"_s, c_.media.adresa(u"c2"_s, u"mod=opreste&dupa=5000"_s, u"stream.mp4"_s)));
        QVERIFY(b);
        ActiuniCamera* a = b->rand();
        QTest::mouseClick(a->buton(FelActiune::Filmeaza), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(a->inregistrare().stare(), InregistrareLocala::Stare::Inregistrare, 10000);
        QCOMPARE(a->buton(FelActiune::Filmeaza)->eticheta(), u"Oprește"_s);
        QVERIFY(a->buton(FelActiune::Filmeaza)->activ());
        QTRY_COMPARE(c_.media.cereri(u"/v2/live/c2."_s).size(), 1);
        QTest::mouseClick(a->buton(FelActiune::Filmeaza), Qt::LeftButton);
        QTRY_COMPARE(texte(b->afisate), QStringList {u"! Nu s-a filmat nimic."_s});
        QCOMPARE(a->inregistrare().stare(), InregistrareLocala::Stare::Inactiva);
        QCOMPARE(c_.video(), QStringList());
    }

    // "−10" from live leaves live: the running filming stops by itself and is kept (saved,
    // whole), not dropped. The stream sends 200000 bytes, then stays open and silent, so the
    // recording is still running when the screen leaves live.
    void iesireDinLivePastreaza()
    {
        const auto b = deschide(camera(u"c5"_s, c_.media.adresa(u"c5"_s, u"ritm=repede&mod=opreste&dupa=200000"_s, u"stream.mp4"_s)));
        QVERIFY(b);
        ActiuniCamera* a = b->rand();
        QVERIFY(b->e->stare().live());
        QVERIFY(!b->e->stare().vorbire()); // no talk: the stop comes from leaving live alone
        QTest::mouseClick(a->buton(FelActiune::Filmeaza), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(a->inregistrare().stare(), InregistrareLocala::Stare::Inregistrare, 10000);
        const QString temporar = a->inregistrare().fisierTemporar();
        QVERIFY(!temporar.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(temporar).size() >= 100000, 10000);
        QCOMPARE(a->inregistrare().stare(), InregistrareLocala::Stare::Inregistrare);

        b->e->stare()._salt(-10);
        c_.ceas.avanseaza(0ms); // the seek's zero-delay start
        QVERIFY(!b->e->stare().live());
        QTRY_VERIFY_WITH_TIMEOUT(texte(b->afisate).contains(u"Filmarea a fost salvată în galerie."_s), 20000);
        QVERIFY2(!texte(b->afisate).contains(u"! Nu s-a filmat nimic."_s), qPrintable(texte(b->afisate).join(u'|')));
        QPointer<ActiuniCamera> randul = b->rand();
        QVERIFY(randul);
        QCOMPARE(randul->inregistrare().stare(), InregistrareLocala::Stare::Inactiva);
        QTRY_VERIFY(!QFileInfo::exists(temporar));
        QCOMPARE(c_.media.cereri(u"/v2/live/c5."_s).size(), 1);
        QCOMPARE(c_.video().size(), 1);
        const QString salvat = c_.albumVideo() + u'/' + c_.video().first();
        QVERIFY(QFileInfo(salvat).size() >= InregistrareLocala::minimOcteti);
        const Ffprobe f = Ffprobe::citeste(salvat);
        QVERIFY2(f.curat(), qPrintable(f.erori));
        QVERIFY(f.pachete(u"video"_s) > 0);
        QCOMPARE(c_.descarcari(), QStringList {u"video Filmare din live"_s});
    }

    // The filmed address is backend text: only http and https are fetched.
    void doarHttp_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::newRow("fisier") << u"file:///etc/passwd"_s;
        QTest::newRow("date") << u"data:video/mp4;base64,AAAA"_s;
    }
    void doarHttp()
    {
        QFETCH(QString, adresa);
        const auto b = deschide(camera(u"c3"_s, adresa));
        QVERIFY(b);
        ActiuniCamera* a = b->rand();
        QTest::mouseClick(a->buton(FelActiune::Filmeaza), Qt::LeftButton);
        QTRY_COMPARE(texte(b->afisate), QStringList {u"! "_s + InregistrareLocala::textNepornita});
        QCOMPARE(a->inregistrare().stare(), InregistrareLocala::Stare::Inactiva);
        QCOMPARE(c_.video(), QStringList());
    }

    // The row's snapshot is the live screens' shared one: saved, with its message.
    void captura()
    {
        const auto b = deschide(camera(u"c4"_s, QString()));
        QVERIFY(b);
        ActiuniCamera* a = b->rand();
        QTest::mouseClick(a->buton(FelActiune::Captura), Qt::LeftButton);
        QVERIFY(!a->buton(FelActiune::Captura)->areActiune());
        QTRY_COMPARE_WITH_TIMEOUT(texte(b->afisate), QStringList {u"Poza a fost salvată în galerie."_s}, 10000);
        QTRY_VERIFY(a->buton(FelActiune::Captura)->areActiune());
        QCOMPARE(c_.poze().size(), 1);
    }
};

QTEST_MAIN(TestActiuniCameraMedia)
#include "test_actiuni_camera_media.moc"
