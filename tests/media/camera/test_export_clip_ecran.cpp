// The phone-style clip routes on a navigator in an offscreen window, against the fake media
// service, the scripted backend, the real Linux gallery and the real encrypted store (for the
// downloads history): the export into the album with its downloads entry and no temporary
// file left, the sheets (durations, exact interval, gallery or cloud) and their dismissal, a
// failure's text, "Renunță" while preparing and while downloading, the cloud request with its
// reply and its refusal, and the server-file download into Downloads with its failure texts.
#include "backend_folosit.h"
#include "export_test.h"
#include "captura_test.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "media/camera/export_clip.h"
#include "media/live/rand_lista.h"
#include "nucleu/inregistrari/export_clip.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace inregistrari;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

class TestExportClipEcran : public QObject {
    Q_OBJECT

    CapturaTest c_;
    BackendTest backend_;
    std::unique_ptr<FereastraTelefon> t_;
    QTemporaryDir acasa_, config_;
    std::unique_ptr<QSignalSpy> afisate_;

    QWidget* sus(int n)
    {
        if (!QTest::qWaitFor([&] { return t_->nav->numarRute() == n && !t_->nav->inTranzitie(); }, 10000))
            return nullptr;
        return t_->nav->rutaSus()->pagina();
    }
    template <class T> T* gaseste(int n, const QString& nume)
    {
        QWidget* w = sus(n);
        return w ? w->findChild<T*>(nume) : nullptr;
    }
    void apasa(QAbstractButton* b)
    {
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList afisate() const
    {
        QStringList r;
        for (const QList<QVariant>& a : *afisate_)
            r << a.at(0).toString() + (a.at(1).toBool() ? u" [eroare]"_s : QString());
        return r;
    }
    CameraPtr camera(const QString& id) { return c_.camera(id); }
    std::shared_ptr<Rezultat<void>> exporta(CameraPtr cam)
    {
        return urmareste(exportaClip(t_->pagina, std::move(cam), u"20240305T101500Z"_s, u"10:15:00"_s));
    }
    QStringList temporare() const { return CapturaTest::continut(Program::dosarTemporar()); }
    // Chooses `rand` on the sheet on top (the second route).
    void alege(const QString& rand)
    {
        auto* r = gaseste<RandLista>(2, rand);
        QVERIFY2(r, qPrintable(rand));
        apasa(r);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(c_.porneste());
        QVERIFY(pornesteBackendulEcranelor(backend_));
        QFile f(config_.filePath(u"user-dirs.dirs"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("XDG_DOWNLOAD_DIR=\"" + acasa_.filePath(u"Descărcări"_s).toUtf8() + "\"\n");
        f.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }
    void cleanupTestCase() { seteazaTermeneExport({}); }
    void cleanup()
    {
        afisate_.reset();
        t_.reset();
    }
    // A window of its own for each case: no message or route of the one before.
    void init()
    {
        t_ = std::make_unique<FereastraTelefon>(QSize(520, 1000));
        QVERIFY(t_->arata());
        afisate_ = std::make_unique<QSignalSpy>(t_->mesaje, &ui::GazdaMesaje::afisat);
        QVERIFY(c_.media.goleste());
        QVERIFY(backend_.goleste());
        c_.goleste();
        seteazaTermeneExport({3000ms, 3000ms, 5ms, 400});
    }

    // Durations, export, download, album, downloads entry; the dialog shows the run's texts and
    // keeps its place when pressed outside; nothing stays in the temporary folder.
    void inGalerie()
    {
        QVERIFY(c_.media.comanda({{"cmd", "export"}, {"pasi", 3}}).value(u"ok"_s).toBool());
        auto r = exporta(camera(u"c1"_s));
        QWidget* foaie = sus(2);
        QVERIFY(foaie);
        QCOMPARE(foaie->findChild<QLabel*>(u"titlu"_s)->text(), u"Exportă un clip care începe la 10:15:00"_s);
        QStringList randuri;
        for (RandLista* rl : foaie->findChildren<RandLista*>())
            randuri << rl->titlu();
        QCOMPARE(randuri, (QStringList {u"30 de secunde"_s, u"1 minut"_s, u"2 minute"_s, u"5 minute"_s, u"10 minute"_s,
                                        u"Interval exact…"_s}));
        alege(u"durata_30"_s);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 30000);
        QCOMPARE(afisate(), QStringList {u"Clipul a fost salvat în galerie."_s});
        QCOMPARE(c_.video().size(), 1);
        QCOMPARE(sha256Fisier(c_.albumVideo() + u'/' + c_.video().at(0)), sha256Fisier(fisierExport(30)));
        QCOMPARE(c_.descarcari(), QStringList {u"video Clip · Camera c1 · 10:15:00"_s});
        QCOMPARE(temporare(), QStringList());
        QTRY_COMPARE(t_->nav->numarRute(), 1);
        const QJsonObject q = c_.media.cereri(u"/pbapi/export"_s).at(0)[u"parametri"_s].toObject();
        QCOMPARE(q.value(u"dur"_s).toString(), u"30"_s);
    }

    // The progress dialog: its texts as the job goes, a press outside keeps it, "Renunță"
    // ends the run with no message and no file.
    void renuntaLaPregatire()
    {
        QVERIFY(c_.media.comanda({{"cmd", "export"}, {"pasi", 100000}}).value(u"ok"_s).toBool());
        seteazaTermeneExport({3000ms, 3000ms, 20ms, 400});
        auto r = exporta(camera(u"c1"_s));
        alege(u"durata_60"_s);
        QPointer<DialogProgresExport> d = qobject_cast<DialogProgresExport*>(sus(2));
        QVERIFY(d);
        QTRY_COMPARE_WITH_TIMEOUT(d->text(), u"Se pregătește clipul… 0%"_s, 10000);
        QWidget* bariera = t_->nav->childAt(3, 3);
        QVERIFY(bariera);
        QTest::mouseClick(bariera, Qt::LeftButton, {}, bariera->mapFrom(t_->nav, QPoint(3, 3)));
        QTest::qWait(50);
        QVERIFY(d && t_->nav->numarRute() == 2);
        apasa(d->findChild<QPushButton*>(u"renunta"_s));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        const int interogari = int(c_.media.cereri(u"/pbapi/export_stare"_s).size());
        QTest::qWait(100);
        QCOMPARE(int(c_.media.cereri(u"/pbapi/export_stare"_s).size()), interogari);
        QCOMPARE(afisate(), QStringList());
        QCOMPARE(c_.video(), QStringList());
        QCOMPARE(c_.descarcari(), QStringList());
    }

    // "Renunță" while the file comes: the transfer stops, nothing is saved, nothing stays.
    void renuntaLaDescarcare()
    {
        QVERIFY(c_.media.comanda({{"cmd", "export"}, {"pasi", 1}}).value(u"ok"_s).toBool());
        QVERIFY(c_.media.regula({{"cale", "/pbapi/exportf/*"}, {"intarziere", 0.3}, {"mod", "taci"}}));
        auto r = exporta(camera(u"c1"_s));
        alege(u"durata_30"_s);
        QPointer<DialogProgresExport> d = qobject_cast<DialogProgresExport*>(sus(2));
        QVERIFY(d);
        QTRY_COMPARE_WITH_TIMEOUT(d->text(), texteExport::descarcClip, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(c_.media.cereri(u"/pbapi/exportf/"_s).size(), 1, 10000);
        apasa(d->findChild<QPushButton*>(u"renunta"_s));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(afisate(), QStringList());
        QCOMPARE(c_.video(), QStringList());
        QCOMPARE(c_.descarcari(), QStringList());
        QCOMPARE(temporare(), QStringList());
        QTRY_COMPARE(c_.media.cereri(u"/pbapi/exportf/"_s).at(0)[u"sfarsit"_s].toString(), u"client_plecat"_s);
    }

    // A failure's text as an error, the dialog closed, no file.
    void esec()
    {
        QVERIFY(c_.media.regula({{"cale", "/pbapi/export_stare"}, {"eroare", "Disc plin."}}));
        auto r = exporta(camera(u"c1"_s));
        alege(u"durata_120"_s);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(afisate(), QStringList {u"Disc plin. [eroare]"_s});
        QTRY_COMPARE(t_->nav->numarRute(), 1);
        QCOMPARE(temporare(), QStringList());
    }

    // No media token: the message before any sheet. A dismissed sheet: no message, no request.
    void faraSheetSauAbandon()
    {
        auto r = exporta(c_.camera(u"c1"_s, c_.media.baza(), QString()));
        QTRY_VERIFY(r->gata);
        QTRY_COMPARE(afisate(), QStringList {texteExport::indisponibil + u" [eroare]"_s});
        QCOMPARE(t_->nav->numarRute(), 1);

        afisate_->clear();
        r = exporta(camera(u"c1"_s));
        QVERIFY(sus(2));
        QTest::keyClick(sus(2), Qt::Key_Escape);
        QTRY_VERIFY(r->gata);
        QCOMPARE(afisate(), QStringList());
        QCOMPARE(c_.media.cereri(u"/pbapi/"_s).size(), 0);
    }

    // An "isup_" camera: the exact interval (a refused length first), then the cloud: the
    // request as sent and the reply's message for 5 s; then a refusal on dark red.
    void intervalExactSiCloud()
    {
        QVERIFY(backend_.raspunde(u"clip_cere"_s, 200, QJsonObject {{"ok", true}, {"mesaj", "Pregătim clipul."}},
                                  QJsonObject {{"ori", 1}}));
        auto r = exporta(camera(u"isup_mg01_1"_s));
        alege(u"intervalExact"_s);
        QPointer<IntervalExactState_> d = qobject_cast<IntervalExactState_*>(sus(2));
        QVERIFY(d);
        QCOMPARE(d->inceput()->text(), u"10:15:00"_s);
        QCOMPARE(d->sfarsit()->text(), u"10:16:00"_s);
        d->sfarsit()->setText(u"10:15:04"_s);
        apasa(d->findChild<QPushButton*>(u"maiDeparte"_s));
        QCOMPARE(d->eroare(), texteInterval::lungime);
        d->inceput()->setText(u"11.00"_s);
        d->sfarsit()->setText(u"11:00:45"_s);
        apasa(d->findChild<QPushButton*>(u"maiDeparte"_s));
        QTRY_VERIFY(qobject_cast<RandLista*>(gaseste<RandLista>(2, u"cloud"_s)));
        alege(u"cloud"_s);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        const QJsonObject corp = backend_.corpuri(u"clip_cere"_s).at(0).toObject();
        QCOMPARE(corp.value(u"camera"_s).toString(), u"isup_mg01_1"_s);
        QCOMPARE(corp.value(u"start"_s).toString(), u"20240305T110000Z"_s);
        QCOMPARE(corp.value(u"durata"_s).toInt(-1), 45);
        QTRY_COMPARE(afisate(), QStringList {u"Pregătim clipul."_s});
        QCOMPARE(t_->mesaje->durataAfisata(), 5000);
        QCOMPARE(c_.media.cereri(u"/pbapi/export"_s).size(), 0);

        QVERIFY(backend_.raspunde(u"clip_cere"_s, 400, QJsonObject {{"ok", false}, {"eroare", "Camera nu are cloud."}}));
        auto cerere = urmareste(cereClipCloud(t_->pagina, camera(u"isup_mg01_1"_s), u"20240305T110000Z"_s, 30));
        QTRY_VERIFY_WITH_TIMEOUT(cerere->gata, 20000);
        QTRY_VERIFY(afisate().contains(u"Camera nu are cloud."_s));
        QTRY_COMPARE(t_->mesaje->fondAfisat(), QColor::fromRgba(0xFF7F1D1D));
    }

    // A server file into Downloads under a safe name, the real path in the message; 404 and
    // no head with their texts; "Renunță" leaves no file.
    void descarcaFisier()
    {
        QVERIFY(c_.media.comanda({{"cmd", "export"}, {"pasi", 1}}).value(u"ok"_s).toBool());
        auto p = std::make_shared<ProgresExport>();
        const ClipPregatit clip = QCoro::waitFor(pregatesteClip(*camera(u"c1"_s), u"20240305T101500Z"_s, 30, p));
        QVERIFY(clip.eroare.isEmpty());
        const QString dosar = acasa_.filePath(u"Descărcări"_s);

        auto r = urmareste(descarcaVideo(t_->pagina, clip.fisier, u"../ostrel-Curte-clip-42.mp4"_s));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        const QString cale = dosar + u"/-ostrel-Curte-clip-42.mp4"_s;
        QCOMPARE(afisate(), QStringList {u"Clipul a fost salvat în "_s + cale + u'.'});
        QCOMPARE(sha256Fisier(cale), sha256Fisier(fisierExport(30)));
        QCOMPARE(CapturaTest::continut(dosar), QStringList {u"-ostrel-Curte-clip-42.mp4"_s});

        afisate_->clear();
        QUrl lipsa = clip.fisier;
        lipsa.setPath(u"/pbapi/exportf/nu/clip.mp4"_s);
        r = urmareste(descarcaVideo(t_->pagina, lipsa, u"b.mp4"_s));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(afisate(), QStringList {texteExport::fisierDisparut + u" [eroare]"_s});

        afisate_->clear();
        QVERIFY(c_.media.regula({{"cale", "/pbapi/exportf/*"}, {"mod", "taci"}}));
        r = urmareste(descarcaVideo(t_->pagina, clip.fisier, u"c.mp4"_s));
        QPointer<DialogProgresExport> d = qobject_cast<DialogProgresExport*>(sus(2));
        QVERIFY(d);
        QCOMPARE(d->text(), texteExport::descarc);
        apasa(d->findChild<QPushButton*>(u"renunta"_s));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(afisate(), QStringList());
        QCOMPARE(CapturaTest::continut(dosar), QStringList {u"-ostrel-Curte-clip-42.mp4"_s});
    }
};

QTEST_MAIN(TestExportClipEcran)
#include "test_export_clip_ecran.moc"
