// Picking a picture on Linux: a file chosen through the file dialog (opened in the Pictures
// folder, filtered to the readable formats) or a webcam's still, always re-encoded as a JPEG at
// most as wide as asked, turned by its EXIF orientation, transparency on white, without any EXIF
// block; a truncated or over-limit picture fails, the over-limit one without allocating it; a
// cancelled pick gives nothing; without a video input there is no camera, and the capture dialog
// fed by frames gives the frame re-encoded on "Fă poza" and nothing on "Renunță" or Esc.
#include "alegere_poza_linux.h"
#include "reincodare_poza.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;
using platforma::AlegerePoza;
using platforma::AlegerePozaLinux;
using Stare = AlegerePoza::Rezultat::Stare;
using Sursa = AlegerePoza::Sursa;

// Lets Stare be a column type in the data tables, where values travel by meta-type.
Q_DECLARE_METATYPE(Stare)

namespace {

// The script has two modes here: "face" writes the fixtures into a folder, "citeste" describes a
// JPEG as JSON on its standard output.
const QString script = QStringLiteral(OSTREL_TESTE_DIR "/platform/poza/fixturi_poza.py");
const QString dosarCapturi = QStringLiteral(OSTREL_BUILD_DIR "/teste_alegere_poza");

// The file dialog of a test: answers with the path set (or "" for a cancel) on a later turn
// of the event loop, like a real dialog, and keeps what it was asked.
class DialogTest final : public platforma::DialogFisiere {
public:
    QString raspuns;
    QString dosar;
    QStringList extensii;
    // Counts the dialogs opened. It is not reset between tests, so a test that checks it sets it
    // to 0 first.
    int cereri = 0;
    bool disponibil() const override { return true; }
    void alegeFisier(QWidget*, const QString&, const QStringList& ext, const QString& d,
                     std::function<void(QString)> gata) override
    {
        ++cereri;
        extensii = ext;
        dosar = d;
        // The answer is copied now, so changing `raspuns` after the request does not alter a reply
        // already under way.
        QTimer::singleShot(0, [gata, r = raspuns] { gata(r); });
    }
};

// Frames of the test: a 1280 × 720 picture with a counter, every 30 ms while started; the still
// is the last frame.
class SursaTest final : public platforma::SursaCadre {
public:
    // The counter belongs to the test and has to outlive this source, which the dialog side owns.
    explicit SursaTest(int* pornite) : pornite_(pornite)
    {
        t_.setInterval(30);
        connect(&t_, &QTimer::timeout, this, [this] {
            QImage img(1280, 720, QImage::Format_RGB32);
            img.fill(QColor(40, 120, 200));
            // Scattered white pixels swap places as n_ grows, so consecutive frames differ.
            for (int x = 0; x < 1280; x += 160)
                for (int y = 0; y < 720; y += 90)
                    if (((x / 160) + (y / 90) + n_) % 2 == 0)
                        img.setPixelColor(x + 40, y + 20, Qt::white);
            QImage colt = img.copy();
            // The red corner marks the picture for the checks on the result. It is 200 pixels
            // wide, so after scaling from 1280 to 800 it still covers 125 and survives JPEG loss
            // at the very corner.
            for (int x = 0; x < 200; ++x)
                for (int y = 0; y < 200; ++y)
                    colt.setPixelColor(x, y, Qt::red);
            ++n_;
            ultim_ = colt;
            Q_EMIT cadru(ultim_);
        });
    }
    void porneste() override
    {
        // Lets the test see that the source was started exactly once.
        ++*pornite_;
        t_.start();
    }
    void opreste() override { t_.stop(); }
    // Answers synchronously with the last frame; before the first tick that is a null image.
    void captureaza() override { Q_EMIT poza(ultim_); }

private:
    int* pornite_;
    QTimer t_;
    QImage ultim_;
    int n_ = 0;
};

// Reads the result with the Python script instead of Qt, so an encoder error is not hidden by the
// same library decoding it. On failure the object has no "format" key, which makes the callers'
// first comparison fail.
QJsonObject citeste(const QByteArray& jpeg)
{
    QTemporaryDir d;
    const QString cale = d.filePath(u"iesire.jpg"_s);
    QFile f(cale);
    if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size())
        return {};
    // Closing flushes the buffered bytes to disk before the other process opens the file.
    f.close();
    QProcess p;
    p.start(u"/usr/bin/python3"_s, {script, u"citeste"_s, cale});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {{u"eroare"_s, QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

AlegerePoza::Rezultat asteapta(QFuture<AlegerePoza::Rezultat> f)
{
    (void)QTest::qWaitFor([&f] { return f.isFinished(); }, 30000);
    // A future can finish without a result, for example when cancelled, and result() must not be
    // called then. That case and the timeout both become Esuat, so a test fails with a message
    // instead of hanging.
    return f.isFinished() && f.resultCount() > 0 ? f.result() : AlegerePoza::Rezultat {Stare::Esuat, {}, {}, u"fără răspuns"_s};
}

// On Linux ru_maxrss is in KiB. It is a high-water mark that never falls, so a difference only
// shows growth beyond the earlier peak.
long rssMaximKiB()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The limits leave room for JPEG colour loss. Anything but an array of three numbers, including a
// missing value, counts as not red.
bool rosu(const QJsonValue& v)
{
    const QJsonArray c = v.toArray();
    return c.size() == 3 && c[0].toInt() > 200 && c[1].toInt() < 60 && c[2].toInt() < 60;
}

} // namespace

// The fixtures are made once for the whole run and the fake dialog is shared, so each test that
// uses the gallery sets the dialog's answer before it asks.
class TestAlegerePoza : public QObject {
    Q_OBJECT

    QTemporaryDir fixturi_;
    DialogTest dialog_;

    QString fixtura(const QString& nume) const { return fixturi_.filePath(nume); }

    // Runs one gallery pick to its end. An empty `nume` stands for a cancelled dialog; a `latime`
    // of 0 asks for no width limit. The picker is local, so the wait has to happen before
    // returning.
    AlegerePoza::Rezultat dinFisier(const QString& nume, int calitate, int latime)
    {
        AlegerePozaLinux a(&dialog_);
        dialog_.raspuns = nume.isEmpty() ? QString() : fixtura(nume);
        return asteapta(a.alege(nullptr, {Sursa::Galerie, calitate, latime}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixturi_.isValid());
        QProcess p;
        p.start(u"/usr/bin/python3"_s, {script, u"face"_s, fixturi_.path()});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        // The camera test saves a picture of the dialog here, and save() does not create folders.
        QDir().mkpath(dosarCapturi);
    }

    // First, while nothing large was decoded yet: the process's peak memory shows whether the
    // claimed 6.4 GB were ever asked for.
    void antetUriasFaraAlocare()
    {
        // Qt Test runs the slots in declaration order, so this one has to stay ahead of those that
        // decode real pictures: they would raise the peak and hide an allocation made here.
        const long inainte = rssMaximKiB();
        const AlegerePoza::Rezultat r = dinFisier(u"urias.png"_s, 72, 1600);
        QCOMPARE(r.stare, Stare::Esuat);
        QVERIFY(r.jpeg.isEmpty());
        // The message has to name the claimed size, which shows that the header was read and
        // refused for its dimensions.
        QVERIFY2(r.eroare.contains(u"40000"_s), qPrintable(r.eroare));
        // 40000 × 40000 at 4 bytes a pixel is 6.4 GB; the limit is 64 MiB, given in KiB.
        QVERIFY2(rssMaximKiB() - inainte < 64 * 1024, qPrintable(QString::number(rssMaximKiB() - inainte)));
    }

    void fisiere_data()
    {
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<int>("latimeMaxima");
        QTest::addColumn<Stare>("stare");
        QTest::addColumn<int>("latime");
        QTest::addColumn<int>("inaltime");
        // The stored top-left corner is red: where it lands after the turn.
        QTest::addColumn<int>("coltRosu");

        // 4000 × 3000 turned by orientation 6 is 3000 × 4000; at 800 wide, 1067 high; the stored
        // top-left corner ends at the top right.
        QTest::newRow("jpeg cu EXIF, rotit, micșorat") << u"mare_exif.jpg"_s << 800 << Stare::Aleasa << 800 << 1067 << 1;
        // 300 pixels is under the 1000 allowed, so the size stays as it is; the limit only ever
        // shrinks.
        QTest::newRow("png transparent → jpeg") << u"transparent.png"_s << 1000 << Stare::Aleasa << 300 << 200 << -1;
        QTest::newRow("600 px cerut la 1000, nemărit") << u"mica.jpg"_s << 1000 << Stare::Aleasa << 600 << 400 << 0;
        // A maximum width of 0 means no limit, not an empty picture.
        QTest::newRow("fără limită de lățime") << u"mica.jpg"_s << 0 << Stare::Aleasa << 600 << 400 << 0;
        QTest::newRow("jpeg trunchiat") << u"trunchiat.jpg"_s << 1600 << Stare::Esuat << 0 << 0 << -1;
        QTest::newRow("png trunchiat") << u"trunchiat.png"_s << 1600 << Stare::Esuat << 0 << 0 << -1;
        QTest::newRow("text, nu poză") << u"text.jpg"_s << 1600 << Stare::Esuat << 0 << 0 << -1;
        QTest::newRow("fișier dispărut") << u"lipsa.jpg"_s << 1600 << Stare::Esuat << 0 << 0 << -1;
        QTest::newRow("antet de 40000 × 40000") << u"urias.png"_s << 1600 << Stare::Esuat << 0 << 0 << -1;
        QTest::newRow("renunțare") << QString() << 1600 << Stare::Renuntat << 0 << 0 << -1;
    }

    void fisiere()
    {
        QFETCH(QString, fisier);
        QFETCH(int, latimeMaxima);
        QFETCH(Stare, stare);
        QFETCH(int, latime);
        QFETCH(int, inaltime);
        QFETCH(int, coltRosu);

        const AlegerePoza::Rezultat r = dinFisier(fisier, 88, latimeMaxima);
        QCOMPARE(r.stare, stare);
        if (stare != Stare::Aleasa) {
            QVERIFY(r.jpeg.isEmpty());
            // A failure has to explain itself, while a cancel is not an error and carries no
            // message.
            QCOMPARE(r.eroare.isEmpty(), stare == Stare::Renuntat);
            return;
        }
        QCOMPARE(r.marime, QSize(latime, inaltime));
        const QJsonObject o = citeste(r.jpeg);
        QCOMPARE(o[u"format"_s].toString(), u"JPEG"_s);
        QCOMPARE(o[u"mod"_s].toString(), u"RGB"_s);
        QCOMPARE(o[u"latime"_s].toInt(), latime);
        QCOMPARE(o[u"inaltime"_s].toInt(), inaltime);
        QCOMPARE(o[u"exif"_s].toBool(), false);
        QCOMPARE(o[u"metadate"_s].toArray(), QJsonArray());
        const QJsonArray colturi = o[u"colturi"_s].toArray();
        // All four corners are compared, so a picture turned the wrong way fails twice: once where
        // red is missing and once where it appears. With -1 no index matches and none may be red.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(rosu(colturi[i]) == (i == coltRosu), qPrintable(QString::number(i)));
        if (fisier == u"transparent.png") {
            // The transparent left half lies on white; the opaque right half stays blue.
            const QJsonArray alb = colturi[0].toArray();
            // White is checked with a margin because JPEG does not keep exact values.
            QVERIFY(alb[0].toInt() > 245 && alb[1].toInt() > 245 && alb[2].toInt() > 245);
            const QJsonArray albastru = colturi[1].toArray();
            QVERIFY(albastru[2].toInt() > 200 && albastru[0].toInt() < 40);
        }
    }

    void dialogulInPoze()
    {
        dialog_.cereri = 0;
        QCOMPARE(dinFisier(QString(), 90, 1000).stare, Stare::Renuntat);
        QCOMPARE(dialog_.cereri, 1);
        QCOMPARE(dialog_.dosar, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        for (const QString& e : {u"jpg"_s, u"jpeg"_s, u"png"_s, u"bmp"_s, u"gif"_s})
            QVERIFY2(dialog_.extensii.contains(e), qPrintable(e));
        // Extensions are passed bare and in lower case: "jpg", not ".jpg", "*.jpg" or "JPG".
        for (const QString& e : std::as_const(dialog_.extensii))
            QVERIFY2(!e.isEmpty() && !e.contains(u'.') && e == e.toLower(), qPrintable(e));

        // The third argument replaces the Pictures folder as the place where the dialog opens.
        AlegerePozaLinux a(&dialog_, {}, fixturi_.path());
        dialog_.raspuns.clear();
        QCOMPARE(asteapta(a.alege(nullptr, {Sursa::Galerie, 90, 1000})).stare, Stare::Renuntat);
        QCOMPARE(dialog_.dosar, fixturi_.path());
    }

    void calitateaMicaEMaiMica()
    {
        // The picture is 1200 wide, under the 1600 allowed, so neither run scales it and the
        // difference in bytes comes from the quality alone.
        const AlegerePoza::Rezultat la72 = dinFisier(u"detalii.png"_s, 72, 1600);
        const AlegerePoza::Rezultat la90 = dinFisier(u"detalii.png"_s, 90, 1600);
        QCOMPARE(la72.stare, Stare::Aleasa);
        QCOMPARE(la90.stare, Stare::Aleasa);
        QCOMPARE(la72.marime, QSize(1200, 900));
        QVERIFY2(la72.jpeg.size() < la90.jpeg.size(), qPrintable(u"%1 %2"_s.arg(la72.jpeg.size()).arg(la90.jpeg.size())));
    }

    void jpegIntreg_data()
    {
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<bool>("intreg");
        // Start marker, then an APP0 segment whose length field 0010 counts itself: 16 bytes,
        // which with the two markers makes 20.
        const QByteArray antet = QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000");
        // An EXIF thumbnail's own end marker inside a segment does not count.
        const QByteArray exif = QByteArray::fromHex("FFE1000A") + QByteArray::fromHex("FFD9FFD9FFD9FFD9");
        // A scan header of 000C, 12 bytes, then 50 bytes of picture data with no FF among them, so
        // nothing in it can be taken for a marker.
        const QByteArray scan = QByteArray::fromHex("FFDA000C03010002110311003F00") + QByteArray(50, '\x12');
        QTest::newRow("întreg") << antet + scan + QByteArray::fromHex("FFD9") << true;
        // Bytes after the end marker are accepted: the marker counts even when it is not the last
        // thing in the file.
        QTest::newRow("cu date după sfârșit") << antet + scan + QByteArray::fromHex("FFD9") + QByteArray(30, '\0') << true;
        QTest::newRow("fără sfârșit") << antet + scan << false;
        QTest::newRow("sfârșit doar în miniatură") << antet + exif + scan << false;
        // The segment still claims 16 bytes but only 11 are left, so a parser that trusted the
        // length would read past the end.
        QTest::newRow("segment tăiat") << antet.left(antet.size() - 5) << false;
        // Data that is not a JPEG passes, since this check only looks for cut JPEGs; the decoder
        // has to judge the rest.
        QTest::newRow("nu e jpeg") << QByteArray("\x89PNG\r\n") << true;
    }

    void jpegIntreg()
    {
        QFETCH(QByteArray, date);
        QFETCH(bool, intreg);
        QCOMPARE(platforma::jpegIntreg(date), intreg);
    }

    void faraCameraIndisponibila()
    {
        AlegerePozaLinux a(&dialog_);
        QVERIFY(!a.sursaDisponibila(Sursa::Camera));
        QVERIFY(a.sursaDisponibila(Sursa::Galerie));
        QVERIFY(a.disponibil());
        const QFuture<AlegerePoza::Rezultat> f = a.alege(nullptr, {Sursa::Camera, 88, 800, true});
        // The refusal comes at once, without a turn of the event loop, so no dialog was waited
        // for.
        QVERIFY(f.isFinished());
        QCOMPARE(f.result().stare, Stare::Esuat);

        // With no file dialog the gallery is gone as well, and with neither source the picker as a
        // whole is unavailable.
        AlegerePozaLinux faraNimic(nullptr);
        QVERIFY(!faraNimic.sursaDisponibila(Sursa::Galerie));
        QVERIFY(!faraNimic.disponibil());
        QCOMPARE(asteapta(faraNimic.alege(nullptr, {Sursa::Galerie, 90, 1000})).stare, Stare::Esuat);
    }

    void camera_data()
    {
        QTest::addColumn<QString>("actiune");
        QTest::addColumn<Stare>("stare");
        QTest::newRow("Fă poza") << u"fa"_s << Stare::Aleasa;
        QTest::newRow("Fă poza cu Enter") << u"enter"_s << Stare::Aleasa;
        QTest::newRow("Renunță") << u"renunta"_s << Stare::Renuntat;
        QTest::newRow("Esc") << u"esc"_s << Stare::Renuntat;
    }

    void camera()
    {
        QFETCH(QString, actiune);
        QFETCH(Stare, stare);
        // Declared before the picker because the factory below keeps references to both variables.
        int pornite = 0;
        bool fata = false;
        // The factory stands in for a real camera. Its argument is the last field of the request,
        // and it is called within alege(), as the check on `fata` right after shows.
        AlegerePozaLinux a(&dialog_, [&](bool f) {
            fata = f;
            return std::make_unique<SursaTest>(&pornite);
        });
        QVERIFY(a.sursaDisponibila(Sursa::Camera));
        QWidget parinte;
        parinte.resize(800, 600);
        parinte.show();
        QFuture<AlegerePoza::Rezultat> f = a.alege(&parinte, {Sursa::Camera, 88, 800, true});
        QVERIFY(fata);
        QDialog* d = nullptr;
        // The dialog is found by object name among the parent's children, and it may appear only
        // on a later turn of the event loop.
        QTRY_VERIFY((d = parinte.findChild<QDialog*>(u"dialogCaptura"_s)) && d->isVisible());
        QCOMPARE(pornite, 1);
        auto* fa = d->findChild<QPushButton*>(u"faPoza"_s);
        // A click on a disabled button is ignored, so wait until the still can be taken.
        QTRY_VERIFY(fa->isEnabled());
        QCOMPARE(d->windowTitle(), u"Fă o poză"_s);
        if (actiune == u"fa") {
            // A fixed size keeps the saved picture comparable from one run to the next.
            d->resize(640, 480);
            QTRY_COMPARE(d->size(), QSize(640, 480));
            QVERIFY(d->grab().save(dosarCapturi + u"/dialog_captura.png"_s));
            QTest::mouseClick(fa, Qt::LeftButton);
        } else if (actiune == u"enter") {
            // Return is sent to the dialog, not to the button, so the test first makes sure that
            // the focus is where a user would find it.
            QTRY_VERIFY(fa->hasFocus());
            QTest::keyClick(d, Qt::Key_Return);
        } else if (actiune == u"renunta") {
            QTest::mouseClick(d->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        } else {
            QTest::keyClick(d, Qt::Key_Escape);
        }
        const AlegerePoza::Rezultat r = asteapta(f);
        QCOMPARE(r.stare, stare);
        // The dialog may be deleted after the answer was delivered, so its absence is waited for
        // and not checked at once.
        QTRY_VERIFY(!parinte.findChild<QDialog*>(u"dialogCaptura"_s));
        if (stare != Stare::Aleasa) {
            QVERIFY(r.jpeg.isEmpty());
            return;
        }
        // 1280 × 720 brought to 800 wide: 720 × 800 / 1280 = 450.
        QCOMPARE(r.marime, QSize(800, 450));
        const QJsonObject o = citeste(r.jpeg);
        QCOMPARE(o[u"format"_s].toString(), u"JPEG"_s);
        QCOMPARE(o[u"latime"_s].toInt(), 800);
        QCOMPARE(o[u"inaltime"_s].toInt(), 450);
        QCOMPARE(o[u"exif"_s].toBool(), false);
        QVERIFY(rosu(o[u"colturi"_s].toArray()[0]));
    }

    // A pick whose dialog goes with its parent still answers: nothing chosen.
    void parinteDisparut()
    {
        int pornite = 0;
        AlegerePozaLinux a(&dialog_, [&](bool) { return std::make_unique<SursaTest>(&pornite); });
        auto parinte = std::make_unique<QWidget>();
        parinte->show();
        QFuture<AlegerePoza::Rezultat> f = a.alege(parinte.get(), {Sursa::Camera, 72, 1600});
        QTRY_VERIFY(parinte->findChild<QDialog*>(u"dialogCaptura"_s));
        // Deleting the parent deletes the dialog as its child, with no button pressed. The future
        // still has to finish, or the caller would wait for ever.
        parinte.reset();
        QTRY_VERIFY(f.isFinished());
        QCOMPARE(f.result().stare, Stare::Renuntat);
    }
};

// The tests use real widgets, so they need a QApplication and a platform plugin.
QTEST_MAIN(TestAlegerePoza)
#include "test_alegere_poza.moc"
