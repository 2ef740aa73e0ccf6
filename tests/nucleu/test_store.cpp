// The encrypted store against a real gnome-keyring on the private session bus started by
// keyring_privat.sh. Run with OSTREL_STORE_SCRIITOR set to a store file, the same program is
// a writer that never stops writing, for the test to kill in the middle of a write.
#include "nucleu/raport.h"
#include "stocare_secret.h"
#include "nucleu/store.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <libsecret/secret.h>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// Turns a coroutine into a blocking call: waitFor runs an event loop until the task ends, so an
// application object must already exist. The task is taken by rvalue, which is why tasks kept in a
// vector have to be moved in.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

// What the Secret Service holds for a store file ("" when nothing).
QString secretPentru(const QString& fisier)
{
    // The schema and the "fisier" attribute must match those the key item is stored under, or the
    // lookup finds nothing without raising an error. A missing item and a failed lookup both come
    // back as an empty string; just the failure leaves a warning in the log.
    GError* e = nullptr;
    gchar* t = secret_password_lookup_sync(platforma::StocareSecretLinux::schema(), nullptr, &e, "fisier",
                                           fisier.toUtf8().constData(), nullptr);
    if (e) {
        qWarning() << e->message;
        g_error_free(e);
    }
    const QString r = t ? QString::fromUtf8(t) : QString();
    secret_password_free(t);
    return r;
}

// Puts arbitrary text where the key belongs. It uses the same schema and attribute as
// secretPentru, so it replaces the item of that file instead of adding a second one. The text is
// passed as a C string, so it would be cut at a zero byte; the callers use printable text.
bool punSecret(const QString& fisier, const QByteArray& text)
{
    GError* e = nullptr;
    const bool ok = secret_password_store_sync(platforma::StocareSecretLinux::schema(), SECRET_COLLECTION_DEFAULT,
                                               "test", text.constData(), nullptr, &e, "fisier",
                                               fisier.toUtf8().constData(), nullptr);
    if (e)
        g_error_free(e);
    return ok;
}

// A file that can't be opened and an empty file both give an empty array, so a test that needs to
// tell them apart must check existence itself.
QByteArray citeste(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from this helper alone: on a failure the test is marked failed, but
// its caller carries on with the next statement.
void scrieBrut(const QString& cale, const QByteArray& b)
{
    QFile f(cale);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(b), b.size());
}

QByteArray cheieAleatoare()
{
    QByteArray k(32, '\0');
    // fillRange counts in quint32 units, not bytes: 8 values of 4 bytes fill the 32 bytes of the
    // key exactly.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(k.data()), 8);
    return k;
}

// The writer: writes a large value again and again; says "gata" after the first write.
int scriitor(const QString& fisier)
{
    platforma::StocareSecretLinux serviciu;
    Store::configureaza(&serviciu, fisier);
    for (int i = 0;; ++i) {
        // Each value is one letter repeated 2097152 times, and the letter moves on with every
        // round (a, b, ... z, a). A value put together from two writes would therefore hold two
        // letters, which is what scriitorOmorat looks for.
        asteapta(Store::_set(QStringLiteral("mare"), QString(2 * 1024 * 1024, QChar(u'a' + i % 26))));
        // The parent waits for this word before it starts hunting for temporaries, so one whole
        // value of "mare" is sure to exist by then. The flush is needed because stdout is a pipe
        // here and would otherwise keep the line in its buffer.
        if (i == 0) {
            std::fputs("gata\n", stdout);
            std::fflush(stdout);
        }
    }
}

// Whether every thread of process `pid` is stopped (by SIGSTOP).
bool oprit(pid_t pid)
{
    // The kernel lists one directory per thread here. SIGSTOP reaches the whole process, but its
    // threads don't all halt at the same instant, so looking at the main thread alone would not be
    // enough. An empty list means the process is gone, which counts as not stopped.
    const QDir fire(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList toate = fire.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (toate.isEmpty())
        return false;
    for (const QString& fir : toate) {
        QFile f(fire.filePath(fir + QStringLiteral("/stat")));
        // A thread may end between the listing and this open. The answer is then false, and the
        // caller, which polls, asks again.
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) S ...": the state follows the name, which may hold spaces and parentheses.
        const QByteArray stat = f.readAll();
        // Searching from the end skips any parenthesis inside the name. In "12 (a) T" the last ')'
        // is at 5, a space follows, and the state is at 5 + 2 = 7. The bound check comes before
        // the index so that a short read isn't read past its end.
        const qsizetype k = stat.lastIndexOf(')');
        if (k < 0 || k + 2 >= stat.size() || stat[k + 2] != 'T')
            return false;
    }
    return true;
}

// Store::_set returns no result, so a failed write can be seen just through the report queue. Each
// message with the write prefix adds 1. Since init() empties the queue, the number covers the
// current test or data row alone.
int raportariScriere()
{
    int n = 0;
    for (const QVariantMap& m : Raport::coada())
        n += m.value(QStringLiteral("mesaj")).toString().startsWith(QStringLiteral("stocare securizată: scriere: "));
    return n;
}

} // namespace

class TestStore : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/store-XXXXXX")};
    // Store is handed a raw pointer to this object, so it must stay alive for as long as Store may
    // use it.
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    QString fisier_;
    // Grows for the whole run and is never reset. It keeps store paths apart (d1, d2, ...) as well
    // as the link targets (tinta1, tinta2, ...), and since the path is also the attribute of the
    // key item, each new path starts without a key.
    int numar_ = 0;

    // A fresh store file (and key item) for each test, as a new program would start.
    void storeNou()
    {
        // The directories are not created here, so the first write has to make d1/Ostrel itself.
        fisier_ = dosar_.filePath(QStringLiteral("d%1/Ostrel/stocare.bin").arg(++numar_));
        reporneste();
    }
    // The same file with a new key service: what a restart of the program sees.
    void reporneste()
    {
        // The assignment destroys the old service before Store learns of the new one, so no store
        // task may still be running when this is called.
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu_.get(), fisier_);
    }
    // The item holds the key as Base64 text. Without an item the result is an empty array, which a
    // size check of 32 catches.
    QByteArray cheia() { return QByteArray::fromBase64(secretPentru(fisier_).toLatin1()); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so rows share
    // neither file, key nor reports.
    void init()
    {
        Raport::reseteaza();
        storeNou();
    }

    void cheiaSeCreeazaLaPrimaFolosire()
    {
        QVERIFY(secretPentru(fisier_).isEmpty());
        // A read alone must already create the key, even though there is no file to decrypt yet.
        QCOMPARE(asteapta(Store::_get(QStringLiteral("x"))), QString());
        QCOMPARE(cheia().size(), 32);
        const QString prima = secretPentru(fisier_);
        // After the restart the service has to find the existing item. If it made a second key on
        // the first write, whatever was encrypted under the first would be lost.
        reporneste();
        asteapta(Store::_set(QStringLiteral("x"), QStringLiteral("1")));
        QCOMPARE(secretPentru(fisier_), prima);
        QVERIFY(serviciu_->disponibil());
        QCOMPARE(raportariScriere(), 0);
    }

    void valori_data()
    {
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<QString>("valoare");
        QTest::newRow("token") << CheiStore::tokenCont << QStringLiteral("eyJhbGciOi.J9.abc-_");
        QTest::newRow("diacritice") << QStringLiteral("tema") << QStringLiteral("Ștefan țâșî «ÎĂ» 😀");
        QTest::newRow("json") << CheiStore::pinStare << QStringLiteral(R"({"g":3,"p":1767225600000})");
        QTest::newRow("ghilimele si linii") << QStringLiteral("k\"\n") << QStringLiteral("a\"b\\c\nd\te\u0001");
        // The letter takes two bytes in UTF-8, so character count and byte count differ here:
        // 100000 against 200000.
        QTest::newRow("lung") << CheiStore::descarcari << QString(100000, u'ă');
    }
    void valori()
    {
        QFETCH(QString, cheie);
        QFETCH(QString, valoare);
        QCOMPARE(asteapta(Store::_get(cheie)), QString());
        asteapta(Store::_set(cheie, valoare));
        QCOMPARE(asteapta(Store::_get(cheie)), valoare);
        // An empty value deletes; the other keys stay.
        asteapta(Store::_set(QStringLiteral("alta"), QStringLiteral("ramane")));
        asteapta(Store::_set(cheie, QString()));
        QCOMPARE(asteapta(Store::_get(cheie)), QString());
        // Decrypts the file directly, because _get returns an empty string both for a missing key
        // and for one stored with an empty value. Looking in the map shows that the entry is
        // really gone.
        const auto valori = FisierStore::decripteaza(cheia(), citeste(fisier_));
        QVERIFY(valori);
        QVERIFY(!valori->contains(cheie));
        QCOMPARE(valori->value(QStringLiteral("alta")), QStringLiteral("ramane"));
        QCOMPARE(raportariScriere(), 0);
    }

    void supravietuiesteRepornirii()
    {
        const QString token = QStringLiteral("TOKEN-in-clar-7f3a9c");
        asteapta(Store::setToken(token));
        asteapta(Store::setBio(true));
        asteapta(Store::setTema(QStringLiteral("dark")));
        reporneste();
        QCOMPARE(asteapta(Store::token()), token);
        QCOMPARE(asteapta(Store::bio()), true);
        QCOMPARE(asteapta(Store::_get(CheiStore::tema)), QStringLiteral("dark"));

        // Only the encrypted file on the disk, private to the user, with no value or key in clear.
        const QFileInfo info(fisier_);
        // The Hidden and System filters matter: without them a leftover temporary, whose name
        // starts with a dot, or a dead link would not be listed and the check would pass wrongly.
        QCOMPARE(QDir(info.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList {info.fileName()});
        struct stat st {};
        // lstat describes the entry itself, so a link to a regular file would fail the next check.
        // The mask 07777 then demands exactly 0600 for the file, while the directory just has to
        // deny everything to group and others.
        QCOMPARE(::lstat(QFile::encodeName(fisier_).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(::stat(QFile::encodeName(info.absolutePath()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 077, mode_t(0));
        const QByteArray brut = citeste(fisier_);
        for (const QByteArray& inClar : {token.toUtf8(), QByteArray("token_cont"), QByteArray("dark"),
                                         cheia(), cheia().toBase64()})
            QVERIFY2(!brut.contains(inClar), inClar.constData());
        QCOMPARE(raportariScriere(), 0);
    }

    void nonceNouLaFiecareScriere()
    {
        const QByteArray k = cheieAleatoare();
        const QMap<QString, QString> v {{QStringLiteral("a"), QStringLiteral("b")}};
        // Same key and same content twice, so the results have equal length and whatever differs
        // comes from the encryption itself. The nonce is the 12 bytes after the 8 byte header,
        // offsets 8 to 19.
        const QByteArray x = FisierStore::cripteaza(k, v), y = FisierStore::cripteaza(k, v);
        QVERIFY(!x.isEmpty());
        QCOMPARE(x.size(), y.size());
        QVERIFY(x.mid(8, 12) != y.mid(8, 12));
        QCOMPARE(FisierStore::decripteaza(k, x), v);
        QCOMPARE(FisierStore::decripteaza(k, y), v);

        // And through the store: every write carries its own nonce.
        QSet<QByteArray> nonce;
        // The values run 0, 1, 0, 1, 0, so contents repeat. A nonce derived from the content would
        // give 2 distinct entries in the set instead of 5.
        for (int i = 0; i < 5; ++i) {
            asteapta(Store::_set(QStringLiteral("n"), QString::number(i % 2)));
            nonce.insert(citeste(fisier_).mid(8, 12));
        }
        QCOMPARE(nonce.size(), 5);
    }

    void fisierStricat_data()
    {
        QTest::addColumn<QString>("stricare");
        for (const char* s : {"gol", "trunchiat", "doar antet", "octet schimbat in cifrat", "eticheta schimbata",
                              "nonce schimbat", "antet strain", "gunoi", "alta cheie", "text in clar", "prea mare"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void fisierStricat()
    {
        QFETCH(QString, stricare);
        asteapta(Store::_set(QStringLiteral("vechi"), QStringLiteral("valoare veche")));
        QByteArray b = citeste(fisier_);
        QVERIFY(b.size() > 40);
        // The offsets follow the file layout: header in bytes 0 to 7, nonce in 8 to 19, encrypted
        // data from 20, tag at the end. So index 7 hits the header, 9 the nonce and 22 the data.
        // XOR with a nonzero mask is sure to change the byte. For "prea mare" the zeros are added
        // to a file that already has content, which takes it past marimeMaxima.
        if (stricare == u"gol")
            b.clear();
        else if (stricare == u"trunchiat")
            b.chop(5);
        else if (stricare == u"doar antet")
            b.truncate(8);
        else if (stricare == u"octet schimbat in cifrat")
            b[22] = char(b[22] ^ 0x01);
        else if (stricare == u"eticheta schimbata")
            b[b.size() - 1] = char(b[b.size() - 1] ^ 0x80);
        else if (stricare == u"nonce schimbat")
            b[9] = char(b[9] ^ 0x10);
        else if (stricare == u"antet strain")
            b[7] = 2;
        else if (stricare == u"gunoi")
            b = QByteArray(4096, 'x');
        else if (stricare == u"alta cheie")
            b = FisierStore::cripteaza(cheieAleatoare(), {{QStringLiteral("vechi"), QStringLiteral("alta")}});
        else if (stricare == u"text in clar")
            b = R"({"vechi":"valoare veche"})";
        else if (stricare == u"prea mare")
            b.append(QByteArray(FisierStore::marimeMaxima, '\0'));
        // The store is not restarted after this, so the next read must go back to the disk; an
        // answer from values remembered in memory would return the old text and fail.
        scrieBrut(fisier_, b);

        QCOMPARE(asteapta(Store::_get(QStringLiteral("vechi"))), QString());
        // The next write replaces it with a good file that holds only the new value.
        asteapta(Store::_set(QStringLiteral("nou"), QStringLiteral("1")));
        QCOMPARE(raportariScriere(), 0);
        QCOMPARE(asteapta(Store::_get(QStringLiteral("nou"))), QStringLiteral("1"));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("vechi"))), QString());
        const auto valori = FisierStore::decripteaza(cheia(), citeste(fisier_));
        QVERIFY(valori);
        QCOMPARE(valori->keys(), QStringList {QStringLiteral("nou")});
    }

    // A write whose file would be too large to read back is refused and reported: accepting
    // it would make every value unreadable and let the next write drop them all.
    void scrierePreaMare()
    {
        asteapta(Store::_set(QStringLiteral("vechi"), QStringLiteral("ramane")));
        const QByteArray inainte = citeste(fisier_);
        // The value alone has marimeMaxima characters, so header, nonce and tag push the file over
        // the limit. The refusal must come before the old file is touched, which the byte
        // comparison below proves.
        asteapta(Store::_set(QStringLiteral("mare"), QString(FisierStore::marimeMaxima, u'a')));
        QCOMPARE(raportariScriere(), 1);
        QCOMPARE(citeste(fisier_), inainte);
        QCOMPARE(asteapta(Store::_get(QStringLiteral("vechi"))), QStringLiteral("ramane"));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("mare"))), QString());
    }

    void ceStaInLoculFisierului_data()
    {
        QTest::addColumn<QString>("ce");
        QTest::addColumn<bool>("seInlocuieste");
        QTest::newRow("legatura spre alt fisier") << "legatura" << true;
        QTest::newRow("legatura spre nimic") << "legatura moarta" << true;
        QTest::newRow("fifo") << "fifo" << true;
        // A rename can put a regular file over a link or a fifo, but not over a directory. That
        // row therefore expects one reported failure and a value that stays empty.
        QTest::newRow("dosar") << "dosar" << false;
    }
    void ceStaInLoculFisierului()
    {
        QFETCH(QString, ce);
        QFETCH(bool, seInlocuieste);
        QVERIFY(QDir().mkpath(QFileInfo(fisier_).absolutePath()));
        const QByteArray cale = QFile::encodeName(fisier_);
        const QString tinta = dosar_.filePath(QStringLiteral("tinta%1").arg(numar_));
        // The target holds a good store file, so reading through the link would show its value.
        asteapta(Store::_set(QStringLiteral("k"), QStringLiteral("din tinta")));
        // Moving the good file away frees its path for the object under test and leaves a target
        // that the current key can still decrypt.
        QVERIFY(QFile::rename(fisier_, tinta));
        const QByteArray continutTinta = citeste(tinta);
        if (ce == u"legatura")
            QCOMPARE(::symlink(QFile::encodeName(tinta).constData(), cale.constData()), 0);
        else if (ce == u"legatura moarta")
            QCOMPARE(::symlink(QFile::encodeName(tinta + u'x').constData(), cale.constData()), 0);
        else if (ce == u"fifo")
            QCOMPARE(::mkfifo(cale.constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(fisier_));

        // Also shows that the read doesn't block: opening a fifo for reading in the ordinary way
        // waits for a writer, and there is none here.
        QCOMPARE(asteapta(Store::_get(QStringLiteral("k"))), QString());
        asteapta(Store::_set(QStringLiteral("k"), QStringLiteral("nou")));
        QCOMPARE(raportariScriere(), seInlocuieste ? 0 : 1);
        QCOMPARE(asteapta(Store::_get(QStringLiteral("k"))), seInlocuieste ? QStringLiteral("nou") : QString());
        // Nothing was written through a link.
        QCOMPARE(citeste(tinta), continutTinta);
        QVERIFY(!QFile::exists(tinta + u'x'));
        struct stat st {};
        QCOMPARE(::lstat(cale.constData(), &st), 0);
        if (seInlocuieste) {
            QVERIFY(S_ISREG(st.st_mode));
            QCOMPARE(st.st_mode & 07777, mode_t(0600));
        }
        // No temporary file is left behind, whatever happened.
        for (const QString& n : QDir(QFileInfo(fisier_).absolutePath()).entryList(QDir::Hidden | QDir::Files | QDir::System))
            QVERIFY2(!n.startsWith(u'.'), qPrintable(n));
    }

    void cheieSchimbata_data()
    {
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<bool>("ramaneAceeasi");
        // 32 random bytes make a usable key, so it is kept although it can't open the existing
        // file. The short row is valid Base64 but decodes to 16 bytes, half the length needed.
        QTest::newRow("alta cheie") << cheieAleatoare().toBase64() << true;
        QTest::newRow("nu e base64") << QByteArray("nu este o cheie!") << false;
        QTest::newRow("prea scurta") << QByteArray(16, 'A').toBase64() << false;
    }
    void cheieSchimbata()
    {
        QFETCH(QByteArray, secret);
        QFETCH(bool, ramaneAceeasi);
        asteapta(Store::_set(QStringLiteral("v"), QStringLiteral("sub cheia veche")));
        QVERIFY(punSecret(fisier_, secret));
        reporneste();
        QCOMPARE(asteapta(Store::_get(QStringLiteral("v"))), QString());
        // An item that holds no key is replaced by a new key; a real key is kept.
        QCOMPARE(secretPentru(fisier_).toLatin1() == secret, ramaneAceeasi);
        QCOMPARE(cheia().size(), 32);
        asteapta(Store::_set(QStringLiteral("w"), QStringLiteral("sub cheia noua")));
        QCOMPARE(raportariScriere(), 0);
        // The second restart proves that the key in use was saved in the keyring and did not live
        // just in the memory of the service.
        reporneste();
        QCOMPARE(asteapta(Store::_get(QStringLiteral("w"))), QStringLiteral("sub cheia noua"));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("v"))), QString());
    }

    void cheieStearsa()
    {
        asteapta(Store::_set(QStringLiteral("v"), QStringLiteral("1")));
        GError* e = nullptr;
        QVERIFY(secret_password_clear_sync(platforma::StocareSecretLinux::schema(), nullptr, &e, "fisier",
                                           fisier_.toUtf8().constData(), nullptr));
        QVERIFY(!e);
        // Without a new service the test could pass on a key still held in memory, and the deleted
        // item would go unnoticed.
        reporneste();
        QCOMPARE(asteapta(Store::_get(QStringLiteral("v"))), QString());
        asteapta(Store::_set(QStringLiteral("v"), QStringLiteral("2")));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("v"))), QStringLiteral("2"));
        QCOMPARE(raportariScriere(), 0);
    }

    void operatiiSuprapuse()
    {
        // Started together, without waiting: every write is kept and each read sees the writes
        // started before it.
        std::vector<QCoro::Task<>> scrieri;
        // QCoro tasks start running when they are created, so the order of these calls is the
        // order of the operations, whatever order they are awaited in. Should two writes start
        // from the same old content, the later one would drop the key of the other, and the loop
        // over k2 to k19 would find it missing.
        for (int i = 0; i < 20; ++i)
            scrieri.push_back(Store::_set(QStringLiteral("k%1").arg(i), QString::number(i)));
        scrieri.push_back(Store::_set(QStringLiteral("k0"), QStringLiteral("ultima")));
        QCoro::Task<QString> citire = Store::_get(QStringLiteral("k0"));
        scrieri.push_back(Store::_set(QStringLiteral("k1"), QString()));
        // Awaited before the writes on purpose. k0 gets "0" first and "ultima" last, so the read
        // must return "ultima" even though nobody has waited for either write.
        QCOMPARE(asteapta(std::move(citire)), QStringLiteral("ultima"));
        for (auto& t : scrieri)
            asteapta(std::move(t));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("k0"))), QStringLiteral("ultima"));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("k1"))), QString());
        for (int i = 2; i < 20; ++i)
            QCOMPARE(asteapta(Store::_get(QStringLiteral("k%1").arg(i))), QString::number(i));
        QCOMPARE(raportariScriere(), 0);
    }

    // Just the exact text "1" means true. Near misses such as " 1", "11" and "true" must read as
    // false, and the empty row deletes the key, so it covers the missing value too.
    void bio_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::addColumn<bool>("asteptat");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("gol") << "" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("1 cu spatiu") << " 1" << false;
        QTest::newRow("11") << "11" << false;
    }
    void bio()
    {
        QFETCH(QString, stocat);
        asteapta(Store::_set(CheiStore::bio, stocat));
        QTEST(asteapta(Store::bio()), "asteptat");
    }

    void setteriiScriuCheileLor()
    {
        // False is stored as "0" rather than by deleting the key. Below, "token_cont" and "tema"
        // are spelled out instead of taken from CheiStore, so renaming a constant's value, which
        // would cut users off from stored data, fails here.
        asteapta(Store::setBio(false));
        QCOMPARE(asteapta(Store::_get(CheiStore::bio)), QStringLiteral("0"));
        asteapta(Store::setBio(true));
        QCOMPARE(asteapta(Store::_get(CheiStore::bio)), QStringLiteral("1"));
        asteapta(Store::setToken(QStringLiteral("t")));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("token_cont"))), QStringLiteral("t"));
        asteapta(Store::setToken(QString()));
        QCOMPARE(asteapta(Store::token()), QString());
        asteapta(Store::setTema(QStringLiteral("light")));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("tema"))), QStringLiteral("light"));
    }

    // What a store finds beside its file when it opens: only the temporaries of its own
    // writers, regular files of this user that no living writer holds, are removed.
    void temporareLaDeschidere_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("ce");
        QTest::addColumn<bool>("sters");
        QTest::newRow("temporar ramas") << ".stocare.bin.AbC123" << "fisier" << true;
        QTest::newRow("temporar ramas, cifre") << ".stocare.bin.909zzZ" << "fisier" << true;
        QTest::newRow("legatura") << ".stocare.bin.Leg123" << "legatura" << false;
        QTest::newRow("legatura moarta") << ".stocare.bin.Mor123" << "legatura moarta" << false;
        QTest::newRow("dosar") << ".stocare.bin.Dos123" << "dosar" << false;
        QTest::newRow("fifo") << ".stocare.bin.Fif123" << "fifo" << false;
        QTest::newRow("tinut de un scriitor viu") << ".stocare.bin.Viu123" << "blocat" << false;
        QTest::newRow("al altui utilizator") << ".stocare.bin.Alt123" << "strain" << false;
        // A temporary is named by a dot, the store file name, another dot and exactly six letters
        // or digits. This row and the four after it each break one part of that pattern and must
        // survive.
        QTest::newRow("cinci caractere") << ".stocare.bin.AbC12" << "fisier" << false;
        QTest::newRow("sapte caractere") << ".stocare.bin.AbC1234" << "fisier" << false;
        QTest::newRow("caracter in plus") << ".stocare.bin.AbC-12" << "fisier" << false;
        QTest::newRow("fara punctul din fata") << "stocare.bin.AbC123" << "fisier" << false;
        QTest::newRow("al altui fisier") << ".alt.bin.AbC123" << "fisier" << false;
    }
    void temporareLaDeschidere()
    {
        QFETCH(QString, nume);
        QFETCH(QString, ce);
        QFETCH(bool, sters);
        asteapta(Store::_set(QStringLiteral("k"), QStringLiteral("v")));
        const QString cale = QFileInfo(fisier_).absolutePath() + u'/' + nume;
        const QByteArray c = QFile::encodeName(cale);
        const QString tinta = dosar_.filePath(QStringLiteral("tinta%1").arg(numar_));
        scrieBrut(tinta, "tinta");
        // Stays -1 in the rows that hold no lock, so the close at the end is skipped for them.
        int blocat = -1;
        if (ce == u"fisier" || ce == u"blocat" || ce == u"strain")
            scrieBrut(cale, "rest de scriere");
        if (ce == u"legatura")
            QCOMPARE(::symlink(QFile::encodeName(tinta).constData(), c.constData()), 0);
        else if (ce == u"legatura moarta")
            QCOMPARE(::symlink(QFile::encodeName(tinta + u'x').constData(), c.constData()), 0);
        else if (ce == u"dosar")
            QVERIFY(QDir().mkdir(cale));
        else if (ce == u"fifo")
            QCOMPARE(::mkfifo(c.constData(), 0600), 0);
        else if (ce == u"blocat") {
            // A writer in another process holds its temporary locked while it writes.
            blocat = ::open(c.constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(blocat >= 0);
            // A flock lock belongs to the open file description, so a second open of the same file
            // conflicts with it even within one process. That lets this test stand in for another
            // writer, provided the descriptor stays open until the checks are done.
            QCOMPARE(::flock(blocat, LOCK_EX), 0);
        } else if (ce == u"strain") {
            // Other users get a skipped row, not a failed one. Root could delete the file without
            // trouble, so its survival shows that the store looks at the owner.
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            QCOMPARE(::chown(c.constData(), 65534, 65534), 0);
        }

        reporneste();
        // Besides checking the value, the read makes sure the store has really opened before the
        // directory is examined.
        QCOMPARE(asteapta(Store::_get(QStringLiteral("k"))), QStringLiteral("v"));
        struct stat st {};
        // With stat instead of lstat, a dead link would look like a removed file, because stat
        // follows it and fails.
        QCOMPARE(::lstat(c.constData(), &st) != 0, sters);
        QCOMPARE(citeste(tinta), QByteArray("tinta")); // nothing done through a link
        QVERIFY(!QFile::exists(tinta + u'x'));
        if (blocat >= 0)
            ::close(blocat);
    }

    // A writer killed in the middle of a write leaves its temporary; the next time the store
    // opens, it is gone and the values are those of the last whole write.
    void scriitorOmorat()
    {
        // Written by this process before the writer starts. The writer shares the file and the key
        // item, so its many rewrites have to carry this value along.
        asteapta(Store::_set(QStringLiteral("mic"), QStringLiteral("ramane")));
        const QDir dosar(QFileInfo(fisier_).absolutePath());
        const auto temporare = [&] {
            return dosar.entryList({QStringLiteral(".stocare.bin.*")}, QDir::Hidden | QDir::Files | QDir::System);
        };
        QProcess p;
        QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
        // The child is this same executable; main() sees the variable and becomes the writer
        // instead of running the tests.
        mediu.insert(QStringLiteral("OSTREL_STORE_SCRIITOR"), fisier_);
        p.setProcessEnvironment(mediu);
        // Warnings of the child go straight to the terminal, so its stdout carries nothing but the
        // expected line.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.waitForStarted(10000));
        QVERIFY(p.waitForReadyRead(60000));
        QCOMPARE(p.readLine(), QByteArray("gata\n"));
        // The writer is stopped as soon as a temporary of its shows, and killed if the
        // temporary is still there once every thread of it stands still: the kill then falls
        // in the middle of a write, however the machine schedules it. A temporary gone by then
        // was a whole write, and the writer goes on to the next.
        const pid_t pid = pid_t(p.processId());
        bool ramas = false;
        // Polls without sleeping, since a temporary may exist for a very short time. The 60 second
        // deadline keeps the test from running forever if no write is caught.
        for (QDeadlineTimer termen(60000); !ramas && !termen.hasExpired();) {
            if (temporare().isEmpty())
                continue;
            QCOMPARE(::kill(pid, SIGSTOP), 0);
            QVERIFY(QTest::qWaitFor([pid] { return oprit(pid); }, 10000));
            ramas = !temporare().isEmpty();
            if (!ramas)
                QCOMPARE(::kill(pid, SIGCONT), 0);
        }
        ::kill(pid, SIGKILL);
        // The wait matters for more than tidiness: once the process has ended, the kernel has
        // dropped its locks, and the store no longer sees the temporary as held by a living
        // writer.
        QVERIFY(p.waitForFinished(10000));
        QVERIFY2(ramas, "no write was caught in the middle");
        QVERIFY(!temporare().isEmpty());

        reporneste();
        QCOMPARE(asteapta(Store::_get(QStringLiteral("mic"))), QStringLiteral("ramane"));
        QVERIFY2(temporare().isEmpty(), qPrintable(temporare().join(u' ')));
        const QString mare = asteapta(Store::_get(QStringLiteral("mare")));
        // The size is checked first because front() needs a string that isn't empty. If the first
        // letter occurs as often as there are characters, the value comes from one single write.
        QCOMPARE(mare.size(), 2 * 1024 * 1024);
        QCOMPARE(mare.count(mare.front()), mare.size());
    }

    void modificaVedeValoareaVeche()
    {
        asteapta(Store::_set(QStringLiteral("m"), QStringLiteral("a")));
        std::vector<QCoro::Task<>> t;
        // Ten changes are started without waiting, each adding one letter to "a". If two of them
        // read the same old value, one letter would be lost and the result would be shorter than
        // 11 characters. The lambda names its return type so that a real QString comes back even
        // where + builds a lazy expression that refers to v.
        for (int i = 0; i < 10; ++i)
            t.push_back(Store::_modifica(QStringLiteral("m"), [](const QString& v) -> QString { return v + u'b'; }));
        for (auto& x : t)
            asteapta(std::move(x));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("m"))), QStringLiteral("a") + QString(10, u'b'));
        // A change that returns an empty string leaves the key reading as empty, as _set does with
        // an empty value.
        asteapta(Store::_modifica(QStringLiteral("m"), [](const QString&) { return QString(); }));
        QCOMPARE(asteapta(Store::_get(QStringLiteral("m"))), QString());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An unset and an empty variable both lead to the tests. The writer loops without end, so that
    // branch finishes just when the process is killed. The application object comes first because
    // both paths wait on an event loop.
    if (const QString f = qEnvironmentVariable("OSTREL_STORE_SCRIITOR"); !f.isEmpty())
        return scriitor(f);
    TestStore t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "test_store.moc"
