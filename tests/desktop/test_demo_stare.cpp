// The local demo keeps what a user changes in a file of its own: the tokens it handed out (a
// client that kept its session opens it again on the next run), a new password, a sign-out.
// Each run here is a fresh demo process over the same file; a damaged file, or a link planted
// in its place, leaves the demo starting afresh, and never writes through the link; a folder
// that is a link keeps nothing, a FIFO does not hang it, a damaged file is set aside.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// One demo process over the state file `cale` (none: no file), answering `pasi` in order: each
// {"act", "corp", "token"}; the replies {"status", "corp"}.
QJsonArray ruleaza(const QString& cale, const QJsonArray& pasi)
{
    static const char* script =
        "import json, sys\n"
        "sys.path.insert(0, sys.argv[1])\n"
        "import demo_backend\n"
        "demo = demo_backend.Demo('http://127.0.0.1:9', sys.argv[2] or None)\n"
        "r = []\n"
        "for p in json.loads(sys.argv[3]):\n"
        "    antete = {'authorization': 'Bearer ' + p['token']} if 'token' in p else {}\n"
        "    corp = dict(p.get('corp', {}), act=p['act'])\n"
        "    r.append(demo.raspunde('POST', '/app/v1.php', p['act'], corp, antete))\n"
        "print(json.dumps(r))\n";
    QProcess py;
    py.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QString::fromLatin1(script), QStringLiteral(OSTREL_TESTE_DIR "/comun"), cale,
              QString::fromUtf8(QJsonDocument(pasi).toJson(QJsonDocument::Compact))});
    if (!py.waitForFinished(20000) || py.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(py.readAllStandardOutput()).array();
}

QJsonObject pas(const QString& act, const QJsonObject& corp = {}, const QString& token = {})
{
    QJsonObject p {{"act", act}, {"corp", corp}};
    if (!token.isEmpty())
        p.insert(QStringLiteral("token"), token);
    return p;
}

const QJsonObject cont {{"ident", "demo@ostrel.test"}, {"parola", "Demo-2026"}};

int status(const QJsonArray& r, int i) { return r.at(i).toObject().value("status").toInt(); }
QString token(const QJsonArray& r, int i) { return r.at(i).toObject().value("corp").toObject().value("token").toString(); }

} // namespace

class TestDemoStare : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_;
    QString cale_;

private Q_SLOTS:
    void init()
    {
        QVERIFY(dosar_.isValid());
        cale_ = dosar_.filePath(QStringLiteral("ostrel-demo/sesiuni.json"));
        QDir(dosar_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dosar_.path()));
    }

    // A token handed out in one run opens the session in the next; signed out, it no longer does.
    void sesiuneaRamane()
    {
        const QJsonArray r1 = ruleaza(cale_, {pas("login", cont)});
        QCOMPARE(status(r1, 0), 200);
        const QString t = token(r1, 0);
        QVERIFY(!t.isEmpty());
        QCOMPARE(QFileInfo(cale_).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(QFileInfo(QFileInfo(cale_).path()).permissions() & (QFile::ExeOther | QFile::ReadOther),
                 QFile::Permissions());

        const QJsonArray r2 = ruleaza(cale_, {pas("camere", {}, t), pas("camere", {}, QStringLiteral("altul"))});
        QCOMPARE(status(r2, 0), 200);
        QCOMPARE(status(r2, 1), 401);

        QCOMPARE(status(ruleaza(cale_, {pas("iesire", {}, t)}), 0), 200);
        QCOMPARE(status(ruleaza(cale_, {pas("camere", {}, t)}), 0), 401);
        // Without a file the demo keeps nothing.
        QCOMPARE(status(ruleaza(QString(), {pas("camere", {}, token(ruleaza(QString(), {pas("login", cont)}), 0))}), 0),
                 401);
    }

    // A new password set through recovery is the password of the next runs.
    void parolaNouaRamane()
    {
        const QJsonObject ident {{"ident", "demo@ostrel.test"}};
        const QJsonArray r1 = ruleaza(cale_, {pas("rec_cere", ident),
                                              pas("rec_confirma", {{"ident", "demo@ostrel.test"}, {"cod", "123456"},
                                                                    {"parola_noua", "Noua-2026x"}})});
        QCOMPARE(status(r1, 1), 200);
        const QJsonArray r2 = ruleaza(cale_, {pas("login", cont), pas("login", {{"ident", "demo@ostrel.test"},
                                                                                {"parola", "Noua-2026x"}})});
        QCOMPARE(status(r2, 0), 401);
        QCOMPARE(status(r2, 1), 200);
    }

    // What is not the demo's state is set aside: the demo starts afresh and keeps its state again.
    void stareStricata_data()
    {
        QTest::addColumn<QByteArray>("continut");
        QTest::newRow("nu e JSON") << QByteArray("{tokenuri:");
        QTest::newRow("listă") << QByteArray("[1, 2]");
        QTest::newRow("forme greșite") << QByteArray(R"({"tokenuri": [], "parola": 5})");
        QTest::newRow("token cu valoare text") << QByteArray(R"({"tokenuri": {"a": "da"}, "parola": "x"})");
        QTest::newRow("parolă goală") << QByteArray(R"({"tokenuri": {}, "parola": ""})");
        QTest::newRow("binar") << QByteArray("\xff\xfe\x00\x01", 4);
    }
    void stareStricata()
    {
        QFETCH(QByteArray, continut);
        QVERIFY(QDir().mkpath(QFileInfo(cale_).path()));
        QFile f(cale_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(continut);
        f.close();
        const QJsonArray r = ruleaza(cale_, {pas("camere", {}, QStringLiteral("a")), pas("login", cont)});
        QCOMPARE(r.size(), 2);
        QCOMPARE(status(r, 0), 401);
        QCOMPARE(status(r, 1), 200);
        QCOMPARE(status(ruleaza(cale_, {pas("camere", {}, token(r, 1))}), 0), 200);
    }

    // The demo's folder and file as an attacker or an old setup leaves them: the demo starts
    // (signs in) every time, never writes through a link, never hangs, sets a damaged file
    // aside instead of overwriting it, and tightens a folder open to all.
    void dosarOstil_data()
    {
        QTest::addColumn<QString>("caz");
        QTest::addColumn<bool>("pastreaza"); // whether the demo keeps its state in this run
        QTest::newRow("dosarul e o legătură") << QStringLiteral("legatura") << false;
        QTest::newRow("dosarul e un fișier") << QStringLiteral("fisier") << false;
        QTest::newRow("FIFO în locul fișierului") << QStringLiteral("fifo") << true;
        QTest::newRow("fișier stricat pus deoparte") << QStringLiteral("stricat") << true;
        QTest::newRow("fișier prea mare") << QStringLiteral("mare") << true;
        QTest::newRow("dosar deschis tuturor") << QStringLiteral("deschis") << true;
    }
    void dosarOstil()
    {
        QFETCH(QString, caz);
        QFETCH(bool, pastreaza);
        const QString dosar = QFileInfo(cale_).path();
        const QString tinta = dosar_.filePath(QStringLiteral("tinta"));
        QByteArray continut;
        if (caz == u"legatura") {
            QVERIFY(QDir().mkpath(tinta));
            QVERIFY(QFile::link(tinta, dosar));
        } else if (caz == u"fisier") {
            QFile f(dosar);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("nu e dosar");
        } else {
            QVERIFY(QDir().mkpath(dosar));
            if (caz == u"fifo") {
                QVERIFY(::mkfifo(QFile::encodeName(cale_).constData(), 0600) == 0);
            } else if (caz == u"stricat" || caz == u"mare") {
                continut = caz == u"stricat" ? QByteArray("{\"tokenuri\": {\"de-pastrat\"") : QByteArray(2 << 20, ' ');
                QFile f(cale_);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(continut);
            } else {
                QVERIFY(QFile::setPermissions(dosar, QFile::Permissions(0x7777)));
            }
        }

        const QJsonArray r = ruleaza(cale_, {pas("login", cont)});
        QCOMPARE(r.size(), 1);
        QCOMPARE(status(r, 0), 200);
        // Kept (the next run opens the session) only where the folder may be used.
        QCOMPARE(status(ruleaza(cale_, {pas("camere", {}, token(r, 0))}), 0), pastreaza ? 200 : 401);
        if (caz == u"legatura") {
            QVERIFY(QDir(tinta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        } else if (caz == u"fisier") {
            QVERIFY(QFileInfo(dosar).isFile());
        } else {
            QVERIFY(QFileInfo(cale_).isFile());
            QCOMPARE(QFileInfo(dosar).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                       | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                     QFile::Permissions());
        }
        if (!continut.isEmpty()) {
            const QStringList deoparte = QDir(dosar).entryList({QStringLiteral("sesiuni.json.stricat-*")}, QDir::Files);
            QCOMPARE(deoparte.size(), 1);
            QFile f(QDir(dosar).filePath(deoparte.first()));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), continut);
        }
    }

    // A link planted where the file goes is replaced, never written through.
    void legaturaInLoculFisierului()
    {
        QVERIFY(QDir().mkpath(QFileInfo(cale_).path()));
        const QString tinta = dosar_.filePath(QStringLiteral("alt_fisier"));
        QFile t(tinta);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("neatins");
        t.close();
        QVERIFY(QFile::link(tinta, cale_));
        QCOMPARE(status(ruleaza(cale_, {pas("login", cont)}), 0), 200);
        QVERIFY(!QFileInfo(cale_).isSymLink());
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("neatins"));
    }
};

QTEST_GUILESS_MAIN(TestDemoStare)
#include "test_demo_stare.moc"
