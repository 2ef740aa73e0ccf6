// The recordings page over the local demo's account, signed in as the README's run command does
// (the demo backend and the demo's media service as children on the loopback address), on the
// run's X display with real libmpv players: opened on one demo camera, its recording plays and
// the day's recorded spans and detections reach the strip; with four cameras ticked in the
// column all four play in step (each session started from the same second). Then two cameras
// on yesterday with the class "persoana" chosen, the "Salvează clip" menu and the "Clipurile
// mele" dialog. Every screen is saved in the build folder to be looked at.
#include "demo_sesiune.h"
#include "fereastra_telefon.h"
#include "media_test.h"
#include "../geometrie_controale.h"

#include "desktop/inregistrari/celula_redare_pc.h"
#include "desktop/inregistrari/coloana_camere_pc.h"
#include "desktop/inregistrari/inregistrari_pc.h"
#include "desktop/inregistrari/redare_pc.h"
#include "desktop/cadru_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/clipuri/clipuri_vedere.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/state.h"
#include "video_mpv.h"

#include <QCheckBox>
#include <QDir>
#include <QApplication>
#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestInregistrariPCDemo : public QObject {
    Q_OBJECT
    MediaTest media_;
    DemoBackend demo_;
    platforma::VideoMpv video_;
    std::unique_ptr<AppState> stare_;

    // The window, or with `ecran` the whole screen (a menu is a window of its own).
    void salveaza(QWidget& w, const QString& nume, bool ecran = false)
    {
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_inregistrari");
        QDir().mkpath(dosar);
        QVERIFY(w.screen()->grabWindow(ecran ? 0 : w.winId()).save(dosar + u'/' + nume));
    }
    // Every cell shows moving pictures.
    static void totiRedau(InregistrariPC& p)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!p.seIncarca(), 30000);
        for (Redare_* r : p.redari()) {
            QVERIFY2(!r->eroare(), qPrintable(r->camera()->id() + u": "_s + r->eroare().value_or(QString())));
            QTRY_VERIFY_WITH_TIMEOUT(r->player() && r->player()->jucator() && r->player()->jucator()->cadreDesenate() > 5, 20000);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        inregistrari::ClientMedia::seteazaTermene({.apel = 5000ms, .cloud = 3000ms, .control = 3000ms});
        QVERIFY(media_.porneste(QStringLiteral("avc_aac"), true));
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        QVERIFY(pornesteDemo(demo_, media_.baza()));
        stare_ = intraInDemo();
        QVERIFY(stare_);
    }
    void cleanupTestCase() { stare_.reset(); }

    // In the main frame at the default window and on a 1024 × 768 screen: every control of
    // the page's header and toolbars shows whole (pictures in the build folder).
    void marimi()
    {
        NavPC::reseteaza();
        PaginiPC::inlocuieste(PaginiPC::inregistrari, [](AppState& s) -> QWidget* { return new InregistrariPC(s); });
        {
            QWidget w;
            P::tema().aplica(&w);
            auto* l = new QVBoxLayout(&w);
            l->setContentsMargins(0, 0, 0, 0);
            auto* cadru = new CadruPC(*stare_);
            l->addWidget(cadru);
            w.resize(1360, 860);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            NavPC::pagina().seteaza(PaginiPC::inregistrari);
            InregistrariPC* p = nullptr;
            QTRY_VERIFY((p = qobject_cast<InregistrariPC*>(cadru->pagina())));
            QTRY_VERIFY_WITH_TIMEOUT(!p->seIncarca(), 30000);
            for (const QSize m : {QSize(1360, 860), QSize(1024, 768)}) {
                w.resize(m);
                QTRY_COMPARE(w.size(), m);
                QTest::qWait(0);
                QCOMPARE(controaleTaiate(cadru), QStringList());
                salveaza(w, QStringLiteral("inregistrari_%1x%2.png").arg(m.width()).arg(m.height()));
            }
        }
        PaginiPC::inlocuieste(PaginiPC::inregistrari, {});
        NavPC::reseteaza();
    }

    void unaSiPatruCamere()
    {
        QWidget fereastra;
        fereastra.resize(1360, 860);
        P::tema().aplica(&fereastra);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        // Yesterday (camera-local) at 23:56: a whole day of detections whatever the hour of the
        // run (just after midnight today holds none yet), and no demo gap reaches past 23:55.
        const QDateTime acum = stare_->ceas().acum().toUTC().addSecs(stare_->tz());
        QString primaCuRedare;
        for (const CameraPtr& c : stare_->camere())
            if (primaCuRedare.isEmpty() && c && c->can(u"playback"_s) && !c->pb().isEmpty())
                primaCuRedare = c->id();
        NavPC::redare().seteaza(CerereRedare {{primaCuRedare}, QDateTime(acum.date().addDays(-1), QTime(23, 56), Qt::UTC)});
        QPointer<InregistrariPC> p = new InregistrariPC(*stare_);
        l->addWidget(p);
        fereastra.show();

        // One camera, the first with recordings.
        QVERIFY(p->cuRedare().size() >= 4);
        QCOMPARE(p->redari().size(), 1);
        QCOMPARE(p->redari().first()->camera()->id(), p->cuRedare().first()->id());
        totiRedau(*p);
        QTRY_VERIFY_WITH_TIMEOUT(p->redari().first()->segmente.has_value(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!p->redari().first()->fragmente.isEmpty(), 10000);
        QTest::qWait(800);
        salveaza(fereastra, u"o_camera.png"_s);

        // Three more ticked in the column: all four start from one second.
        for (int i = 1; i < 4; ++i) {
            QCheckBox* b = p->coloana()->bifa(p->cuRedare()[i]->id());
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton);
            QTRY_COMPARE(p->redari().size(), i + 1);
            QVERIFY(b->isChecked());
        }
        totiRedau(*p);
        const QString start = p->_startStr(p->secStart());
        for (Redare_* r : p->redari()) {
            QJsonArray cereri;
            for (const QJsonValue& c : media_.cereri(u"/pbapi/create"_s))
                if (c[u"parametri"_s][u"cam"_s].toString() == r->camera()->id())
                    cereri.append(c);
            QVERIFY(!cereri.isEmpty());
            QCOMPARE(cereri.last()[u"parametri"_s][u"start"_s].toString(), start);
        }
        QTest::qWait(800);
        salveaza(fereastra, u"patru_camere.png"_s);
        delete p;
        QTRY_COMPARE(media_.sesiuni().size(), 0);
    }

    // Two cameras yesterday at 10:00 with "persoana" chosen; the clip menu; the clips dialog.
    void comenziSiDialoguri()
    {
        FereastraTelefon t(QSize(1360, 860));
        P::tema().aplica(t.fereastra);
        auto* l = new QVBoxLayout(t.pagina);
        l->setContentsMargins(0, 0, 0, 0);
        const QList<CameraPtr>& camere = stare_->camere();
        QVERIFY(camere.size() >= 2);
        const QDateTime ieri = QDateTime::currentDateTime().addDays(-1);
        NavPC::redare().seteaza(CerereRedare {{camere[0]->id(), camere[1]->id()}, QDateTime(ieri.date(), QTime(10, 0), Qt::UTC)});
        QPointer<InregistrariPC> p = new InregistrariPC(*stare_);
        l->addWidget(p);
        QVERIFY(t.arata());
        QCOMPARE(p->redari().size(), 2);
        totiRedau(*p);
        QTRY_VERIFY_WITH_TIMEOUT(!p->redari().first()->fragmente.isEmpty(), 10000);
        auto* persoana = p->findChild<QWidget*>(u"chip_persoana"_s);
        QVERIFY(persoana);
        QTest::mouseClick(persoana, Qt::LeftButton);
        QCOMPARE(p->filtru(), std::optional<QString>(u"persoana"_s));
        totiRedau(*p);
        QTest::qWait(800);
        salveaza(*t.fereastra, u"doua_camere_persoana.png"_s);

        p->findChild<QPushButton*>(u"salveazaClip"_s)->click();
        QMenu* m = nullptr;
        QTRY_VERIFY((m = p->findChild<QMenu*>(u"meniuSalvare"_s)) && m->isVisible());
        QTest::qWait(300);
        salveaza(*t.fereastra, u"meniu_salvare.png"_s, true);
        m->close();

        QTest::mouseClick(p->findChild<QWidget*>(u"clipurileMele"_s), Qt::LeftButton);
        ClipuriVedere* v = nullptr;
        QTRY_VERIFY((v = t.fereastra->findChild<ClipuriVedere*>()));
        QTRY_VERIFY_WITH_TIMEOUT(!v->clipuri().isEmpty(), 10000);
        QTest::qWait(600);
        salveaza(*t.fereastra, u"clipurile_mele.png"_s);
        t.fereastra->findChild<QPushButton*>(u"inchide"_s)->click();
        delete p;
        QTRY_COMPARE(media_.sesiuni().size(), 0);
    }
};

QTEST_MAIN(TestInregistrariPCDemo)
#include "test_inregistrari_pc_demo.moc"
