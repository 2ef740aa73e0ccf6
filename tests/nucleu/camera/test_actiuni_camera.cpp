// The camera screen's action rules as tables: the row of buttons in each state (written as
// labels, "-" after a disabled one, "*" after a highlighted one), the relay buttons that
// belong to a camera, the stream a local recording films and the swipe's neighbour.
#include "nucleu/camera/actiuni_camera.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// Feeds hand-built button states, relay lists and camera lists to the rules of the camera screen
// and compares plain values. Most cases are table driven: Qt Test calls a slot ending in _data
// first, then runs the slot of the same name once for each row, and QFETCH reads the columns by
// name. The helpers turn actions into strings and build relays and cameras, so a row stays short.
// No state is kept between slots. The metatype declaration lets a StareActiuni be stored in a
// table column.
Q_DECLARE_METATYPE(StareActiuni)

namespace {

// The marks go on in a fixed order, "-" before "*", so a disabled and highlighted button ends in
// "-*". Comparing the lists checks order, labels and both flags at once.
QStringList scris(const QList<Actiune>& a)
{
    QStringList r;
    for (const Actiune& x : a)
        r << x.eticheta + (x.dezactivat ? u"-"_s : QString()) + (x.activ ? u"*"_s : QString());
    return r;
}

// Fields not set here keep the defaults of Buton; a rule that starts to read another field needs
// it set here too.
Buton releu(qint64 id, const QString& nume, const QString& dev, int canal)
{
    Buton b;
    b.id = id;
    b.nume = nume;
    b.echipament = dev;
    b.canal = canal;
    return b;
}

// The record is built through the JSON reader, with an empty "caps" array when playback is false.
// The name differs from the id ("Cam a" for "a"), so a mix-up of the two would show.
CameraPtr camera(const QString& id, bool playback)
{
    QJsonArray caps;
    if (playback)
        caps << u"playback"_s;
    return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Cam "_s + id)}, {"caps", caps}});
}

} // namespace

class TestActiuniCamera : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row names only the flags it needs and the rest keep their defaults, so leaving out live
    // means recorded mode. Designated initialisers must follow the order in which the struct
    // declares its fields.
    void rand_data()
    {
        QTest::addColumn<StareActiuni>("s");
        QTest::addColumn<QStringList>("asteptat");
        // These relays reach the rule already chosen; the choice by device and channel is tested
        // in releeCamera. The ids matter for the row with releuInCurs.
        const QList<Buton> relee {releu(7, u"Poartă"_s, u"nvr"_s, 1), releu(8, u"Lumină curte"_s, u"nvr"_s, 1)};
        QTest::newRow("live cu vorbire") << StareActiuni {.live = true, .vorbirePosibila = true}
                                         << QStringList {u"Vorbește"_s, u"Captură"_s, u"Filmează"_s};
        QTest::newRow("live fara talk") << StareActiuni {.live = true} << QStringList {u"Captură"_s, u"Filmează"_s};
        // Talking changes the label of the same button instead of adding a second one.
        QTest::newRow("vorbeste") << StareActiuni {.live = true, .vorbirePosibila = true, .vorbesc = true}
                                  << QStringList {u"Închide*"_s, u"Captură"_s, u"Filmează"_s};
        // While connecting, the button keeps its first label and is disabled but not highlighted.
        QTest::newRow("se conecteaza") << StareActiuni {.live = true, .vorbirePosibila = true, .seConecteaza = true}
                                       << QStringList {u"Vorbește-"_s, u"Captură"_s, u"Filmează"_s};
        // A snapshot in progress disables only its own button; filming can still be stopped.
        QTest::newRow("poza si filmare") << StareActiuni {.live = true, .pozaInCurs = true, .filmeaza = true}
                                         << QStringList {u"Captură-"_s, u"Oprește*"_s};
        QTest::newRow("ptz deschis") << StareActiuni {.live = true, .ptz = true, .ptzDeschis = true}
                                     << QStringList {u"Captură"_s, u"Filmează"_s, u"Mișcă*"_s};
        QTest::newRow("ptz inchis, usa") << StareActiuni {.live = true, .ptz = true, .usa = true}
                                         << QStringList {u"Captură"_s, u"Filmează"_s, u"Mișcă"_s, u"Ușa"_s};
        // Recorded: talk, snapshot, filming and the pad are live only.
        QTest::newRow("inregistrat cu inregistrator")
            << StareActiuni {.vorbirePosibila = true, .ptz = true, .areInregistrator = true, .fragmentPosibil = true}
            << QStringList {u"Salvează clip"_s, u"Blochează"_s};
        // The two recorded actions depend on separate flags: saving needs areInregistrator,
        // locking needs fragmentPosibil. The next row is the reverse case.
        QTest::newRow("inregistrat fara fragmente") << StareActiuni {.areInregistrator = true}
                                                    << QStringList {u"Salvează clip"_s};
        QTest::newRow("inregistrat fara inregistrator") << StareActiuni {.fragmentPosibil = true}
                                                        << QStringList {u"Blochează"_s};
        // A chosen detection clip hides both recorded actions although their flags are set; the
        // door stays.
        QTest::newRow("clip de detectie")
            << StareActiuni {.detectieAleasa = true, .areInregistrator = true, .fragmentPosibil = true, .usa = true}
            << QStringList {u"Ușa"_s};
        QTest::newRow("nimic") << StareActiuni {} << QStringList {};
        QTest::newRow("privata") << StareActiuni {.live = true, .vorbirePosibila = true, .privat = true}
                                 << QStringList {u"Vorbește"_s};
        // Privacy removes the snapshot and the start of filming, but a recording already running
        // keeps its stop button, or it could not be ended from this row.
        QTest::newRow("privata in timpul filmarii") << StareActiuni {.live = true, .filmeaza = true, .privat = true}
                                                    << QStringList {u"Oprește*"_s};
        QTest::newRow("relee") << StareActiuni {.usa = true, .relee = relee}
                               << QStringList {u"Ușa"_s, u"Poartă"_s, u"Lumină curte"_s};
        // One relay command in progress disables all the relays given, while only the one whose id
        // is 8 is highlighted.
        QTest::newRow("releu in curs") << StareActiuni {.live = true, .relee = relee, .releuInCurs = 8}
                                       << QStringList {u"Captură"_s, u"Filmează"_s, u"Poartă-"_s, u"Lumină curte-*"_s};
    }
    void rand()
    {
        QFETCH(StareActiuni, s);
        QTEST(scris(actiuniCamera(s)), "asteptat");
    }

    void releeCamera()
    {
        // Each decoy differs from device "nvr", channel 1 in one way: relay 2 has channel 0, relay
        // 3 another channel, relay 4 another device. Relays 1 and 5 remain, in list order.
        const QList<Buton> toate {releu(1, u"a"_s, u"nvr"_s, 1), releu(2, u"canal 0"_s, u"nvr"_s, 0),
                                  releu(3, u"alt canal"_s, u"nvr"_s, 2), releu(4, u"alt dev"_s, u"dvr"_s, 1),
                                  releu(5, u"b"_s, u"nvr"_s, 1)};
        auto ids = [](const QList<Buton>& l) {
            QList<qint64> r;
            for (const Buton& b : l)
                r << b.id;
            return r;
        };
        QCOMPARE(ids(butoaneCamera(toate, u"nvr"_s, 1)), (QList<qint64> {1, 5}));
        QCOMPARE(ids(butoaneCamera(toate, u"nvr"_s, 2)), (QList<qint64> {3}));
        // A relay without a channel never shows, even for a camera on channel 0.
        QCOMPARE(ids(butoaneCamera(toate, u"nvr"_s, 0)), (QList<qint64> {}));
        QCOMPARE(ids(butoaneCamera(toate, QString(), 1)), (QList<qint64> {}));
        // Two empty device names must not count as a match, even with equal channels.
        QCOMPARE(ids(butoaneCamera({releu(6, u"x"_s, QString(), 1)}, QString(), 1)), (QList<qint64> {}));
    }

    void filmare_data()
    {
        QTest::addColumn<bool>("hd");
        QTest::addColumn<QString>("mp4Hd");
        QTest::addColumn<QString>("asteptat");
        QTest::newRow("sd") << false << u"http://h/hd"_s << u"http://h/sd"_s;
        QTest::newRow("hd") << true << u"http://h/hd"_s << u"http://h/hd"_s;
        // HD is asked for but has no address, so the SD one is used.
        QTest::newRow("hd gol") << true << QString() << u"http://h/sd"_s;
    }
    void filmare()
    {
        QFETCH(bool, hd);
        QFETCH(QString, mp4Hd);
        QTEST(urlFilmare(hd, u"http://h/sd"_s, mp4Hd), "asteptat");
        // There is no fallback the other way: without HD chosen and without an SD address the
        // result is empty, even in the rows that have an HD address.
        QCOMPARE(urlFilmare(false, QString(), mp4Hd), QString());
    }

    void vecin_data()
    {
        QTest::addColumn<QStringList>("lista"); // "+" marks a camera with "playback"
        QTest::addColumn<bool>("caLive");
        QTest::addColumn<QString>("curent");
        QTest::addColumn<int>("directie");
        QTest::addColumn<QString>("asteptat");  // "" none
        // With one candidate, wrapping round would land on the same camera, so there is no
        // neighbour.
        QTest::newRow("una") << QStringList {u"a+"_s} << true << u"a"_s << 1 << QString();
        QTest::newRow("ultima spre prima") << QStringList {u"a+"_s, u"b+"_s, u"c+"_s} << true << u"c"_s << 1 << u"a"_s;
        QTest::newRow("prima spre ultima") << QStringList {u"a+"_s, u"b+"_s, u"c+"_s} << true << u"a"_s << -1 << u"c"_s;
        // Recorded mode drops "b" first, leaving a and c, so one step from a gives c.
        QTest::newRow("inregistrat doar playback")
            << QStringList {u"a+"_s, u"b"_s, u"c+"_s} << false << u"a"_s << 1 << u"c"_s;
        QTest::newRow("live toate") << QStringList {u"a+"_s, u"b"_s, u"c+"_s} << true << u"a"_s << 1 << u"b"_s;
        QTest::newRow("inregistrat una cu playback") << QStringList {u"a+"_s, u"b"_s} << false << u"a"_s << 1 << QString();
        // An unknown current camera counts as if it were the first: from index 0, -1 wraps to c,
        // and in the next row +1 gives b.
        QTest::newRow("lipsa din lista") << QStringList {u"a+"_s, u"b+"_s, u"c+"_s} << true << u"z"_s << -1 << u"c"_s;
        QTest::newRow("lipsa, urmatoarea") << QStringList {u"a+"_s, u"b+"_s, u"c+"_s} << true << u"z"_s << 1 << u"b"_s;
    }
    void vecin()
    {
        QFETCH(QStringList, lista);
        QFETCH(bool, caLive);
        QFETCH(QString, curent);
        QFETCH(int, directie);
        QFETCH(QString, asteptat);
        QList<CameraPtr> camere;
        // Taken by value because the "+" is cut off before the rest becomes the id.
        for (QString s : lista) {
            const bool pb = s.endsWith(u'+');
            if (pb)
                s.chop(1);
            camere << camera(s, pb);
        }
        // The null entry must be filtered out. If it stayed, a step forward from c would reach it
        // instead of wrapping to a, and reading its id would crash.
        camere << nullptr;
        // The index belongs to the filtered list, not to camere: in the playback-only row index 1
        // is c here but b in the full list.
        const QList<CameraPtr> c = candidatiGlisare(camere, caLive);
        const std::optional<qsizetype> i = indexVecin(c, curent, directie);
        QCOMPARE(i ? c[*i]->id() : QString(), asteptat);
    }
};

QTEST_MAIN(TestActiuniCamera)
#include "test_actiuni_camera.moc"
