// The update signature check against signatures made by the `openssl` command line with
// key pairs created for this run.
#include "nucleu/semnatura_actualizare.h"
#include "nucleu/setari.h"
#include "cheie_actualizare.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/bn.h>
#include <openssl/err.h>

namespace {

QString digestAleator()
{
    // The bytes can start uninitialized because eight 32-bit values fill all 32 of them. toHex
    // then gives 64 lowercase digits, the form the signed message carries.
    QByteArray b(32, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(b.data()), 8);
    return QString::fromLatin1(b.toHex());
}

QByteArray mesaj(qint64 build, const QString& sha256, const char* platforma = "linux")
{
    // The signed text is platform, build and digest joined by '|', such as "linux|412|" followed
    // by the 64 digits, with no line end.
    return QByteArray(platforma) + '|' + QByteArray::number(build) + '|' + sha256.toLatin1();
}

QString b64(const QByteArray& b) { return QString::fromLatin1(b.toBase64()); }

// Big-endian magnitudes without leading zeros and their arithmetic, through BIGNUM.
QByteArray faraZerouri(QByteArray v)
{
    // A value of nothing but zeros ends up empty.
    while (!v.isEmpty() && v[0] == '\0')
        v.remove(0, 1);
    return v;
}

// Returns a + b when semn is positive and a - b otherwise, as a big-endian magnitude without
// leading zeros. BN_bn2bin drops the sign, so a subtraction needs a to be at least b; the one
// below is n - s with s under n.
QByteArray calcul(const QByteArray& a, const QByteArray& b, int semn)
{
    BIGNUM* x = BN_bin2bn(reinterpret_cast<const unsigned char*>(a.constData()), int(a.size()), nullptr);
    BIGNUM* y = BN_bin2bn(reinterpret_cast<const unsigned char*>(b.constData()), int(b.size()), nullptr);
    BIGNUM* z = BN_new();
    if (semn > 0)
        BN_add(z, x, y);
    else
        BN_sub(z, x, y);
    QByteArray r(BN_num_bytes(z), '\0');
    BN_bn2bin(z, reinterpret_cast<unsigned char*>(r.data()));
    BN_free(x);
    BN_free(y);
    BN_free(z);
    return r;
}

QByteArray intreg(const QByteArray& magnitudine, char eticheta = 0x02)
{
    // The length is one byte whatever the size, so 129 bytes are announced as 0x81. No zero is put
    // before a value with its top bit set; callers that want one add it to the magnitude.
    return QByteArray(1, eticheta) + char(magnitudine.size()) + magnitudine;
}

QByteArray secventa(const QByteArray& continut)
{
    // Below 128 the length is a single byte, from there on 0x81 and one byte, which is enough up
    // to 255. The longest content built here, a 200-byte r with a normal s, stays under that.
    const QByteArray lungime = continut.size() < 0x80 ? QByteArray(1, char(continut.size()))
                                                      : QByteArray(1, char(0x81)) + char(continut.size());
    return QByteArray(1, 0x30) + lungime + continut;
}

// The group order n of P-256.
const QByteArray ordin = QByteArray::fromHex("ffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551");

} // namespace

class TestSemnatura : public QObject {
    Q_OBJECT

    QTemporaryDir dosar;
    Pereche pereche, alta;
    // Filled once by initTestCase and only read afterwards. The four signatures come from the same
    // key and digest and differ in the message: plain, for "windows", with a trailing newline, and
    // with build -412.
    QString digest;
    QByteArray der, derWindows, derCuTerminator, derNegativ;
    QByteArray r, s; // magnitudes without leading zeros

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar.isValid());
        QVERIFY(perecheNoua(dosar.path(), 0, pereche));
        QVERIFY(perecheNoua(dosar.path(), 1, alta));
        digest = digestAleator();
        QVERIFY(semneaza(pereche, mesaj(412, digest), der));
        QVERIFY(semneaza(pereche, mesaj(412, digest, "windows"), derWindows));
        QVERIFY(semneaza(pereche, mesaj(412, digest) + '\n', derCuTerminator));
        QVERIFY(semneaza(pereche, mesaj(-412, digest), derNegativ));

        // openssl writes canonical DER: 30 L 02 Lr r 02 Ls s, all lengths short.
        QVERIFY(der.size() > 8 && der[0] == 0x30 && der[1] == der.size() - 2 && der[2] == 0x02);
        // With Lr at offset 3, r starts at 4, the second tag is at 4 + Lr, Ls at 5 + Lr and s at 6
        // + Lr. For Lr = 33 and Ls = 32 that makes 71 bytes in total.
        const int lr = der[3];
        QCOMPARE(der[4 + lr], char(0x02));
        const int ls = der[5 + lr];
        QCOMPARE(6 + lr + ls, der.size());
        // DER puts a zero before a value whose top bit is set. Removing it here lets the rows
        // below add exactly the padding they want to try.
        r = faraZerouri(der.mid(4, lr));
        s = faraZerouri(der.mid(6 + lr, ls));
    }

    void tabel_data()
    {
        QTest::addColumn<QString>("semn");
        QTest::addColumn<qint64>("build");
        QTest::addColumn<QString>("sha256");
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<bool>("valida");

        // The key is 130 hex digits: 04, then 64 digits of x and 64 of y. The key rows below cut
        // and replace at these offsets.
        const QString K = pereche.punctHex;
        const QString D = digest;
        // Rows made through this helper keep build, digest and key at the signed values, so only
        // the signature bytes can decide the result.
        auto rand = [&](const char* nume, const QByteArray& semnatura, bool valida) {
            QTest::newRow(nume) << b64(semnatura) << qint64(412) << D << K << valida;
        };
        auto cu = [](const QByteArray& octeti, int cati) -> QByteArray { return QByteArray(cati, '\0') + octeti; };
        // r and s are below n and so at most 32 bytes long, which keeps the number of added zeros
        // from going negative.
        auto fix32 = [&](const QByteArray& v) -> QByteArray { return cu(v, 32 - int(v.size())); };

        rand("semnata de openssl", der, true);
        QTest::newRow("gol") << QString() << qint64(412) << D << K << false;
        QTest::newRow("base64 cu semne straine") << QStringLiteral("!!!!") << qint64(412) << D << K << false;
        // The decoding has to be strict: a newline or a blank around an otherwise valid signature
        // is enough to refuse it.
        QTest::newRow("base64 cu rand nou") << QString(b64(der) + u'\n') << qint64(412) << D << K << false;
        QTest::newRow("base64 cu blanc") << QString(u' ' + b64(der)) << qint64(412) << D << K << false;
        // Two extra bytes after s make the length leave a remainder, so padding is needed.
        const QByteArray cuCoada = der + QByteArray(3 - der.size() % 3 + 1, '\0');
        // The zeros added bring the size to a remainder of 1: 71 bytes get two and become 73,
        // which encode with two '=' signs. Without a remainder there would be no '=' to remove and
        // the next row would hold an acceptable signature.
        QVERIFY(cuCoada.size() % 3 != 0);
        QTest::newRow("base64 fara completare") << QString(b64(cuCoada).remove(u'=')) << qint64(412) << D << K << false;
        // The same bytes with their padding are accepted, so the row above fails for the missing
        // '=' alone.
        rand("octeti dupa s, cu completare", cuCoada, true);

        QByteArray b = der;
        b[0] = 0x31;
        rand("primul octet 31", b, false);
        b[0] = 0x02;
        rand("primul octet 02", b, false);
        rand("eticheta r 03", secventa(intreg(r, 0x03) + intreg(s)), false);
        rand("eticheta s 04", secventa(intreg(r) + intreg(s, 0x04)), false);
        rand("trunchiata cu un octet", der.chopped(1), false);
        // This drops s and the one byte before it. That byte is Ls when s needed no zero in front,
        // and the zero itself when it did; either way s cannot be read.
        rand("trunchiata in lungimea lui s", der.left(der.size() - int(s.size()) - 1), false);
        rand("doar antetul", der.left(2), false);
        rand("un singur octet", der.left(1), false);
        rand("fara s", secventa(intreg(r)), false);

        // Padded to 32 bytes and then given one more zero, r always takes 33 bytes here, whether
        // or not its top bit is set.
        rand("r pe 33 de octeti cu zero in fata", secventa(intreg(cu(fix32(r), 1)) + intreg(s)), true);
        rand("s pe 33 de octeti cu zero in fata", secventa(intreg(r) + intreg(cu(fix32(s), 1))), true);
        // Strict DER would read a 32-byte value with its top bit set as negative. Here both
        // numbers are taken as unsigned.
        rand("r si s pe cate 32 de octeti, fara octet de semn", secventa(intreg(fix32(r)) + intreg(fix32(s))), true);
        // Forty zeros and up to 32 bytes of r still fit the one-byte length, and the number itself
        // is unchanged.
        rand("r cu mai multi zerouri in fata", secventa(intreg(cu(r, 40)) + intreg(s)), true);
        // One length byte, taken as it is: 0x81 means 129 bytes here, not a long form.
        rand("lungimea lui r 0x81 citita ca 129 de octeti", secventa(intreg(cu(r, 129 - int(r.size()))) + intreg(s)), true);
        // The length asks for 129 bytes, but r and the encoded s together have at most 66, so the
        // read would run past the end.
        rand("lungimea lui r 0x81 fara 129 de octeti", secventa(QByteArray("\x02\x81", 2) + r + intreg(s)), false);

        rand("octeti in plus dupa s", der + QByteArray::fromHex("0500deadbeef"), true);
        const QByteArray continut = der.mid(2);
        rand("lungimea secventei in forma lunga 81", QByteArray::fromHex("3081") + char(continut.size()) + continut, true);
        rand("lungimea secventei in forma lunga 82", QByteArray::fromHex("308200") + char(continut.size()) + continut, true);
        // The outer length is not compared with the content. The results expected here fit a
        // reader that, for a length byte with its top bit set, skips as many bytes as its low
        // seven bits say: none for 80, one for 81, two for 82, and 127 for ff, which is more than
        // there is.
        rand("lungimea secventei nepotrivita", QByteArray::fromHex("3000") + continut, true);
        rand("lungimea secventei 80", QByteArray::fromHex("3080") + continut, true);
        rand("lungimea secventei sare peste date", QByteArray::fromHex("30ff") + continut, false);

        // From here the signature stays as it was made and the announcement around it changes, so
        // the rebuilt message no longer matches the signed one.
        QTest::newRow("build 413") << b64(der) << qint64(413) << D << K << false;
        QTest::newRow("build 0") << b64(der) << qint64(0) << D << K << false;
        QTest::newRow("build negativ") << b64(der) << qint64(-412) << D << K << false;
        // A build has no signed form: "-412" in the message is not an announcement.
        QTest::newRow("build negativ semnat cu semn") << b64(derNegativ) << qint64(-412) << D << K << false;
        QTest::newRow("alt digest") << b64(der) << qint64(412) << digestAleator() << K << false;
        // The digest goes into the message as text, so the same value in capitals is a different
        // message. The key is decoded from hex instead, which is why its capitals are accepted
        // further down.
        QTest::newRow("digest cu majuscule") << b64(der) << qint64(412) << D.toUpper() << K << false;
        QTest::newRow("digest gol") << b64(der) << qint64(412) << QString() << K << false;
        rand("semnata pentru alta platforma", derWindows, false);
        rand("mesaj semnat cu terminator", derCuTerminator, false);

        QTest::newRow("cheia altei perechi") << b64(der) << qint64(412) << D << alta.punctHex << false;
        QTest::newRow("cheie cu majuscule") << b64(der) << qint64(412) << D << K.toUpper() << true;
        QString ocolita = K;
        // Index 129 is the last digit of y. Changing it while x stays the same moves the point off
        // the curve.
        ocolita[129] = ocolita[129] == u'0' ? u'1' : u'0';
        QTest::newRow("punct in afara curbei") << b64(der) << qint64(412) << D << ocolita << false;
        QTest::newRow("cheie goala") << b64(der) << qint64(412) << D << QString() << false;
        QTest::newRow("cheie scurta") << b64(der) << qint64(412) << D << K.chopped(2) << false;
        QTest::newRow("cheie lunga") << b64(der) << qint64(412) << D << QString(K + u"00") << false;
        // Two digits are replaced by two letters, so the length is still 130 and only the check of
        // the digits can refuse the key.
        QTest::newRow("cheie cu semne nehexazecimale") << b64(der) << qint64(412) << D << QString(K).replace(10, 2, QStringLiteral("zz")) << false;
        QTest::newRow("cheie cu semn plus") << b64(der) << qint64(412) << D << QString(K).replace(10, 1, QStringLiteral("+")) << false;
        // The last hex digit has the parity of the whole of y. It selects 07 or 06 for the hybrid
        // form and 03 or 02 for the compressed one, so the prefix agrees with the point and only
        // the form itself is at fault.
        const bool yImpar = cifra(K.back()) % 2 == 1;
        QTest::newRow("punct in forma hibrida") << b64(der) << qint64(412) << D
                                                 << QString((yImpar ? u"07" : u"06") + K.mid(2)) << false;
        QTest::newRow("punct comprimat") << b64(der) << qint64(412) << D << QString((yImpar ? u"03" : u"02") + K.mid(2, 64)) << false;
        QTest::newRow("punct nul") << b64(der) << qint64(412) << D << QString(u"04" + QString(128, u'0')) << false;

        rand("r zero", secventa(intreg({}) + intreg(s)), false);
        rand("r zero pe un octet", secventa(intreg(QByteArray(1, '\0')) + intreg(s)), false);
        rand("s zero", secventa(intreg(r) + intreg(QByteArray(1, '\0'))), false);
        // r and s must lie between 1 and n - 1. r + n is equal to r modulo n, so without the range
        // check the rows with "plus n" could pass the equation.
        rand("r egal cu n", secventa(intreg(ordin) + intreg(s)), false);
        rand("s egal cu n", secventa(intreg(r) + intreg(ordin)), false);
        rand("r plus n", secventa(intreg(calcul(r, ordin, 1)) + intreg(s)), false);
        rand("s plus n", secventa(intreg(r) + intreg(calcul(s, ordin, 1))), false);
        rand("r foarte mare", secventa(intreg(QByteArray(200, '\xff')) + intreg(s)), false);
        rand("r si s inversate", secventa(intreg(s) + intreg(r)), false);
        // The verification equation holds for (r, n - s) as well.
        rand("s inlocuit cu n minus s", secventa(intreg(r) + intreg(calcul(ordin, s, -1))), true);
    }

    void tabel()
    {
        QFETCH(QString, semn);
        QFETCH(qint64, build);
        QFETCH(QString, sha256);
        QFETCH(QString, cheie);
        QFETCH(bool, valida);
        QCOMPARE(semnaturaActualizareValida(build, sha256, semn, cheie, QStringLiteral("linux")), valida);
        // Nothing of a refused signature stays behind in OpenSSL's error queue.
        QCOMPARE(ERR_peek_error(), 0UL);
    }

    // Many fresh key pairs, each signing a random announcement: all verify, and none
    // verifies under the key of the pair before it.
    void multePerechi()
    {
        Pereche anterioara = pereche;
        for (int i = 0; i < 40; ++i) {
            Pereche p;
            // Numbers from 100 up stay clear of 0 and 1, which initTestCase used for its pairs in
            // the same folder.
            QVERIFY(perecheNoua(dosar.path(), 100 + i, p));
            // bounded() can return 0, so 1 is added; builds run from 1 to 2^40, well past 32 bits.
            const qint64 build = 1 + QRandomGenerator::global()->bounded(qint64(1) << 40);
            const QString d = digestAleator();
            QByteArray semnatura;
            QVERIFY(semneaza(p, mesaj(build, d), semnatura));
            const QString semn = b64(semnatura);
            QVERIFY2(semnaturaActualizareValida(build, d, semn, p.punctHex, QStringLiteral("linux")),
                     qPrintable(semn + u' ' + p.punctHex));
            QVERIFY(!semnaturaActualizareValida(build, d, semn, anterioara.punctHex, QStringLiteral("linux")));
            QVERIFY(!semnaturaActualizareValida(build + 1, d, semn, p.punctHex, QStringLiteral("linux")));
            anterioara = p;
        }
    }

    // The check without a key argument takes the key from the settings and this build's
    // platform word; without a key nothing verifies.
    void cheiaDinSetari()
    {
        const QString semn = b64(der);
        Setari::seteaza(QString::fromLatin1(cheiePublicaActualizare), pereche.punctHex);
        QVERIFY(semnaturaActualizareValida(412, digest, semn));
        // The signature is genuine and the key is the right one; only the platform word inside the
        // message differs.
        QVERIFY(!semnaturaActualizareValida(412, digest, b64(derWindows)));
        Setari::seteaza(QString::fromLatin1(cheiePublicaActualizare), alta.punctHex);
        QVERIFY(!semnaturaActualizareValida(412, digest, semn));
        Setari::seteaza(QString::fromLatin1(cheiePublicaActualizare), QString());
        QVERIFY(!semnaturaActualizareValida(412, digest, semn));
    }

    // The key shipped in the settings file is a point that openssl accepts as a P-256
    // public key, written as the check expects it.
    void cheiaLivrata()
    {
        QSettings ini(QStringLiteral(OSTREL_TESTE_DIR "/../runner/setari.ini"), QSettings::IniFormat);
        const QString hex = ini.value(QString::fromLatin1(cheiePublicaActualizare)).toString();
        QCOMPARE(hex.size(), 130);
        QCOMPARE(hex, hex.toLower());
        const QString fisier = dosar.filePath(QStringLiteral("livrata.der"));
        QFile f(fisier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The settings hold the bare point. With the header in front it becomes the DER public key
        // that openssl reads.
        f.write(antetSpki + QByteArray::fromHex(hex.toLatin1()));
        // Closing writes out the buffered bytes; the openssl process started below has to find the
        // whole file.
        f.close();
        QByteArray iesire;
        QVERIFY(openssl({"pkey", "-pubin", "-inform", "DER", "-in", fisier, "-pubcheck", "-noout"}, iesire));
        // A signature of another key does not pass under it.
        QVERIFY(!semnaturaActualizareValida(412, digest, b64(der), hex, QStringLiteral("linux")));
    }

    void ecranCompletPermis() { QVERIFY(QCoro::waitFor(Fisiere::ecranCompletPermis())); }

private:
    static int cifra(QChar c) { return QString(c).toInt(nullptr, 16); }
};

QTEST_GUILESS_MAIN(TestSemnatura)
#include "test_semnatura_actualizare.moc"
