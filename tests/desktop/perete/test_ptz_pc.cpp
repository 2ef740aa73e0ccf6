// The wall's pan-tilt-zoom overlay and door dialog against the scripted backend, its request
// log read back with the arrival and answer times: a hold's back-to-back commands and their
// bodies, a quick click, a refusal in mid-hold, a newer press overtaking an older one, every way
// a hold ends without a release (the panel hidden, folded or destroyed, the window deactivated,
// a popup taking the input, the release far from the button), the ten buttons and their
// directions, folding; the door dialog's rows, the device and channel of each kind of camera,
// the reply's message or "Gata.", a refusal, a dismissal, a caller gone before the answer.
#include "backend_folosit.h"
#include "chei_json.h"
#include "desktop/perete/ptz_pc.h"
#include "desktop/perete/usa_pc.h"
#include "desktop/tema_pc.h"
#include "media/live/rand_lista.h"
#include "nucleu/modele.h"
#include "pagina_test.h"
#include "ptz_pc_test.h"
#include "urmarire.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {

const QJsonObject kIsup {{"device_id", "nvr-sediu"}, {"canal", 4}};

CameraPtr camera(const QStringList& caps, const QJsonValue& interfon = QJsonValue::Undefined)
{
    QJsonObject o {{"id", "cam-1"}, {"nume", "Intrare principală"}, {"isup", kIsup}, {"caps", QJsonArray::fromStringList(caps)}};
    if (!interfon.isUndefined())
        o.insert("interfon", interfon);
    return Camera::fromJson(o);
}

} // namespace

class TestPtzPC : public QObject {
    Q_OBJECT

    BackendTest m_backend;
    std::unique_ptr<PaginaTest> m_p;

    struct Cerere {
        QJsonObject corp;
        QString text;
        double sosit = 0, raspuns = -1; // server clock; -1 while unanswered
    };
    // The "comanda" requests of one sub-command, in the order they arrived.
    QList<Cerere> comenzi(const QString& actiune)
    {
        QList<Cerere> r;
        for (const QJsonValue& c : m_backend.jurnal()) {
            const QJsonObject corp = c[QLatin1String("corp")].toObject();
            if (corp.value(QLatin1String("act")) != QLatin1String("comanda")
                || corp.value(QLatin1String("actiune")).toString() != actiune)
                continue;
            r.append({corp, c[QLatin1String("text")].toString(), c[QLatin1String("sosit")].toDouble(),
                      c[QLatin1String("raspuns")].toDouble(-1)});
        }
        return r;
    }
    int numar(const QString& actiune) { return int(comenzi(actiune).size()); }
    bool raspunde(const QString& actiune, int status, const QJsonObject& corp, QJsonObject extra = {})
    {
        extra.insert(QStringLiteral("chei"), QJsonObject{{"actiune", actiune}});
        return m_backend.raspunde(QStringLiteral("comanda"), status, corp, extra);
    }
    bool ptzRaspunde(double intarziere)
    {
        return raspunde(QStringLiteral("ptz"), 200, QJsonObject{{"ok", true}}, {{"intarziere", intarziere}});
    }

    QList<std::pair<QString, bool>> mesaje() { return mesajePC(m_p->pagina); }
    PtzPC* panou(CameraPtr cam) { return panouPtz(m_p->pagina, std::move(cam)); }
    QPoint centru(QWidget* w) { return w->mapTo(&m_p->fereastra, w->rect().center()); }
    // Holds the overlay's button `nume` down with the mouse, through the window.
    void apasa(PtzPC* p, const QString& nume)
    {
        auto* b = p->findChild<ButonPtzPC_*>(nume);
        QVERIFY(b);
        QTest::mousePress(m_p->fereastra.windowHandle(), Qt::LeftButton, {}, centru(b));
        QVERIFY(b->tinut());
    }
    // The mouse button let go at `unde` (window coordinates).
    void elibereaza(QPoint unde) { QTest::mouseRelease(m_p->fereastra.windowHandle(), Qt::LeftButton, {}, unde); }
    void elibereaza(PtzPC* p, const QString& nume)
    {
        auto* b = p->findChild<ButonPtzPC_*>(nume);
        elibereaza(b ? centru(b) : QPoint(1, 1));
    }
    ui::Ruta* dialogDeschis()
    {
        if (!QTest::qWaitFor([&] { return m_p->nav->numarRute() == 2 && !m_p->nav->inTranzitie(); }, 5000))
            return nullptr;
        return m_p->nav->rutaSus();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_backend));
        m_p = std::make_unique<PaginaTest>(QSize(1000, 640));
        QVERIFY(m_p->arata());
    }
    void cleanupTestCase() { m_p.reset(); }
    void init()
    {
        m_p->nav->inchideTotPestePrima(false);
        for (PtzPC* p : m_p->pagina->findChildren<PtzPC*>())
            delete p;
        golesteMesajelePC(m_p->pagina);
        m_p->fereastra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_p->fereastra));
        QVERIFY(m_backend.goleste());
    }

    // ---- pan-tilt-zoom ------------------------------------------------------------------

    // Holding "Sus-dreapta" for 2 s while each reply takes 100 ms: one command after the
    // other, each arriving only after the previous one was answered, each the same 700 ms
    // movement to the camera's recorder and channel; after the release, nothing but the one
    // in flight.
    void tinut()
    {
        QVERIFY(ptzRaspunde(0.1));
        PtzPC* p = panou(camera({"ptz"}));
        apasa(p, QStringLiteral("sus_dreapta"));
        QTest::qWait(2000);
        elibereaza(p, QStringLiteral("sus_dreapta"));
        const int laEliberare = numar(QStringLiteral("ptz")); // the client waits while the log is read
        QTest::qWait(700);
        const QList<Cerere> c = comenzi(QStringLiteral("ptz"));
        QVERIFY2(c.size() <= laEliberare + 1, qPrintable(QStringLiteral("%1 / %2").arg(c.size()).arg(laEliberare)));
        // At most one per 100 ms reply over 2 s, and a good many of them.
        QVERIFY2(c.size() >= 5 && c.size() <= 21, qPrintable(QString::number(c.size())));
        for (qsizetype i = 0; i < c.size(); ++i) {
            const Cerere& x = c[i];
            QCOMPARE(cheiInOrdine(x.text),
                     (QStringList{"act", "dispozitiv", "echipament", "actiune", "canal", "ms", "pan", "tilt", "zoom"}));
            QCOMPARE(x.corp.value("echipament"), QJsonValue("nvr-sediu"));
            QCOMPARE(x.corp.value("actiune"), QJsonValue("ptz"));
            QCOMPARE(x.corp.value("canal"), QJsonValue(4));
            QCOMPARE(x.corp.value("ms"), QJsonValue(700));
            QCOMPARE(x.corp.value("pan"), QJsonValue(55));
            QCOMPARE(x.corp.value("tilt"), QJsonValue(55));
            QCOMPARE(x.corp.value("zoom"), QJsonValue(0));
            QVERIFY(!x.corp.contains("stop"));
            // Never two in flight: each one left the client after the answer to the one before.
            if (i > 0)
                QVERIFY2(x.sosit > c[i - 1].raspuns && c[i - 1].raspuns > 0, qPrintable(QString::number(i)));
        }
        QVERIFY(mesaje().isEmpty());
    }

    // A quick click sends exactly one movement.
    void clicScurt()
    {
        QVERIFY(ptzRaspunde(0.1));
        PtzPC* p = panou(camera({"ptz"}));
        apasa(p, QStringLiteral("jos"));
        elibereaza(p, QStringLiteral("jos"));
        QTRY_COMPARE_WITH_TIMEOUT(numar(QStringLiteral("ptz")), 1, 5000);
        QTest::qWait(600);
        const QList<Cerere> c = comenzi(QStringLiteral("ptz"));
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].corp.value("tilt"), QJsonValue(-55));
    }

    // A refusal of the second movement: its text once, in the error style, and no third
    // movement although the button stays held.
    void refuzatLaADoua()
    {
        QVERIFY(raspunde(QStringLiteral("ptz"), 200, QJsonObject{{"ok", true}}, {{"ori", 1}, {"intarziere", 0.1}}));
        QVERIFY(raspunde(QStringLiteral("ptz"), 409, QJsonObject{{"ok", false}, {"eroare", "Camera nu se poate mișca acum."}},
                         {{"intarziere", 0.1}}));
        PtzPC* p = panou(camera({"ptz"}));
        apasa(p, QStringLiteral("dreapta"));
        QTRY_VERIFY_WITH_TIMEOUT(!mesaje().isEmpty(), 5000);
        QTest::qWait(800);
        QVERIFY(p->findChild<ButonPtzPC_*>(QStringLiteral("dreapta"))->tinut());
        QCOMPARE(numar(QStringLiteral("ptz")), 2);
        const auto m = mesaje();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].first, QStringLiteral("Camera nu se poate mișca acum."));
        QVERIFY(m[0].second);
        elibereaza(p, QStringLiteral("dreapta"));
    }

    // A newer press while the older press's movement waits for its answer: the older loop
    // ends at its next test, after that one movement; only the newer one goes on.
    void apasareNoua()
    {
        QVERIFY(ptzRaspunde(0.3));
        PtzPC* p = panou(camera({"ptz"}));
        p->_apasat(0, 1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(numar(QStringLiteral("ptz")), 1, 5000);
        p->_apasat(0, -1, 0);
        QTest::qWait(1500);
        p->_eliberat();
        QTest::qWait(700);
        const QList<Cerere> c = comenzi(QStringLiteral("ptz"));
        QStringList sir;
        for (const Cerere& x : c)
            sir << (x.corp.value("tilt").toInt() > 0 ? QStringLiteral("sus") : QStringLiteral("jos"));
        // The older press's one movement, then only the newer press's.
        QVERIFY2(sir.size() >= 3 && sir.count(QStringLiteral("sus")) == 1 && sir.first() == u"sus",
                 qPrintable(sir.join(u' ')));
    }

    // A hold ends without its release: each way, at most the movement in flight follows.
    void anulat_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::newRow("panoul sters") << "sters";
        QTest::newRow("panoul ascuns") << "ascuns";
        QTest::newRow("panoul pliat") << "pliat";
        QTest::newRow("fereastra dezactivata") << "fereastra";
        QTest::newRow("un meniu ia intrarea") << "meniu";
        QTest::newRow("eliberat departe de buton") << "departe";
    }
    void anulat()
    {
        QFETCH(QString, cum);
        QVERIFY(ptzRaspunde(0.05));
        QPointer<PtzPC> p = panou(camera({"ptz"}));
        apasa(p, QStringLiteral("stanga"));
        QTRY_VERIFY_WITH_TIMEOUT(numar(QStringLiteral("ptz")) >= 3, 5000);
        const int apasari = p->apasari();
        QWidget alta;
        QMenu meniu;
        if (cum == u"sters") {
            delete p.data();
        } else if (cum == u"ascuns") {
            p->hide();
        } else if (cum == u"pliat") {
            p->seteazaDeschis(false);
        } else if (cum == u"fereastra") {
            alta.resize(200, 100);
            alta.show();
            alta.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&alta));
        } else if (cum == u"meniu") {
            meniu.addAction(QStringLiteral("Altceva"));
            meniu.popup(m_p->fereastra.mapToGlobal(QPoint(40, 40)));
            QVERIFY(QTest::qWaitForWindowExposed(&meniu));
        } else {
            elibereaza(QPoint(20, 20));
        }
        const int laAnulare = numar(QStringLiteral("ptz"));
        if (p) {
            QVERIFY(p->apasari() > apasari);
            QVERIFY(!p->findChild<ButonPtzPC_*>(QStringLiteral("stanga"))->tinut());
        }
        QTest::qWait(500);
        const int dupa = numar(QStringLiteral("ptz"));
        QVERIFY2(dupa <= laAnulare + 1, qPrintable(QStringLiteral("%1 / %2").arg(dupa).arg(laAnulare)));
        meniu.close();
        elibereaza(QPoint(1, 1));
    }

    // The ten buttons: each one's tooltip, and the direction of the one movement it sends
    // when clicked, times 55.
    void butoane_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("indiciu");
        QTest::addColumn<int>("pan");
        QTest::addColumn<int>("tilt");
        QTest::addColumn<int>("zoom");
        QTest::newRow("sus-stanga") << "sus_stanga" << "Sus-stânga" << -55 << 55 << 0;
        QTest::newRow("sus") << "sus" << "Sus" << 0 << 55 << 0;
        QTest::newRow("sus-dreapta") << "sus_dreapta" << "Sus-dreapta" << 55 << 55 << 0;
        QTest::newRow("stanga") << "stanga" << "Stânga" << -55 << 0 << 0;
        QTest::newRow("dreapta") << "dreapta" << "Dreapta" << 55 << 0 << 0;
        QTest::newRow("jos-stanga") << "jos_stanga" << "Jos-stânga" << -55 << -55 << 0;
        QTest::newRow("jos") << "jos" << "Jos" << 0 << -55 << 0;
        QTest::newRow("jos-dreapta") << "jos_dreapta" << "Jos-dreapta" << 55 << -55 << 0;
        QTest::newRow("apropie") << "apropie" << "Apropie" << 0 << 0 << 55;
        QTest::newRow("departeaza") << "departeaza" << "Depărtează" << 0 << 0 << -55;
    }
    void butoane()
    {
        QFETCH(QString, nume);
        QFETCH(QString, indiciu);
        QFETCH(int, pan);
        QFETCH(int, tilt);
        QFETCH(int, zoom);
        QVERIFY(ptzRaspunde(0.05));
        PtzPC* p = panou(camera({"ptz"}));
        auto* b = p->findChild<ButonPtzPC_*>(nume);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), indiciu);
        apasa(p, nume);
        elibereaza(p, nume);
        QTRY_COMPARE_WITH_TIMEOUT(numar(QStringLiteral("ptz")), 1, 5000);
        const Cerere c = comenzi(QStringLiteral("ptz")).constFirst();
        QCOMPARE(c.corp.value("pan"), QJsonValue(pan));
        QCOMPARE(c.corp.value("tilt"), QJsonValue(tilt));
        QCOMPARE(c.corp.value("zoom"), QJsonValue(zoom));
        QTest::qWait(100);
    }

    // The layout: the 3 × 3 block around "Ascunde PTZ", the zoom column to its right,
    // "Apropie" above "Depărtează".
    void asezare()
    {
        PtzPC* p = panou(camera({"ptz"}));
        auto la = [&](const QString& nume) { return p->findChild<QWidget*>(nume)->geometry().center(); };
        const QPoint centru = la(QStringLiteral("ascunde"));
        QCOMPARE(p->findChild<IconPC*>(QStringLiteral("ascunde"))->toolTip(), QStringLiteral("Ascunde PTZ"));
        QVERIFY(la(QStringLiteral("sus")).y() < centru.y() && la(QStringLiteral("sus")).x() == centru.x());
        QVERIFY(la(QStringLiteral("jos")).y() > centru.y() && la(QStringLiteral("jos")).x() == centru.x());
        QVERIFY(la(QStringLiteral("stanga")).x() < centru.x() && la(QStringLiteral("stanga")).y() == centru.y());
        QVERIFY(la(QStringLiteral("dreapta")).x() > centru.x() && la(QStringLiteral("dreapta")).y() == centru.y());
        QCOMPARE(la(QStringLiteral("sus_stanga")), QPoint(la(QStringLiteral("stanga")).x(), la(QStringLiteral("sus")).y()));
        QCOMPARE(la(QStringLiteral("jos_dreapta")), QPoint(la(QStringLiteral("dreapta")).x(), la(QStringLiteral("jos")).y()));
        QVERIFY(la(QStringLiteral("apropie")).x() > la(QStringLiteral("dreapta")).x());
        QCOMPARE(la(QStringLiteral("apropie")).y(), la(QStringLiteral("sus")).y());
        QCOMPARE(la(QStringLiteral("departeaza")).x(), la(QStringLiteral("apropie")).x());
        QCOMPARE(la(QStringLiteral("departeaza")).y(), la(QStringLiteral("jos")).y());
    }

    // Folding: the centre button leaves one white "Comenzi PTZ" button, which opens the panel
    // again; the lower right corner stays where the tile put it. Nothing is sent.
    void pliere()
    {
        PtzPC* p = panou(camera({"ptz"}));
        const QPoint colt = p->geometry().bottomRight();
        const QSize deschis = p->size();
        QVERIFY(p->deschis());
        auto* comenzi = p->findChild<IconPC*>(QStringLiteral("comenzi"));
        QVERIFY(comenzi && !comenzi->isVisible());
        QTest::mouseClick(p->findChild<IconPC*>(QStringLiteral("ascunde")), Qt::LeftButton);
        QVERIFY(!p->deschis());
        QVERIFY(comenzi->isVisible());
        for (ButonPtzPC_* b : p->findChildren<ButonPtzPC_*>())
            QVERIFY(!b->isVisible());
        QCOMPARE(comenzi->toolTip(), QStringLiteral("Comenzi PTZ"));
        QCOMPARE(comenzi->culoareIcon(), QColor(Qt::white));
        QVERIFY(p->width() < deschis.width() && p->height() < deschis.height());
        QCOMPARE(p->geometry().bottomRight(), colt);

        QTest::mouseClick(comenzi, Qt::LeftButton);
        QVERIFY(p->deschis());
        QVERIFY(!comenzi->isVisible());
        QCOMPARE(p->findChildren<ButonPtzPC_*>().size(), 10);
        for (ButonPtzPC_* b : p->findChildren<ButonPtzPC_*>())
            QVERIFY(b->isVisible());
        QCOMPARE(p->size(), deschis);
        QCOMPARE(p->geometry().bottomRight(), colt);
        QTest::qWait(100);
        QCOMPARE(numar(QStringLiteral("ptz")), 0);
    }

    // ---- door ---------------------------------------------------------------------------

    void usa_data()
    {
        QTest::addColumn<QJsonValue>("interfon");
        QTest::addColumn<QString>("cod");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("echipament");
        QTest::addColumn<int>("canal");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        const QJsonObject interfon {{"id", "int-1"}, {"device_id", "term-poarta"}, {"canal", 2}};
        QTest::newRow("interfon, Normal, fara mesaj")
            << QJsonValue(interfon) << "resume" << 200 << QJsonObject{{"ok", true}} << "term-poarta" << 2 << "Gata." << false;
        QTest::newRow("interfon, Deschide, cu mesaj")
            << QJsonValue(interfon) << "open" << 200 << QJsonObject{{"ok", true}, {"mesaj", "Ușa s-a deschis."}}
            << "term-poarta" << 2 << "Ușa s-a deschis." << false;
        QTest::newRow("camera insasi") << QJsonValue(QJsonValue::Undefined) << "alwaysOpen" << 200
                                       << QJsonObject{{"ok", true}, {"gata", false}} << "nvr-sediu" << 4 << "Gata." << false;
        QTest::newRow("canalul interfonului nu e intreg")
            << QJsonValue(QJsonObject{{"device_id", "term-poarta"}, {"canal", "2"}}) << "alwaysClose" << 200
            << QJsonObject{{"ok", true}, {"mesaj", "Ușa rămâne încuiată."}} << "term-poarta" << 4 << "Ușa rămâne încuiată."
            << false;
        QTest::newRow("refuzat") << QJsonValue(interfon) << "open" << 409
                                 << QJsonObject{{"ok", false}, {"eroare", "Terminalul nu răspunde."}} << "term-poarta" << 2
                                 << "Terminalul nu răspunde." << true;
    }
    void usa()
    {
        QFETCH(QJsonValue, interfon);
        QFETCH(QString, cod);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, echipament);
        QFETCH(int, canal);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QVERIFY(raspunde(QStringLiteral("usa_comanda"), status, raspuns, {{"intarziere", 0.1}}));
        auto r = urmareste(deschideUsaPC(m_p->pagina, camera({"usa"}, interfon)));

        ui::Ruta* d = dialogDeschis();
        QVERIFY(d);
        QStringList texte;
        for (QLabel* l : d->pagina()->findChildren<QLabel*>())
            texte << l->text();
        QVERIFY2(texte.contains(QStringLiteral("Ușa · Intrare principală")), qPrintable(texte.join(u'|')));
        QStringList titluri, subtitluri;
        for (RandLista* x : d->pagina()->findChildren<RandLista*>()) {
            titluri << x->titlu();
            subtitluri << x->subtitlu();
            QVERIFY2(x->width() >= x->sizeHint().width(), qPrintable(x->titlu())); // shown whole
        }
        QCOMPARE(titluri, (QStringList{"Deschide", "Ține deschisă", "Ține încuiată", "Normal"}));
        QCOMPARE(subtitluri, (QStringList{"O singură dată, apoi se închide singură", "Rămâne deschisă până o readuci la normal",
                                          "Nu se deschide nici cu cardul / fața", "Revine la funcționarea obișnuită"}));
        auto* rand = d->pagina()->findChild<RandLista*>(QStringLiteral("usa_") + cod);
        QVERIFY(rand);
        QTest::mouseClick(rand, Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QVERIFY(m_p->faraDialog());
        const auto m = mesaje();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].first, mesaj);
        QCOMPARE(m[0].second, eroare);
        const QList<Cerere> c = comenzi(QStringLiteral("usa_comanda"));
        QCOMPARE(c.size(), 1);
        QCOMPARE(cheiInOrdine(c[0].text), (QStringList{"act", "dispozitiv", "echipament", "actiune", "cmd", "canal"}));
        QCOMPARE(c[0].corp.value("echipament"), QJsonValue(echipament));
        QCOMPARE(c[0].corp.value("canal"), QJsonValue(canal));
        QCOMPARE(c[0].corp.value("cmd"), QJsonValue(cod));
    }

    // Dismissed by Escape or by a click beside it: nothing sent, nothing shown.
    void usaRenuntata_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::newRow("escape") << "escape";
        QTest::newRow("bariera") << "bariera";
    }
    void usaRenuntata()
    {
        QFETCH(QString, cum);
        auto r = urmareste(deschideUsaPC(m_p->pagina, camera({"usa"})));
        ui::Ruta* d = dialogDeschis();
        QVERIFY(d);
        if (cum == u"escape") {
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QWidget* bariera = m_p->nav->childAt(3, 3);
            QVERIFY(bariera);
            QTest::mouseClick(bariera, Qt::LeftButton, {}, bariera->mapFrom(m_p->nav, QPoint(3, 3)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(m_p->faraDialog());
        QTest::qWait(100);
        QVERIFY(mesaje().isEmpty());
        QCOMPARE(numar(QStringLiteral("usa_comanda")), 0);
    }

    // The caller gone while the command is answered: the command was sent, nothing is shown.
    void usaApelantDisparut()
    {
        QVERIFY(raspunde(QStringLiteral("usa_comanda"), 200, QJsonObject{{"ok", true}, {"mesaj", "Ușa s-a deschis."}},
                         {{"intarziere", 0.5}}));
        QPointer<QWidget> apelant = new QWidget(m_p->pagina);
        apelant->show();
        auto r = urmareste(deschideUsaPC(apelant, camera({"usa"})));
        ui::Ruta* d = dialogDeschis();
        QVERIFY(d);
        QTest::mouseClick(d->pagina()->findChild<RandLista*>(QStringLiteral("usa_open")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(numar(QStringLiteral("usa_comanda")), 1, 5000);
        delete apelant.data();
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QTest::qWait(100);
        QVERIFY(mesaje().isEmpty());
    }
};

QTEST_MAIN(TestPtzPC)
#include "test_ptz_pc.moc"
