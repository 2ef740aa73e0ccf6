// Local recording of a camera's live MP4 stream into the gallery, against the fake media
// service's MP4 twin, the real Linux gallery and the real store: the 20000-byte floor (19999
// bytes saved nowhere, 20000 saved with the downloads entry), a recording of a few seconds
// that ffprobe reads without an error, a stream that ends (laSfarsit once, then opreste saves),
// the 900-second cap and the one-second tick on a test clock, a second porneste while starting
// or recording, opreste while starting (its request given up at once) and a new start right
// after it, opreste when idle, the failures to start, the gallery refusing the video, and
// the private temporary file (0600 in a 0700 folder, a link planted at its name left alone).
#include "captura_test.h"
#include "ffprobe_test.h"

#include "nucleu/live/inregistrare_locala.h"

#include <QFileInfo>
#include <QTest>

#include <QCoroTask>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

using Oprire = InregistrareLocala::Oprire;
using Stare = InregistrareLocala::Stare;

// The two callbacks of a recording, counted.
struct Apeluri {
    int sfarsit = 0;
    int secunde = 0;
    std::function<void()> laSfarsit() { return [this] { ++sfarsit; }; }
    std::function<void()> laSecunda() { return [this] { ++secunde; }; }
};

} // namespace

class TestInregistrareLocala : public QObject {
    Q_OBJECT

    CapturaTest c_;
    // The clock of the recordings, back at 08:00 for every case: it dates the file names.
    std::unique_ptr<CeasTest> ceas_;

    QString flux(const QString& interogare) const { return c_.media.adresa(u"c1"_s, interogare, u"stream.mp4"_s); }
    QStringList temporare() const { return CapturaTest::continut(Program::dosarTemporar()); }

    QString porneste(InregistrareLocala& r, const QString& url, Apeluri& a)
    {
        return QCoro::waitFor(r.porneste(url, u"c1"_s, a.laSfarsit(), a.laSecunda()));
    }
    static Oprire opreste(InregistrareLocala& r) { return QCoro::waitFor(r.opreste()); }

    // Nothing saved, nothing left behind, nothing in the history.
    void nimicRamas()
    {
        QCOMPARE(c_.video(), QStringList());
        QCOMPARE(temporare(), QStringList());
        QCOMPARE(c_.descarcari(), QStringList());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(c_.porneste()); }

    void init()
    {
        QVERIFY(c_.media.goleste());
        c_.goleste();
        InregistrareLocala::seteazaTermenAntete(0ms);
        ceas_ = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::LocalTime));
    }

    // A stream cut after N bytes: laSfarsit once, then opreste saves it or not by the floor.
    void prag_data()
    {
        QTest::addColumn<int>("octeti");
        QTest::addColumn<bool>("salvata");
        QTest::newRow("19999") << 19999 << false;
        QTest::newRow("20000") << 20000 << true;
    }
    void prag()
    {
        QFETCH(int, octeti);
        QFETCH(bool, salvata);
        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a;
        QCOMPARE(porneste(r, flux(u"ritm=repede&mod=taie&dupa=%1"_s.arg(octeti)), a), QString());
        QCOMPARE(r.stare(), Stare::Inregistrare);
        QTRY_COMPARE(a.sfarsit, 1);
        QCOMPARE(r.stare(), Stare::Inregistrare); // the end only tells the owner
        const Oprire o = opreste(r);
        QCOMPARE(o.salvata, salvata);
        QCOMPARE(o.eroare, QString());
        QCOMPARE(r.stare(), Stare::Inactiva);
        QCOMPARE(r.durata().count(), 0);
        QCOMPARE(temporare(), QStringList());
        if (!salvata) {
            nimicRamas();
            return;
        }
        QCOMPARE(c_.video(), QStringList {u"20260302-080000-c1.mp4"_s});
        QCOMPARE(c_.descarcari(), QStringList {u"video Filmare din live"_s});
        // What came, at most (a damaged last fragment goes when a whole one is before it).
        const qint64 marime = QFileInfo(c_.albumVideo() + u"/20260302-080000-c1.mp4"_s).size();
        QVERIFY(marime > 0 && marime <= octeti);
        QCOMPARE(a.sfarsit, 1);
    }

    // A few seconds of the real-time stream, stopped while it flows: the tick every second of
    // the clock, the duration, and a file that ffprobe reads to its end without an error.
    void cateva_secunde()
    {
        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a;
        QCOMPARE(porneste(r, flux(u"bucle=0"_s), a), QString());
        const QFileInfo temp(r.fisierTemporar());
        QCOMPARE(temp.absolutePath(), QFileInfo(Program::dosarTemporar()).absoluteFilePath());
        QCOMPARE(temp.fileName(), u"rec_%1.mp4"_s.arg(ceas_->acum().toMSecsSinceEpoch()));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(temp.absoluteFilePath()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0600u);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(::stat(QFile::encodeName(Program::dosarTemporar()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0700u);

        for (int s = 1; s <= 3; ++s) {
            QTest::qWait(1000);
            ceas_->avanseaza(1s);
            QCOMPARE(a.secunde, s);
        }
        QCOMPARE(r.durata().count(), 3000);
        QCOMPARE(a.sfarsit, 0);
        const Oprire o = opreste(r);
        QVERIFY(o.salvata);
        ceas_->avanseaza(5s);
        QCOMPARE(a.secunde, 3); // no tick after the stop
        QCOMPARE(a.sfarsit, 0);
        QCOMPARE(c_.video(), QStringList {u"20260302-080000-c1.mp4"_s});
        const Ffprobe f = Ffprobe::citeste(c_.albumVideo() + u"/20260302-080000-c1.mp4"_s);
        QVERIFY2(f.curat(), qPrintable(f.erori));
        QVERIFY(f.pachete(u"video"_s) > 10);
        QVERIFY(f.durata >= 1.0);
        QTRY_COMPARE(c_.media.jurnal().last()[u"sfarsit"_s].toString(), u"client_plecat"_s);
    }

    // A stream that ends calls laSfarsit once; what came is saved by opreste afterwards.
    void fluxIncheiat()
    {
        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a;
        QCOMPARE(porneste(r, flux(u"ritm=repede"_s), a), QString());
        QTRY_COMPARE(a.sfarsit, 1);
        QTest::qWait(200);
        ceas_->avanseaza(2s);
        QCOMPARE(a.sfarsit, 1);
        QCOMPARE(a.secunde, 2); // the tick goes on until the owner stops
        QVERIFY(opreste(r).salvata);
        const qint64 trimis = c_.media.jurnal().last()[u"trimis"_s].toInteger();
        const QString cale = c_.albumVideo() + u"/20260302-080000-c1.mp4"_s;
        QCOMPARE(QFileInfo(cale).size(), trimis); // a whole stream: nothing to trim
        const Ffprobe f = Ffprobe::citeste(cale);
        QVERIFY2(f.curat(), qPrintable(f.erori));
        QCOMPARE(c_.descarcari(), QStringList {u"video Filmare din live"_s});
    }

    // After 900 s of the clock laSfarsit is called though the stream still flows; the bytes
    // that come before opreste are still written.
    void plafon()
    {
        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a;
        QCOMPARE(porneste(r, flux(u"bucle=0"_s), a), QString());
        ceas_->avanseaza(899s);
        QTest::qWait(100);
        QCOMPARE(a.sfarsit, 0);
        ceas_->avanseaza(1s);
        QTRY_COMPARE(a.sfarsit, 1);
        QCOMPARE(a.secunde, 900);
        QCOMPARE(c_.media.jurnal().last()[u"sfarsit"_s].toString(), u"activ"_s);
        const qint64 laPlafon = c_.media.jurnal().last()[u"trimis"_s].toInteger();
        QTRY_VERIFY_WITH_TIMEOUT(c_.media.jurnal().last()[u"trimis"_s].toInteger() > laPlafon + 20000, 20000);
        QTest::qWait(300);
        ceas_->avanseaza(900s);
        QCOMPARE(a.sfarsit, 1);
        QVERIFY(opreste(r).salvata);
        QVERIFY(QFileInfo(c_.albumVideo() + u"/20260302-080000-c1.mp4"_s).size() > laPlafon);
    }

    // A second porneste while the first waits for the stream's head, or while it records,
    // changes nothing and does not fail; opreste while starting abandons the start.
    void alDoileaPorneste()
    {
        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a, b;
        auto prima = r.porneste(flux(u"mod=taci"_s), u"c1"_s, a.laSfarsit(), a.laSecunda());
        QTRY_COMPARE(c_.media.jurnal().size(), 1);
        QCOMPARE(r.stare(), Stare::Pornire);
        QCOMPARE(porneste(r, flux(u"bucle=0"_s), b), QString());
        QCOMPARE(r.stare(), Stare::Pornire);
        const Oprire o = opreste(r);
        QVERIFY(!o.salvata && o.eroare.isEmpty());
        QCOMPARE(r.stare(), Stare::Inactiva);
        // Its request is given up at once, long before the 25 s limit of the head.
        QTRY_COMPARE(c_.media.jurnal().last()[u"sfarsit"_s].toString(), u"client_plecat"_s);
        QCOMPARE(QCoro::waitFor(std::move(prima)), QString()); // abandoned: nothing to show
        QCOMPARE(r.stare(), Stare::Inactiva);
        QCOMPARE(c_.media.jurnal().size(), 1);
        nimicRamas();

        QCOMPARE(porneste(r, flux(u"ritm=repede&mod=opreste&dupa=30000"_s), a), QString());
        const QString temp = r.fisierTemporar();
        QCOMPARE(porneste(r, flux(u"bucle=0"_s), b), QString());
        QCOMPARE(r.stare(), Stare::Inregistrare);
        QCOMPARE(r.fisierTemporar(), temp);
        QCOMPARE(c_.media.jurnal().size(), 2);
        QTRY_COMPARE(c_.media.jurnal().last()[u"trimis"_s].toInt(), 30000);
        QTest::qWait(100);
        QVERIFY(opreste(r).salvata);
        QCOMPARE(c_.video().size(), 1);
        QCOMPARE(a.sfarsit + b.sfarsit + b.secunde, 0);
    }

    // A start abandoned by opreste, then a new one at once: the old start's answer, coming
    // back while the new one waits, gives up only its own request.
    void pornireAbandonataSiIar()
    {
        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a, b;
        auto prima = r.porneste(flux(u"mod=taci"_s), u"c1"_s, a.laSfarsit(), a.laSecunda());
        QTRY_COMPARE(c_.media.jurnal().size(), 1);
        QVERIFY(!opreste(r).salvata);
        QCOMPARE(porneste(r, flux(u"ritm=repede&mod=taie&dupa=30000"_s), b), QString());
        QCOMPARE(r.stare(), Stare::Inregistrare);
        QCOMPARE(QCoro::waitFor(std::move(prima)), QString());
        QTRY_COMPARE(b.sfarsit, 1);
        QVERIFY(opreste(r).salvata);
        QCOMPARE(a.sfarsit + a.secunde, 0);
        QCOMPARE(c_.video(), QStringList {u"20260302-080000-c1.mp4"_s});
    }

    // opreste with nothing running answers false and touches no file.
    void opresteInactiv()
    {
        QVERIFY(QDir().mkpath(c_.albumVideo()));
        QFile f(c_.albumVideo() + u"/altceva.mp4"_s);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        f.close();
        const QDateTime modificat = QFileInfo(c_.albumVideo()).lastModified();
        InregistrareLocala r(nullptr, ceas_.get());
        const Oprire o = opreste(r);
        QVERIFY(!o.salvata && o.eroare.isEmpty());
        QCOMPARE(c_.video(), QStringList {u"altceva.mp4"_s});
        QCOMPARE(QFileInfo(c_.albumVideo()).lastModified(), modificat);
        QCOMPARE(temporare(), QStringList());
        QCOMPARE(c_.descarcari(), QStringList());
    }

    // A start that fails: the text, back to idle, nothing left.
    void pornireEsuata_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("text");
        QTest::newRow("404") << u"status=404"_s << InregistrareLocala::textIndisponibila;
        QTest::newRow("fără răspuns") << u"mod=taci"_s << InregistrareLocala::textNepornita;
        QTest::newRow("port închis") << u"http://127.0.0.1:9/v2/live/c1/stream.mp4"_s << InregistrareLocala::textNepornita;
        QTest::newRow("adresă goală") << u""_s << InregistrareLocala::textNepornita;
        QTest::newRow("alt protocol") << u"file:///etc/passwd"_s << InregistrareLocala::textNepornita;
    }
    void pornireEsuata()
    {
        QFETCH(QString, url);
        QFETCH(QString, text);
        InregistrareLocala::seteazaTermenAntete(500ms);
        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a;
        const QString adresa = url.contains(u':') || url.isEmpty() ? url : flux(url);
        QCOMPARE(porneste(r, adresa, a), text);
        QCOMPARE(r.stare(), Stare::Inactiva);
        QCOMPARE(r.durata().count(), 0);
        QVERIFY(!opreste(r).salvata);
        nimicRamas();
    }

    // The gallery refuses the video: its text, and the temporary file is gone all the same.
    void galerieRefuzata()
    {
        QVERIFY(QDir().mkpath(c_.dosarVideo()));
        QFile album(c_.albumVideo());
        QVERIFY(album.open(QIODevice::WriteOnly));
        album.close();
        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a;
        QCOMPARE(porneste(r, flux(u"ritm=repede&mod=taie&dupa=40000"_s), a), QString());
        QTRY_COMPARE(a.sfarsit, 1);
        const Oprire o = opreste(r);
        QVERIFY(!o.salvata);
        QCOMPARE(o.eroare, live::textGalerieEsuata);
        QCOMPARE(temporare(), QStringList());
        QCOMPARE(c_.descarcari(), QStringList());
        QVERIFY(QFileInfo(c_.albumVideo()).isFile());
    }

    // A link planted at the temporary file's name, and one at the gallery name, are left
    // alone: nothing is written through either.
    void legaturiPlantate()
    {
        QTemporaryDir strain;
        const QString tinta = strain.filePath(u"al-altcuiva"_s);
        {
            QFile f(tinta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("neatins") == 7);
        }
        // The folder exists once a recording ran (the earlier cases).
        const QString ms = QString::number(ceas_->acum().toMSecsSinceEpoch());
        QVERIFY(QDir(Program::dosarTemporar()).exists());
        QVERIFY(QFile::link(tinta, Program::dosarTemporar() + u"/rec_"_s + ms + u".mp4"_s));
        QVERIFY(QDir().mkpath(c_.albumVideo()));
        QVERIFY(QFile::link(tinta, c_.albumVideo() + u"/20260302-080000-c1.mp4"_s));

        InregistrareLocala r(nullptr, ceas_.get());
        Apeluri a;
        QCOMPARE(porneste(r, flux(u"ritm=repede&mod=taie&dupa=30000"_s), a), QString());
        QCOMPARE(QFileInfo(r.fisierTemporar()).fileName(), u"rec_"_s + ms + u"-2.mp4"_s);
        QTRY_COMPARE(a.sfarsit, 1);
        QVERIFY(opreste(r).salvata);
        QCOMPARE(c_.video(), (QStringList {u"20260302-080000-c1-2.mp4"_s, u"20260302-080000-c1.mp4"_s}));
        QCOMPARE(temporare(), QStringList {u"rec_"_s + ms + u".mp4"_s});
        QVERIFY(QFileInfo(Program::dosarTemporar() + u"/rec_"_s + ms + u".mp4"_s).isSymLink());
        QFile t(tinta);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("neatins"));
        QFile::remove(Program::dosarTemporar() + u"/rec_"_s + ms + u".mp4"_s);
    }

    // Deleting the object while it records drops the recording: the connection closes and
    // the temporary file goes.
    void stergereInTimpulInregistrarii()
    {
        auto* r = new InregistrareLocala(nullptr, ceas_.get());
        Apeluri a;
        QCOMPARE(porneste(*r, flux(u"bucle=0"_s), a), QString());
        QTRY_VERIFY(c_.media.jurnal().last()[u"trimis"_s].toInteger() > 0);
        delete r;
        QTRY_COMPARE(c_.media.jurnal().last()[u"sfarsit"_s].toString(), u"client_plecat"_s);
        ceas_->avanseaza(901s);
        QCOMPARE(a.sfarsit + a.secunde, 0);
        nimicRamas();
    }
};

QTEST_GUILESS_MAIN(TestInregistrareLocala)
#include "test_inregistrare_locala.moc"
