// The map tiles against the local tile server: the three address forms, the providers (header,
// fresh hits, 90 days whatever the server says, what is never stored, joined and dropped
// requests, six per host, stale bytes when the server is down), the store (its bound, a
// damaged file, two processes writing the one file) and the offline prefetch (its cover, order
// and counts, four downloads at a time, its key and stamp, the runs it skips or repeats, broken
// positions).
#include "backend_test.h"
#include "ceas_test.h"
#include "dale_test.h"
#include "nucleu/harta/acoperire_dale.h"
#include "nucleu/harta/depozit_dale.h"
#include "nucleu/harta/furnizor_dale.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/harta/surse_harta.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <cmath>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The child process of the two-writers case: writes (or reads back) its share of the tiles.
constexpr const char* mediuCopil = "OSTREL_DALE_COPIL";

QString adresaN(const QString& cine, int i) { return u"https://dale.test/" + cine + u'/' + QString::number(i); }

QByteArray octetiN(int i, int marime = 1000) { return QByteArray(marime, char('a' + i % 26)) + QByteArray::number(i); }

int copil(const QString& cale, const QString& mod, int n)
{
    DepozitDale d(cale);
    const QDateTime expira = QDateTime::currentDateTimeUtc().addDays(90);
    for (int i = 0; i < n; ++i) {
        if (mod == QLatin1String("scrie") && !d.scrieAcum(adresaN(QStringLiteral("copil"), i), octetiN(i), expira))
            return 2;
        if (mod == QLatin1String("citeste"))
            for (const QString& cine : {QStringLiteral("copil"), QStringLiteral("parinte")}) {
                const auto t = d.citesteAcum(adresaN(cine, i));
                if (!t || t->octeti != octetiN(i))
                    return 3;
            }
    }
    return 0;
}

QString citesteFisier(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void scrieFisier(const QString& cale, const QByteArray& b)
{
    QFile f(cale);
    if (f.open(QIODevice::WriteOnly))
        f.write(b);
}

// One provider's answers, gathered.
struct Raspunsuri {
    explicit Raspunsuri(FurnizorDale& f) : gata(&f, &FurnizorDale::gata), lipsa(&f, &FurnizorDale::lipsa) {}
    QSignalSpy gata;
    QSignalSpy lipsa;
    int toate() const { return int(gata.size() + lipsa.size()); }
    QImage imagine(int i) const { return gata.at(i).at(1).value<QImage>(); }
};

} // namespace

class TestHartaCache : public QObject {
    Q_OBJECT

    DaleTest m_dale;
    QTemporaryDir m_date;
    CeasTest m_ceas;

    DepozitDale& depozit() { return HartaCache::memorie().depozit(); }
    QString adresa(int z, int x, int y, SursaHarta s = SursaHarta::imagini) { return adresaDala(s, z, x, y); }

    // Asks one tile with a new provider and waits for its answer.
    QImage aduce(const QString& a, bool* lipsa = nullptr)
    {
        auto f = HartaCache::furnizor();
        Raspunsuri r(*f);
        f->cere(a);
        if (!QTest::qWaitFor([&] { return r.toate() == 1; }, 30000))
            return {};
        if (lipsa)
            *lipsa = r.lipsa.size() == 1;
        return r.gata.isEmpty() ? QImage() : r.imagine(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_date.isValid());
        qputenv("XDG_DATA_HOME", m_date.path().toUtf8());
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        QVERIFY(m_dale.porneste());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("harta/imagini"), m_dale.gazda());
        Setari::seteaza(QStringLiteral("harta/strada"), m_dale.gazda());
        PinOstrel::reseteaza();
        HartaCache::seteazaCeas(&m_ceas);
        QVERIFY(depozit().cale().startsWith(m_date.path()));
    }
    void cleanupTestCase() { HartaCache::seteazaCeas(nullptr); }
    void init()
    {
        QVERIFY(m_dale.goleste());
        FurnizorDale::uitaDecodate();
    }

    void adrese_data()
    {
        QTest::addColumn<int>("sursa");
        QTest::addColumn<QString>("cale");
        QTest::addColumn<int>("nativ");
        QTest::newRow("imagini") << int(SursaHarta::imagini)
                                 << QStringLiteral("/ArcGIS/rest/services/World_Imagery/MapServer/tile/12/2360/1437") << 18;
        QTest::newRow("suprapunere") << int(SursaHarta::suprapunere)
                                     << QStringLiteral("/ArcGIS/rest/services/Reference/World_Transportation/MapServer/tile/12/2360/1437")
                                     << 18;
        QTest::newRow("strada, x inaintea lui y") << int(SursaHarta::strada)
                                                  << QStringLiteral("/rastertiles/voyager/12/1437/2360.png") << 19;
    }
    void adrese()
    {
        QFETCH(int, sursa);
        QFETCH(QString, cale);
        QFETCH(int, nativ);
        QCOMPARE(adresaDala(SursaHarta(sursa), 12, 1437, 2360), u"https://" + m_dale.gazda() + cale);
        QCOMPARE(zoomNativ(SursaHarta(sursa)), nativ);
    }

    // Fetched once with the header, then answered from the store; asked again after 90 days.
    void prospetime_data()
    {
        QTest::addColumn<int>("sursa");
        QTest::addColumn<QString>("strat");
        QTest::newRow("imagini") << int(SursaHarta::imagini) << QStringLiteral("imagini");
        QTest::newRow("strada") << int(SursaHarta::strada) << QStringLiteral("strada");
    }
    void prospetime()
    {
        QFETCH(int, sursa);
        QFETCH(QString, strat);
        const int z = 14, x = 9000 + sursa, y = 5000;
        const QString a = adresa(z, x, y, SursaHarta(sursa));
        const QImage img = aduce(a);
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), QSize(256, 256));
        QCOMPARE(img.pixelColor(128, 128), DaleTest::culoare(strat, z, x, y));
        QCOMPARE(m_dale.jurnal().size(), 1);

        FurnizorDale::uitaDecodate();
        m_ceas.avanseaza(std::chrono::hours(24 * 89));
        QVERIFY(!aduce(a).isNull());
        QCOMPARE(m_dale.jurnal().size(), 1); // fresh in the store: no request

        FurnizorDale::uitaDecodate();
        m_ceas.avanseaza(std::chrono::hours(48));
        QVERIFY(!aduce(a).isNull());
        const QJsonArray j = m_dale.jurnal();
        QCOMPARE(j.size(), 2);
        for (const QJsonValue& v : j)
            QCOMPARE(v[QLatin1String("ua")].toString(), QStringLiteral("ro.ostrel.camere"));
    }

    // Kept 90 days whatever the server's caching headers say.
    void faraStocare()
    {
        QVERIFY(m_dale.regula({{"z", 13}, {"x", 77}, {"y", 88}, {"fara_stocare", true}}));
        const QString a = adresa(13, 77, 88);
        QVERIFY(!aduce(a).isNull());
        const auto t = QCoro::waitFor(depozit().citeste(a));
        QVERIFY(t.has_value());
        QCOMPARE(t->expira, m_ceas.acum().addDays(90));
        FurnizorDale::uitaDecodate();
        QVERIFY(!aduce(a).isNull());
        QCOMPARE(m_dale.jurnal().size(), 1);
    }

    // Never stored, answered as missing, and asked again next time.
    void nestocate_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::newRow("404") << QJsonObject{{"status", 404}};
        QTest::newRow("500") << QJsonObject{{"status", 500}};
        QTest::newRow("200 gol") << QJsonObject{{"gol", true}};
        QTest::newRow("corp peste 2 MiB") << QJsonObject{{"mare", 3 * 1024 * 1024}};
        QTest::newRow("corp care nu e imagine") << QJsonObject{{"mare", 5000}};
    }
    void nestocate()
    {
        QFETCH(QJsonObject, regula);
        static int y = 100;
        ++y;
        regula.insert(QStringLiteral("z"), 15);
        regula.insert(QStringLiteral("y"), y);
        QVERIFY(m_dale.regula(regula));
        const QString a = adresa(15, 3, y);
        bool lipsa = false;
        QVERIFY(aduce(a, &lipsa).isNull());
        QVERIFY(lipsa);
        const bool stocat = QCoro::waitFor(depozit().are(a));
        // A body that is not a picture but is a 200 of a sane size is stored (the server said so);
        // it shows as missing.
        QCOMPARE(stocat, regula.contains(QStringLiteral("mare")) && regula[QLatin1String("mare")].toInt() < 100000);
        if (!stocat) {
            QVERIFY(aduce(a, &lipsa).isNull());
            QCOMPARE(m_dale.jurnal().size(), 2);
        }
    }

    // Requests for one address share one fetch; at most six per host; a tile no longer
    // wanted is never asked.
    void impreuna()
    {
        QVERIFY(m_dale.regula({{"z", 16}, {"intarziere", 0.3}}));
        auto a1 = HartaCache::furnizor();
        auto a2 = HartaCache::furnizor();
        Raspunsuri r1(*a1), r2(*a2);
        for (int i = 0; i < 20; ++i)
            a1->cere(adresa(16, 100 + i, 200));
        a2->cere(adresa(16, 100, 200));
        a1->cere(adresa(16, 100, 200)); // still pending: nothing new
        a1->renunta(adresa(16, 119, 200));
        a2->cere(adresa(16, 119, 200)); // the other provider still wants it
        a1->renunta(adresa(16, 118, 200)); // queued, wanted by no one: never asked
        QVERIFY(QTest::qWaitFor([&] { return r1.toate() == 18 && r2.toate() == 2; }, 30000));
        QCOMPARE(r1.gata.size(), 18);
        QCOMPARE(r2.gata.size(), 2);
        QVERIFY(a1->cerute().isEmpty());
        const QJsonArray j = m_dale.jurnal();
        QCOMPARE(j.size(), 19);
        QSet<QString> cai;
        for (const QJsonValue& v : j)
            cai.insert(v[QLatin1String("cale")].toString());
        QCOMPARE(cai.size(), 19);
        QVERIFY(!cai.contains(QUrl(adresa(16, 118, 200)).path()));
        const int maxim = m_dale.maximZbor();
        QVERIFY2(maxim <= 6 && maxim >= 2, qPrintable(QString::number(maxim)));
    }

    // A fetch no one wants any more is aborted: no answer comes.
    void renuntare()
    {
        QVERIFY(m_dale.regula({{"z", 17}, {"intarziere", 1.0}}));
        auto f = HartaCache::furnizor();
        Raspunsuri r(*f);
        f->cere(adresa(17, 1, 1));
        QVERIFY(QTest::qWaitFor([&] { return m_dale.stare()[QLatin1String("maxim_zbor")].toInt() == 1; }, 10000));
        f->renunta(adresa(17, 1, 1));
        f->cere(adresa(17, 2, 2));
        QVERIFY(QTest::qWaitFor([&] { return r.toate() == 1; }, 30000));
        QCOMPARE(r.gata.size(), 1);
        QCOMPARE(r.gata.at(0).at(0).toString(), adresa(17, 2, 2));
        QVERIFY(!QCoro::waitFor(depozit().are(adresa(17, 1, 1))));
    }

    // Past its 90 days with the server down: the stored picture still shows, and the next
    // request asks the server again.
    void serverOprit()
    {
        const QString a = adresa(12, 2222, 1111);
        QVERIFY(!aduce(a).isNull());
        m_ceas.avanseaza(std::chrono::hours(24 * 91));
        FurnizorDale::uitaDecodate();
        QVERIFY(m_dale.opresteServer());
        const QImage img = aduce(a);
        QVERIFY(!img.isNull());
        QCOMPARE(img.pixelColor(128, 128), DaleTest::culoare(QStringLiteral("imagini"), 12, 2222, 1111));
        bool lipsa = false;
        QVERIFY(aduce(adresa(12, 2222, 1112), &lipsa).isNull()); // never stored: the background
        QVERIFY(lipsa);
        QVERIFY(m_dale.pornesteServer());
        QVERIFY(!aduce(a).isNull()); // stale, so asked again once the server is back
        QCOMPARE(m_dale.cereri(QStringLiteral("/12/1111/2222")), 2);
        const auto t = QCoro::waitFor(depozit().citeste(a));
        QVERIFY(t && t->expira == m_ceas.acum().addDays(90));
    }

    // A lowered bound filled to 120 %: at most one tile above it, the least recently used gone.
    void limita()
    {
        QTemporaryDir dir;
        const int marime = 10000, n = 12;
        DepozitDale d(dir.filePath(QStringLiteral("d.sqlite")), 10 * marime + 500);
        const QDateTime expira = QDateTime::currentDateTimeUtc().addDays(90);
        for (int i = 0; i < 9; ++i)
            QVERIFY(QCoro::waitFor(d.scrie(adresaN(QStringLiteral("l"), i), octetiN(i, marime), expira)));
        QVERIFY(QCoro::waitFor(d.citeste(adresaN(QStringLiteral("l"), 0)))); // used last of the early ones
        for (int i = 9; i < n; ++i) {
            QVERIFY(QCoro::waitFor(d.scrie(adresaN(QStringLiteral("l"), i), octetiN(i, marime), expira)));
            QVERIFY(QCoro::waitFor(d.bilant()).octeti <= d.limita() + marime + 10);
        }
        QVERIFY(QCoro::waitFor(d.are(adresaN(QStringLiteral("l"), 0))));
        QVERIFY(!QCoro::waitFor(d.are(adresaN(QStringLiteral("l"), 1))));
        QVERIFY(QCoro::waitFor(d.are(adresaN(QStringLiteral("l"), n - 1))));
        // A refused body leaves the store as it was.
        QVERIFY(!QCoro::waitFor(d.scrie(QStringLiteral("x"), QByteArray(), expira)));
        QVERIFY(!QCoro::waitFor(d.scrie(QStringLiteral("x"), QByteArray(DepozitDale::maximDala + 1, 'x'), expira)));
    }

    // A damaged or foreign file is set aside and the store starts again empty.
    void fisierStricat_data()
    {
        QTest::addColumn<QByteArray>("continut");
        QTest::newRow("gunoi") << QByteArray(100000, 'x');
        QTest::newRow("antet de baza de date stricat") << (QByteArray("SQLite format 3") + '\0' + QByteArray(8192, '\xff'));
        QTest::newRow("fisier gol") << QByteArray();
    }
    void fisierStricat()
    {
        QFETCH(QByteArray, continut);
        QTemporaryDir dir;
        const QString cale = dir.filePath(QStringLiteral("d.sqlite"));
        QFile f(cale);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(continut);
        f.close();
        DepozitDale d(cale);
        const QDateTime expira = QDateTime::currentDateTimeUtc().addDays(90);
        QVERIFY(QCoro::waitFor(d.scrie(QStringLiteral("a"), octetiN(1), expira)));
        const auto t = QCoro::waitFor(d.citeste(QStringLiteral("a")));
        QVERIFY(t && t->octeti == octetiN(1));
        QCOMPARE(d.reconstruiri(), continut.isEmpty() ? 0 : 1);
        if (!continut.isEmpty())
            QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("d.sqlite.stricat-*")}).size(), 1);
    }

    // Two processes writing the one file: every entry readable by both.
    void doiScriitori()
    {
        QTemporaryDir dir;
        const QString cale = dir.filePath(QStringLiteral("d.sqlite"));
        const int n = 300;
        auto porneste = [&](QProcess& p, const QString& mod) {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QString::fromLatin1(mediuCopil), cale + u'|' + mod + u'|' + QString::number(n));
            p.setProcessEnvironment(e);
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(QCoreApplication::applicationFilePath(), {});
            return p.waitForStarted(10000);
        };
        QProcess scriitor;
        QVERIFY(porneste(scriitor, QStringLiteral("scrie")));
        {
            DepozitDale d(cale);
            const QDateTime expira = QDateTime::currentDateTimeUtc().addDays(90);
            for (int i = 0; i < n; ++i)
                QVERIFY(d.scrieAcum(adresaN(QStringLiteral("parinte"), i), octetiN(i), expira));
            QVERIFY(scriitor.waitForFinished(60000));
            QCOMPARE(scriitor.exitCode(), 0);
            for (int i = 0; i < n; ++i)
                for (const QString& cine : {QStringLiteral("copil"), QStringLiteral("parinte")}) {
                    const auto t = d.citesteAcum(adresaN(cine, i));
                    QVERIFY(t && t->octeti == octetiN(i));
                }
        }
        QProcess cititor;
        QVERIFY(porneste(cititor, QStringLiteral("citeste")));
        QVERIFY(cititor.waitForFinished(60000));
        QCOMPARE(cititor.exitCode(), 0);
    }

    // ---- the offline prefetch ----

    // The cover of one point, zoom by zoom, and the addresses in the order the workers take them.
    void acoperire()
    {
        const QList<long long> asteptate{6, 20, 64, 36, 110, 56, 196};
        for (int z = 12; z <= 18; ++z)
            QCOMPARE(AcoperireDale(z, 47.16, 27.58, z <= 14 ? 6000 : z <= 16 ? 2000 : 700).numar(), asteptate.at(z - 12));
        AcoperireDale a(12, 47.16, 27.58, 6000);
        DalaHarta d;
        QVERIFY(a.urmatoarea(d));
        QCOMPARE(d, (DalaHarta{12, 2360, 1437}));
        QVERIFY(a.urmatoarea(d));
        QCOMPARE(d, (DalaHarta{12, 2360, 1438})); // y inside x
        const QStringList l = HartaCache::adresePreincarcare({{47.16, 27.58}});
        QCOMPARE(l.size(), 1268);
        const QString baza = u"https://" + m_dale.gazda();
        QCOMPARE(l.at(0), baza + u"/ArcGIS/rest/services/World_Imagery/MapServer/tile/12/1437/2360");
        QCOMPARE(l.at(1), baza + u"/ArcGIS/rest/services/Reference/World_Transportation/MapServer/tile/12/1437/2360");
        QCOMPARE(l.at(2), baza + u"/rastertiles/voyager/12/2360/1437.png");
        QCOMPARE(l.last(), baza + u"/ArcGIS/rest/services/Reference/World_Transportation/MapServer/tile/18/92038/151161");
        // Near a pole, or far outside: bounded and within the zoom's tiles.
        for (const double lat : {85.05, 89.9, -89.9, 1e9}) {
            AcoperireDale p(18, lat, 179.99, 6000);
            QVERIFY(p.numar() > 0 && p.numar() < 1'000'000);
            for (DalaHarta t; p.urmatoarea(t);)
                QVERIFY(t.x >= 0 && t.x < (1 << 18) && t.y >= 0 && t.y < (1 << 18));
        }
        // A point close to the map's edge covers hundreds of thousands of tiles at z18: the run
        // stops inside it at the bound.
        QVERIFY(HartaCache::adresePreincarcare({{85.05, 179.99}}).size() <= 12003);
        QCOMPARE(AcoperireDale(12, std::nan(""), 27.58, 6000).numar(), 0);
        // Many points: no further point once the bound is passed, nor the rest of that point.
        QList<PunctHarta> multe;
        for (int i = 0; i < 30; ++i)
            multe.append({40.0 + i * 0.5, 20.0});
        const qsizetype n = HartaCache::adresePreincarcare(multe).size();
        QVERIFY2(n > 12000 && n <= 12003, qPrintable(QString::number(n)));
    }

    // One point into an empty store: every address once, four at a time, with the header.
    void unPunct()
    {
        QVERIFY(QFile::remove(HartaCache::caleStampila()) || !QFile::exists(HartaCache::caleStampila()));
        QCoro::waitFor(HartaCache::preincarcaAsteptat({{47.16, 27.58}}));
        const QJsonObject st = m_dale.stare();
        const QJsonArray j = st[QLatin1String("jurnal")].toArray();
        QCOMPARE(j.size(), 1268);
        QSet<QString> cai;
        QMap<int, int> imaginiPeZoom;
        int strazi18 = 0;
        for (const QJsonValue& v : j) {
            cai.insert(v[QLatin1String("cale")].toString());
            QCOMPARE(v[QLatin1String("ua")].toString(), QStringLiteral("ro.ostrel.camere"));
            QCOMPARE(v[QLatin1String("status")].toInt(), 200);
            const int z = v[QLatin1String("z")].toInt();
            if (v[QLatin1String("strat")] == QLatin1String("imagini"))
                ++imaginiPeZoom[z];
            strazi18 += v[QLatin1String("strat")] == QLatin1String("strada") && z == 18;
        }
        QCOMPARE(cai.size(), 1268);
        QCOMPARE(imaginiPeZoom.values(), (QList<int>{6, 20, 64, 36, 110, 56, 196}));
        QCOMPARE(strazi18, 0);
        const int maxim = st[QLatin1String("maxim_zbor")].toInt();
        QVERIFY2(maxim <= 4 && maxim >= 2, qPrintable(QString::number(maxim)));
        // Stored as they came, never decoded: the bytes are the server's.
        QVERIFY(QCoro::waitFor(depozit().are(adresa(18, 151161, 92038, SursaHarta::suprapunere))));
        QCOMPARE(citesteFisier(HartaCache::caleStampila()).section(u'\n', 1), QStringLiteral("47.160,27.580"));
    }

    // The key and the stamp's bytes.
    void stampila()
    {
        const QList<PunctHarta> p{{47.16, 27.58}, {44.4268, 26.1034}};
        QCOMPARE(HartaCache::cheiePreincarcare(p), QStringLiteral("44.427,26.103;47.160,27.580"));
        QCOMPARE(HartaCache::cheiePreincarcare({{1, 2}, {1, 2}, {-0.5, 3}}), QStringLiteral("-0.500,3.000;1.000,2.000;1.000,2.000"));
        m_ceas.avanseaza(1234ms);
        QCoro::waitFor(HartaCache::preincarcaAsteptat(p));
        const QDateTime local = m_ceas.acum().toLocalTime();
        const QByteArray asteptat = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1()
            + "\n44.427,26.103;47.160,27.580";
        QFile f(HartaCache::caleStampila());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), asteptat);
        QVERIFY(asteptat.endsWith(".234\n44.427,26.103;47.160,27.580") || local.time().msec() != 234);
    }

    // Runs that go, runs that do not, and what each leaves behind.
    void rulari_data()
    {
        QTest::addColumn<QString>("caz");
        QTest::addColumn<int>("cereri"); // tiles asked of the server by the run checked; -1: every address
        QTest::addColumn<bool>("stampilaNoua"); // the stamp was written by it
        // -2 above: the tiles that answered 404 or empty the first time.
        QTest::newRow("aceleasi puncte in 7 zile") << QStringLiteral("7 zile") << 0 << false;
        QTest::newRow("stampila de 8 zile, totul proaspat") << QStringLiteral("8 zile") << 0 << true;
        QTest::newRow("stampila din viitor") << QStringLiteral("viitor") << 0 << true;
        QTest::newRow("stampila cu un rand") << QStringLiteral("un rand") << 0 << true;
        QTest::newRow("stampila cu microsecunde") << QStringLiteral("microsecunde") << 0 << false;
        QTest::newRow("apel in timpul unei rulari") << QStringLiteral("ocupat") << -1 << true;
        QTest::newRow("lista goala") << QStringLiteral("goala") << 0 << false;
        QTest::newRow("server oprit, apoi pornit") << QStringLiteral("oprit") << -1 << true;
        QTest::newRow("404 si 200 gol, cerute din nou") << QStringLiteral("404") << -2 << true;
        QTest::newRow("pozitii stricate") << QStringLiteral("stricate") << 0 << false;
    }
    void rulari()
    {
        QFETCH(QString, caz);
        QFETCH(int, cereri);
        QFETCH(bool, stampilaNoua);
        static int rand = 0;
        ++rand;
        // A point of this row's own, so that its tiles are new to the store.
        const PunctHarta p{-30.0 - rand * 2.0, -60.0 - rand * 2.0};
        const QString stampila = HartaCache::caleStampila();
        const auto ruleaza = [](QList<PunctHarta> l) { QCoro::waitFor(HartaCache::preincarcaAsteptat(std::move(l))); };
        const auto stampilaLa = [&](const QDateTime& t, const QString& cheie) {
            scrieFisier(stampila, (t.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'\n' + cheie).toUtf8());
        };
        QList<PunctHarta> puncte{p};
        if (caz != QLatin1String("goala") && caz != QLatin1String("stricate") && caz != QLatin1String("ocupat")
            && caz != QLatin1String("oprit") && caz != QLatin1String("404")) {
            ruleaza(puncte); // the first run of these points: every tile stored, the stamp written
            QVERIFY(m_dale.goleste());
        }
        const QString cheie = HartaCache::cheiePreincarcare(puncte);
        if (caz == QLatin1String("7 zile")) {
            m_ceas.avanseaza(std::chrono::hours(24 * 7) - 1s);
        } else if (caz == QLatin1String("8 zile")) {
            m_ceas.avanseaza(std::chrono::hours(24 * 8));
        } else if (caz == QLatin1String("viitor")) {
            stampilaLa(m_ceas.acum().addSecs(3600), cheie);
        } else if (caz == QLatin1String("un rand")) {
            scrieFisier(stampila, m_ceas.acum().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toUtf8());
        } else if (caz == QLatin1String("microsecunde")) {
            scrieFisier(stampila, (m_ceas.acum().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                                   + u"456\n" + cheie).toUtf8());
        } else if (caz == QLatin1String("goala") || caz == QLatin1String("stricate")) {
            QFile::remove(stampila);
            if (caz == QLatin1String("stricate"))
                puncte = HartaCache::puncteDinHarta(QJsonArray{QJsonObject{{"lat", 89.9}, {"lng", 10.0}},
                                                               QJsonObject{{"lat", "44.1"}, {"lng", 26.0}},
                                                               QJsonObject{{"lng", 26.0}}});
            else
                puncte.clear();
            puncte.append({std::nan(""), 27.0});
            puncte.append({10.0, 181.0});
        } else if (caz == QLatin1String("oprit")) {
            QVERIFY(m_dale.opresteServer());
            const QString inainte = citesteFisier(stampila);
            ruleaza(puncte);
            QCOMPARE(citesteFisier(stampila), inainte); // nothing answered: no stamp
            QVERIFY(m_dale.pornesteServer());
        } else if (caz == QLatin1String("404")) {
            QVERIFY(m_dale.regula({{"strat", "imagini"}, {"z", 12}, {"status", 404}}));
            QVERIFY(m_dale.regula({{"strat", "strada"}, {"z", 12}, {"gol", true}}));
            // Only the z12 cover of this point: one tile of each.
            puncte = {p};
            ruleaza(puncte);
            QVERIFY(!QCoro::waitFor(depozit().are(HartaCache::adresePreincarcare(puncte).at(0))));
            QVERIFY(!QCoro::waitFor(depozit().are(HartaCache::adresePreincarcare(puncte).at(2))));
            QVERIFY(QCoro::waitFor(depozit().are(HartaCache::adresePreincarcare(puncte).at(1))));
            m_ceas.avanseaza(std::chrono::hours(24 * 8));
            QVERIFY(m_dale.goleste());
        }
        const QString inainte = citesteFisier(stampila);
        m_ceas.avanseaza(5ms); // a stamp written now reads differently
        if (caz == QLatin1String("ocupat")) {
            QVERIFY(m_dale.regula({{"z", 12}, {"intarziere", 0.2}}));
            QCoro::Task<> prima = HartaCache::preincarcaAsteptat(puncte);
            QVERIFY(HartaCache::preincarcareInCurs());
            QCoro::Task<> aDoua = HartaCache::preincarcaAsteptat({{1.0, 1.0}});
            QVERIFY(aDoua.isReady()); // returned at once, nothing queued
            QCoro::waitFor(prima);
        } else {
            ruleaza(puncte);
        }
        QVERIFY(!HartaCache::preincarcareInCurs());
        const int n = int(m_dale.jurnal().size());
        if (cereri == -1)
            cereri = int(HartaCache::adresePreincarcare(puncte).size());
        else if (cereri == -2) // the z12 imagery (404) and street (empty) tiles, asked again
            cereri = 2 * int(AcoperireDale(12, p.lat, p.lng, 6000).numar());
        QCOMPARE(n, cereri);
        QCOMPARE(citesteFisier(stampila) != inainte, stampilaNoua);
        if (stampilaNoua)
            QCOMPARE(citesteFisier(stampila).section(u'\n', 1), cheie);
    }
};

int main(int argc, char** argv)
{
    if (const QString c = qEnvironmentVariable(mediuCopil); !c.isEmpty()) {
        QCoreApplication app(argc, argv);
        const QStringList p = c.split(u'|');
        return copil(p.value(0), p.value(1), p.value(2).toInt());
    }
    QGuiApplication app(argc, argv);
    TestHartaCache t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_harta_cache.moc"
