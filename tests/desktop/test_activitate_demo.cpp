// "Activitate" over the local demo's account, signed in as the README's run command does, on
// the run's X display: yesterday's events page by page (each held once, all of that day,
// newest first), the vehicle chip, the row menu (its picture, with the menu open, is saved in
// the build folder), the plate copied, the event's whole detail by a double click with the
// temporary link the demo answers, the synchronised clip offered, each recorder's event settings whose
// switch arms and disarms, and a vehicle event opened by its identifier in the detail dialog;
// the preview of a detection with a clip: its photo, then its clip playing in place (the page's
// picture is saved in the build folder); "Caută număr": the phone event list in its dialog
// window, a plate typed key by key searched over the whole history under day headings, with the
// route button, "Mai vechi" and a row opening the event's detail (the list's picture is saved);
// an intercom's call, whose detail finds the intercom's camera.
// The demo backend (demo_backend.py) and its media service (media_test.py) run as children on
// the loopback address.
#include "media_test.h"
#include "geometrie_controale.h"
#include "desktop/cadru_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/pagini_pc.h"
#include "sesiune_demo.h"
#include "fereastra_telefon.h"
#include "desktop/evenimente/delegat_evenimente_pc.h"
#include "desktop/evenimente/evenimente_pc.h"
#include "desktop/evenimente/model_evenimente_pc.h"
#include "desktop/evenimente/previzualizare_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/alarme/program_armare_screen.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ui/comutator.h"
#include "ecrane/evenimente/delegat_lista_evenimente.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "media/evenimente/poze_randuri.h"
#include "ecrane/evenimente/model_lista_evenimente.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/state.h"
#include "ui/cautare_animata.h"
#include "urmarire.h"
#include "video_mpv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

class TestActivitateDemo : public QObject {
    Q_OBJECT

    MediaTest media_;
    DemoBackend demo_;
    platforma::VideoMpv video_;
    std::unique_ptr<AppState> stare_;

    static bool citit(EvenimentePC* p)
    {
        QSignalSpy s(p, &EvenimentePC::citit);
        return s.wait(20000);
    }
    static QMenu* meniuPe(EvenimentePC* p, int rand)
    {
        QTableView* t = p->tabel();
        t->scrollTo(p->model()->index(rand, 0));
        const QRect r = t->visualRect(p->model()->index(rand, 3));
        QContextMenuEvent ev(QContextMenuEvent::Mouse, r.center(), t->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(t->viewport(), &ev);
        return p->findChild<QMenu*>(u"meniuEv"_s);
    }
    static QAction* actiune(QMenu* m, const QString& text)
    {
        for (QAction* a : m->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste(u"avc_aac"_s, true));
        stare_ = intraInDemo(demo_, media_.baza());
        QVERIFY(stare_);
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
    }
    void cleanupTestCase() { stare_.reset(); }

    // In the main frame at the default window and on a 1024 × 768 screen: every control of
    // the page's header, filters and toolbars shows whole (pictures in the build folder).
    void marimi()
    {
        NavPC::reseteaza();
        PaginiPC::inlocuieste(PaginiPC::activitate, [](AppState& s) -> QWidget* { return new EvenimentePC(s); });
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
            NavPC::pagina().seteaza(PaginiPC::activitate);
            EvenimentePC* p = nullptr;
            QTRY_VERIFY((p = qobject_cast<EvenimentePC*>(cadru->pagina())));
            QVERIFY(citit(p));
            for (const QSize m : {QSize(1360, 860), QSize(1024, 768)}) {
                w.resize(m);
                QTRY_COMPARE(w.size(), m);
                QTest::qWait(0);
                QVERIFY(w.grab().save(QStringLiteral(OSTREL_BUILD_DIR "/activitate_%1x%2.png").arg(m.width()).arg(m.height())));
                QCOMPARE(controaleTaiate(cadru).join(u"; "), QString());
            }
        }
        PaginiPC::inlocuieste(PaginiPC::activitate, {});
        NavPC::reseteaza();
    }

    void activitate()
    {
        FereastraTelefon t(QSize(1440, 860));
        P::tema().aplica(t.fereastra);
        auto* pagina = new EvenimentePC(*stare_);
        (new QVBoxLayout(t.pagina))->addWidget(pagina);
        QVERIFY(t.arata());
        QVERIFY(citit(pagina));
        QVERIFY(!pagina->eroare());

        // Yesterday: a whole day, read 100 at a time.
        pagina->ziuaAnterioara();
        QVERIFY(citit(pagina));
        const QString zi = pagina->zi().toString(u"yyyy-MM-dd"_s);
        QVERIFY(pagina->model()->numar() > 0);
        for (int i = 0; i < 2 && pagina->mai(); ++i) {
            const int inainte = pagina->model()->numar();
            pagina->findChild<QPushButton*>(u"maiMulte"_s)->click();
            QVERIFY(citit(pagina));
            QVERIFY(pagina->model()->numar() > inainte);
        }
        QSet<qint64> ids;
        QString anterioara = u"9999"_s;
        for (int r = 0; r < pagina->model()->numar(); ++r) {
            const EvenimentPtr e = pagina->model()->eveniment(r);
            QVERIFY(!ids.contains(e->id()));
            ids.insert(e->id());
            const QString ora = e->obiect().value("ora").toString();
            QVERIFY2(ora.startsWith(zi), qPrintable(ora));
            QVERIFY(ora <= anterioara);
            anterioara = ora;
        }

        // Some detections carry a 15 s clip.
        int cuClip = 0;
        for (int r = 0; r < pagina->model()->numar(); ++r)
            cuClip += pagina->model()->text(r, ModelEvenimentePC::clip) == u"15 s"_s;
        QVERIFY(cuClip > 0);

        // The preview of one with a clip: its photo, then the clip played in place.
        for (int r = 0; r < pagina->model()->numar(); ++r)
            if (pagina->model()->text(r, ModelEvenimentePC::clip) == u"15 s"_s) {
                pagina->selecteazaRandul(r);
                break;
            }
        QPointer<Previzualizare_> prev = pagina->previzualizare();
        QVERIFY(prev && !prev->eveniment()->clip().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(prev->cutie()->continut(), CutieMediaPC::Continut::poza, 10000);
        prev->cutie()->butonClip()->click();
        QTRY_VERIFY_WITH_TIMEOUT(prev->jucator() && prev->jucator()->jucator()->cadreDesenate() > 10, 20000);
        QCOMPARE(prev->cutie()->continut(), CutieMediaPC::Continut::video);
        QTRY_VERIFY_WITH_TIMEOUT(prev->cutie()->progres().value_or(0) > 0.05, 10000);
        {
            const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_evenimente");
            QDir().mkpath(dosar);
            QVERIFY(t.fereastra->screen()->grabWindow(t.fereastra->winId()).save(dosar + u"/activitate_clip.png"_s));
        }

        // The status events of that day: an alarm input every day.
        pagina->findChild<FiltruPC*>(u"filtru_stare"_s)->click();
        QVERIFY(citit(pagina));
        QVERIFY(pagina->model()->numar() > 0);
        for (int r = 0; r < pagina->model()->numar(); ++r)
            QVERIFY(QStringList({u"online"_s, u"offline"_s, u"eroare"_s, u"alarma"_s})
                        .contains(pagina->model()->eveniment(r)->clasa()));

        // The vehicles of that day, then the row menu of the first.
        pagina->findChild<FiltruPC*>(u"filtru_vehicul"_s)->click();
        QVERIFY(citit(pagina));
        QVERIFY(pagina->model()->numar() > 0);
        for (int r = 0; r < pagina->model()->numar(); ++r)
            QCOMPARE(pagina->model()->eveniment(r)->clasa(), u"vehicul"_s);
        int cuNumar = -1;
        for (int r = 0; r < pagina->model()->numar() && cuNumar < 0; ++r)
            if (!pagina->model()->eveniment(r)->placuta().isEmpty())
                cuNumar = r;
        QVERIFY(cuNumar >= 0);
        QPointer<QMenu> m = meniuPe(pagina, cuNumar);
        QVERIFY(m);
        QTRY_VERIFY(m->isVisible());
        QVERIFY(actiune(m, u"Clip sincron"_s));
        QTest::qWait(200);
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_evenimente");
        QDir().mkpath(dosar);
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).copy(t.fereastra->geometry().adjusted(0, 0, 260, 200))
                    .save(dosar + u"/activitate_demo.png"_s));
        const EvenimentPtr ev = pagina->selectat();
        QCOMPARE(ev->id(), pagina->model()->eveniment(cuNumar)->id());
        actiune(m, u"Copiază numărul de înmatriculare"_s)->trigger();
        m->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), ev->placuta());

        // The whole detail by a double click, with the temporary link the demo hands out.
        const QModelIndex rand = pagina->model()->index(cuNumar, 1);
        pagina->tabel()->scrollTo(rand);
        // As the window system sends it: a click, then the double click.
        const QPoint punct = pagina->tabel()->visualRect(rand).center();
        QTest::mouseClick(pagina->tabel()->viewport(), Qt::LeftButton, {}, punct);
        QTest::mouseDClick(pagina->tabel()->viewport(), Qt::LeftButton, {}, punct);
        QWidget* cutie = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cutie = t.fereastra->findChild<QWidget*>(u"cutieEveniment"_s)), 10000);
        auto* detaliu = cutie->findChild<EvenimentScreen*>();
        QVERIFY(detaliu);
        QCOMPARE(detaliu->eveniment()->id(), ev->id());
        QVERIFY(detaliu->findChild<QPushButton*>(u"marcaButon"_s));
        QPushButton* link = nullptr;
        QTRY_VERIFY((link = detaliu->findChild<QPushButton*>(u"linkTemporar"_s)));
        link->click();
        QTRY_VERIFY_WITH_TIMEOUT(t.fereastra->findChild<QPushButton*>(u"zile7"_s), 5000);
        // The focus starts on the marked duration, not on the first one.
        auto* sapteZile = t.fereastra->findChild<QPushButton*>(u"zile7"_s);
        QVERIFY(sapteZile->isChecked());
        QTRY_COMPARE(sapteZile->window()->focusWidget(), sapteZile);
        t.fereastra->findChild<QPushButton*>(u"confirma"_s)->click();
        QLabel* adresa = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((adresa = t.fereastra->findChild<QLabel*>(u"link"_s)), 10000);
        QVERIFY(adresa->text().startsWith(u"http://127.0.0.1:"_s));
        // Both addresses on the clipboard when the reply has both (the demo's has the photo's
        // always, the clip's when the detection has a clip).
        const QStringList copiat = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(copiat.last().left(6), u"Poză: "_s);
        QCOMPARE(copiat.size(), adresa->text().endsWith(u"/clip.mp4"_s) ? 2 : 1);
        if (copiat.size() == 2)
            QCOMPARE(copiat.first(), u"Clip: "_s + adresa->text());
        t.fereastra->findChild<QPushButton*>(u"ok"_s)->click();
        ui::Navigator::inchide(cutie);
        QTRY_COMPARE_WITH_TIMEOUT(t.nav->numarRute(), 1, 5000);

        // Each recorder's event settings; the account may arm and disarm.
        QList<QAbstractButton*> armari;
        QTRY_VERIFY_WITH_TIMEOUT(!(armari = pagina->findChildren<QAbstractButton*>(u"armare"_s)).isEmpty(), 10000);
        armari.first()->click();
        SetariEvenimenteScreen* setari = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((setari = t.fereastra->findChild<SetariEvenimenteScreen*>()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(setari->setari(), 10000);
        QVERIFY(setari->poateSchimba());
        const bool inainte = setari->armat();
        QTRY_VERIFY(setari->comutator() && setari->comutator()->isEnabled());
        setari->comutator()->click();
        QTRY_COMPARE_WITH_TIMEOUT(setari->armat(), !inainte, 10000);
        // Its automatic arming schedules, as the start-up opens them.
        SetariEvenimenteScreen::ecranProgramArmare() = [](const QString& e, const QString& nume) -> QWidget* {
            return new ProgramArmareScreen(e, nume);
        };
        QWidget* program = nullptr;
        QTRY_VERIFY((program = setari->findChild<QWidget*>(u"programArmare"_s)));
        program->setFocus(Qt::TabFocusReason);
        QTest::keyClick(program, Qt::Key_Return);
        ProgramArmareScreen* programe = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((programe = t.fereastra->findChild<ProgramArmareScreen*>()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!programe->seIncarca(), 10000);
        QVERIFY2(!programe->eroare(), qPrintable(programe->eroare().value_or(QString())));
        QCOMPARE(programe->numeEchipament(), setari->titlu()->text().mid(9));
        SetariEvenimenteScreen::ecranProgramArmare() = {};
        ui::Navigator::inchide(programe);
        QTRY_VERIFY_WITH_TIMEOUT(!t.fereastra->findChild<ProgramArmareScreen*>(), 5000);
        ui::Navigator::inchide(setari);
        QTRY_COMPARE_WITH_TIMEOUT(t.nav->numarRute(), 1, 5000);

        // Opened by its identifier, as a tapped notification does: the dialog box.
        auto r = urmareste(EvenimentScreen::deschideDupaId(pagina, *stare_, ev->id(), true));
        QTRY_VERIFY_WITH_TIMEOUT(t.fereastra->findChild<QWidget*>(u"cutieEveniment"_s), 10000);
        auto* inCutie = t.fereastra->findChild<QWidget*>(u"cutieEveniment"_s)->findChild<EvenimentScreen*>();
        QVERIFY(inCutie);
        QCOMPARE(inCutie->eveniment()->id(), ev->id());
        ui::Navigator::inchide(t.fereastra->findChild<QWidget*>(u"cutieEveniment"_s));
        QTRY_COMPARE_WITH_TIMEOUT(t.nav->numarRute(), 1, 5000);

        // An intercom's call names the intercom, not its camera: its detail finds the camera
        // through the intercom's identifier.
        CerereEvenimente apeluri;
        apeluri.clase = QStringList {u"apel"_s};
        apeluri.limita = 1;
        auto ra = urmareste(cereEvenimente(apeluri));
        QTRY_VERIFY_WITH_TIMEOUT(ra->gata, 10000);
        QCOMPARE(ra->valoare.size(), 1);
        QCOMPARE(ra->valoare.first()->camera(), u"interfon-sediu"_s);
        {
            EvenimentScreen apel(stare_.get(), ra->valoare.first());
            QVERIFY(apel.camera());
            QCOMPARE(apel.camera()->id(), u"cam-1"_s);
            QCOMPARE(apel.titlu()->text(), u"Apel la interfon"_s);
        }

        // Free text searches every day, in the descriptions and the AI's text.
        QLineEdit* camp = pagina->findChild<ui::CautareAnimata*>(u"cautare"_s)->controler();
        camp->setText(u"suv"_s);
        QTest::keyClick(camp, Qt::Key_Return);
        QVERIFY(citit(pagina));
        QVERIFY(pagina->model()->numar() > 0);
        QSet<QString> zile;
        for (int i = 0; i < pagina->model()->numar(); ++i) {
            const EvenimentPtr e = pagina->model()->eveniment(i);
            QVERIFY(e->aiDescriere().contains(u"SUV"_s));
            zile.insert(e->obiect().value("ora").toString().left(10));
        }
        QVERIFY(zile.size() > 1);
    }
    void cautaNumar()
    {
        FereastraTelefon t(QSize(1024, 768));
        P::tema().aplica(t.fereastra);
        auto* pagina = new EvenimentePC(*stare_);
        (new QVBoxLayout(t.pagina))->addWidget(pagina);
        QVERIFY(t.arata());
        QVERIFY(citit(pagina));
        pagina->findChild<QPushButton*>(u"cautaNumar"_s)->click();
        EvenimenteScreen* lista = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((lista = t.fereastra->findChild<EvenimenteScreen*>()) && lista->isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!lista->lista().ocupat && lista->model()->numarEvenimente() > 0, 20000);
        // Typed key by key: one search once the keys stop, over every day.
        // The field has the keyboard at once.
        QLineEdit* camp = lista->cautare()->controler();
        QTRY_COMPARE_WITH_TIMEOUT(lista->window()->focusWidget(), camp, 10000);
        QTest::keyClicks(camp, u"b 101 ost"_s);
        QTRY_VERIFY_WITH_TIMEOUT(lista->lista().cautaVehicul == u"b 101 ost"_s && !lista->lista().ocupat, 20000);
        const int n = lista->model()->numarEvenimente();
        QVERIFY(n > 0);
        for (int r = 0; r < lista->model()->rowCount(); ++r)
            if (lista->model()->rand(r).fel == ModelListaEvenimente::Fel::Eveniment)
                QCOMPARE(lista->model()->rand(r).ev->placuta(), u"B 101 OST"_s);
        int zile = 0;
        for (int r = 0; r < lista->model()->rowCount(); ++r)
            zile += lista->model()->rand(r).fel == ModelListaEvenimente::Fel::Zi;
        QVERIFY(zile > 1);
        QVERIFY(lista->findChild<QLabel*>(u"antetCautare"_s)->text().endsWith(u" treceri pentru „b 101 ost” (tot istoricul)"_s));
        QTRY_VERIFY_WITH_TIMEOUT(lista->butonTraseu()->isVisible(), 10000);
        QCOMPARE(lista->butonTraseu()->text(), u"Pe hartă: pe unde a trecut B 101 OST"_s);
        // The first row's photo at hand, and painted.
        const QString foto = lista->model()->rand(1).foto;
        const QSize m = DelegatListaEvenimente::marimeDecodare(lista->devicePixelRatioF());
        QTRY_VERIFY_WITH_TIMEOUT(PozeRanduri::i().gata(foto, m), 20000);
        lista->vedere()->viewport()->repaint();
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_evenimente");
        QDir().mkpath(dosar);
        QVERIFY(t.fereastra->screen()->grabWindow(t.fereastra->winId()).toImage().save(dosar + u"/cauta_numar_demo.png"_s));
        // Enter on an event row opens its detail above the list.
        QListView* v = lista->vedere();
        v->setFocus();
        v->setCurrentIndex(lista->model()->index(1, 0));
        QTest::keyClick(v, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(t.fereastra->findChild<EvenimentScreen*>(), 10000);
    }
};

QTEST_MAIN(TestActivitateDemo)
#include "test_activitate_demo.moc"
