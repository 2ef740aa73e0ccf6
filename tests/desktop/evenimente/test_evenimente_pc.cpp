// The "Activitate" page against the scripted backend (request log), offscreen, with the test
// clock at 22:30 UTC on 2 March 2026, which is 00:30 on 3 March at the site (UTC + 2 h):
// - what a search text sends (a table: plate with `zi`, free text without it, the borders);
// - paging over 3 pages: `pana_la` echoes the oldest `ora` byte for byte, an event repeated
//   across pages is held once, a reply of exactly 100 keeps "Încarcă mai multe";
// - a chip chosen during a slow read: shown at once, then exactly one more read with it;
// - the cameras sent (chosen, else those with a recorder; an empty list too) and the camera
//   column of an event whose camera is not in the account;
// - the next-day arrow disabled on the camera-local today, the day sent;
// - the row menu: a right click selects and opens it; "Arată detaliile" leaves (or puts back)
//   that event selected in the preview and opens nothing; the clipboard gets the exact lines;
// - a refused read shows the error card; an empty reply the empty text.
#include "../sesiune_bara.h"
#include "fereastra_telefon.h"

#include "desktop/evenimente/delegat_evenimente_pc.h"
#include "desktop/evenimente/evenimente_pc.h"
#include "desktop/evenimente/model_evenimente_pc.h"
#include "desktop/evenimente/previzualizare_pc.h"
#include "desktop/tema_pc.h"
#include "ui/cautare_animata.h"
#include "ui/mesaj_eroare.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A camera of the account; `echipament` empty: no recorder.
QJsonObject cameraCu(const QString& id, const QString& nume, const QString& echipament)
{
    QJsonObject o {{"id", id}, {"nume", nume}, {"loc", "Sediu"}, {"on", true}};
    if (!echipament.isEmpty())
        o.insert("isup", QJsonObject {{"device_id", echipament}});
    return o;
}

// The `ora` text of event `id` in the paging case: a blank separator and a fraction.
QString oraPagina(int id) { return u"2026-03-03 00:%1:%2.250"_s.arg(id / 60, 2, 10, QChar(u'0')).arg(id % 60, 2, 10, QChar(u'0')); }

QJsonArray pagina(int dela, int pana)
{
    QJsonArray a;
    for (int id = dela; id >= pana; --id)
        a << QJsonObject {{"id", id}, {"ora", oraPagina(id)}, {"camera", "c1"}, {"clasa", "persoana"}};
    return a;
}

QJsonObject raspuns(const QJsonArray& a) { return {{"ok", true}, {"evenimente", a}}; }

const QJsonArray trei {
    QJsonObject {{"id", 30}, {"ora", "2026-03-03 00:10:05"}, {"camera", "c1"}, {"clasa", "persoana"},
                 {"canal_nume", "Curte"}, {"descriere", "Curte: Persoană la poartă"}, {"clip", "https://127.0.0.1/c.mp4"}},
    QJsonObject {{"id", 20}, {"ora", "2026-03-03 00:05:00"}, {"camera", "x9"}, {"clasa", "vehicul"},
                 {"canal_nume", "Poarta veche"}, {"placuta", "B 123 XY"}, {"descriere", "<b>Mașină</b>"},
                 {"ai", QJsonObject {{"descriere", "Un SUV negru"}}}},
    QJsonObject {{"id", 10}, {"ora", "2026-03-03 00:01:00"}, {"camera", "x8"}, {"clasa", "acces"},
                 {"canal_nume", ""}, {"echipament_nume", "NVR Depozit"}, {"placuta", "CJ 01 ABC"}},
};

} // namespace

class TestEvenimentePC : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    std::unique_ptr<FereastraTelefon> m_t;
    QPointer<EvenimentePC> m_p;

    QList<QJsonObject> cereri()
    {
        QList<QJsonObject> r;
        for (const QJsonValue& c : m_s.backend.corpuri(u"evenimente"_s))
            r << c.toObject();
        return r;
    }
    // A fresh page on the window, once its first read has ended.
    bool paginaNoua()
    {
        delete m_p;
        m_p = new EvenimentePC(*m_s.stare);
        m_t->pagina->layout()->addWidget(m_p);
        QSignalSpy citit(m_p.data(), &EvenimentePC::citit);
        return citit.wait(10000);
    }
    bool asteaptaCitirea()
    {
        QSignalSpy citit(m_p.data(), &EvenimentePC::citit);
        return citit.wait(10000);
    }
    QString mesajAfisat()
    {
        GazdaMesajePC* g = GazdaMesajePC::pentru(m_p);
        return g && g->curent() ? g->curent()->findChild<QLabel*>()->text() : QString();
    }
    void inchideMesajele()
    {
        if (GazdaMesajePC* g = GazdaMesajePC::pentru(m_p))
            while (g->curent())
                g->inchideCurent();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        QVERIFY(m_s.intra({cameraCu("c1", "Curte", "nvr-1"), cameraCu("c2", "Hol", "nvr-1"), cameraCu("c3", "Cloud", "")}));
        // 22:30 UTC: already 3 March at the site, still 2 March on a machine in UTC.
        m_s.ceas.avanseaza(14h + 30min);
        m_t = std::make_unique<FereastraTelefon>(QSize(1400, 800));
        new QVBoxLayout(m_t->pagina);
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase()
    {
        delete m_p;
        m_t.reset();
    }
    void init()
    {
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"evenimente"_s, 200, raspuns(trei)));
    }

    void cautare_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonObject>("chei"); // the search keys sent, and `zi` when sent
        QTest::newRow("numar") << "ab12cd" << QJsonObject {{"placuta", "AB12CD"}, {"zi", "2026-03-03"}};
        QTest::newRow("numar cu cratime") << " b-12-x " << QJsonObject {{"placuta", "B-12-X"}, {"zi", "2026-03-03"}};
        QTest::newRow("sase litere") << "abcdef" << QJsonObject {{"cauta", "abcdef"}};
        QTest::newRow("cu spatii") << "om cu sapca" << QJsonObject {{"cauta", "om cu sapca"}};
        QTest::newRow("doua caractere") << "a1" << QJsonObject {{"cauta", "a1"}};
        QTest::newRow("unsprezece") << "abc12345678" << QJsonObject {{"cauta", "abc12345678"}};
        QTest::newRow("zece") << "abc1234567" << QJsonObject {{"placuta", "ABC1234567"}, {"zi", "2026-03-03"}};
        QTest::newRow("diacritice") << "ș12" << QJsonObject {{"cauta", "ș12"}};
        QTest::newRow("gol") << "" << QJsonObject {{"zi", "2026-03-03"}};
    }
    void cautare()
    {
        QFETCH(QString, text);
        QFETCH(QJsonObject, chei);
        QVERIFY(paginaNoua());
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"evenimente"_s, 200, raspuns(trei)));
        QLineEdit* camp = m_p->findChild<ui::CautareAnimata*>(u"cautare"_s)->controler();
        if (text.isEmpty()) {
            m_p->alegeFiltru(u"toate"_s);
        } else {
            camp->setText(text);
            QTest::keyClick(camp, Qt::Key_Return);
        }
        QVERIFY(asteaptaCitirea());
        const QList<QJsonObject> c = cereri();
        QCOMPARE(c.size(), 1);
        QJsonObject asteptat = chei;
        asteptat.insert("camere", QJsonArray {"c1", "c2"});
        asteptat.insert("limita", 100);
        QCOMPARE(c.first(), asteptat);
    }

    void paginare()
    {
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.reguli({
            QJsonObject {{"act", "evenimente"}, {"status", 200}, {"corp", raspuns(pagina(250, 151))}, {"ori", 1}},
            QJsonObject {{"act", "evenimente"}, {"status", 200}, {"corp", raspuns(pagina(151, 52))}, {"ori", 1}},
            QJsonObject {{"act", "evenimente"}, {"status", 200}, {"corp", raspuns(pagina(52, 1))}, {"ori", 1}},
        }));
        QVERIFY(paginaNoua());
        QCOMPARE(m_p->model()->numar(), 100);
        QPushButton* mai = m_p->findChild<QPushButton*>(u"maiMulte"_s);
        QVERIFY(mai->isVisible());
        QCOMPARE(mai->text(), u"Încarcă mai multe"_s);
        QVERIFY(m_p->antet()->subtitlu()->text().endsWith(u" · 100+ evenimente"_s));
        QCOMPARE(m_p->selectat()->id(), 250); // the first is selected
        m_p->selecteazaRandul(3);
        QScrollBar* bara = m_p->tabel()->verticalScrollBar();
        const int maxim = bara->maximum();

        mai->click();
        QVERIFY(m_p->seCiteste());
        QCOMPARE(mai->text(), u"Se încarcă…"_s);
        QVERIFY(!mai->isEnabled());
        QVERIFY(asteaptaCitirea());
        QCOMPARE(m_p->model()->numar(), 199); // 151 came twice
        QVERIFY(mai->isVisible()); // a reply of exactly 100
        QTRY_VERIFY(bara->maximum() > maxim); // rows appended below the shown ones: the range grows
        QCOMPARE(m_p->selectat()->id(), 247); // a continued read keeps the selection
        mai->click();
        QVERIFY(asteaptaCitirea());
        QCOMPARE(m_p->model()->numar(), 250);
        QVERIFY(!mai->isVisible());
        QVERIFY(m_p->antet()->subtitlu()->text().endsWith(u" · 250 evenimente"_s));
        for (int r = 0; r < 250; ++r)
            QCOMPARE(m_p->model()->eveniment(r)->id(), 250 - r);

        const QList<QJsonObject> c = cereri();
        QCOMPARE(c.size(), 3);
        QVERIFY(!c.at(0).contains("pana_la"));
        QCOMPARE(c.at(1).value("pana_la").toString(), oraPagina(151));
        QCOMPARE(c.at(2).value("pana_la").toString(), oraPagina(52));
        QCOMPARE(c.at(2).value("zi").toString(), u"2026-03-03"_s);
    }

    // A chip changed while a read runs shows at once and reads once more afterwards.
    void filtruInTimpulCitirii()
    {
        QVERIFY(paginaNoua());
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.reguli({
            QJsonObject {{"act", "evenimente"}, {"status", 200}, {"corp", raspuns(trei)}, {"ori", 1}, {"intarziere", 0.4}},
            QJsonObject {{"act", "evenimente"}, {"status", 200}, {"corp", raspuns(pagina(5, 1))}},
        }));
        QSignalSpy citit(m_p.data(), &EvenimentePC::citit);
        m_p->alegeFiltru(u"persoana"_s);
        QVERIFY(m_p->seCiteste());
        m_p->alegeFiltru(u"vehicul"_s);
        m_p->alegeFiltru(u"stare"_s);
        QVERIFY(m_p->findChild<FiltruPC*>(u"filtru_stare"_s)->selectat());
        QVERIFY(!m_p->findChild<FiltruPC*>(u"filtru_persoana"_s)->selectat());
        QTRY_COMPARE_WITH_TIMEOUT(citit.size(), 2, 10000);
        QVERIFY(!m_p->seCiteste());
        QCOMPARE(m_p->model()->numar(), 5);
        const QList<QJsonObject> c = cereri();
        QCOMPARE(c.size(), 2);
        QCOMPARE(c.at(0).value("clase").toArray(), QJsonArray {"persoana"});
        QCOMPARE(c.at(1).value("clase").toArray(), (QJsonArray {"online", "offline", "eroare", "alarma"}));
    }

    void camere()
    {
        QVERIFY(paginaNoua());
        auto* alege = m_p->findChild<QComboBox*>(u"alegeCamera"_s);
        QCOMPARE(alege->count(), 3);
        QCOMPARE(alege->itemText(0), u"Toate camerele (2)"_s);
        QCOMPARE(alege->itemText(2), u"Hol"_s);
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"evenimente"_s, 200, raspuns(trei)));
        m_p->alegeCamera(u"c2"_s);
        QVERIFY(asteaptaCitirea());
        m_p->alegeCamera(QString());
        QVERIFY(asteaptaCitirea());
        const QList<QJsonObject> c = cereri();
        QCOMPARE(c.size(), 2);
        QCOMPARE(c.at(0).value("camera").toString(), u"c2"_s);
        QVERIFY(!c.at(0).contains("camere"));
        QCOMPARE(c.at(1).value("camere").toArray(), (QJsonArray {"c1", "c2"}));
        QVERIFY(!c.at(1).contains("camera"));
        // Without a camera with a recorder the list is sent empty.
        ParametriActivitate p;
        p.zi = QDate(2026, 3, 3);
        p.filtru = u"toate"_s;
        QCOMPARE(cerereActivitate(p).corp().value("camere"), QJsonValue(QJsonArray {}));

        // The camera column: the account's name, else the channel, else the device.
        ModelEvenimentePC* m = m_p->model();
        QCOMPARE(m->text(0, ModelEvenimentePC::camera), u"Curte"_s);
        QCOMPARE(m->text(1, ModelEvenimentePC::camera), u"Poarta veche"_s);
        QCOMPARE(m->text(2, ModelEvenimentePC::camera), u"NVR Depozit"_s);
        // The other columns of the same rows.
        QCOMPARE(m->text(0, ModelEvenimentePC::ora), u"00:10:05"_s);
        QCOMPARE(m->text(0, ModelEvenimentePC::tip), u"Persoană"_s);
        QCOMPARE(m->text(2, ModelEvenimentePC::tip), u"Eveniment"_s);
        QCOMPARE(m->text(0, ModelEvenimentePC::detalii), u"Persoană la poartă"_s);
        QCOMPARE(m->text(1, ModelEvenimentePC::detalii), u"B 123 XY · Un SUV negru"_s);
        QCOMPARE(m->text(2, ModelEvenimentePC::detalii), u"Număr: CJ 01 ABC"_s);
        QCOMPARE(m->text(0, ModelEvenimentePC::clip), u"15 s"_s);
        QCOMPARE(m->text(1, ModelEvenimentePC::clip), u"—"_s);
    }

    void zile()
    {
        QVERIFY(paginaNoua());
        QCOMPARE(m_p->zi(), QDate(2026, 3, 3)); // the site's date, not the machine's
        auto urmatoarea = [this] { return m_p->findChild<IconPC*>(u"ziuaUrmatoare"_s); };
        QVERIFY(!urmatoarea()->isEnabled());
        QCOMPARE(m_p->findChild<QPushButton*>(u"butonZi"_s)->text(), u"03.03.2026"_s);
        QVERIFY(m_p->antet()->subtitlu()->text().startsWith(u"Marți, 3 martie 2026 · "_s));
        m_p->findChild<IconPC*>(u"ziuaAnterioara"_s)->click();
        QVERIFY(asteaptaCitirea());
        QCOMPARE(m_p->zi(), QDate(2026, 3, 2));
        QVERIFY(urmatoarea()->isEnabled());
        urmatoarea()->click();
        QVERIFY(asteaptaCitirea());
        QVERIFY(!urmatoarea()->isEnabled());
        m_p->alegeZiua(QDate(2026, 3, 9)); // never past today
        QVERIFY(asteaptaCitirea());
        QCOMPARE(m_p->zi(), QDate(2026, 3, 3));
        const QList<QJsonObject> c = cereri();
        QCOMPARE(c.size(), 4);
        QCOMPARE(c.at(1).value("zi").toString(), u"2026-03-02"_s);
        QCOMPARE(c.at(2).value("zi").toString(), u"2026-03-03"_s);
    }

    // The picker: the last 365 days; an older day opens it on the first of them.
    void picker()
    {
        QVERIFY(paginaNoua());
        m_p->alegeZiua(QDate(2025, 1, 10));
        QVERIFY(asteaptaCitirea());
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"evenimente"_s, 200, raspuns(trei)));
        auto r = urmareste(m_p->deschidePicker());
        QCalendarWidget* cal = nullptr;
        QTRY_VERIFY((cal = m_t->fereastra->findChild<QCalendarWidget*>(u"calendar"_s)));
        QCOMPARE(cal->minimumDate(), QDate(2025, 3, 3));
        QCOMPARE(cal->maximumDate(), QDate(2026, 3, 3));
        QCOMPARE(cal->selectedDate(), QDate(2025, 3, 3));
        m_t->fereastra->findChild<QPushButton*>(u"renunta"_s)->click();
        QTRY_VERIFY(r->gata);
        QCOMPARE(m_p->zi(), QDate(2025, 1, 10));
        QCOMPARE(cereri().size(), 0);

        r = urmareste(m_p->deschidePicker());
        QTRY_VERIFY((cal = m_t->fereastra->findChild<QCalendarWidget*>(u"calendar"_s)));
        QSignalSpy citit(m_p.data(), &EvenimentePC::citit);
        Q_EMIT cal->clicked(QDate(2026, 3, 1));
        QTRY_VERIFY(r->gata);
        QTRY_COMPARE_WITH_TIMEOUT(citit.size(), 1, 10000);
        QCOMPARE(m_p->zi(), QDate(2026, 3, 1));
        QCOMPARE(cereri().value(0).value("zi").toString(), u"2026-03-01"_s);
        QTRY_VERIFY(!m_t->fereastra->findChild<QCalendarWidget*>(u"calendar"_s));
    }

    void meniu()
    {
        QVERIFY(paginaNoua());
        inchideMesajele();
        QTableView* t = m_p->tabel();
        const QRect r = t->visualRect(m_p->model()->index(1, 3));
        QContextMenuEvent ev(QContextMenuEvent::Mouse, r.center(), t->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(t->viewport(), &ev);
        QCOMPARE(m_p->selectat()->id(), 20);
        QPointer<QMenu> m = m_p->findChild<QMenu*>(u"meniuEv"_s);
        QVERIFY(m);
        QStringList texte;
        for (QAction* a : m->actions())
            texte << a->text();
        QCOMPARE(texte.mid(0, 3), (QStringList {u"Arată detaliile"_s, u"Copiază ora, camera și descrierea"_s,
                                                u"Copiază numărul de înmatriculare"_s}));
        // "Arată detaliile" leaves the event selected, its details in the preview, and opens
        // nothing; moved away meanwhile, the selection comes back to it.
        const int rute = m_t->nav->numarRute();
        m_p->selecteazaRandul(0);
        QVERIFY(m_p->selectat()->id() != 20);
        m->actions().at(0)->trigger();
        QCOMPARE(m_p->selectat()->id(), 20);
        QCOMPARE(m_p->tabel()->currentIndex().row(), 1);
        QVERIFY(m_p->previzualizare());
        QCOMPARE(m_p->previzualizare()->cheie(), 20);
        QTest::qWait(100);
        QCOMPARE(m_t->nav->numarRute(), rute);
        QVERIFY(!m_t->fereastra->findChild<QWidget*>(u"cutieEveniment"_s));
        m->actions().at(1)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"00:05:00 · Poarta veche · <b>Mașină</b>"_s);
        QCOMPARE(mesajAfisat(), u"Copiat"_s);
        m->actions().at(2)->trigger();
        m->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"B 123 XY"_s);
        GazdaMesajePC::pentru(m_p)->inchideCurent(); // "Copiat" leaves, the next one shows
        QTRY_COMPARE(mesajAfisat(), u"Număr copiat: B 123 XY"_s);
        QTRY_VERIFY(!m);

        // Without a plate, no plate entry; without a channel name, the camera's identifier.
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"evenimente"_s, 200, raspuns({QJsonObject {
            {"id", 5}, {"ora", "2026-03-03 00:00:09"}, {"camera", "c9"}, {"clasa", "miscare"}, {"descriere", ""}}})));
        m_p->alegeFiltru(u"miscare"_s);
        QVERIFY(asteaptaCitirea());
        QMenu* m2 = m_p->meniuEv(m_p->selectat(), m_p->mapToGlobal(QPoint(50, 50)));
        QCOMPARE(m2->actions().size(), 2);
        m2->actions().at(1)->trigger();
        m2->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"00:00:09 · c9"_s);
    }

    void eroareSiGol()
    {
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"evenimente"_s, 200, QJsonObject {{"ok", false}, {"eroare", "Nu merge acum."}}, {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde(u"evenimente"_s, 200, raspuns({})));
        QVERIFY(paginaNoua());
        QVERIFY(m_p->eroare());
        auto* card = m_p->findChild<ui::MesajEroare*>();
        QVERIFY(card && card->isVisible());
        QCOMPARE(card->brut(), *m_p->eroare());
        m_p->alegeFiltru(u"fata"_s); // the next control reads again
        QVERIFY(asteaptaCitirea());
        QVERIFY(!m_p->eroare());
        QLabel* gol = m_p->findChild<QLabel*>(u"gol"_s);
        QVERIFY(gol->isVisible());
        QCOMPARE(gol->text(), u"Niciun eveniment pentru filtrele alese."_s);
        QVERIFY(!m_p->previzualizare());
        QVERIFY(m_p->findChild<QLabel*>(u"faraSelectie"_s)->isVisible());
        QCOMPARE(m_p->findChild<QLabel*>(u"faraSelectie"_s)->text(), u"Alege un eveniment din tabel."_s);
    }

    // The preview follows the selection: one preview per selected event, made anew when
    // another is selected (the old one goes), none while a fresh read empties the table.
    void previzualizare()
    {
        QVERIFY(paginaNoua());
        QPointer<Previzualizare_> prima = m_p->previzualizare();
        QVERIFY(prima);
        QCOMPARE(prima->cheie(), 30);
        QVERIFY(prima->isVisible());
        QVERIFY(!m_p->findChild<QLabel*>(u"faraSelectie"_s)->isVisible());
        QCOMPARE(m_p->findChildren<Previzualizare_*>().size(), 1);
        m_p->selecteazaRandul(0); // the same event: the same preview
        QCOMPARE(m_p->previzualizare(), prima.data());
        m_p->selecteazaRandul(1);
        QVERIFY(!prima);
        QCOMPARE(m_p->previzualizare()->cheie(), 20);
        // Its camera is not in the account: the camera column's name, no shortcuts.
        QVERIFY(!m_p->previzualizare()->findChild<QPushButton*>(u"laLive"_s));
        m_p->alegeFiltru(u"fata"_s);
        QVERIFY(!m_p->previzualizare());
        QVERIFY(asteaptaCitirea());
        QCOMPARE(m_p->previzualizare()->cheie(), 30);
        QVERIFY(m_p->previzualizare()->findChild<QPushButton*>(u"laLive"_s));
        QCOMPARE(m_p->findChildren<Previzualizare_*>().size(), 1);
    }
};

QTEST_MAIN(TestEvenimentePC)
#include "test_evenimente_pc.moc"
