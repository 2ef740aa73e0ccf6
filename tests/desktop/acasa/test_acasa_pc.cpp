// The home page against the scripted backend: the reading, the arming card and its request,
// the problems card, the one- or two-column layout, the 60-s refresh on the page's clock and the
// windows that pause the tiles.
#include "../sesiune_bara.h"
#include "montaj_acasa.h"
#include "desktop/fereastra_pc.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Online devices numbered from 1, one for each value of `armate`, which becomes its `armat` key.
QJsonArray dispozitive(const QList<QJsonValue>& armate)
{
    QJsonArray l;
    int i = 0;
    for (const QJsonValue& a : armate) {
        // Braced initialisers are evaluated left to right, so `++i` has taken effect when the name
        // is formed: the first device is id 1, "NVR 1".
        QJsonObject o {{"id", ++i}, {"nume", QStringLiteral("NVR %1").arg(i)}, {"online", true}};
        // `QJsonValue::Undefined` stands for a device without the key, which differs from one with
        // a null.
        if (!a.isUndefined())
            o.insert("armat", a);
        l.append(o);
    }
    return l;
}

} // namespace

// One signed-in session and scripted backend serve the whole class, while each test mounts its own
// page. Replies are scripted before the page is shown, because showing it waits for the first
// reading.
class TestAcasaPC : public QObject {
    Q_OBJECT

    SesiuneBara s_;
    // The page is built over `*s_.stare`. Being declared after `s_`, it is destroyed first, and
    // the tests likewise reset it before signing in again.
    std::unique_ptr<MontajAcasa> montaj_;
    // Becomes null by itself when the mounted window takes the page down.
    QPointer<AcasaPC> pagina_;

    // A fresh page over devices `echip` (no events) in a window `latime` wide; true once its
    // first reading is done.
    bool deschide(const QJsonArray& echip, int latime = 900, const QJsonArray& camere = {})
    {
        montaj_.reset();
        if (!s_.intra(camere))
            return false;
        // Both replies have to be in place before the mount below, whose first reading asks for
        // devices and events.
        s_.backend.raspunde("echipamente", 200, raspunsOk({{"echipamente", echip}}));
        s_.backend.raspunde("evenimente", 200, raspunsOk({{"evenimente", QJsonArray {}}}));
        montaj_ = std::make_unique<MontajAcasa>(*s_.stare, latime);
        pagina_ = montaj_->pagina;
        return montaj_->arata();
    }

    // Looks the label up on each call, since a kept pointer could outlive a card that the page
    // rebuilds.
    QString titluStare() const { return pagina_->card("stare")->findChild<QLabel*>("titluStare")->text(); }

    // The button `text` of the dialog over the page.
    QPushButton* butonDialog(const QString& text) const { return montaj_->butonDialog(text); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(s_.porneste()); }
    // Runs after each test, failed ones included, so no page goes on reading into the next test.
    void cleanup() { montaj_.reset(); }

    void partialSiArmare()
    {
        // The device without the key counts as armed and the other three do not, so the state is
        // partial and both arming buttons stay usable.
        QVERIFY(deschide(dispozitive({QJsonValue::Undefined, false, false, false})));
        QCOMPARE(titluStare(), "Armat parțial");
        QVERIFY(pagina_->buton("Armează")->isEnabled());
        QVERIFY(pagina_->buton("Dezarmează")->isEnabled());
        QVERIFY(pagina_->buton("Configurare")->isEnabled());
        // The page asks for at most eight events.
        QCOMPARE(s_.backend.corpuri("evenimente").at(0).toObject().value("limita").toInt(), 8);

        // The backend leaves one device (shared by someone else) as it was.
        s_.backend.raspunde("armare", 200, raspunsOk({{"echipamente", QJsonArray {"1", "2", "3"}}}), {{"ori", 1}});
        pagina_->buton("Armează")->click();
        QTRY_COMPARE_WITH_TIMEOUT(pagina_->ultimulMesaj(),
                                  "Armat: primești notificări la detecții. 1 echipament primit de la altcineva a rămas neschimbate.",
                                  20000);
        QVERIFY(!pagina_->ultimulMesajEroare());
        const QJsonObject cerere = s_.backend.corpuri("armare").at(0).toObject();
        // The request names every device, the one already armed included, and sends the ids as
        // text although the list holds numbers.
        QCOMPARE(cerere.value("echipamente").toArray(), (QJsonArray {"1", "2", "3", "4"}));
        QCOMPARE(cerere.value("armat"), QJsonValue(true));
        // Index 3 is device 4, which the reply leaves out: it keeps its `false`, so 3 of 4 are
        // armed and the title stays partial.
        QCOMPARE(pagina_->echipamente().at(3).value("armat"), QJsonValue(false));
        QCOMPARE(titluStare(), "Armat parțial");
        QVERIFY(!pagina_->ocupat());

        // All four: the first sentence only, the system armed.
        s_.backend.raspunde("armare", 200, raspunsOk({{"echipamente", QJsonArray {"1", "2", "3", "4"}}}), {{"ori", 1}});
        pagina_->buton("Armează")->click();
        QTRY_COMPARE_WITH_TIMEOUT(pagina_->ultimulMesaj(), "Armat: primești notificări la detecții.", 20000);
        QCOMPARE(titluStare(), "Sistem armat");
        // With nothing left to arm, the button is disabled.
        QVERIFY(!pagina_->buton("Armează")->isEnabled());
    }

    // A refusal arrives as HTTP 200 with `ok` false. Its text is shown as an error and the device
    // list stays exactly as read.
    void armareRefuzata()
    {
        QVERIFY(deschide(dispozitive({false, false})));
        s_.backend.raspunde("armare", 200, QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul."}}, {{"ori", 1}});
        pagina_->buton("Armează")->click();
        QTRY_COMPARE_WITH_TIMEOUT(pagina_->ultimulMesaj(), "Nu ai dreptul.", 20000);
        QVERIFY(pagina_->ultimulMesajEroare());
        QCOMPARE(pagina_->echipamente(), QList<QJsonObject>({dispozitive({false, false})[0].toObject(),
                                                             dispozitive({false, false})[1].toObject()}));
        // The button is tested for null first because the lookup is repeated while the page
        // settles and may find none at some point.
        QTRY_VERIFY(pagina_->buton("Armează") && pagina_->buton("Armează")->isEnabled());
    }

    // Disarming asks for confirmation first, unlike arming: cancelling sends no request,
    // confirming sends one with `armat` false.
    void dezarmareIntreaba()
    {
        QVERIFY(deschide(dispozitive({true, true})));
        QCOMPARE(titluStare(), "Sistem armat");
        pagina_->buton("Dezarmează")->click();
        QTRY_VERIFY(butonDialog("Renunță"));
        butonDialog("Renunță")->click();
        QTRY_VERIFY(!butonDialog("Renunță"));
        // Runs the event loop a little longer, so that a request sent by mistake would have been
        // recorded before the check that there is none.
        QTest::qWait(50);
        QVERIFY(s_.backend.corpuri("armare").isEmpty());

        // The ids come back as numbers here and as text in the arming test; both forms match the
        // devices.
        s_.backend.raspunde("armare", 200, raspunsOk({{"echipamente", QJsonArray {1, 2}}}), {{"ori", 1}});
        pagina_->buton("Dezarmează")->click();
        // The page's own button has the same text; `butonDialog` skips buttons inside the page, so
        // this finds the dialog's.
        QTRY_VERIFY(butonDialog("Dezarmează"));
        butonDialog("Dezarmează")->click();
        QTRY_COMPARE_WITH_TIMEOUT(pagina_->ultimulMesaj(), "Dezarmat: evenimentele se salvează, fără notificări.", 20000);
        QCOMPARE(s_.backend.corpuri("armare").at(0).toObject().value("armat"), QJsonValue(false));
        QCOMPARE(titluStare(), "Sistem dezarmat");
    }

    // Without devices the system reads as disarmed and no arming button is offered, yet the
    // problems and detections cards are still there.
    void faraEchipamente()
    {
        QJsonArray camere;
        // Seven offline cameras exceed the card's five rows, so the title says 7 while only 5 rows
        // are built.
        for (int i = 1; i <= 7; ++i)
            camere.append(camera(QString::number(i), QStringLiteral("Cam %1").arg(i), {}, {}, {}, false));
        QVERIFY(deschide({}, 900, camere));
        QCOMPARE(titluStare(), "Sistem dezarmat");
        QVERIFY(!pagina_->buton("Armează"));
        QVERIFY(pagina_->card("7 lucruri de rezolvat"));
        QCOMPARE(pagina_->card("7 lucruri de rezolvat")->findChildren<QWidget*>("randProblema").size(), 5);
        QVERIFY(pagina_->card("Ultimele detecții"));
    }

    // An `ApiError` while reading is silent and keeps the last lists.
    void citireEsuata()
    {
        QVERIFY(deschide(dispozitive({true})));
        // Clears the requests recorded by the first reading, so that the count of 1 below belongs
        // to the F5 reading alone.
        QVERIFY(s_.backend.goleste());
        s_.backend.raspunde("echipamente", 200, QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}});
        s_.backend.raspunde("evenimente", 200, QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}});
        QTest::keyClick(pagina_, Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(s_.backend.corpuri("evenimente").size(), 1, 20000);
        // The backend records a request before the page has handled its reply; the pause lets the
        // failure reach the page before the old lists are checked.
        QTest::qWait(50);
        QCOMPARE(pagina_->echipamente().size(), 1);
        QCOMPARE(titluStare(), "Sistem armat");
        QVERIFY(pagina_->ultimulMesaj().isEmpty());
    }

    // The lists are read again every 60 s of the page's clock, not sooner, and the page shows
    // the new reply; a page that has gone reads nothing more.
    void reimprospatare()
    {
        using namespace std::chrono_literals;
        // Mounts the page by hand because `deschide` scripts one fixed device reply and no events,
        // while this test needs a reply that changes and one event.
        montaj_.reset();
        QVERIFY(s_.intra({}));
        // The first reading finds both devices disarmed, the later ones armed.
        s_.backend.raspunde("echipamente", 200, raspunsOk({{"echipamente", dispozitive({false, false})}}), {{"ori", 1}});
        s_.backend.raspunde("echipamente", 200, raspunsOk({{"echipamente", dispozitive({true, true})}}));
        // The event is 30 s old on the page's clock, so it reads "acum" at first, "acum 1 min"
        // after 60 s (90 s old) and "acum 2 min" after 120 s (150 s old).
        const QString ora = s_.ceas.acum().addSecs(-30).toUTC().toString(Qt::ISODate);
        s_.backend.raspunde("evenimente", 200,
                            raspunsOk({{"evenimente", QJsonArray {QJsonObject {{"id", 5}, {"ora", ora}, {"descriere", "Persoană"}}}}}));
        montaj_ = std::make_unique<MontajAcasa>(*s_.stare, 900);
        pagina_ = montaj_->pagina;
        QVERIFY(montaj_->arata());
        QCOMPARE(titluStare(), "Sistem dezarmat");
        auto timp = [this] { return pagina_->findChild<QLabel*>("linieDetectie")->text(); };
        QVERIFY2(timp().startsWith("acum · "), qPrintable(timp()));
        // Requests so far for devices and for events; comparing the pair shows that each refresh
        // asks for both lists exactly once.
        const auto citiri = [this] {
            return std::pair(s_.backend.corpuri("echipamente").size(), s_.backend.corpuri("evenimente").size());
        };
        const auto inainte = citiri();
        // Moves the page's clock without real waiting; the short wait after it gives a refresh
        // that came too early time to show up in the counts.
        s_.ceas.avanseaza(59s);
        QTest::qWait(100);
        QCOMPARE(citiri(), inainte);
        // Completes the 60 s: one more request for each list, and the second device reply, with
        // both armed, changes the title.
        s_.ceas.avanseaza(1s);
        QTRY_COMPARE(citiri(), std::pair(inainte.first + 1, inainte.second + 1));
        QTRY_COMPARE(titluStare(), "Sistem armat");
        QVERIFY2(timp().startsWith("acum 1 min"), qPrintable(timp()));
        // The same lists again: the cards stay as they are, the detection's time moves on.
        QPointer<QFrame> stare = pagina_->card("stare");
        s_.ceas.avanseaza(60s);
        QTRY_COMPARE(citiri(), std::pair(inainte.first + 2, inainte.second + 2));
        QTRY_VERIFY2(timp().startsWith("acum 2 min"), qPrintable(timp()));
        // The `QPointer` would be null had the card been deleted, so this and the next check show
        // that the same object is still in use.
        QVERIFY(stare);
        QCOMPARE(pagina_->card("stare"), stare.data());

        montaj_.reset();
        // Two full periods pass with the page destroyed, and the counts must stay where they were.
        s_.ceas.avanseaza(120s);
        QTest::qWait(100);
        QCOMPARE(citiri(), std::pair(inainte.first + 2, inainte.second + 2));
    }

    // A window of "Mai mult" pauses the tiles until it closes; "Configurare detecție" does not.
    void ferestre()
    {
        QVERIFY(deschide(dispozitive({true})));
        // Searches anew on each call and gives null once the window is gone, which is what the
        // waits for closing rely on.
        auto fereastraSus = [this] { return montaj_->fereastra.findChild<FereastraPC*>(); };
        pagina_->buton("Statistici")->click();
        QTRY_VERIFY(fereastraSus());
        QCOMPARE(fereastraSus()->ecran()->objectName(), "StatisticiScreen");
        QVERIFY(pagina_->fereastraDeschisa().valoare());
        QVERIFY(ui::Navigator::inchide(fereastraSus()));
        // Closing takes effect through the event loop, so the flag and the window's removal are
        // both waited for.
        QTRY_VERIFY(!pagina_->fereastraDeschisa().valoare());
        QTRY_VERIFY(!fereastraSus());

        pagina_->buton("Configurare")->click();
        QTRY_VERIFY(fereastraSus());
        QCOMPARE(fereastraSus()->ecran()->objectName(), "ProgramCamereScreen");
        // The window is already open at this point, so a flag still false shows that this one does
        // not pause the tiles.
        QVERIFY(!pagina_->fereastraDeschisa().valoare());
        QVERIFY(ui::Navigator::inchide(fereastraSus()));
        QTRY_VERIFY(!fereastraSus());
    }

    // The detections: titles and photos (cropped to 76 × 46; the dark placeholder without a
    // photo or when it cannot be loaded).
    void detectii()
    {
        // Much wider than the 76 × 46 thumbnail: at a height of 46 it would be about 123 wide, so
        // filling the thumbnail means cutting the sides.
        QImage img(320, 120, QImage::Format_RGB32);
        img.fill(QColor(200, 30, 30));
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG", 95);
        QVERIFY(s_.intra({}));
        QVERIFY(s_.backend.reguli(QJsonArray {QJsonObject {{"cale", "/poza.png"}, {"b64", QString::fromLatin1(png.toBase64())},
                                                           {"tip", "image/jpeg"}}}));
        // The first address has a scripted image; the second has no rule, so loading it fails.
        const QString bun = s_.backend.adresa("/poza.png"), rau = s_.backend.adresa("/lipsa.png");
        // Three cases: `foto` alone is loaded, a `foto_mic` that fails leaves the placeholder
        // although `foto` is set, and a `foto_mic` without `foto` shows no photo. The last
        // description has no colon, so it is the title whole.
        const QJsonArray ev {
            QJsonObject {{"id", 1}, {"placuta", "B 12 ABC"}, {"descriere", "Vehicul: roșu"}, {"foto", bun}},
            QJsonObject {{"id", 2}, {"descriere", "Persoană: la poartă"}, {"foto", "x"}, {"foto_mic", rau}},
            QJsonObject {{"id", 3}, {"descriere", "Față"}, {"foto_mic", bun}},
        };
        montaj_.reset();
        s_.backend.raspunde("echipamente", 200, raspunsOk({{"echipamente", QJsonArray {}}}));
        s_.backend.raspunde("evenimente", 200, raspunsOk({{"evenimente", ev}}));
        montaj_ = std::make_unique<MontajAcasa>(*s_.stare, 900);
        pagina_ = montaj_->pagina;
        QVERIFY(montaj_->arata());
        QStringList titluri;
        for (QWidget* r : pagina_->findChildren<QWidget*>("randDetectie"))
            titluri << r->findChild<EtichetaTaiata*>("titluDetectie")->text();
        QCOMPARE(titluri, (QStringList {"Vehicul · B 12 ABC", "la poartă", "Față"}));
        QTRY_VERIFY_WITH_TIMEOUT(!pagina_->pozaDetectie(1).isNull(), 20000);
        QCOMPARE(pagina_->pozaDetectie(1).size(), QSize(76, 46));
        // The centre pixel is compared by thresholds because JPEG is lossy and may shift the red
        // slightly.
        const QColor mijloc = pagina_->pozaDetectie(1).toImage().pixelColor(38, 23);
        QVERIFY2(mijloc.red() > 180 && mijloc.green() < 60, qPrintable(mijloc.name()));
        // A null picture would also pass while a load is still running, so the failing one gets
        // time to finish first.
        QTest::qWait(100);
        QVERIFY(pagina_->pozaDetectie(2).isNull()); // failed
        QVERIFY(pagina_->pozaDetectie(3).isNull()); // no `foto`
    }

    void coloane()
    {
        // The width left for the cards inside the margins: 1049 one column, 1050 two.
        QVERIFY(deschide(dispozitive({true}), 1049 + 2 * AcasaPC::margine));
        // The page gets its width when the window is laid out, so it is waited for before the
        // column count is read.
        QTRY_COMPARE(pagina_->width(), 1049 + 2 * AcasaPC::margine);
        QVERIFY(!pagina_->douaColoane());
        // One pixel more reaches the limit, and the page that is already open has to switch to two
        // columns by itself.
        montaj_->fereastra.resize(1050 + 2 * AcasaPC::margine, 800);
        QTRY_VERIFY(pagina_->douaColoane());
        QVERIFY(pagina_->findChild<QWidget*>("coloanaDreapta"));
    }
};

QTEST_MAIN(TestAcasaPC)
#include "test_acasa_pc.moc"
