// The Monitor page's choices as tables: the view for each state, the toolbar's title,
// subtitle and actions (an enlarged identifier that names no camera included), the recordings
// jump's cameras and moment, the clip's cameras and columns (at most 16 cameras), the enlarged
// camera's relay buttons and the status bar's stream text.
#include "desktop/perete/antet_live_pc.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace live_pc;
using A = Actiune;

// Lets a list of actions travel inside a QVariant, which the "actiuni" column of antet_data() and
// its QTEST need. The macro has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(QList<live_pc::Actiune>)

namespace {

// Builds the camera through Camera::fromJson, so the tests read the same keys as that parser. The
// name derives from the identifier: "c1" becomes "Cam c1", the title that antet() expects.
CameraPtr cam(const QString& id, const QStringList& caps = {}, const QString& echip = {}, const QString& loc = {})
{
    // Each test camera sits on device "nvr1", channel 2; butoane() matches its relay buttons
    // against this pair, so changing it here changes that test's result.
    QJsonObject isup;
    isup.insert(u"device_id"_s, u"nvr1"_s);
    isup.insert(u"canal"_s, 2);
    QJsonObject o;
    o.insert(u"id"_s, id);
    // The explicit QString matters where + yields a string builder, which does not convert to a
    // JSON value in one step.
    o.insert(u"nume"_s, QString(u"Cam "_s + id));
    o.insert(u"echip"_s, echip);
    o.insert(u"loc"_s, loc);
    o.insert(u"caps"_s, QJsonArray::fromStringList(caps));
    o.insert(u"isup"_s, isup);
    return Camera::fromJson(o);
}

// Numbering starts at 1, so n = 3 gives c1, c2, c3, and n = 0 gives an empty list. The default
// "playback" capability makes every one of them eligible in redare().
QList<CameraPtr> camere(int n, const QStringList& caps = {u"playback"_s})
{
    QList<CameraPtr> r;
    for (int i = 1; i <= n; ++i)
        r << cam(u"c"_s + QString::number(i), caps);
    return r;
}

} // namespace

// The class has no fields, so its slots depend on no order among themselves. A slot with a _data
// twin runs once per row of that table.
class TestAntetLivePC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A clip wins over an enlarged camera, and needs no camera to be chosen.
    void vederi()
    {
        const CameraPtr c = cam(u"c1"_s);
        QCOMPARE(vedere(false, nullptr), Vedere::Perete);
        QCOMPARE(vedere(false, c), Vedere::Mare);
        QCOMPARE(vedere(true, c), Vedere::Clip);
        QCOMPARE(vedere(true, nullptr), Vedere::Clip);
    }

    // "mareSetat" and "mareCunoscut" are separate columns because an enlarged identifier can be
    // set while no camera answers to it; the toolbar follows the first, the title and subtitle the
    // second.
    void antet_data()
    {
        QTest::addColumn<bool>("clip");
        QTest::addColumn<bool>("mareSetat");
        QTest::addColumn<bool>("mareCunoscut");
        QTest::addColumn<int>("inGrila");
        QTest::addColumn<bool>("cameraClip");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<QList<A>>("actiuni");
        QTest::addColumn<QString>("redare");

        const QList<A> perete {A::Segment, A::Pauza, A::Redare, A::SalveazaGrila, A::Detectii};
        const QList<A> mare {A::InapoiLaGrila, A::Pauza, A::Redare, A::Detectii};
        QTest::newRow("perete") << false << false << false << 9 << false << u"Intrări"_s << subtitluPerete << perete
                                << u"Redare sincronă"_s;
        // The camera has both a device name and a place ("Curte"); the device name is the one
        // expected as subtitle.
        QTest::newRow("mare") << false << true << true << 9 << false << u"Cam c1"_s << u"NVR curte"_s << mare
                              << u"Înregistrări"_s;
        // An enlarged identifier of no camera: the wall under the enlarged view's toolbar.
        QTest::newRow("mare necunoscut") << false << true << false << 9 << false << u"Intrări"_s << subtitluPerete
                                         << mare << u"Redare sincronă"_s;
        QTest::newRow("clip cu mare") << true << true << true << 4 << true << u"Cam c1"_s << u"NVR curte"_s
                                      << QList<A> {A::ToateLaOra, A::InapoiLaGrila, A::Pauza, A::Redare, A::Detectii}
                                      << u"Înregistrări"_s;
        // With a single camera on the grid ToateLaOra is not offered, so the actions shrink to
        // those of the plain enlarged view.
        QTest::newRow("clip cu mare, o cameră pe grilă") << true << true << true << 1 << true << u"Cam c1"_s
                                                         << u"NVR curte"_s << mare << u"Înregistrări"_s;
        // With nothing enlarged the clip covers the grid, and DoarCamera takes the place of
        // ToateLaOra. The next row drops it because the clip's camera is not known.
        QTest::newRow("clip pe grilă") << true << false << false << 4 << true << u"Clip detecție · Intrări"_s
                                       << u"Toate camerele din grilă, la ora detecției"_s
                                       << QList<A> {A::DoarCamera, A::InapoiLaGrila, A::Pauza, A::Redare, A::Detectii}
                                       << u"Redare sincronă"_s;
        QTest::newRow("clip, cameră străină") << true << false << false << 4 << false << u"Clip detecție · Intrări"_s
                                              << u"Toate camerele din grilă, la ora detecției"_s << mare
                                              << u"Redare sincronă"_s;
    }

    void antet()
    {
        QFETCH(bool, clip);
        QFETCH(bool, mareSetat);
        QFETCH(bool, mareCunoscut);
        QFETCH(int, inGrila);
        QFETCH(bool, cameraClip);
        IntrareAntet in;
        in.numeGrila = u"Intrări"_s;
        in.clip = clip;
        in.mareSetat = mareSetat;
        // Null here while mareSetat stays true is what produces the "mare necunoscut" case.
        in.mare = mareCunoscut ? cam(u"c1"_s, {}, u"NVR curte"_s, u"Curte"_s) : nullptr;
        in.inGrila = inGrila;
        in.cameraClipCunoscuta = cameraClip;
        // The qualifier is required: inside the class, plain antet names this slot and hides the
        // function under test.
        const Antet a = live_pc::antet(in);
        QTEST(a.titlu, "titlu");
        QTEST(a.subtitlu, "subtitlu");
        QTEST(a.actiuni, "actiuni");
        QTEST(a.textRedare, "redare");
    }

    void texteComutate()
    {
        // Starts from the struct's defaults, which the first two checks show to be not paused and
        // with detections visible.
        IntrareAntet in;
        QCOMPARE(live_pc::antet(in).indiciuPauza, u"Pauză la toate (Spațiu)"_s);
        QCOMPARE(live_pc::antet(in).indiciuDetectii, u"Ascunde detecțiile"_s);
        in.pauza = true;
        in.detectiiVizibile = false;
        QCOMPARE(live_pc::antet(in).indiciuPauza, u"Pornește (Spațiu)"_s);
        QCOMPARE(live_pc::antet(in).indiciuDetectii, u"Arată detecțiile"_s);
        // The device's name, else the place.
        in.mare = cam(u"c1"_s, {}, {}, u"Curte"_s);
        QCOMPARE(live_pc::antet(in).subtitlu, u"Curte"_s);
        QCOMPARE(etichetaColoane(1), u"1"_s);
        // The label is the number of cells, not of columns: 7 × 7 = 49.
        QCOMPARE(etichetaColoane(7), u"49"_s);
    }

    void redare()
    {
        // Six cameras with playback: the first four, in cell order; a camera without it is
        // skipped; the enlarged camera goes alone, whatever its rights.
        QList<CameraPtr> g = camere(6);
        // Placed second, between c1 and c2. Skipping it must not use up one of the four places, so
        // c4 is still in the result and only c5 and c6 fall off.
        g.insert(1, cam(u"fara"_s));
        QCOMPARE(camereRedare(nullptr, g), (QStringList {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s}));
        QCOMPARE(camereRedare(cam(u"x"_s), g), QStringList {u"x"_s});
        QVERIFY(camereRedare(nullptr, {cam(u"fara"_s)}).isEmpty());
        // Camera-local now minus 300 s, whatever the computer's zone.
        const QDateTime acum(QDate(2026, 3, 2), QTime(0, 2, 0), Qt::UTC);
        // 00:02 UTC plus 7200 s is 02:02 at the camera, less 300 s is 01:57. The expected value
        // has no zone given, so the camera's clock reading is compared as local time.
        QCOMPARE(momentLocal(acum, 7200, 300), QDateTime(QDate(2026, 3, 2), QTime(1, 57, 0)));
        // With no offset the subtraction crosses midnight, so the date must step back as well.
        QCOMPARE(momentLocal(acum, 0, 300), QDateTime(QDate(2026, 3, 1), QTime(23, 57, 0)));
    }

    // The expected columns are the smallest square side that holds the cameras: 4 need 2, 5 need
    // 3, 16 need 4.
    void clip_data()
    {
        QTest::addColumn<bool>("mareSetat");
        QTest::addColumn<bool>("mareCunoscut");
        QTest::addColumn<int>("inGrila");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("coloane");
        QTest::newRow("mare") << true << true << 9 << QStringList {u"m"_s} << 1;
        // The event's camera stands in for the unknown one; the nine cameras on the grid are not
        // used.
        QTest::newRow("mare necunoscut: camera evenimentului") << true << false << 9 << QStringList {u"ev"_s} << 1;
        QTest::newRow("o cameră") << false << false << 1 << QStringList {u"c1"_s} << 1;
        QTest::newRow("4") << false << false << 4 << QStringList {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s} << 2;
        QTest::newRow("5") << false << false << 5 << QStringList {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s} << 3;
        QStringList primele16;
        for (int i = 1; i <= 16; ++i)
            primele16 << u"c"_s + QString::number(i);
        // The cut to 16 comes before the columns are chosen, giving 4 rather than 7.
        QTest::newRow("49: primele 16") << false << false << 49 << primele16 << 4;
        QTest::newRow("grilă goală") << false << false << 0 << QStringList {u"ev"_s} << 1;
    }

    void clip()
    {
        QFETCH(bool, mareSetat);
        QFETCH(bool, mareCunoscut);
        QFETCH(int, inGrila);
        // The identifiers "m", "c1" and up, and "ev" differ by source, so the resulting list shows
        // whether the enlarged camera, the grid or the event supplied it.
        const auto r = camereClip(mareSetat, mareCunoscut ? cam(u"m"_s) : nullptr, camere(inGrila), cam(u"ev"_s));
        QStringList ids;
        for (const auto& c : r.camere)
            ids << c->id();
        QTEST(ids, "ids");
        QTEST(r.coloane, "coloane");
        // No camera of the account for the event either: nothing.
        QVERIFY(camereClip(true, nullptr, {}, nullptr).camere.isEmpty());
    }

    // A button belongs to the camera only when both device and channel match. Channel 0 on the
    // same device does not count as a match for all channels, and the order of the input is kept.
    void butoane()
    {
        const CameraPtr c = cam(u"c1"_s);
        const QList<Buton> toate {
            Buton {1, u"Poarta"_s, u"nvr1"_s, {}, 2, true}, Buton {2, u"Alt canal"_s, u"nvr1"_s, {}, 3, true},
            Buton {3, u"Alt echipament"_s, u"nvr2"_s, {}, 2, true}, Buton {4, u"Canal 0"_s, u"nvr1"_s, {}, 0, true},
            Buton {5, u"Lumina"_s, u"nvr1"_s, {}, 2, true}};
        QStringList nume;
        for (const Buton& b : butoaneCamera(toate, *c))
            nume << b.nume;
        QCOMPARE(nume, (QStringList {u"Poarta"_s, u"Lumina"_s}));
    }

    // Either a first argument of 1 or a true second argument is enough for the main stream; 3 with
    // false gives the secondary one.
    void flux()
    {
        QCOMPARE(textFlux(1, false), u"Flux principal (calitate maximă)"_s);
        QCOMPARE(textFlux(3, true), u"Flux principal (calitate maximă)"_s);
        QCOMPARE(textFlux(3, false), u"Flux secundar în grilă · principal la dublu-clic"_s);
        QCOMPARE(textTaste, u"Spațiu: pauză · 1–7: grilă · Esc: înapoi · F11: ecran complet"_s);
    }
};

// Runs with a core application only, so a test added here cannot create widgets unless this
// becomes QTEST_MAIN.
QTEST_GUILESS_MAIN(TestAntetLivePC)
#include "test_antet_live_pc.moc"
