// One wall tile offscreen, with its live player on offline cameras (nothing is opened): the
// controls in each form (wall tile, enlarged, one-column wall) for each set of capabilities,
// with talk possible or not and with relay buttons, as the widget shows them on hover; the
// outline and the badges; the quality cycle and its survival across tiles; the sound toggle
// reaching the same running player; "Înregistrări" at the camera-local moment; the empty cell;
// a camera or device named like markup shown as plain text.
#include "ceas_test.h"
#include "desktop/nav_pc.h"
#include "desktop/perete/dala_pc.h"
#include "desktop/perete/ptz_pc.h"
#include "desktop/tema_pc.h"
#include "media/live/live_player.h"
#include "nucleu/state.h"
#include "texte_ostile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QMenu>
#include <QTimer>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

CameraPtr camera(const QStringList& caps, bool pornita = false, bool talk = false, const QString& id = u"c1"_s,
                 const QJsonObject& altfel = {})
{
    QJsonObject o {{u"id"_s, id}, {u"nume"_s, u"Curte spate"_s}, {u"on"_s, pornita},
                   {u"caps"_s, QJsonArray::fromStringList(caps)}, {u"echipament"_s, u"nvr1"_s}};
    for (auto i = altfel.begin(); i != altfel.end(); ++i)
        o.insert(i.key(), i.value());
    if (talk) {
        o.insert(u"tok_talk"_s, u"vt"_s);
        o.insert(u"pb"_s, u"https://127.0.0.1:9/"_s);
    }
    return Camera::fromJson(o);
}

// What a page gives a tile of `camera`, in the enlarged form or not.
ConfigDala dala(CameraPtr camera, bool mare = false)
{
    ConfigDala c;
    c.camera = std::move(camera);
    c.mare = mare;
    return c;
}

QStringList indicii(const QList<Dala_::Control>& l)
{
    QStringList r;
    for (const auto& c : l)
        r << c.indiciu;
    return r;
}

// The tooltips of the tile's buttons, left to right, as shown.
QStringList butoaneAratate(Dala_& d)
{
    QList<QAbstractButton*> b = d.findChildren<QAbstractButton*>();
    b.erase(std::remove_if(b.begin(), b.end(), [](QAbstractButton* x) { return !x->isVisible() || x->toolTip().isEmpty()
                                                                                || x->inherits("ButonPtzPC_") || x->inherits("IconPC"); }),
            b.end());
    std::sort(b.begin(), b.end(), [](auto* x, auto* y) { return x->mapToGlobal(QPoint()).x() < y->mapToGlobal(QPoint()).x(); });
    QStringList r;
    for (auto* x : b)
        r << x->toolTip();
    return r;
}

void intra(Dala_& d)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), d.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&d, &e);
}

} // namespace

class TestDalaPC : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Dala_::ultima() = Calitate::Auto; }

    // The controls row, as a table: form × capabilities × talk × relay buttons.
    void controale_data()
    {
        QTest::addColumn<bool>("mare");
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<bool>("talk");
        QTest::addColumn<int>("relee");
        QTest::addColumn<bool>("scoate");
        QTest::addColumn<QStringList>("asteptat");
        const QStringList toate {u"audio"_s, u"usa"_s, u"ptz"_s, u"playback"_s};
        QTest::newRow("perete, nimic") << false << QStringList() << false << 0 << false
                                       << QStringList {u"Poză în Imagini"_s, u"Mare (dublu-clic)"_s};
        QTest::newRow("perete, tot, scoate") << false << toate << true << 0 << true
            << QStringList {u"Poză în Imagini"_s, u"Înregistrări"_s, u"Mare (dublu-clic)"_s, u"Scoate din grilă"_s};
        QTest::newRow("mare, tot, 2 relee") << true << toate << true << 2 << false
            << QStringList {u"Calitate: Auto (clic pentru HD)"_s, u"Vorbește"_s, u"Ușa"_s, u"Poarta curte"_s,
                            u"Lumină"_s, u"Pornește sunetul"_s, u"Poză în Imagini"_s, u"Înregistrări"_s,
                            u"Înapoi la grilă"_s};
        QTest::newRow("mare, talk fara token") << true << QStringList {u"talk"_s} << false << 0 << false
            << QStringList {u"Calitate: Auto (clic pentru HD)"_s, u"Poză în Imagini"_s, u"Înapoi la grilă"_s};
        // "privat" here stands for the private mode: the camera shows nothing to keep.
        QTest::newRow("mare, privata") << true << QStringList {u"privat"_s} << false << 0 << false
            << QStringList {u"Calitate: Auto (clic pentru HD)"_s, u"Înapoi la grilă"_s};
        QTest::newRow("o coloana, scoate, audio") << true << QStringList {u"audio"_s} << false << 0 << true
            << QStringList {u"Calitate: Auto (clic pentru HD)"_s, u"Pornește sunetul"_s, u"Poză în Imagini"_s,
                            u"Înapoi la grilă"_s, u"Scoate din grilă"_s};
    }
    void controale()
    {
        QFETCH(bool, mare);
        QFETCH(QStringList, caps);
        QFETCH(bool, talk);
        QFETCH(int, relee);
        QFETCH(bool, scoate);
        QFETCH(QStringList, asteptat);
        if (talk)
            caps << u"talk"_s;
        QList<Buton> butoane;
        const QStringList nume {u"Poarta curte"_s, u"Lumină"_s};
        for (int i = 0; i < relee; ++i)
            butoane.append(Buton {i + 1, nume[i], u"nvr1"_s, {}, 0, true});
        const bool privat = caps.removeAll(u"privat"_s) > 0;
        ConfigDala c = dala(camera(caps, false, talk, u"c1"_s, {{u"privat"_s, privat}}), mare);
        c.butoane = butoane;
        if (scoate)
            c.laScoate = [] {};
        Dala_ d(c);
        d.resize(900, 500);
        d.show();
        QVERIFY(d.controaleVizibile().isEmpty());
        QVERIFY(butoaneAratate(d).isEmpty());
        intra(d);
        QVERIFY(d.peste());
        QCOMPARE(indicii(d.controaleVizibile()), asteptat);
        QCOMPARE(butoaneAratate(d), asteptat);
        QEvent iesire(QEvent::Leave);
        QApplication::sendEvent(&d, &iesire);
        QVERIFY(butoaneAratate(d).isEmpty());
    }

    // The pan-tilt-zoom overlay only in the enlarged form of a camera with "ptz".
    void ptz()
    {
        Dala_ perete(dala(camera({u"ptz"_s})));
        QCOMPARE(perete.findChildren<PtzPC*>().size(), 0);
        Dala_ mare(dala(camera({u"ptz"_s}), true));
        QCOMPARE(mare.findChildren<PtzPC*>().size(), 1);
        mare.seteazaConfig(dala(camera({u"ptz"_s}), false));
        QCOMPARE(mare.findChildren<PtzPC*>().size(), 0);
    }

    void contur_data()
    {
        QTest::addColumn<std::optional<QString>>("clasa");
        QTest::addColumn<bool>("selectata");
        QTest::addColumn<std::optional<QColor>>("asteptat");
        QTest::newRow("persoana") << std::optional<QString>(u"persoana"_s) << true << std::optional<QColor>(P::clasa(u"persoana"_s));
        QTest::newRow("clasa goala") << std::optional<QString>(u""_s) << false << std::optional<QColor>(P::c(P::textStins));
        QTest::newRow("selectata") << std::optional<QString>() << true << std::optional<QColor>(P::c(0xFF4A576B));
        QTest::newRow("nimic") << std::optional<QString>() << false << std::optional<QColor>();
    }
    void contur()
    {
        QFETCH(std::optional<QString>, clasa);
        QFETCH(bool, selectata);
        QFETCH(std::optional<QColor>, asteptat);
        QCOMPARE(Dala_::contur(clasa, selectata), asteptat);
    }

    // The badges: "OFFLINE" for a camera that is off, the live text otherwise; the class label,
    // or "Detecție" for a class outside the table (the empty one too).
    void insigne()
    {
        ConfigDala c = dala(camera({u"playback"_s}));
        c.clasa = u""_s;
        Dala_ off(c);
        QCOMPARE(off.insigne(), (QStringList {u"OFFLINE"_s, u"Detecție"_s}));
        QCOMPARE(off.conturAcum(), std::optional<QColor>(P::c(P::textStins)));
        c = dala(camera({}, true));
        c.clasa = u"vehicul"_s;
        Dala_ on(c);
        QCOMPARE(on.insigne(), (QStringList {u"LIVE · SD · 0 kb/s"_s, u"Vehicul"_s}));
        on.bps().seteaza(2'500'000);
        QCOMPARE(on.insigne().first(), u"LIVE · SD · 2,5 Mb/s"_s);
        QCOMPARE(Dala_::textLive(true, true, 640'000), u"LIVE · HD · 640 kb/s"_s);
    }

    // Three clicks on the quality button come back to "Auto"; the chosen quality reaches the
    // running player, and a new enlarged tile opens in it; a wall tile stays on SD.
    void calitate()
    {
        Dala_ d(dala(camera({}), true));
        d.resize(800, 450);
        d.show();
        intra(d);
        QPointer<LivePlayer> p = d.player();
        const QStringList asteptat {u"Calitate: HD (clic pentru SD)"_s, u"Calitate: SD (clic pentru Auto)"_s,
                                    u"Calitate: Auto (clic pentru HD)"_s};
        for (const QString& t : asteptat) {
            d._apasa(d.controaleVizibile().first());
            QCOMPARE(d.controaleVizibile().first().indiciu, t);
            QCOMPARE(butoaneAratate(d).first(), t);
            QCOMPARE(d.player(), p.data());
        }
        d._apasa(d.controaleVizibile().first());
        QCOMPARE(p->config().calitate, std::optional(Calitate::Hd));
        Dala_ alta(dala(camera({}, false, false, u"c2"_s), true));
        QCOMPARE(alta.player()->config().calitate, std::optional(Calitate::Hd));
        Dala_ perete(dala(camera({}, false, false, u"c3"_s)));
        QCOMPARE(perete.player()->config().calitate, std::optional(Calitate::Sd));
        QVERIFY(perete.player()->config().compact);
        QVERIFY(!perete.player()->config().zoomabil);
        QVERIFY(alta.player()->config().zoomabil);
    }

    // The sound goes to the same player, only in the enlarged form.
    void sunet()
    {
        Dala_ d(dala(camera({u"audio"_s}), true));
        d.show();
        intra(d);
        QPointer<LivePlayer> p = d.player();
        QVERIFY(!p->config().sunet);
        d._apasa(d.controaleVizibile()[1]);
        QVERIFY(d.cuSunet());
        QVERIFY(p->config().sunet);
        QCOMPARE(d.controaleVizibile()[1].indiciu, u"Oprește sunetul"_s);
        d.seteazaConfig(dala(camera({u"audio"_s}), false));
        QCOMPARE(d.player(), p.data());
        QVERIFY(!p->config().sunet);
    }

    // "Înregistrări" asks for the camera-local moment two minutes ago (the site is UTC+2, the
    // computer UTC), with the camera alone; it stays on an offline camera, as the snapshot does.
    void inregistrari()
    {
        qputenv("TZ", "UTC");
        CeasTest ceas(QDateTime(QDate(2026, 3, 2), QTime(22, 30), Qt::UTC));
        AppState stare(&ceas);
        NavPC::reseteaza();
        Dala_ d(dala(camera({u"playback"_s})), nullptr, &ceas);
        d.show();
        intra(d);
        const auto c = d.controaleVizibile();
        QCOMPARE(c[0].indiciu, u"Poză în Imagini"_s);
        QCOMPARE(c[1].indiciu, u"Înregistrări"_s);
        d._apasa(c[1]);
        const auto cerere = NavPC::redare().valoare();
        QVERIFY(cerere);
        QCOMPARE(cerere->camere, QStringList {u"c1"_s});
        QCOMPARE(cerere->moment.date(), QDate(2026, 3, 3));
        QCOMPARE(cerere->moment.time(), QTime(0, 28));
        QCOMPARE(Dala_::momentRedare(QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC), -3600).time(),
                 QTime(8, 58));
    }

    // The menu's entry "Înapoi la grilă" / "Deschide mare" runs the double-click action, and the
    // double click does too; a click runs the click action.
    void actiuni()
    {
        int clic = 0, dublu = 0;
        ConfigDala c = dala(camera({}));
        c.laClic = [&] { ++clic; };
        c.laDubluClic = [&] { ++dublu; };
        Dala_ d(c);
        d.resize(400, 240);
        d.show();
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(200, 120));
        QCOMPARE(clic, 1);
        QTest::mouseDClick(&d, Qt::LeftButton, {}, QPoint(200, 120));
        QCOMPARE(dublu, 1);
        intra(d);
        d._apasa(d.controaleVizibile().last());
        QCOMPARE(dublu, 2);
    }

    // The right-click menu: its entries by form and capability; the first runs the double-click
    // action.
    void meniu_data()
    {
        QTest::addColumn<bool>("mare");
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<QStringList>("intrari");
        QTest::newRow("perete") << false << QStringList() << QStringList {u"Deschide mare (dublu-clic)"_s};
        QTest::newRow("mare cu usa") << true << QStringList {u"usa"_s}
                                     << QStringList {u"Înapoi la grilă"_s, u"Ușa"_s};
    }
    void meniu()
    {
        QFETCH(bool, mare);
        QFETCH(QStringList, caps);
        QFETCH(QStringList, intrari);
        int dublu = 0;
        ConfigDala c = dala(camera(caps), mare);
        c.laDubluClic = [&] { ++dublu; };
        Dala_ d(c);
        d.resize(400, 240);
        d.show();
        QStringList vazute;
        // The menu runs its own loop: a timer in it reads the entries and chooses the first.
        QTimer t;
        connect(&t, &QTimer::timeout, &d, [&] {
            auto* m = d.findChild<QMenu*>();
            if (!m || !m->isVisible())
                return;
            t.stop();
            for (QAction* a : m->actions())
                vazute << a->text();
            m->setActiveAction(m->actions().first());
            QTest::keyClick(m, Qt::Key_Return);
        });
        t.start(10);
        QTest::mouseClick(&d, Qt::RightButton, {}, QPoint(200, 120));
        QCOMPARE(vazute, intrari);
        QCOMPARE(dublu, 1);
    }

    // Backend texts on the tile are drawn as plain text: a camera or device named like a
    // picture in markup makes no picture, no tall label and no markup tooltip, in each form.
    void texteOstile_data()
    {
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<bool>("mare");
        QTest::addColumn<bool>("pornita");
        QTest::newRow("numele camerei, pe perete") << u"nume"_s << false << false;
        QTest::newRow("numele camerei, mărită") << u"nume"_s << true << false;
        QTest::newRow("numele camerei, pornită") << u"nume"_s << true << true;
        QTest::newRow("echipamentul, mărită") << u"echip"_s << true << true;
    }
    void texteOstile()
    {
        QFETCH(QString, cheie);
        QFETCH(bool, mare);
        QFETCH(bool, pornita);
        Dala_ d(dala(camera({u"playback"_s, u"audio"_s}, pornita, false, u"c1"_s, {{cheie, texteOstile::imagine}}), mare));
        d.resize(900, 500);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        intra(d);
        QCOMPARE(texteOstile::marcaje(&d), QStringList {});
        if (cheie == u"nume") {
            // The hostile name is there, as written.
            QStringList texte;
            for (QLabel* l : d.findChildren<QLabel*>())
                texte << l->text();
            QVERIFY2(texte.join(u'\n').contains(texteOstile::imagine), qPrintable(texte.join(u'|')));
        }
    }

    void locGol()
    {
        LocGol_ l(false);
        QVERIFY(!l.evidentiat());
        l.seteazaEvidentiat(true);
        QVERIFY(l.evidentiat());
        Eticheta_ e(u"Curte spate"_s);
        QVERIFY(e.sizeHint().width() > 60);
        // The text in whole words or not at all: a 7 × 7 wall's cell is too small for it (it
        // read "ge o cameră"), a narrow cell wraps it, a roomy cell has it on one line.
        l.resize(90, 70);
        QVERIFY(!l.arataText());
        l.resize(110, 200);
        QVERIFY(l.arataText());
        l.resize(400, 220);
        QVERIFY(l.arataText());
        l.resize(20, 20);
        QVERIFY(!l.arataText());
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QVERIFY(!l.grab().isNull()); // drawn without the text, and without a fault
    }
};

QTEST_MAIN(TestDalaPC)
#include "test_dala_pc.moc"
