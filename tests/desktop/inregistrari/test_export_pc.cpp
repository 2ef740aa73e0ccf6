// The desktop clip export on a navigator in a window, against the fake media service and the
// scripted backend, with HOME's user folders in a temporary folder and a fake address opener:
// the clip saved under its safe name in Descărcări/Ostrel Zadeda (digest, ffprobe), saved twice
// replaces it, a body cut in the middle keeps the earlier file and shows the failure, the
// Documents fallback and its text, "Deschide folderul" handing the folder's file: address on,
// a camera without the cloud prefix going straight to the export, a press outside the
// durations dialog ending with no message, the cloud choice's request; and, on the run's X
// display, pictures of the progress dialog and of the final message (saved in the build folder).
#include "backend_folosit.h"
#include "deschidere_captata.h"
#include "export_test.h"
#include "fereastra_telefon.h"
#include "ffprobe_test.h"
#include "media_test.h"
#include "urmarire.h"

#include "desktop/inregistrari/export_pc.h"
#include "desktop/tema_pc.h"
#include "media/camera/export_clip.h"
#include "media/live/rand_lista.h"
#include "nucleu/descarcari.h"
#include "nucleu/inregistrari/export_clip.h"
#include "nucleu/store.h"
#include "servicii.h"
#include "ui/legaturi.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace inregistrari;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNume = u"Curte/Spate: intrare"_s;
const QString kFisier = u"Curte-Spate- intrare_20240305_143000.mp4"_s;
constexpr int kSecunda = 14 * 3600 + 30 * 60;

// The store's key without a keyring: enough for the downloads history of a test.
class CheieFixa : public platforma::StocareCriptata {
public:
    bool disponibil() const override { return true; }
    QFuture<platforma::CheieStocare> cheie(const QString&) override
    {
        return QtFuture::makeReadyFuture(platforma::CheieStocare {QByteArray(32, 'k'), {}});
    }
};

} // namespace

class TestExportPC : public QObject {
    Q_OBJECT

    MediaTest media_;
    BackendTest backend_;
    DeschidereCaptata deschidere_;
    std::unique_ptr<FereastraTelefon> t_;
    QTemporaryDir acasa_, config_;
    CheieFixa cheie_;

    QString descarcari() const { return acasa_.filePath(u"Descărcări/Ostrel Zadeda"_s); }
    void dosare(const QString& descarcari)
    {
        QFile f(config_.filePath(u"user-dirs.dirs"_s));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("XDG_DOWNLOAD_DIR=\"" + descarcari.toUtf8() + "\"\nXDG_DOCUMENTS_DIR=\"" + acasa_.filePath(u"Documente"_s).toUtf8()
                + "\"\n");
        f.close();
    }
    CameraPtr camera(const QString& id = u"c1"_s)
    {
        return Camera::fromJson(QJsonObject {{"id", id}, {"nume", kNume}, {"pb", media_.baza()}, {"tok", MediaTest::token(id)}});
    }
    QWidget* sus(int n)
    {
        if (!QTest::qWaitFor([&] { return t_->nav->numarRute() == n && !t_->nav->inTranzitie(); }, 10000))
            return nullptr;
        return t_->nav->rutaSus()->pagina();
    }
    void alege(const QString& rand)
    {
        QWidget* w = sus(2);
        QVERIFY(w);
        auto* r = w->findChild<RandLista*>(rand);
        QVERIFY2(r, qPrintable(rand));
        QTest::mouseClick(r, Qt::LeftButton);
    }
    GazdaMesajePC* mesaje() { return GazdaMesajePC::pentru(t_->pagina); }
    // The text of the desktop message on screen, "" when none.
    QString mesaj()
    {
        QWidget* m = mesaje() ? mesaje()->curent() : nullptr;
        auto* l = m ? m->findChild<QLabel*>() : nullptr;
        return l ? l->text() + (m->property("eroare").toBool() ? u" [eroare]"_s : QString()) : QString();
    }
    std::shared_ptr<Rezultat<void>> exporta(CameraPtr c)
    {
        return urmareste(exportaClipPC(t_->pagina, std::move(c), QDate(2024, 3, 5), kSecunda));
    }
    // An export whose job is never ready, with its progress dialog showing the preparation.
    std::shared_ptr<Rezultat<void>> exportFaraSfarsit(QPointer<DialogProgresExport>& d)
    {
        media_.comanda({{"cmd", "export"}, {"pasi", 100000}});
        seteazaTermeneExport({3000ms, 3000ms, 20ms, 400});
        auto r = exporta(camera());
        alege(u"durata_30"_s);
        d = qobject_cast<DialogProgresExport*>(sus(2));
        // The callers check the dialog's text themselves; this only lets it settle.
        if (d)
            (void)QTest::qWaitFor([&] { return d && d->text().startsWith(u"Se pregătește clipul…"_s); }, 10000);
        return r;
    }
    // One export of 30 s through the durations dialog, to its end.
    void exportComplet(const QString& asteptat)
    {
        auto r = exporta(camera());
        alege(u"durata_30"_s);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 30000);
        QTRY_COMPARE(mesaj(), asteptat);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Store::configureaza(&cheie_, config_.filePath(u"stocare.bin"_s));
        QVERIFY(media_.porneste());
        QVERIFY(pornesteBackendulEcranelor(backend_));
        ui::seteazaDeschidereAdrese(&deschidere_);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }
    void cleanupTestCase()
    {
        ui::seteazaDeschidereAdrese(nullptr);
        seteazaTermeneExport({});
    }
    void init()
    {
        t_ = std::make_unique<FereastraTelefon>(QSize(900, 700));
        QVERIFY(t_->arata());
        QVERIFY(media_.goleste());
        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 2}}).value(u"ok"_s).toBool());
        QVERIFY(backend_.goleste());
        dosare(acasa_.filePath(u"Descărcări"_s));
        QDir(acasa_.path()).removeRecursively();
        QDir().mkpath(acasa_.path());
        deschidere_.adrese.clear();
        seteazaTermeneExport({3000ms, 3000ms, 5ms, 400});
    }
    void cleanup() { t_.reset(); }

    // The durations dialog's texts; the clip under its safe name; the folder opened; a second
    // save replaces the file; a cut body keeps it.
    void salvatInDescarcari()
    {
        auto r = exporta(camera());
        QWidget* d = sus(2);
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel*>(u"linie"_s)->text(),
                 u"Începe la 05.03.2024 14:30:00. Clipul se pregătește pe server cât durează el."_s);
        QCOMPARE(d->findChildren<RandLista*>().size(), 5);
        alege(u"durata_30"_s);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 30000);
        QTRY_COMPARE(mesaj(), texteExportPC::salvatDescarcari);
        const QString cale = descarcari() + u'/' + kFisier;
        QCOMPARE(sha256Fisier(cale), sha256Fisier(fisierExport(30)));
        QVERIFY(Ffprobe::citeste(cale).curat());
        QCOMPARE(QDir(descarcari()).entryList(QDir::Files | QDir::Hidden), QStringList {kFisier});
        const QJsonObject q = media_.cereri(u"/pbapi/export"_s).at(0)[u"parametri"_s].toObject();
        QCOMPARE(q.value(u"start"_s).toString(), u"20240305T143000Z"_s);
        QCOMPARE(media_.cereri(u"/pbapi/export_stare"_s).size(), 2); // no "Unde" for this camera
        // In the downloads history, as every clip saved on this machine.
        const QList<QVariantMap> istoric = QCoro::waitFor(Descarcari::lista());
        QVERIFY(!istoric.isEmpty());
        QCOMPARE(istoric.first().value(u"tip"_s).toString(), u"video"_s);
        QCOMPARE(istoric.first().value(u"nume"_s).toString(), u"Clip · "_s + kNume + u" · 05.03.2024 14:30:00"_s);

        // "Deschide folderul": the folder's file: address, and the message goes.
        auto* actiune = mesaje()->curent()->findChild<QPushButton*>(u"actiune"_s);
        QVERIFY(actiune);
        QCOMPARE(actiune->text(), texteExportPC::deschideFolderul);
        QTest::mouseClick(actiune, Qt::LeftButton);
        QCOMPARE(deschidere_.adrese, QList<QUrl> {QUrl::fromLocalFile(descarcari())});
        const QString adresa = deschidere_.adrese.at(0).toString(QUrl::FullyEncoded);
        QVERIFY2(adresa.startsWith(u"file:///"_s) && adresa.endsWith(u"/Ostrel%20Zadeda"_s), qPrintable(adresa));
        QTRY_COMPARE(mesaj(), QString());

        // Twice: the file replaced (one file, the new content).
        QFile f(cale);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("vechi");
        f.close();
        exportComplet(texteExportPC::salvatDescarcari);
        QCOMPARE(sha256Fisier(cale), sha256Fisier(fisierExport(30)));
        mesaje()->inchideCurent();

        // A body cut in the middle: the earlier file intact, the failure shown.
        QVERIFY(media_.regula({{"cale", "/pbapi/exportf/*"}, {"taie", 20000}}));
        exportComplet(texteExport::faraConexiune + u" [eroare]"_s);
        QCOMPARE(sha256Fisier(cale), sha256Fisier(fisierExport(30)));
        QCOMPARE(QDir(descarcari()).entryList(QDir::Files | QDir::Hidden), QStringList {kFisier});
    }

    // Downloads cannot be made (a plain file stands in its path): Documents, and its text.
    void documente()
    {
        QFile simplu(acasa_.filePath(u"fisier"_s));
        QVERIFY(simplu.open(QIODevice::WriteOnly));
        simplu.close();
        dosare(acasa_.filePath(u"fisier/Descărcări"_s));
        exportComplet(texteExportPC::salvatDocumente);
        QVERIFY(QFile::exists(acasa_.filePath(u"Documente/Ostrel Zadeda/"_s) + kFisier));
        QTest::mouseClick(mesaje()->curent()->findChild<QPushButton*>(u"actiune"_s), Qt::LeftButton);
        QCOMPARE(deschidere_.adrese, QList<QUrl> {QUrl::fromLocalFile(acasa_.filePath(u"Documente/Ostrel Zadeda"_s))});
    }

    // A press outside the durations dialog: no message, no request. No media token: the message.
    void abandonSiIndisponibil()
    {
        auto r = exporta(camera());
        QVERIFY(sus(2));
        QWidget* b = t_->nav->childAt(3, 3);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->mapFrom(t_->nav, QPoint(3, 3)));
        QTRY_VERIFY(r->gata);
        QCOMPARE(mesaj(), QString());
        QCOMPARE(media_.cereri(u"/pbapi/"_s).size(), 0);

        auto fara = Camera::fromJson(QJsonObject {{"id", "c1"}, {"nume", "x"}, {"pb", media_.baza()}});
        r = exporta(fara);
        QTRY_VERIFY(r->gata);
        QCOMPARE(mesaj(), texteExport::indisponibil + u" [eroare]"_s);
    }

    // A cloud camera: "Unde salvez clipul?"; the cloud choice sends the request and shows its
    // message; "Pe acest PC" goes to the export.
    void cloud()
    {
        QVERIFY(backend_.raspunde(u"clip_cere"_s, 200, QJsonObject {{"ok", true}, {"mesaj", "Pregătim clipul."}}));
        auto r = exporta(camera(u"isup_mg01_1"_s));
        alege(u"durata_60"_s);
        QWidget* d = sus(2);
        QVERIFY(d && d->findChild<RandLista*>(u"pc"_s));
        QCOMPARE(d->findChild<RandLista*>(u"pc"_s)->subtitlu(), u"În Descărcări/Ostrel Zadeda"_s);
        alege(u"cloud"_s);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QTRY_COMPARE(mesaj(), u"Pregătim clipul."_s);
        const QJsonObject corp = backend_.corpuri(u"clip_cere"_s).at(0).toObject();
        QCOMPARE(corp.value(u"start"_s).toString(), u"20240305T143000Z"_s);
        QCOMPARE(corp.value(u"durata"_s).toInt(), 60);
        QCOMPARE(media_.cereri(u"/pbapi/"_s).size(), 0);
    }

    // "Renunță" while preparing: no message, no file.
    void renunta()
    {
        QPointer<DialogProgresExport> d;
        auto r = exportFaraSfarsit(d);
        QVERIFY(d && d->text().startsWith(u"Se pregătește clipul…"_s));
        QTest::mouseClick(d->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(mesaj(), QString());
        QVERIFY(!QFile::exists(descarcari() + u'/' + kFisier));
    }

    // Pictures of the progress dialog and of the final message, on the run's X display.
    void capturi()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("only on the run's X display");
        QPointer<DialogProgresExport> d;
        auto r = exportFaraSfarsit(d);
        QVERIFY(d && d->text().startsWith(u"Se pregătește clipul…"_s));
        QTest::qWait(300);
        QVERIFY(t_->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/export_pc_progres.png")));
        QTest::mouseClick(d->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);

        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 1}}).value(u"ok"_s).toBool());
        exportComplet(texteExportPC::salvatDescarcari);
        QTest::qWait(300);
        QVERIFY(t_->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/export_pc_mesaj.png")));
    }
};

QTEST_MAIN(TestExportPC)
#include "test_export_pc.moc"
