// The camera screen's unified page against the fake media service, with real libmpv players on
// the run's X display and the test's clock:
// - live: "LIVE" alone at a rate of 0, then "LIVE  SD · 850 kb/s"; the SD/HD chooser with its
//   accessible names and selection (QAccessible), a tap choosing HD; no cloud badge;
// - a device recording: the yellow dot and the time, the speed after it; no chooser;
// - the cloud with the camera offline (the device does not answer) and over a gap with the
//   device online ("Din cloud Ostrel" alone);
// - full screen while live (the live view, one live player), "−10" there (the recorded frame)
//   and back;
// - capabilities: without "playback" no rows and no filter chips (the Live pill instead);
//   without "audio" no sound button; without a recorder registration no settings button and
//   the empty events panel; private and offline cameras in the header.
// The pictures of the presentations are saved in the build folder (pagina_unica_*.png).
#include "banc_redare.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/ecran_complet_live.h"
#include "ecrane/camera/pagina_unica.h"
#include "ecrane/evenimente/mesaje_eveniment.h"
#include "media/live/live_player.h"
#include "nucleu/camera/insigne_camera.h"
#include "ui/ecran_intreg.h"
#include "ui/incarcare.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSize>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestPaginaUnica : public QObject, protected BancRedare {
    Q_OBJECT

    PaginaUnica& p() { return *ecran_->pagina(); }

    CameraPtr cameraCu(const QString& id, QJsonArray caps, bool online = true, const QString& echip = {},
                       bool privat = false)
    {
        QJsonObject o {{"id", id}, {"nume", QString(u"Curte "_s + id)}, {"pb", media_.baza()}, {"tok", MediaTest::token(id)},
                       {"on", online}, {"caps", caps}, {"privat", privat}, {"echip", "NVR Curte"}};
        if (!echip.isEmpty())
            o.insert("isup", QJsonObject {{"device_id", echip}});
        return Camera::fromJson(o);
    }
    PlaybackScreen* arata(const CameraPtr& c, std::optional<QDateTime> start = kLa9, bool live = false)
    {
        PlaybackScreen* e = deschide(c, start, live);
        ui::buildTheme().aplica(e);
        e->resize(420, 760);
        return e;
    }
    bool reda()
    {
        const auto& j = stare().player();
        return j && j->jucator() && !stare().seIncarca() && j->jucator()->stare().reda
            && j->jucator()->stare().pozitieMs > 500;
    }
    void poza(const QString& nume)
    {
        QCoreApplication::processEvents();
        QVERIFY(ecran_->grab().save(u"pagina_unica_%1.png"_s.arg(nume)));
    }
    static bool ales(QAbstractButton* b)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        return a && a->state().checked;
    }
    static QString nume(QAbstractButton* b)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        return a ? a->text(QAccessible::Name) : QString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBanc()); }
    void init() { QVERIFY(reseteazaBanc()); }
    void cleanup() { inchideEcranul(); }

    void live()
    {
        arata(cameraCu(u"l1"_s, {"playback", "audio"}), std::nullopt, true);
        QVERIFY(QTest::qWaitForWindowExposed(ecran_.get()));
        QVERIFY(stare().live());
        QCOMPARE(p().prezentare(), PaginaUnica::Prezentare::Live);
        QVERIFY(p().live());
        QVERIFY(p().alegeSdHd()->isVisible());
        QVERIFY(!p().cloud()->isVisible());
        QVERIFY(p().insigna()->isVisible());
        QCOMPARE(p().textInsigna(), u"LIVE"_s);
        p().bps().seteaza(850000);
        QCOMPARE(p().textInsigna(), u"LIVE  SD · 850 kb/s"_s);
        p().bps().seteaza(0);
        QCOMPARE(p().textInsigna(), u"LIVE"_s);

        // The chooser as assistive technology reads it.
        QCOMPARE(nume(p().sd()), u"Calitate SD, fluxul secundar"_s);
        QCOMPARE(nume(p().hd()), u"Calitate HD, fluxul principal"_s);
        QVERIFY(ales(p().sd()) && !ales(p().hd()));
        QTest::mouseClick(p().hd(), Qt::LeftButton);
        QCOMPARE(stare().cal(), Calitate::Hd);
        QVERIFY(!ales(p().sd()) && ales(p().hd()));
        // A second tap on the chosen segment leaves it chosen.
        QTest::mouseClick(p().hd(), Qt::LeftButton);
        QVERIFY(ales(p().hd()));
        QCOMPARE(p().live()->config().calitate, std::optional(Calitate::Hd));

        QVERIFY(p().sunet()->isVisible());
        QCOMPARE(p().sunet()->toolTip(), u"Oprește sunetul"_s);
        QTest::mouseClick(p().sunet(), Qt::LeftButton);
        QVERIFY(stare().mut());
        QCOMPARE(p().sunet()->toolTip(), u"Pornește sunetul"_s);
        QCOMPARE(p().live()->config().sunet, false);
        QVERIFY(p().ecranComplet()->isVisible());
        poza(u"live"_s);
    }

    void dispozitiv()
    {
        const QString id = u"d1"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        arata(cameraCu(id, {"playback", "audio"}));
        QTRY_VERIFY_WITH_TIMEOUT(reda(), 20000);
        QCOMPARE(p().prezentare(), PaginaUnica::Prezentare::Dispozitiv);
        QVERIFY(!p().alegeSdHd()->isVisible());
        QVERIFY(!p().cloud()->isVisible());
        QVERIFY(!p().spinner()->isVisible());
        QCOMPARE(p().imagine(), stare().player()->imagine());
        QVERIFY(QRegularExpression(u"^● \\d\\d:\\d\\d:\\d\\d$"_s).match(p().textInsigna()).hasMatch());
        QTRY_COMPARE(p().textInsigna(), u"● "_s + textInsignaRedare(stare().secunda(), 1));
        stare()._puneViteza(4);
        QVERIFY(p().textInsigna().endsWith(u" · 4×"_s));
        stare()._puneViteza(0.5);
        QVERIFY(p().textInsigna().endsWith(u" · 0.5×"_s));
        stare()._puneViteza(1);
        QVERIFY(p().sunet()->isVisible());
        poza(u"inregistrare"_s);
    }

    void cloud_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("text");
        QTest::newRow("camera offline") << false << u"Din cloud Ostrel · echipamentul nu răspunde"_s;
        QTest::newRow("gol cu echipamentul online") << true << u"Din cloud Ostrel"_s;
    }
    void cloud()
    {
        QFETCH(bool, online);
        const QString id = u"isup_u1"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 30000}}));
        QVERIFY(media_.cloud(id, kZi, {{32390, 32450, u"f1"_s}, {32450, 32510, u"f2"_s}}));
        arata(cameraCu(id, {"playback"}, online));
        QTRY_VERIFY(stare().zi().segmente().has_value());
        QTRY_COMPARE(stare().zi().cloud().size(), 2);
        ceas_->avanseaza(0ms);
        QTRY_VERIFY_WITH_TIMEOUT(!stare().seIncarca() || stare().player(), 15000);
        pornesteLa(32400);
        QTRY_VERIFY_WITH_TIMEOUT(reda() && stare().peCloud(), 20000);
        QCOMPARE(p().prezentare(), PaginaUnica::Prezentare::Cloud);
        QVERIFY(p().cloud()->isVisible());
        QTEST(p().textCloud(), "text");
        // Below the status badge.
        QVERIFY(p().cloud()->y() > p().insigna()->y() + p().insigna()->height() - 1);
        // No "audio": no sound button, the screen muted.
        QVERIFY(!p().sunet()->isVisible());
        QVERIFY(stare().mut());
        QVERIFY(!p().alegeSdHd()->isVisible());
        poza(online ? u"cloud_gol"_s : u"cloud_offline"_s);
    }

    // On a page wider than tall (the event's dialog box, a small window) the picture gives up
    // height so that the action rows and the day, play and timeline rows stand whole in the
    // column's visible part; on a phone-shaped page it keeps 16:9 of the width.
    void incapeInPagina_data()
    {
        QTest::addColumn<QSize>("marime");
        QTest::addColumn<bool>("saisprezeceNoua");
        QTest::newRow("telefon 420 x 760") << QSize(420, 760) << true;
        QTest::newRow("dialogul evenimentului 960 x 680") << QSize(960, 680) << false;
        // The box in the smallest main window (1100 x 680), 24 from its edges.
        QTest::newRow("fereastra minima 1052 x 632") << QSize(1052, 632) << false;
    }
    void incapeInPagina()
    {
        QFETCH(QSize, marime);
        QFETCH(bool, saisprezeceNoua);
        const QString id = u"m1"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        arata(cameraCu(id, {"playback", "audio"}, true, u"e1"_s))->resize(marime);
        QVERIFY(QTest::qWaitForWindowExposed(ecran_.get()));
        QTRY_VERIFY(p().randuri() && p().randuri()->isVisible() && p().actiuni()->isVisible());
        QWidget* vedere = p().coloana()->viewport();
        const QRect vizibil = vedere->rect();
        const auto intreg = [&](QWidget* w) {
            return vizibil.contains(QRect(w->mapTo(vedere, QPoint(0, 0)), w->size()));
        };
        QTRY_VERIFY2(intreg(p().actiuni()) && intreg(p().randuri()),
                     qPrintable(u"visible %1x%2; actions at %3,%4 %5x%6; rows at %7,%8 %9x%10"_s.arg(vizibil.width())
                                    .arg(vizibil.height()).arg(p().actiuni()->mapTo(vedere, QPoint(0, 0)).x())
                                    .arg(p().actiuni()->mapTo(vedere, QPoint(0, 0)).y()).arg(p().actiuni()->width())
                                    .arg(p().actiuni()->height()).arg(p().randuri()->mapTo(vedere, QPoint(0, 0)).x())
                                    .arg(p().randuri()->mapTo(vedere, QPoint(0, 0)).y()).arg(p().randuri()->width())
                                    .arg(p().randuri()->height())));
        const int poza = p().cutie()->height();
        QVERIFY(poza >= 90);
        if (saisprezeceNoua)
            QCOMPARE(poza, p().width() * 9 / 16);
        else
            QVERIFY(poza < p().width() * 9 / 16);
    }

    int playereLive() const { return int(ecran_->findChildren<LivePlayer*>().size()); }

    // "Ecran complet" while live: the full-screen live view with its own exit and one live
    // player (the page's rests); "−10" in full screen swaps in the recorded frame around the
    // page's picture; the way back restores the header, the 16:9 picture and the column.
    void ecranComplet()
    {
        QVERIFY(media_.ziua(u"f1"_s, kZi, {{0, 86400}}));
        arata(cameraCu(u"f1"_s, {"playback"}), std::nullopt, true);
        QVERIFY(QTest::qWaitForWindowExposed(ecran_.get()));
        ecran_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ecran_.get()));
        QCOMPARE(playereLive(), 1);
        QTest::mouseClick(p().ecranComplet(), Qt::LeftButton);
        QVERIFY(stare().fs());
        QPointer<EcranCompletLive> v = p().cadruLive();
        QVERIFY(v && v->isVisible() && v->livePlayer());
        QVERIFY(!p().cadruComplet());
        QVERIFY(!p().live());
        QTRY_COMPARE(playereLive(), 1);
        QVERIFY(!ecran_->findChild<QWidget*>(u"antet"_s)->isVisible());
        QVERIFY(!p().coloana()->isVisible());
        QVERIFY(!p().cutie()->isVisible());
        QVERIFY(!p().iesire()->isVisible() && !p().ecranComplet()->isVisible());
        QTRY_VERIFY(v->height() > ecran_->height() - 10);
        // It holds the whole display; Escape gives it back and leaves the screen open.
        QVERIFY(ui::ocupaEcranul(&p()));
        QVERIFY(p().isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &p());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!stare().fs());
        QVERIFY(!ui::ocupaEcranul(&p()));
        QTRY_VERIFY(!v);
        QTest::mouseClick(p().ecranComplet(), Qt::LeftButton);
        QVERIFY(stare().fs());
        v = p().cadruLive();
        QVERIFY(v);

        // Its own exit: back to the page, its live picture playing again, alone.
        QTest::mouseClick(v->butonIesire(), Qt::LeftButton);
        QVERIFY(!stare().fs());
        QVERIFY(!p().cadruLive() && !p().cadruComplet());
        QTRY_VERIFY(!v);
        QVERIFY(p().live());
        QCOMPARE(playereLive(), 1);
        QVERIFY(p().coloana()->isVisible());
        QTRY_COMPARE(p().cutie()->height(), p().width() * 9 / 16);
        QVERIFY(p().cutie()->isVisible());

        // Full screen again, then "−10": the recorded frame around the page's picture.
        QTest::mouseClick(p().ecranComplet(), Qt::LeftButton);
        QVERIFY(p().cadruLive());
        stare()._salt(-10);
        ceas_->avanseaza(0ms);
        QTRY_VERIFY(!stare().live());
        QVERIFY(stare().fs());
        QVERIFY(!p().cadruLive());
        QVERIFY(p().cadruComplet());
        QTRY_COMPARE(playereLive(), 0);
        QVERIFY(p().cutie()->isVisible());
        QVERIFY(p().iesire()->isVisible() && !p().ecranComplet()->isVisible());
        QTRY_VERIFY(p().cutie()->height() > ecran_->height() - 10);
        QTest::mouseClick(p().iesire(), Qt::LeftButton);
        QVERIFY(!stare().fs());
        QVERIFY(!p().cadruComplet() && !p().cadruLive());
        QVERIFY(p().coloana()->isVisible());
        QTRY_COMPARE(p().cutie()->height(), p().width() * 9 / 16);
        QVERIFY(p().cutie()->isVisible());
    }

    void capabilitati()
    {
        // A private camera with a recorder and without recordings.
        arata(cameraCu(u"c1"_s, {"audio"}, true, u"nvr-1"_s, true), std::nullopt, true);
        QVERIFY(!p().randuri());
        QVERIFY(p().butonLive() && !p().butonLive()->isVisibleTo(&p()));
        QVERIFY(!p().filtre());
        QVERIFY(p().evenimente());
        QVERIFY(!ecran_->findChild<MesajeEveniment*>());
        QVERIFY(p().setari());
        QCOMPARE(p().subtitlu()->toolTip(), u"NVR Curte · mod privat"_s);
        QCOMPARE(p().subtitlu()->palette().color(QPalette::WindowText), ui::kAmbra());
        inchideEcranul();

        // An offline camera with recordings, no recorder, no sound.
        arata(cameraCu(u"c2"_s, {"playback"}, false));
        QVERIFY(p().randuri());
        QVERIFY(!p().butonLive());
        QVERIFY(!p().filtre());
        QVERIFY(!p().evenimente());
        QVERIFY(ecran_->findChild<MesajeEveniment*>());
        QVERIFY(!p().setari());
        QVERIFY(!p().sunet()->isVisibleTo(&p()));
        QCOMPARE(p().subtitlu()->toolTip(), u"NVR Curte · fără internet"_s);
        QCOMPARE(p().subtitlu()->palette().color(QPalette::WindowText), ui::kAmbra());
        QCOMPARE(p().nume()->toolTip(), u"Curte c2"_s);
        inchideEcranul();

        // With both: the rows and the filter chips; online, in muted grey.
        arata(cameraCu(u"c3"_s, {"playback", "audio"}, true, u"nvr-1"_s));
        QVERIFY(p().randuri() && p().filtre() && p().evenimente());
        QCOMPARE(p().subtitlu()->palette().color(QPalette::WindowText), ui::kMut());
    }
};

QTEST_MAIN(TestPaginaUnica)
#include "test_pagina_unica.moc"
