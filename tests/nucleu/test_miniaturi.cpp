// The thumbnail cache against the fake media service: which answers are stored, the snapshot
// address as the service reads it, the 50 s spacing on a clock moved by hand, one fetch per
// camera at a time, a clearing while a fetch is held back by the service, distinct files for
// identifiers that needed replacement, and the folder's safety (0700, files 0600, no writing
// through a link planted in its place).
#include "miniaturi_test.h"
#include "nucleu/poza_camera.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <QCoroTask>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

QStringList jurnalMesaje;
void colecteaza(QtMsgType, const QMessageLogContext&, const QString& m) { jurnalMesaje.append(m); }

// The permission bits of a path (not followed when it is a link).
int mod(const QString& cale)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(cale).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestMiniaturi : public QObject {
    Q_OBJECT

    MiniaturiTest m_;
    MediaTest& media_ = m_.media;
    CeasTest& ceas_ = m_.ceas;

    std::shared_ptr<Camera> camera(const QString& id, const QString& pb, const QString& tok) { return m_.camera(id, pb, tok); }
    std::shared_ptr<Camera> camera(const QString& id) { return m_.camera(id); }

    static void asteapta(QCoro::Task<void> t) { QCoro::waitFor(std::move(t)); }
    static QString fisier(const QString& id) { return QCoro::waitFor(Miniaturi::i().fisier(id)); }
    static QString cale(const QString& id) { return Miniaturi::director() + u'/' + Miniaturi::_nume(id); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_.porneste());
    }

    void init()
    {
        QVERIFY(media_.goleste());
        Miniaturi::i().seteazaTermen(0ms);
        asteapta(Miniaturi::i().sterge());
        QVERIFY(!QFileInfo::exists(Miniaturi::director()));
    }

    // ---- what is stored ----

    void raspunsuri_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("stocat");
        QTest::newRow("1000 octeți FF D8") << QJsonObject{{"octeti", 1000}} << false;
        QTest::newRow("1001 octeți FF D8") << QJsonObject{{"octeti", 1001}} << true;
        QTest::newRow("HTML cu 200") << QJsonObject{{"html", true}} << false;
        QTest::newRow("404") << QJsonObject{{"status", 404}} << false;
        QTest::newRow("peste limită") << QJsonObject{{"intarziere", 3}} << false;
        QTest::newRow("poza camerei") << QJsonObject{} << true;
    }

    void raspunsuri()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(bool, stocat);
        const QString tok = QStringLiteral("tainic+/=&%41 x");
        QVERIFY(media_.seteazaToken(QStringLiteral("c1"), tok));
        QVERIFY(media_.snap(QStringLiteral("c1"), raspuns));
        if (raspuns.contains("intarziere"))
            Miniaturi::i().seteazaTermen(300ms);
        const int g = Miniaturi::i().generatie();
        QSignalSpy rescrise(&Miniaturi::i(), &Miniaturi::pozaRescrisa);

        jurnalMesaje.clear();
        const auto vechi = qInstallMessageHandler(colecteaza);
        asteapta(Miniaturi::i().actualizeaza(*camera(QStringLiteral("c1"), media_.baza(), tok)));
        qInstallMessageHandler(vechi);

        QCOMPARE(media_.snapuri(QStringLiteral("c1")), 1);
        QCOMPARE(QFileInfo::exists(cale(QStringLiteral("c1"))), stocat);
        QCOMPARE(Miniaturi::i().generatie(), g + int(stocat));
        QCOMPARE(fisier(QStringLiteral("c1")), stocat ? cale(QStringLiteral("c1")) : QString());
        QCOMPARE(rescrise.count(), int(stocat));
        for (const QString& m : jurnalMesaje)
            QVERIFY2(!m.contains(QStringLiteral("tainic")) && !m.contains(QStringLiteral("tainic%2B")), qPrintable(m));
        if (!stocat)
            return;
        QCOMPARE(rescrise.at(0).at(0).toString(), cale(QStringLiteral("c1")));
        QFile f(cale(QStringLiteral("c1")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        QVERIFY(b.startsWith("\xFF\xD8"));
        QVERIFY(b.size() >= 1001);
        QCOMPARE(mod(cale(QStringLiteral("c1"))), 0600);
        QCOMPARE(mod(Miniaturi::director()), 0700);
        // Nothing else in the folder: the temporary file went with the rename.
        QCOMPARE(QDir(Miniaturi::director()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{Miniaturi::_nume(QStringLiteral("c1"))});
    }

    // The address as the service reads it: its own path, the camera and the token exactly as
    // they were (a "+" stays a "+"), and no trace of the query that the base address had.
    void adresa()
    {
        const QString id = QStringLiteral("ab:12/x");
        const QString tok = QStringLiteral("a+b c&d=%41");
        QVERIFY(media_.seteazaToken(id, tok));
        asteapta(Miniaturi::i().actualizeaza(*camera(id, media_.baza() + QStringLiteral("?vechi=1#x"), tok)));
        const QJsonArray j = media_.cereri(QStringLiteral("/pbapi/snap"));
        QCOMPARE(j.size(), 1);
        const QJsonObject c = j.at(0).toObject();
        QCOMPARE(c.value("cale").toString(), QStringLiteral("/pbapi/snap"));
        const QJsonObject p = c.value("parametri").toObject();
        QCOMPARE(p.keys(), QStringList({"cam", "t"}));
        QCOMPARE(p.value("cam").toString(), id);
        QCOMPARE(p.value("t").toString(), tok);
        QVERIFY(QFileInfo::exists(cale(id)));

        // Without a media address or a token nothing is sent; a base that is no address
        // gives no address at all.
        asteapta(Miniaturi::i().actualizeaza(*camera(QStringLiteral("c2"), QString(), QStringLiteral("t"))));
        asteapta(Miniaturi::i().actualizeaza(*camera(QStringLiteral("c3"), media_.baza(), QString())));
        asteapta(Miniaturi::i().actualizeaza(*camera(QStringLiteral("c4"), QStringLiteral("ftp://127.0.0.1/"), QStringLiteral("t"))));
        QCOMPARE(media_.cereri(QStringLiteral("/pbapi/snap")).size(), 1);
        QVERIFY(!live::adresaPoza(QStringLiteral("http://[::1"), id, tok).isValid());
        QCOMPARE(live::adresaPoza(QStringLiteral("https://m.example/baza"), QStringLiteral("c 1"), QStringLiteral("x")).toEncoded(),
                 QByteArrayLiteral("https://m.example/baza/pbapi/snap?cam=c%201&t=x"));
    }

    // ---- spacing ----

    void spatiere_data()
    {
        QTest::addColumn<bool>("primaReusita");
        QTest::addColumn<int>("dupaMs");   // -1: the second call at the same moment as the first
        QTest::addColumn<int>("cereri");
        QTest::newRow("reușită, apoi după 10 s") << true << 10000 << 1;
        QTest::newRow("reușită, apoi după 49,999 s") << true << 49999 << 1;
        QTest::newRow("reușită, apoi după 50 s") << true << 50000 << 2;
        QTest::newRow("eșec, apoi imediat") << false << 0 << 2;
        QTest::newRow("două deodată") << true << -1 << 1;
    }

    void spatiere()
    {
        QFETCH(bool, primaReusita);
        QFETCH(int, dupaMs);
        QFETCH(int, cereri);
        const auto c = camera(QStringLiteral("c1"));
        if (!primaReusita)
            QVERIFY(media_.snap(QStringLiteral("c1"), {{"status", 500}}));
        if (dupaMs < 0) {
            auto a = Miniaturi::i().actualizeaza(*c);
            auto b = Miniaturi::i().actualizeaza(*c);
            asteapta(std::move(a));
            asteapta(std::move(b));
        } else {
            asteapta(Miniaturi::i().actualizeaza(*c));
            QVERIFY(media_.snap(QStringLiteral("c1"), {}));
            ceas_.avanseaza(std::chrono::milliseconds(dupaMs));
            asteapta(Miniaturi::i().actualizeaza(*c));
        }
        QCOMPARE(media_.snapuri(QStringLiteral("c1")), cereri);
        QVERIFY(QFileInfo::exists(cale(QStringLiteral("c1"))));
    }

    // Different cameras fetch side by side; one camera's spacing holds only that camera.
    void cameraDupaCamera()
    {
        auto a = Miniaturi::i().actualizeaza(*camera(QStringLiteral("c1")));
        auto b = Miniaturi::i().actualizeaza(*camera(QStringLiteral("c2")));
        asteapta(std::move(a));
        asteapta(std::move(b));
        QCOMPARE(media_.snapuri(QStringLiteral("c1")), 1);
        QCOMPARE(media_.snapuri(QStringLiteral("c2")), 1);
    }

    // ---- clearing ----

    void stergeUitaTot()
    {
        const auto c = camera(QStringLiteral("c1"));
        asteapta(Miniaturi::i().actualizeaza(*c));
        QVERIFY(!fisier(QStringLiteral("c1")).isEmpty());
        const int g = Miniaturi::i().generatie();
        QSignalSpy gen(&Miniaturi::i(), &Miniaturi::generatieSchimbata);
        asteapta(Miniaturi::i().sterge());
        QCOMPARE(gen.count(), 1);
        QCOMPARE(Miniaturi::i().generatie(), g + 1);
        QVERIFY(!QFileInfo::exists(Miniaturi::director()));
        QCOMPARE(fisier(QStringLiteral("c1")), QString());
        // The fetch times went too: the next call fetches at once.
        asteapta(Miniaturi::i().actualizeaza(*c));
        QCOMPARE(media_.snapuri(QStringLiteral("c1")), 2);
        QVERIFY(QFileInfo::exists(cale(QStringLiteral("c1"))));
    }

    // A fetch that started before a sign-out and is answered after it writes nothing into the
    // folder of the next account, and does not hold the next fetch off.
    void stergeCuAducereInCurs()
    {
        const auto c = camera(QStringLiteral("c1"));
        QVERIFY(media_.snap(QStringLiteral("c1"), {{"tine", true}}));
        auto aducere = Miniaturi::i().actualizeaza(*c);
        QTRY_COMPARE(media_.snapuri(QStringLiteral("c1")), 1);
        const int g = Miniaturi::i().generatie();
        asteapta(Miniaturi::i().sterge());
        QVERIFY(media_.elibereazaSnap(QStringLiteral("c1")));
        asteapta(std::move(aducere));
        QVERIFY(!QFileInfo::exists(cale(QStringLiteral("c1"))));
        QCOMPARE(fisier(QStringLiteral("c1")), QString());
        QCOMPARE(Miniaturi::i().generatie(), g + 1);

        asteapta(Miniaturi::i().actualizeaza(*c));
        QCOMPARE(media_.snapuri(QStringLiteral("c1")), 2);
        QVERIFY(QFileInfo::exists(cale(QStringLiteral("c1"))));
    }

    // ---- names ----

    void nume_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("fisier");
        QTest::newRow("fără înlocuire") << "cam-1" << "cam-1.jpg";
        QTest::newRow("liniuță jos și cifre") << "Cam_2" << "Cam_2.jpg";
        QTest::newRow("două puncte și bară") << "ab:12/x" << "ab_12_x-cd9500a5.jpg";
        QTest::newRow("aceleași, altă ordine") << "ab/12:x" << "ab_12_x-960d78fe.jpg";
        QTest::newRow("numai caractere înlocuite") << "::/" << "___-4ed765cd.jpg";
        QTest::newRow("diacritice") << "ă" << "_-81778924.jpg";
    }

    void nume()
    {
        QFETCH(QString, id);
        QFETCH(QString, fisier);
        QCOMPARE(Miniaturi::_nume(id), fisier);
    }

    // The two identifiers that the plain replacement would merge get two pictures, each the
    // service's answer for its own camera.
    void identificatoriDistincti()
    {
        const QString a = QStringLiteral("ab:12/x"), b = QStringLiteral("ab/12:x");
        asteapta(Miniaturi::i().actualizeaza(*camera(a)));
        asteapta(Miniaturi::i().actualizeaza(*camera(b)));
        const QString fa = fisier(a), fb = fisier(b);
        QVERIFY(!fa.isEmpty() && !fb.isEmpty());
        QVERIFY(fa != fb);
        QFile x(fa), y(fb);
        QVERIFY(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
        QVERIFY(x.readAll() != y.readAll());
    }

    // ---- the folder ----

    void legaturaInLoculDosarului()
    {
        QTemporaryDir strain;
        QVERIFY(QDir().mkpath(QFileInfo(Miniaturi::director()).absolutePath()));
        QVERIFY(QFile::link(strain.path(), Miniaturi::director()));
        asteapta(Miniaturi::i().actualizeaza(*camera(QStringLiteral("c1"))));
        QCOMPARE(media_.snapuri(QStringLiteral("c1")), 1);
        QVERIFY(QDir(strain.path()).isEmpty());
        QCOMPARE(fisier(QStringLiteral("c1")), QString());
        QCOMPARE(QCoro::waitFor(Miniaturi::i()._director()), QString());
        // The clearing takes the link away, never what it points to.
        asteapta(Miniaturi::i().sterge());
        QVERIFY(!QFileInfo(Miniaturi::director()).isSymLink());
        QVERIFY(QFileInfo(strain.path()).isDir());
        QCOMPARE(QCoro::waitFor(Miniaturi::i()._director()), Miniaturi::director());
        QVERIFY(QFileInfo(Miniaturi::director()).isDir());
    }
};

QTEST_GUILESS_MAIN(TestMiniaturi)
#include "test_miniaturi.moc"
