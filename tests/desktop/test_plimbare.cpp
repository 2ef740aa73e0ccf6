// A person's walk through the running client, as the README's run command starts it (the local
// demo), on an X display of its own with a tray host and a notification daemon (python3-dbusmock
// on the run's private session bus), driven with real X input through xdotool: sign-in and the
// welcome tour, home, the wall (every layout by its key, Space, a camera enlarged and given back
// with Esc, the pan-tilt-zoom camera's arrows, and 20 times the sequence that once crashed the
// wall: a double-click on "Curte", a click on the black band above its enlarged picture, 3),
// "Înregistrări", "Activitate", an event's box and the camera screen opened inside it, and the
// exit from the tray's menu. In the sanitizer build the client is the one built with
// AddressSanitizer and UndefinedBehaviorSanitizer: any report of theirs, a crash or an exit code
// other than 0 fails the test. Each step waits until the window shows it was taken. Pictures of
// the steps are left in the build folder (teste_plimbare/).
#include "avertismente_qt.h"
#include "demo_x11.h"
#include "notificari_mock.h"
#include "tava_mock.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace demo;

namespace {

const QString dosarPoze = QStringLiteral(OSTREL_BUILD_DIR "/teste_plimbare");
constexpr QRgb kPanou = qRgb(0x0D, 0x12, 0x1B);

// Where things stand in the client's window on a 1920 × 1080 display (its default size there).
// The side menu's lit entry is looked for down this column, inside its band, left of the icons.
constexpr int kXMeniu = 16;
// The menu's first four entries ("Acasă", "Monitor", "Înregistrări", "Activitate"): the middle of
// the first and the step between them.
constexpr int kYMeniu0 = 78, kPasMeniu = 42;
// The wall's header, where the layout chips stand (the chosen one red).
constexpr int kYChipSus = 100, kYChipJos = 140, kXChipStanga = 430, kXChipDreapta = 1100;
// "Curte", the second cell of the 4 × 4 wall, and the black band above its picture once enlarged.
const QPoint kCurte(665, 280), kBandaNeagra(648, 240);
// The first row of the activity table.
const QPoint kPrimulEveniment(516, 313);
// The activity page's "Mișcare" chip, its "‹" (the day before) and the date box beside it.
const QPoint kChipMiscare(568, 180), kZiuaDinainte(950, 78);
const QRect kCasetaZi(980, 62, 124, 32);

bool langaPanou(QRgb c)
{
    return std::abs(qRed(c) - qRed(kPanou)) + std::abs(qGreen(c) - qGreen(kPanou)) + std::abs(qBlue(c) - qBlue(kPanou))
        < 24;
}

// The index of the side menu's lit entry among the first four, -1 when none or more than one is
// lit (a dialog darkens the whole window, which lights none).
int intrareAprinsa(const QImage& img)
{
    if (img.width() <= kXMeniu)
        return -1;
    int gasit = -1;
    for (int i = 0; i < 4; ++i) {
        const int y = kYMeniu0 + i * kPasMeniu;
        if (y >= img.height())
            return -1;
        if (!langaPanou(img.pixel(kXMeniu, y))) {
            if (gasit >= 0)
                return -1;
            gasit = i;
        }
    }
    return gasit;
}

// The middle of the red layout chip in the wall's header; -1 without one (an enlarged camera
// shows "Înapoi la grilă" there instead).
int chipRosu(const QImage& img)
{
    for (int y = kYChipSus; y <= kYChipJos && y < img.height(); y += 2) {
        int inceput = -1;
        for (int x = kXChipStanga; x <= kXChipDreapta && x < img.width(); ++x) {
            if (rosu(img.pixel(x, y))) {
                if (inceput < 0)
                    inceput = x;
            } else if (inceput >= 0) {
                if (x - inceput >= 24)
                    return (inceput + x) / 2;
                inceput = -1;
            }
        }
    }
    return -1;
}

// The welcome tour, ready for the keyboard: its red "Mai departe" button in the lower middle of
// the window, and left of it the focus ring around "Sari peste" (a white line), which shows only
// once the tour has taken the keyboard.
bool tur(const QImage& img)
{
    const auto alb = [](QRgb c) { return qRed(c) > 0xD0 && qGreen(c) > 0xD0 && qBlue(c) > 0xD0; };
    for (int y = img.height() / 2; y < img.height() * 4 / 5; y += 2) {
        int rand = 0;
        for (int x = img.width() / 3; x < img.width() * 2 / 3; ++x) {
            rand = rosu(img.pixel(x, y)) ? rand + 1 : 0;
            if (rand < 120)
                continue;
            for (int yi = std::max(0, y - 40); yi < std::min(img.height(), y + 40); ++yi) {
                int linie = 0;
                for (int xi = img.width() / 4; xi < x - 120; ++xi) {
                    linie = alb(img.pixel(xi, yi)) ? linie + 1 : 0;
                    if (linie >= 80)
                        return true;
                }
            }
            break;
        }
    }
    return false;
}

// The first row of the activity table shows a motion event (its green kind badge).
bool primulRandMiscare(const QImage& img)
{
    int verzi = 0;
    for (int x = kPrimulEveniment.x() - 180; x < kPrimulEveniment.x() - 90; ++x)
        for (int y = kPrimulEveniment.y() - 8; y <= kPrimulEveniment.y() + 8; ++y) {
            const QRgb c = img.pixel(x, y);
            verzi += qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 30;
        }
    return verzi > 20;
}

// An event's box, fully shown: the window darkened around it (no lit menu entry, no main frame)
// and its close button's white cross in the top right of the box.
bool cutieGata(const QImage& img)
{
    return intrareAprinsa(img) < 0 && !cadruPrincipal(img);
}

// The width of the widest focus ring (a white horizontal line of 40 px or more) in the middle of
// the window, where an event's box stands; 0 without one.
int latimeFocus(const QImage& img)
{
    int cea = 0;
    for (int y = img.height() / 6; y < img.height() * 5 / 6; ++y) {
        int linie = 0;
        for (int x = img.width() / 5; x < img.width() * 4 / 5; ++x) {
            const QRgb c = img.pixel(x, y);
            linie = qRed(c) > 0xD0 && qGreen(c) > 0xD0 && qBlue(c) > 0xD0 ? linie + 1 : 0;
            if (linie >= 40)
                cea = std::max(cea, linie);
        }
    }
    return cea;
}

// The camera screen: its timeline's recorded band, a blue line 200 px long or more (over an
// hour of recording; the test picture's blue stripe is far narrower).
bool ecranCamera(const QImage& img)
{
    for (int y = img.height() / 3; y < img.height() * 5 / 6; y += 2) {
        int linie = 0;
        for (int x = img.width() / 6; x < img.width() * 5 / 6; ++x) {
            const QRgb c = img.pixel(x, y);
            linie = qBlue(c) > 0xC0 && qRed(c) < 0x60 && qGreen(c) > 0x50 && qGreen(c) < 0xA8 ? linie + 1 : 0;
            if (linie >= 200)
                return true;
        }
    }
    return false;
}

// What the sanitizers print when they find something (each then ends the client).
bool raportSanitizer(const QString& jurnal)
{
    return jurnal.contains(u"ERROR: AddressSanitizer") || jurnal.contains(u"ERROR: LeakSanitizer")
        || jurnal.contains(u"runtime error:") || jurnal.contains(u"SUMMARY: UndefinedBehaviorSanitizer");
}

} // namespace

class TestPlimbare : public QObject {
    Q_OBJECT

    GazdaTava tava_;
    DaemonNotificari daemon_;
    QProcess demo_;
    QString id_;
    QString jurnal_; // the run command's error output so far (the client's with it)
    QImage ultima_;
    int pas_ = 0;

    // Reads what the run command printed on its error output so far.
    void citesteJurnal() { jurnal_ += QString::fromUtf8(demo_.readAllStandardError()); }

    // Waits until `conditie` holds for a picture of the window (up to two minutes; a client
    // that ended ends the wait). The picture is kept under the step's `nume` (on failure always),
    // and a failure says where the walk stopped.
    bool asteapta(const char* nume, const std::function<bool(const QImage&)>& conditie, bool pastreaza = true)
    {
        bool ok = false;
        (void)QTest::qWaitFor(
            [&] {
                if (demo_.state() != QProcess::Running)
                    return true;
                ultima_ = poza(id_);
                return ok = !ultima_.isNull() && conditie(ultima_);
            },
            120000);
        citesteJurnal();
        if (pastreaza || !ok)
            ultima_.save(QStringLiteral("%1/%2_%3.png").arg(dosarPoze).arg(++pas_, 2, 10, QLatin1Char('0')).arg(QLatin1String(nume)));
        if (!ok)
            qWarning("the walk stopped at \"%s\"; the client %s; its error output ends:\n%s", nume,
                     demo_.state() == QProcess::Running ? "runs" : "ended", qPrintable(jurnal_.right(4000)));
        return ok;
    }

    // Keys go where the keyboard is, as a person's do (the pointer stays over the window, which has
    // the focus without a window manager); a key sent to a window is a synthetic one, which Qt
    // ignores.
    void tasta(const QString& t) { xdotool({QStringLiteral("key"), t}); }
    void clic(QPoint p, int repetari = 1)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), id_,
                 QString::number(p.x()), QString::number(p.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repetari), QStringLiteral("1")});
    }

    // A side menu entry by its shortcut (Ctrl + 1 … 4), waited for until it is lit.
    bool sectiune(int i, const char* nume)
    {
        tasta(QStringLiteral("ctrl+%1").arg(i + 1));
        return asteapta(nume, [i](const QImage& img) { return intrareAprinsa(img) == i; });
    }

    // A wall layout by its key; the red chip moves from where it was.
    bool grila(int tastaGrila, int chipInainte, int* chip, const char* nume, bool pastreaza = true)
    {
        tasta(QString::number(tastaGrila));
        return asteapta(
            nume,
            [&](const QImage& img) {
                *chip = chipRosu(img);
                return *chip >= 0 && *chip != chipInainte;
            },
            pastreaza);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs the test run's X display");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus of keyring_privat.sh");
        QVERIFY(QDir(dosarPoze).removeRecursively() && QDir().mkpath(dosarPoze));
        QVERIFY(periiDemo().isEmpty());
        QVERIFY(tava_.porneste());
        QVERIFY(daemon_.porneste());
    }

    void plimbare()
    {
        porneste(demo_);
        QVERIFY(demo_.waitForStarted());
        Oprire oprire{demo_};

        // Sign-in, typed into the real window.
        const Cont cont = contulDemo(demo_);
        QVERIFY2(!cont.ident.isEmpty(), qPrintable(cont.linie + QString::fromUtf8(demo_.readAllStandardError())));
        QVERIFY(QTest::qWaitFor([&] { return !(id_ = idFereastra()).isEmpty(); }, 120000));
        QVERIFY(asteapta("autentificare", cardLogin));
        completeaza(id_, ultima_, cont);
        tasta(QStringLiteral("Return"));

        // The welcome tour over the first frame ("Sari peste" has the keyboard), then home.
        QVERIFY(asteapta("tur", tur));
        tasta(QStringLiteral("space"));
        QVERIFY(asteapta("acasa", [](const QImage& img) { return cadruPrincipal(img) && intrareAprinsa(img) == 0; }));

        // The wall: every layout by its key, each moving the red chip; the chips stand left to
        // right in the keys' order.
        QVERIFY(sectiune(1, "monitor"));
        int chip = -1;
        QVERIFY(asteapta("perete", [&](const QImage& img) { return (chip = chipRosu(img)) >= 0; }));
        const int chip16 = chip;
        QList<int> locuri(8, -1);
        for (int k : {1, 2, 3, 5, 6, 7, 4}) {
            QVERIFY(grila(k, chip, &chip, qPrintable(QStringLiteral("grila_%1").arg(k))));
            locuri[k] = chip;
        }
        QCOMPARE(chip, chip16);
        for (int k = 2; k <= 7; ++k)
            QVERIFY2(locuri[k] > locuri[k - 1], qPrintable(QStringLiteral("chip %1 at %2, chip %3 at %4")
                                                                   .arg(k - 1)
                                                                   .arg(locuri[k - 1])
                                                                   .arg(k)
                                                                   .arg(locuri[k])));
        // Space pauses every tile and plays them again.
        tasta(QStringLiteral("space"));
        tasta(QStringLiteral("space"));

        // A camera enlarged by a double-click, its pan-tilt-zoom arrows, Esc back to the wall.
        clic(kCurte, 2);
        QVERIFY(asteapta("marit", [](const QImage& img) { return chipRosu(img) < 0 && intrareAprinsa(img) == 1; }));
        tasta(QStringLiteral("Left"));
        tasta(QStringLiteral("Right"));
        tasta(QStringLiteral("Escape"));
        QVERIFY(asteapta("inapoi", [&](const QImage& img) { return chipRosu(img) == chip16; }));

        // The sequence that crashed the wall when a layout change deleted the widget under the
        // pointer: enlarge "Curte", click the black band above its picture, 3; then 4 for the
        // next round.
        for (int i = 0; i < 20; ++i) {
            clic(kCurte, 2);
            QVERIFY(asteapta("secventa_marit", [](const QImage& img) { return chipRosu(img) < 0; }, false));
            clic(kBandaNeagra);
            QVERIFY(grila(3, -1, &chip, "secventa_3", false));
            QCOMPARE(chip, locuri[3]);
            QVERIFY(grila(4, chip, &chip, "secventa_4", false));
            QCOMPARE(chip, chip16);
        }

        // The recordings and the activity.
        QVERIFY(sectiune(2, "inregistrari"));
        QVERIFY(sectiune(3, "activitate"));

        // Yesterday's activity, a whole day whatever the hour (just after midnight today has
        // next to nothing): "‹" beside the date, which then reads another day.
        const QImage azi = ultima_;
        clic(kZiuaDinainte);
        QVERIFY(asteapta("ieri", [&](const QImage& img) { return img.copy(kCasetaZi) != azi.copy(kCasetaZi); }));

        // A motion event's box: the "Mișcare" chip, then a double-click on the table's first
        // row (the demo keeps an event only where its camera recorded it). The keyboard then goes round the box's controls until "Vezi înregistrarea" has
        // it, told by its focus ring's width (195 px; "Link temporar" 165, "Corect" 92,
        // "Greșit" 88, "Live" 79, "Clip 15 s" narrower too), and Enter opens the camera screen
        // inside the box.
        clic(kChipMiscare);
        QVERIFY(asteapta("miscare", primulRandMiscare));
        clic(kPrimulEveniment, 2);
        QVERIFY(asteapta("eveniment", cutieGata));
        bool gasit = false;
        for (int i = 0; i < 30 && !gasit; ++i) {
            tasta(QStringLiteral("Tab"));
            gasit = QTest::qWaitFor(
                [&] {
                    const int l = latimeFocus(ultima_ = poza(id_));
                    return l >= 180 && l <= 215;
                },
                3000);
        }
        ultima_.save(dosarPoze + QStringLiteral("/vezi_inregistrarea.png"));
        QVERIFY2(gasit, "the keyboard never reached \"Vezi înregistrarea\"");
        tasta(QStringLiteral("Return"));
        QVERIFY(asteapta("ecran_camera", ecranCamera));
        // Esc gives the box back, and the window with it.
        QVERIFY(QTest::qWaitFor(
            [&] {
                tasta(QStringLiteral("Escape"));
                return QTest::qWaitFor([&] { return cadruPrincipal(poza(id_)); }, 2000);
            },
            30000));
        QVERIFY(asteapta("dupa_eveniment", [](const QImage& img) { return intrareAprinsa(img) == 3; }));

        // "Ieșire" from the tray's menu ends the client with code 0, and the run command with it.
        QString element;
        QTRY_VERIFY_WITH_TIMEOUT(!(element = GazdaTava::element()).isEmpty(), 20000);
        const QList<ElementMeniu> meniu = GazdaTava::meniu(element);
        QVERIFY(!meniu.isEmpty());
        QCOMPARE(meniu.last().eticheta, QStringLiteral("Ieșire (opresc și notificările)"));
        QVERIFY(GazdaTava::clic(element, meniu.last().id));
        QVERIFY(demo_.waitForFinished(60000));
        citesteJurnal();
        QVERIFY2(!raportSanitizer(jurnal_), qPrintable(jurnal_.right(8000)));
        QVERIFY2(demo_.exitStatus() == QProcess::NormalExit && demo_.exitCode() == 0,
                 qPrintable(QStringLiteral("exit code %1; the error output ends:\n%2").arg(demo_.exitCode()).arg(jurnal_.right(4000))));
        QTRY_VERIFY_WITH_TIMEOUT(periiDemo().isEmpty(), 10000);
        QVERIFY2(!avertismenteQt::inIesire(jurnal_), qPrintable(jurnal_));
    }

    void cleanup()
    {
        // A failed step leaves the client running: whatever the sanitizers said before it counts.
        citesteJurnal();
        if (raportSanitizer(jurnal_))
            qWarning("%s", qPrintable(jurnal_.right(8000)));
    }
};

QTEST_MAIN(TestPlimbare)
#include "test_plimbare.moc"
