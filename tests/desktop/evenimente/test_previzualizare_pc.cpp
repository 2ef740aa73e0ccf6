// The activity page's preview over small event fixtures, offscreen, without a video service:
// - a table of events: the title, the rows (camera, device, details, the AI line with or
//   without its confidence), what the media box shows (no picture, a photo that cannot be
//   had), the "Clip" row while a clip is prepared, the link and the two shortcuts;
// - the shortcuts: "Deschide în înregistrări" asks the recordings page for the camera at the
//   event's time minus 10 s and shows page 2; "Live pe cameră" the wall, page 1;
// - the risk line and the detail rows.
#include "desktop/evenimente/cutie_media_pc.h"
#include "desktop/evenimente/previzualizare_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/tema_pc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds the camera through Camera::fromJson. "playback" enters the caps only when `redare` is
// set, and the table below expects laRedare only for cameras that have it.
CameraPtr cameraCu(bool redare)
{
    QJsonObject o {{"id", "c1"}, {"nume", "Curte"}, {"echip", "NVR Sediu"}, {"isup", QJsonObject {{"device_id", "nvr-1"}}}};
    if (redare)
        o.insert("caps", QJsonArray {"playback"});
    return Camera::fromJson(o);
}

// Completes a fixture with the common fields. The id and the time always replace what the caller
// gave, so every test can count on 2026-03-02 09:00:08; the camera is only a default, which lets a
// row name an unknown one such as "x9".
QJsonObject ev(QJsonObject o)
{
    o.insert("id", 7);
    o.insert("ora", "2026-03-02 09:00:08");
    if (!o.contains("camera"))
        o.insert("camera", "c1");
    return o;
}

const CeasCamera kCeas {nullptr, 7200};

QString valoare(QWidget* p, const QString& rand)
{
    // A row that was not built gives "(absent)", so the table can tell it from a row showing "—".
    // A row that is found must hold a QLabel named "valoare".
    QWidget* r = p->findChild<QWidget*>(rand);
    return r ? r->findChild<QLabel*>(u"valoare"_s)->text() : u"(absent)"_s;
}

bool vizibil(QWidget* p, const QString& nume)
{
    // isHidden() looks at the widget's own flag, not at whether its ancestors are on screen. A
    // widget that was never created counts the same as a hidden one.
    auto* w = p->findChild<QWidget*>(nume);
    return w && !w->isHidden();
}

} // namespace

// Qt Test pairs each slot with its `_data` twin and runs it once per row. The previews live in
// `fereastra_`, which the slots share one after another.
class TestPrevizualizarePC : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> fereastra_;

    // A preview of `o` shown in the test window; `camera` 0 none, 1 known, 2 known with playback.
    Previzualizare_* arata(const QJsonObject& o, int camera)
    {
        // Replacing the window deletes the previous one together with its preview, so pointers
        // from an earlier call to arata end here.
        fereastra_ = std::make_unique<QWidget>();
        P::tema().aplica(fereastra_.get());
        // The window is the parent and owns the preview; the returned pointer is only borrowed.
        // With `camera` 0 the event has no camera object at all, only its own fields.
        auto* p = new Previzualizare_(Eveniment::din(o), camera ? cameraCu(camera == 2) : nullptr, kCeas, fereastra_.get());
        fereastra_->resize(440, 900);
        fereastra_->show();
        return p;
    }

private Q_SLOTS:
    // Runs after each data row as well as after each plain test, so no preview lives on into the
    // next one.
    void cleanup() { fereastra_.reset(); }

    void tabel_data()
    {
        QTest::addColumn<QJsonObject>("obiect");
        QTest::addColumn<int>("camera");
        QTest::addColumn<QString>("titlu");
        // Five entries in the order of `nume` in tabel, with "(absent)" for a row that must not
        // exist.
        QTest::addColumn<QStringList>("randuri"); // Cameră, Echipament, Detalii, Ce s-a întâmplat, Clip
        QTest::addColumn<int>("continut");        // CutieMediaPC::Continut
        QTest::addColumn<QString>("butoane");     // the visible ones of link, laRedare, laLive, butonClip

        const QString absent = u"(absent)"_s;
        // The plate joins the class in the title, "Poarta: " is dropped from the details, and the
        // AI text is trimmed with 87.5 rounded to 88. A clip without a photo still leaves the box
        // at faraImagine.
        QTest::newRow("numar, AI cu incredere") << ev({{"clasa", "vehicul"}, {"placuta", "B123ABC"}, {"descriere", "Poarta: Mașină"},
                                                       {"clip", "http://127.0.0.1:1/c.mp4"},
                                                       {"ai", QJsonObject {{"descriere", " Un SUV alb. "}, {"incredere", 87.5}}}})
                                                << 2 << u"Vehicul · B123ABC"_s
                                                << QStringList {u"Curte"_s, u"NVR Sediu"_s, u"Mașină"_s, u"Un SUV alb.  (AI, 88%)"_s, absent}
                                                << int(CutieMediaPC::Continut::faraImagine) << u"link laRedare laLive butonClip"_s;
        // The event's own device name wins over the camera's "NVR Sediu". Without a confidence the
        // AI line has no suffix, and without playback only laLive remains.
        QTest::newRow("AI fara incredere, fara redare") << ev({{"clasa", "persoana"}, {"echipament_nume", "DVR Hol"},
                                                               {"ai", QJsonObject {{"descriere", "Un om."}}}})
                                                        << 1 << u"Persoană"_s
                                                        << QStringList {u"Curte"_s, u"DVR Hol"_s, u"—"_s, u"Un om."_s, absent}
                                                        << int(CutieMediaPC::Continut::faraImagine) << u"laLive"_s;
        // The class "ceva" has no title of its own, so the description serves as title, while
        // canal_nume stands in for the missing camera. Nothing is expected to answer on port 1,
        // hence pozaStricata; the photo's address alone is enough for the link.
        QTest::newRow("camera necunoscuta") << ev({{"camera", "x9"}, {"clasa", "ceva"}, {"canal_nume", "Poarta veche"},
                                                  {"descriere", "<b>Alarmă</b>"}, {"foto", "http://127.0.0.1:1/p.jpg"}})
                                            << 0 << u"<b>Alarmă</b>"_s
                                            << QStringList {u"Poarta veche"_s, u"—"_s, u"<b>Alarmă</b>"_s, absent, absent}
                                            << int(CutieMediaPC::Continut::pozaStricata) << u"link"_s;
        // With no camera, description, photo or clip, the three basic rows show "—" and no button
        // is visible, so the expected list is an empty string.
        QTest::newRow("fara poza, fara clip") << ev({{"camera", "x9"}, {"clasa", "miscare"}})
                                              << 0 << u"Mișcare"_s << QStringList {u"—"_s, u"—"_s, u"—"_s, absent, absent}
                                              << int(CutieMediaPC::Continut::faraImagine) << QString();
        QTest::newRow("clip in pregatire") << ev({{"clasa", "persoana"}, {"clip_stare", "asteapta"}})
                                           << 2 << u"Persoană"_s
                                           << QStringList {u"Curte"_s, u"NVR Sediu"_s, u"—"_s, absent, u"se pregătește…"_s}
                                           << int(CutieMediaPC::Continut::faraImagine) << u"laRedare laLive"_s;
        // A clip address outweighs a clip_stare still at "asteapta": the Clip row goes, and the
        // link and the clip button appear.
        QTest::newRow("clip gata: fara randul Clip") << ev({{"clasa", "persoana"}, {"clip_stare", "asteapta"},
                                                            {"clip", "http://127.0.0.1:1/c.mp4"}})
                                                     << 2 << u"Persoană"_s
                                                     << QStringList {u"Curte"_s, u"NVR Sediu"_s, u"—"_s, absent, absent}
                                                     << int(CutieMediaPC::Continut::faraImagine) << u"link laRedare laLive butonClip"_s;
    }
    void tabel()
    {
        QFETCH(QJsonObject, obiect);
        QFETCH(int, camera);
        QFETCH(QString, titlu);
        QFETCH(QStringList, randuri);
        QFETCH(int, continut);
        QFETCH(QString, butoane);
        Previzualizare_* p = arata(obiect, camera);
        QCOMPARE(p->findChild<QLabel*>(u"titlu"_s)->text(), titlu);
        // text() returns "<b>Alarmă</b>" whether or not the label renders it as markup, so the
        // format needs its own check.
        QCOMPARE(p->findChild<QLabel*>(u"titlu"_s)->textFormat(), Qt::PlainText);
        QCOMPARE(p->findChild<QLabel*>(u"dataOra"_s)->text(), u"02.03.2026 09:00:08"_s);
        const QStringList nume {u"randCamera"_s, u"randEchipament"_s, u"randDetalii"_s, u"randAi"_s, u"randClip"_s};
        for (int i = 0; i < nume.size(); ++i)
            QCOMPARE(valoare(p, nume[i]), randuri[i]);
        // Retried while the event loop runs, because the failure of a photo request arrives later
        // than the constructor's return.
        QTRY_COMPARE(int(p->cutie()->continut()), continut);
        QStringList vazute;
        // The fixed order of this loop, with butonClip added last, is the order the names in the
        // `butoane` column must follow.
        for (const QString& b : {u"linkTemporar"_s, u"laRedare"_s, u"laLive"_s})
            if (vizibil(p, b))
                vazute << (b == u"linkTemporar" ? u"link"_s : b);
        if (vizibil(p, u"butonClip"_s))
            vazute << u"butonClip"_s;
        QCOMPARE(vazute.join(u' '), butoane);
        if (vizibil(p, u"butonClip"_s))
            QCOMPARE(p->cutie()->buton(), CutieMediaPC::Buton::reda);
        // No row starts playback, so the clip's bar must stay hidden even where the clip button is
        // offered.
        QVERIFY(!vizibil(p, u"baraClip"_s));
    }

    void scurtaturi()
    {
        // The navigation state is reached through static calls and outlives a test. It is cleared
        // first so that an earlier request cannot satisfy the comparisons, and again at the end
        // for whatever runs next.
        NavPC::reseteaza();
        Previzualizare_* p = arata(ev({{"clasa", "persoana"}}), 2);
        p->findChild<QPushButton*>(u"laRedare"_s)->click();
        // 09:00:08 minus 10 s is 08:59:58, with the event's time taken as UTC.
        QCOMPARE(NavPC::redare().valoare(),
                 (CerereRedare {{u"c1"_s}, QDateTime(QDate(2026, 3, 2), QTime(8, 59, 58), Qt::UTC)}));
        QCOMPARE(NavPC::pagina().valoare(), 2);
        p->findChild<QPushButton*>(u"laLive"_s)->click();
        // No request at all becomes an empty string, which fails against "c1" instead of reading
        // an empty optional.
        QCOMPARE(NavPC::live().valoare().value_or(QString()), u"c1"_s);
        QCOMPARE(NavPC::pagina().valoare(), 1);
        NavPC::reseteaza();
    }

    void riscSiDetalii()
    {
        // The reason carries spaces at both ends and the false cause carries markup: the first
        // must come out trimmed, the second literal.
        Previzualizare_* p = arata(ev({{"clasa", "persoana"},
                                       {"ai", QJsonObject {{"clasa", "reala"}, {"taguri", QJsonArray {"persoana"}},
                                                           {"risc", "mediu"}, {"motiv_risc", "  după program "},
                                                           {"cauza_falsa", "<i>umbra</i>"}}}}),
                                   1);
        auto* risc = p->findChild<QLabel*>(u"risc"_s);
        QVERIFY(risc);
        QCOMPARE(risc->text(), u"Risc mediu: după program"_s);
        QCOMPARE(risc->textFormat(), Qt::PlainText);
        QVERIFY(vizibil(p, u"eticheteAi"_s));
        QWidget* d = p->findChild<QWidget*>(u"detaliiAi"_s);
        QVERIFY(d);
        bool gasit = false;
        // Both conditions must hold for the same label; finding the text in one and the plain
        // format in another would prove nothing.
        for (QLabel* l : d->findChildren<QLabel*>())
            gasit |= l->text().contains(u"<i>umbra</i>") && l->textFormat() == Qt::PlainText;
        QVERIFY(gasit);

        // This call destroys the first window, so `risc` and `d` must not be used from here on. A
        // low risk with nothing else must create none of the three widgets, which is why their
        // absence is checked and not their visibility.
        p = arata(ev({{"clasa", "persoana"}, {"ai", QJsonObject {{"risc", "scazut"}}}}), 1);
        QVERIFY(!p->findChild<QLabel*>(u"risc"_s));
        QVERIFY(!p->findChild<QWidget*>(u"eticheteAi"_s));
        QVERIFY(!p->findChild<QWidget*>(u"detaliiAi"_s));
    }

    void progres_data()
    {
        QTest::addColumn<bool>("initializat");
        QTest::addColumn<qint64>("pozitie");
        QTest::addColumn<qint64>("durata");
        QTest::addColumn<double>("asteptat"); // -1: no bar
        // 1500 of 3000 ms gives 0.5. The next two rows leave the range on either side, 3100 and
        // -5, and must be held to 1.0 and 0.0.
        QTest::newRow("jumatate") << true << qint64(1500) << qint64(3000) << 0.5;
        QTest::newRow("peste capat") << true << qint64(3100) << qint64(3000) << 1.0;
        QTest::newRow("negativ") << true << qint64(-5) << qint64(3000) << 0.0;
        // A zero duration cannot be divided by, so there is no progress value; the row after it
        // has usable numbers but an uninitialised player, with the same result.
        QTest::newRow("durata necunoscuta") << true << qint64(100) << qint64(0) << -1.0;
        QTest::newRow("neinitializat") << false << qint64(100) << qint64(3000) << -1.0;
    }
    void progres()
    {
        QFETCH(bool, initializat);
        QFETCH(qint64, pozitie);
        QFETCH(qint64, durata);
        QFETCH(double, asteptat);
        platforma::StareVideo s;
        s.initializat = initializat;
        s.pozitieMs = pozitie;
        s.durataMs = durata;
        // -1 can stand for "no value" because real results stay within 0 to 1.
        QCOMPARE(Previzualizare_::progres(s).value_or(-1.0), asteptat);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPrevizualizarePC)
#include "test_previzualizare_pc.moc"
