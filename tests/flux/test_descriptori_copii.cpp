// What a process started while streams play inherits: no socket of the program's. A stream plays
// through each loopback server (the Matroska server and the byte-counting relay, their upstream
// on libcurl), curl reading it as the player; meanwhile a child process lists its own open
// descriptors, started plainly (every descriptor must be close-on-exec where it is opened) and
// through the installer's start (a stand-in installer, a shell script, lists the descriptors it
// got). The sockets this test process inherited from whatever ran it are not the program's and
// are left out.
#include "curl_test.h"
#include "flux/es_mkv_proxy.h"
#include "flux/trafic.h"
#include "media_test.h"
#include "nucleu/actualizare/descarcare_actualizare.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <QCoroTask>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The socket inodes in a listing of a /proc/<pid>/fd folder (`ls -l`).
QSet<QString> prize(const QString& listare)
{
    QSet<QString> r;
    static const QRegularExpression priza(u"socket:\\[(\\d+)\\]"_s);
    for (auto it = priza.globalMatch(listare); it.hasNext();)
        r.insert(it.next().captured(1));
    return r;
}

// The sockets this process holds now.
QSet<QString> prizeleMele()
{
    QSet<QString> r;
    const QDir d(u"/proc/self/fd"_s);
    for (const QString& n : d.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString tinta = QFile::symLinkTarget(d.filePath(n));
        const QString nume = QFileInfo(tinta).fileName();
        if (nume.startsWith(u"socket:["_s))
            r.insert(nume.mid(8).chopped(1));
    }
    return r;
}

} // namespace

class TestDescriptoriCopii : public QObject {
    Q_OBJECT

    MediaTest media_;
    QTemporaryDir dosar_;
    int nr_ = 0;
    QSet<QString> mostenite_; // sockets this test got from whatever started it
    QString instalator_, listare_;
    std::shared_ptr<Contor> contor_ = std::make_shared<Contor>(); // the relay serves known counters only

    // Starts the stream of the row through its server, read by curl; returns the reader once
    // bytes flow.
    std::unique_ptr<ClientCurl> reda(const QString& server)
    {
        const QString sus = media_.adresa(u"fd%1-c1"_s.arg(++nr_), u"bucle=0"_s,
                                          server == u"releu" ? u"stream.mp4"_s : u"stream.es"_s);
        const QString adresa =
            server == u"releu" ? QCoro::waitFor(Trafic::prin(sus, contor_)) : EsMkvProxy::adresa(sus);
        if (adresa == sus)
            return {};
        auto c = std::make_unique<ClientCurl>(ClientCurl::porneste(adresa, dosar_.path(), nr_));
        if (!QTest::qWaitFor([&] { return c->primit() > 20000 || c->terminat(); }, 20000) || c->terminat()) {
            qWarning("%s: %d, %lld octeți", qPrintable(adresa), c->status(), c->primit());
            return {};
        }
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(media_.porneste());
        QVERIFY(EsMkvProxy::porneste());
        mostenite_ = prizeleMele();

        listare_ = dosar_.filePath(u"listare"_s);
        instalator_ = dosar_.filePath(u"instalator"_s);
        QFile f(instalator_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nls -l /proc/$$/fd > \"$OSTREL_TEST_LISTARE.tmp\" && mv \"$OSTREL_TEST_LISTARE.tmp\" "
                "\"$OSTREL_TEST_LISTARE\"\n");
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("OSTREL_TEST_LISTARE", QFile::encodeName(listare_));
    }

    void copilFaraPrize_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("instalator");
        for (const QString& s : {u"matroska"_s, u"releu"_s}) {
            QTest::addRow("%s, proces oarecare", qPrintable(s)) << s << false;
            QTest::addRow("%s, instalatorul", qPrintable(s)) << s << true;
        }
    }

    void copilFaraPrize()
    {
        QFETCH(QString, server);
        QFETCH(bool, instalator);
        const auto cititor = reda(server);
        QVERIFY(cititor);
        // The program holds its connections now: the listener, the player's and the upstream's.
        QVERIFY2((prizeleMele() - mostenite_).size() >= 3, qPrintable(QString::number(prizeleMele().size())));

        QString listare;
        if (instalator) {
            QFile::remove(listare_);
            qint64 pid = 0;
            QVERIFY(actualizare::pornesteInstalator(instalator_, &pid));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(listare_), 10000);
            QFile f(listare_);
            QVERIFY(f.open(QIODevice::ReadOnly));
            listare = QString::fromUtf8(f.readAll());
        } else {
            QProcess ls;
            ls.start(u"/bin/ls"_s, {u"-l"_s, u"/proc/self/fd"_s});
            QVERIFY(ls.waitForStarted(5000));
            QTRY_VERIFY_WITH_TIMEOUT(ls.state() == QProcess::NotRunning, 10000);
            listare = QString::fromUtf8(ls.readAllStandardOutput());
        }
        QVERIFY2(listare.contains(u" 2 -> "_s), qPrintable(listare));
        const QSet<QString> straine = prize(listare) - mostenite_;
        QVERIFY2(straine.isEmpty(), qPrintable(listare));
        QVERIFY(!cititor->terminat()); // the stream was playing all along
    }
};

QTEST_MAIN(TestDescriptoriCopii)
#include "test_descriptori_copii.moc"
