// The recordings page's header, command bar, detection jumps, class chips and cell overlays,
// against the scripted backend ("camere", "fragmente"), offscreen and without video (every
// camera's media address refuses, so no player ever starts), on the test clock:
// - jumps: detections at 10:00:02, 10:00:05 and 10:00:20, from 10:00:00: Ctrl+→ skips the
//   first and lands on 10:00:03, again on 10:00:18, Ctrl+← back on 10:00:03; the three
//   messages;
// - chips: counts over every camera, a class without detections hidden unless chosen; choosing
//   "vehicul" outside its intervals seeks to the day's first one (not the next); a second tap
//   clears;
// - header: the next day off on today; "Acum" / "Sfârșitul zilei" and where they go; "Clip"
//   only for one camera with the right; "Salvează clip" at once for one camera, a menu of
//   plain names ("&" never a mnemonic) for two; a day 400 days back opens the picker on its
//   first date; the clips dialog;
// - cells: the position and the name over the picture; a click on a cell without "audio"
//   changes nothing;
// - the bar wraps at 900 px without overlap.
#include "../sesiune_bara.h"
#include "fereastra_telefon.h"

#include "desktop/inregistrari/celula_redare_pc.h"
#include "desktop/inregistrari/inregistrari_pc.h"
#include "desktop/inregistrari/redare_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/clipuri/clipuri_vedere.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Camera-local 10:15:00 on 2 March 2026 (UTC + 7200).
const QDateTime kAcum(QDate(2026, 3, 2), QTime(8, 15), Qt::UTC);
const QDateTime kAzi(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
const QDateTime kIeri(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
constexpr int k1015 = 10 * 3600 + 15 * 60;
constexpr int k10 = 10 * 3600;

struct Exportat {
    QString camera;
    QDate zi;
    int secunda = -1;
};

} // namespace

class TestInregistrariPCComenzi : public QObject {
    Q_OBJECT
    SesiuneBara s_;
    std::unique_ptr<CeasTest> ceas_;
    std::unique_ptr<FereastraTelefon> t_;
    QPointer<InregistrariPC> p_;
    QList<Exportat> exportate_;

    static QJsonObject camera(const QString& id, const QString& nume, const QStringList& capuri)
    {
        QJsonArray caps {"live", "playback"};
        for (const QString& c : capuri)
            caps.append(c);
        // Port 9 of the loopback address refuses: every start ends at once with the cell's error.
        return QJsonObject {{"id", id}, {"nume", nume}, {"loc", "Sediu"}, {"pb", "http://127.0.0.1:9"}, {"tok", "t"},
                            {"caps", caps}, {"on", true}, {"isup", QJsonObject {{"device_id", QString(u"D"_s + id)}}}};
    }
    // The day's detections of every camera: (start, end, class), seconds of 1 March.
    bool fragmente(const QList<std::tuple<int, int, QString>>& f)
    {
        QJsonArray a;
        auto text = [](int s) -> QString { return u"2026-03-01 "_s + QTime(0, 0).addSecs(s).toString(u"HH:mm:ss"_s); };
        for (const auto& [de, pana, clasa] : f)
            a.append(QJsonObject {{"de", text(de)}, {"pana", text(pana)}, {"clasa", clasa}});
        return s_.backend.goleste() && s_.backend.raspunde(u"fragmente"_s, 200, QJsonObject {{"ok", true}, {"fragmente", a}});
    }
    // The page on `camere` at `moment`, shown in a window `latime` wide, its day loaded (with
    // `detectii` detections over every camera).
    InregistrariPC& deschide(const QStringList& camere, const QDateTime& moment, int detectii = 0, int latime = 1400)
    {
        p_.clear();
        t_ = std::make_unique<FereastraTelefon>(QSize(latime, 800));
        P::tema().aplica(t_->fereastra);
        auto* l = new QVBoxLayout(t_->pagina);
        l->setContentsMargins(0, 0, 0, 0);
        NavPC::redare().seteaza(CerereRedare {camere, moment});
        p_ = new InregistrariPC(*s_.stare, nullptr, ceas_.get());
        l->addWidget(p_);
        [&] { QVERIFY(t_->arata()); }();
        // The day's data arrived for every camera, and every start ended (refused).
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(p_->generatie() >= 1 && !p_->seIncarca(), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(s_.backend.corpuri(u"fragmente"_s).size(), qsizetype(camere.size()), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(p_->_fragmenteFiltrate().size(), qsizetype(detectii), 10000);
        }();
        return *p_;
    }
    // The message on screen (then closed), or "".
    QString mesaj()
    {
        GazdaMesajePC* g = GazdaMesajePC::pentru(p_);
        if (!g || !g->curent())
            return {};
        const QString t = g->curent()->findChild<QLabel*>()->text();
        while (g->curent())
            g->inchideCurent();
        return t;
    }
    template<class T = QWidget> T* gaseste(const QString& nume) const { return p_->findChild<T*>(nume); }
    QStringList chipuri() const
    {
        QStringList r;
        for (FiltruPC* c : p_->comenzi()->findChildren<FiltruPC*>())
            r << c->objectName().mid(5) + (c->selectat() ? u"*"_s : QString()) + (c->textNumar().isEmpty() ? QString() : u":"_s + c->textNumar());
        return r;
    }
    void ctrl(Qt::Key k) { QTest::keyClick(p_, k, Qt::ControlModifier); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(s_.porneste());
        QVERIFY(s_.intra({camera(u"c1"_s, u"Curte & Poartă"_s, {u"audio"_s, u"frag_blocare"_s}),
                          camera(u"c2"_s, u"Hol"_s, {u"audio"_s}), camera(u"c3"_s, u"Depozit"_s, {})}));
        InregistrariPC::seteazaExport([this](QWidget*, CameraPtr c, QDate zi, int sec) -> QCoro::Task<> {
            exportate_.append({c->id(), zi, sec});
            co_return;
        });
    }
    void init()
    {
        ceas_ = std::make_unique<CeasTest>(kAcum);
        NavPC::reseteaza();
        exportate_.clear();
        QVERIFY(fragmente({}));
    }
    void cleanup()
    {
        delete p_;
        t_.reset();
    }
    void cleanupTestCase() { InregistrariPC::seteazaExport({}); }

    // Ctrl+→ lands 2 s before the first detection more than 2 s ahead, Ctrl+← 2 s before the
    // last one more than 3 s behind, so presses walk from one detection to the next; with
    // nothing to reach, a plain message and no seek.
    void salturi()
    {
        QVERIFY(fragmente({{k10 + 2, k10 + 3, u"miscare"_s}, {k10 + 20, k10 + 30, u"persoana"_s}, {k10 + 5, k10 + 9, u"persoana"_s}}));
        InregistrariPC& p = deschide({u"c2"_s}, kIeri.addSecs(k10), 3);
        ctrl(Qt::Key_Right);
        QCOMPARE(p.secunda(), k10 + 3);
        ctrl(Qt::Key_Right);
        QCOMPARE(p.secunda(), k10 + 18);
        ctrl(Qt::Key_Left);
        QCOMPARE(p.secunda(), k10 + 3);
        QCOMPARE(mesaj(), QString());
        // The bar's buttons do the same.
        QTest::mouseClick(gaseste(u"detectiaUrmatoare"_s), Qt::LeftButton);
        QCOMPARE(p.secunda(), k10 + 18);
        ctrl(Qt::Key_Right);
        QCOMPARE(p.secunda(), k10 + 18);
        QCOMPARE(mesaj(), InregistrariPC::textNimicDupa);
        p._mutaLa(k10);
        ctrl(Qt::Key_Left);
        QCOMPARE(p.secunda(), k10);
        QCOMPARE(mesaj(), InregistrariPC::textNimicInainte);
        // A chosen class without detections: nothing on this day.
        p._alegeClasa(u"fata"_s);
        QTest::mouseClick(gaseste(u"detectiaAnterioara"_s), Qt::LeftButton);
        QCOMPARE(p.secunda(), k10);
        QCOMPARE(mesaj(), InregistrariPC::textNicioDetectie);
    }

    // The chips count every camera's detections; a class shows when it has some or is chosen.
    void filtru()
    {
        QVERIFY(fragmente({{8 * 3600, 8 * 3600 + 60, u"vehicul"_s}, {9 * 3600, 9 * 3600 + 30, u"persoana"_s},
                           {11 * 3600, 11 * 3600 + 60, u"vehicul"_s}}));
        InregistrariPC& p = deschide({u"c2"_s, u"c3"_s}, kIeri.addSecs(k10), 6);
        QCOMPARE(chipuri(), (QStringList {u"tot*"_s, u"persoana:2"_s, u"vehicul:4"_s}));
        // Outside every vehicle interval: the day's first one, not the next after 10:00.
        QTest::mouseClick(gaseste(u"chip_vehicul"_s), Qt::LeftButton);
        QCOMPARE(p.filtru(), std::optional<QString>(u"vehicul"_s));
        QCOMPARE(p.secunda(), 8 * 3600);
        QCOMPARE(chipuri(), (QStringList {u"tot"_s, u"persoana:2"_s, u"vehicul*:4"_s}));
        // Inside one: the position stays. A second tap clears.
        p._mutaLa(11 * 3600 + 30);
        QTest::mouseClick(gaseste(u"chip_vehicul"_s), Qt::LeftButton);
        QCOMPARE(p.filtru(), std::nullopt);
        QTest::mouseClick(gaseste(u"chip_vehicul"_s), Qt::LeftButton);
        QCOMPARE(p.secunda(), 11 * 3600 + 30);
        // A class without detections shows only while chosen; "Tot" clears.
        p._alegeClasa(u"fata"_s);
        QCOMPARE(chipuri(), (QStringList {u"tot"_s, u"persoana:2"_s, u"vehicul:4"_s, u"fata*:0"_s}));
        QCOMPARE(p.secunda(), 11 * 3600 + 30);
        QTest::mouseClick(gaseste(u"chip_tot"_s), Qt::LeftButton);
        QCOMPARE(p.filtru(), std::nullopt);
        QCOMPARE(chipuri(), (QStringList {u"tot*"_s, u"persoana:2"_s, u"vehicul:4"_s}));
    }

    // The header's day and clip actions.
    // A click on a day arrow makes the header anew: the focus stays in the page (on the new
    // arrow), never moving on to the next control of the window (there, the top bar's search),
    // so the page's keys go on working.
    void focusDupaZi()
    {
        InregistrariPC& p = deschide({u"c1"_s}, kIeri.addSecs(k10));
        auto* cauta = new QLineEdit(t_->fereastra);
        cauta->show();
        t_->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t_->fereastra));
        for (const char* buton : {"ziuaAnterioara", "ziuaUrmatoare"}) {
            QWidget* b = gaseste(QString::fromLatin1(buton));
            QVERIFY(b);
            QWidget::setTabOrder(b, cauta);
            const QDateTime inainte = p.zi();
            QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY(p.zi() != inainte);
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(f && (f == &p || p.isAncestorOf(f)), qPrintable(f ? f->objectName() : u"nimic"_s));
            QCOMPARE(f->objectName(), QString::fromLatin1(buton));
        }
        // The two days' reads are over before the next test counts its own.
        QTRY_COMPARE_WITH_TIMEOUT(s_.backend.corpuri(u"fragmente"_s).size(), 3, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!p.seIncarca(), 10000);
    }

    void antet()
    {
        {
            InregistrariPC& p = deschide({u"c1"_s}, kAzi.addSecs(9 * 3600));
            QCOMPARE(p.antet()->subtitlu()->text(), u"1 cameră"_s);
            QVERIFY(!gaseste(u"ziuaUrmatoare"_s)->isEnabled());
            QCOMPARE(gaseste<QPushButton>(u"butonZi"_s)->text(), ziLunga(kAzi));
            QCOMPARE(gaseste<QPushButton>(u"acum"_s)->text(), u"Acum"_s);
            gaseste<QPushButton>(u"acum"_s)->click();
            QCOMPARE(p.secunda(), k1015 - 30);
            QVERIFY(gaseste(u"clip"_s));
            gaseste<QPushButton>(u"salveazaClip"_s)->click();
            QCOMPARE(exportate_.size(), 1);
            QCOMPARE(exportate_[0].camera, u"c1"_s);
            QCOMPARE(exportate_[0].zi, kAzi.date());
            QCOMPARE(exportate_[0].secunda, k1015 - 30);
            QVERIFY(!p.findChild<QMenu*>());
            // The day before: the next day is on again, and the end of that day.
            QTest::mouseClick(gaseste(u"ziuaAnterioara"_s), Qt::LeftButton);
            QCOMPARE(p.zi(), kIeri);
            QVERIFY(gaseste(u"ziuaUrmatoare"_s)->isEnabled());
            QCOMPARE(gaseste<QPushButton>(u"acum"_s)->text(), u"Sfârșitul zilei"_s);
            gaseste<QPushButton>(u"acum"_s)->click();
            QCOMPARE(p.secunda(), 86399 - 30);

            // 400 days back: the picker opens on its first date, the last 365 days.
            p._schimbaZiua(kAzi.addDays(-400));
            auto r = urmareste(p._alegeZiua());
            QCalendarWidget* cal = nullptr;
            QTRY_VERIFY((cal = t_->fereastra->findChild<QCalendarWidget*>(u"calendar"_s)));
            QCOMPARE(cal->minimumDate(), kAzi.date().addDays(-365));
            QCOMPARE(cal->maximumDate(), kAzi.date());
            QCOMPARE(cal->selectedDate(), kAzi.date().addDays(-365));
            // It is drawn dark like the dialog, not as the platform's light widget.
            QTRY_VERIFY(cal->isVisible() && cal->width() > 0);
            const QImage img = cal->grab().toImage();
            QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/captura_calendar_inregistrari.png")));
            qint64 lum = 0;
            for (int y = 0; y < img.height(); y += 4)
                for (int x = 0; x < img.width(); x += 4)
                    lum += qGray(img.pixel(x, y));
            QVERIFY2(lum / ((img.height() / 4 + 1) * (img.width() / 4 + 1)) < 90, "the calendar is light");
            Q_EMIT cal->clicked(kIeri.date());
            QTRY_VERIFY(r->gata);
            QCOMPARE(p.zi(), kIeri);

            // The user's cloud clips in a 640 × 640 dialog, closed by "Închide".
            QTest::mouseClick(gaseste(u"clipurileMele"_s), Qt::LeftButton);
            QFrame* d = nullptr;
            QTRY_VERIFY((d = t_->fereastra->findChild<QFrame*>(u"dialogClipuri"_s)));
            QCOMPARE(d->size(), QSize(640, 640));
            QVERIFY(d->findChild<ClipuriVedere*>());
            QVERIFY(d->findChild<AntetPC*>()->subtitlu()->text() == u"Linkuri de descărcare valabile 5 zile"_s);
            d->findChild<QPushButton*>(u"inchide"_s)->click();
            QTRY_VERIFY(!t_->fereastra->findChild<QFrame*>(u"dialogClipuri"_s));
        }
        // One camera without the interval right: no "Clip".
        cleanup();
        QVERIFY(fragmente({}));
        deschide({u"c3"_s}, kIeri.addSecs(k10));
        QVERIFY(!gaseste(u"clip"_s));
        cleanup();
        QVERIFY(fragmente({}));

        // Two cameras: no "Clip"; "Salvează clip" opens a menu of their names.
        InregistrariPC& p = deschide({u"c1"_s, u"c2"_s}, kIeri.addSecs(k10));
        QCOMPARE(p.antet()->subtitlu()->text(), u"2 camere sincronizate"_s);
        QVERIFY(!gaseste(u"clip"_s));
        exportate_.clear();
        auto* salveaza = gaseste<QPushButton>(u"salveazaClip"_s);
        QCOMPARE(salveaza->toolTip(), u"Salvează un clip de la ora curentă"_s);
        salveaza->click();
        QMenu* m = nullptr;
        QTRY_VERIFY((m = p.findChild<QMenu*>(u"meniuSalvare"_s)));
        QStringList texte;
        for (QAction* a : m->actions())
            texte << a->text();
        QCOMPARE(texte, (QStringList {u"Curte && Poartă"_s, u"Hol"_s}));
        QVERIFY(exportate_.isEmpty());
        m->actions()[1]->trigger();
        QCOMPARE(exportate_.size(), 1);
        QCOMPARE(exportate_[0].camera, u"c2"_s);
        QCOMPARE(exportate_[0].secunda, k10);
        m->close();
    }

    // Over each cell: the day and the page position, the name; the cell heard has the speaker
    // and the frame; a click on a cell without "audio" changes nothing.
    void celule()
    {
        InregistrariPC& p = deschide({u"c3"_s, u"c1"_s, u"c2"_s}, kIeri.addSecs(k10));
        QCOMPARE(p.celule().size(), 3);
        auto auzite = [&p] {
            QList<bool> r;
            for (CelulaRedarePC* c : p.celule())
                r << c->auzita();
            return r;
        };
        QCOMPARE(p.celule()[1]->textOra(), u"01.03.2026 10:00:00"_s);
        QCOMPARE(p.celule()[1]->textNume(), u"Curte & Poartă"_s);
        QCOMPARE(p.selectat(), 0);
        QCOMPARE(auzite(), (QList<bool> {false, false, false}));
        QTest::mouseClick(p.celule()[2], Qt::LeftButton);
        QCOMPARE(p.selectat(), 2);
        QCOMPARE(auzite(), (QList<bool> {false, false, true}));
        QTest::mouseClick(p.celule()[0], Qt::LeftButton);
        QCOMPARE(p.selectat(), 2);
        QCOMPARE(auzite(), (QList<bool> {false, false, true}));
        p._mutaLa(k10 + 65);
        QCOMPARE(p.celule()[0]->textOra(), u"01.03.2026 10:01:05"_s);
        QCOMPARE(gaseste<QLabel>(u"pozitie"_s)->text(), u"10:01:05"_s);
    }

    // At 900 px the bar wraps: every control inside it, none over another.
    void baraInguste()
    {
        QVERIFY(fragmente({{8 * 3600, 8 * 3600 + 60, u"vehicul"_s}, {9 * 3600, 9 * 3600 + 30, u"persoana"_s},
                           {9 * 3600, 9 * 3600 + 30, u"fata"_s}, {12 * 3600, 12 * 3600 + 30, u"miscare"_s}}));
        InregistrariPC& p = deschide({u"c2"_s}, kIeri.addSecs(k10), 4, 240 + 900);
        QWidget* bara = p.comenzi();
        QTRY_COMPARE(bara->width(), 900);
        QTRY_COMPARE(p.comenzi()->findChildren<FiltruPC*>().size(), 5);
        QList<QRect> locuri;
        for (QObject* o : bara->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
                locuri << w->geometry();
        QCOMPARE(locuri.size(), 8);
        QSet<int> randuri;
        for (int i = 0; i < locuri.size(); ++i) {
            QVERIFY2(bara->rect().contains(locuri[i]), qPrintable(QString::number(i)));
            randuri.insert(locuri[i].y());
            for (int j = 0; j < i; ++j)
                QVERIFY2(!locuri[i].intersects(locuri[j]), qPrintable(u"%1 %2"_s.arg(i).arg(j)));
        }
        QVERIFY2(randuri.size() >= 2, qPrintable([&] { QString t; for (auto r : locuri) t += u"%1,%2 %3x%4; "_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); return t; }()));
    }
};

QTEST_MAIN(TestInregistrariPCComenzi)
#include "test_inregistrari_pc_comenzi.moc"
