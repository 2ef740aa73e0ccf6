// Where a received live MP4 stream may end with whole fragments: a table of streams made of
// boxes (fragmented, cut in a header, in a moof, in an mdat, with a 64-bit size, not MP4 at
// all, malformed), each fed whole, a byte at a time and in uneven pieces, which must all agree.
#include "nucleu/live/capat_mp4.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>

namespace {

// Builds a box with a 32-bit size. The size counts the 8 header bytes as well, so cutie("ftyp",
// 20) is 28 bytes long and says 28.
QByteArray cutie(const char* tip, qsizetype continut)
{
    QByteArray b(8, '\0');
    qToBigEndian<quint32>(quint32(8 + continut), b.data());
    // The type must have exactly four characters: replace puts in the whole string, so another
    // length would shift the content against the size.
    b.replace(4, 4, tip);
    return b + QByteArray(continut, 'x');
}

// A box whose size is given in the 64-bit field.
QByteArray cutieMare(const char* tip, qsizetype continut)
{
    QByteArray b(16, '\0');
    // A size of 1 says that the real one follows the type as 64 bits. The header is then 16 bytes,
    // which the size below includes.
    qToBigEndian<quint32>(1, b.data());
    b.replace(4, 4, tip);
    qToBigEndian<quint64>(quint64(16 + continut), b.data() + 8);
    return b + QByteArray(continut, 'y');
}

// 736 bytes: 28 for ftyp and 708 for moov. The first fragment adds 108 + 5008 = 5116, so it ends
// at 5852.
const QByteArray initializare = cutie("ftyp", 20) + cutie("moov", 700);
const QByteArray fragment1 = cutie("moof", 100) + cutie("mdat", 5000);
const QByteArray fragment2 = cutie("moof", 90) + cutie("mdat", 3000);

// Feeds the stream in pieces of pas bytes, the last one possibly shorter. A wrong count of
// received bytes gives -1, which no expected length equals, so it fails the row.
qint64 lungime(const QByteArray& flux, qsizetype pas)
{
    CapatMp4 c;
    for (qsizetype i = 0; i < flux.size(); i += pas)
        c.adauga(QByteArrayView(flux).sliced(i, std::min(pas, flux.size() - i)));
    if (c.primite() != flux.size())
        return -1;
    return c.lungimePastrata();
}

} // namespace

class TestCapatMp4 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lungimePastrata_data()
    {
        QTest::addColumn<QByteArray>("flux");
        QTest::addColumn<qint64>("pastrat"); // -1: everything received
        const QByteArray doua = initializare + fragment1 + fragment2;
        // The end of the first fragment, where a stream cut anywhere inside the second must be
        // shortened to.
        const qint64 f1 = initializare.size() + fragment1.size();
        QTest::newRow("întreg") << doua << qint64(-1);
        QTest::newRow("tăiat în al doilea mdat") << doua.left(doua.size() - 10) << f1;
        QTest::newRow("tăiat în al doilea moof") << doua.left(f1 + 50) << f1;
        QTest::newRow("tăiat în antetul unei cutii") << doua.left(f1 + 5) << f1;
        // 98 bytes are the whole second moof, 8 + 90, but a fragment counts only once its mdat is
        // complete too.
        QTest::newRow("al doilea moof întreg, fără mdat") << doua.left(f1 + 98) << f1;
        // With no whole fragment to fall back to, all 3736 received bytes are kept and not just
        // the initialization.
        QTest::newRow("fără niciun fragment întreg") << QByteArray(initializare + fragment1).left(initializare.size() + 3000)
                                                     << qint64(-1);
        QTest::newRow("doar inițializarea") << initializare << qint64(-1);
        QTest::newRow("gol") << QByteArray() << qint64(-1);
        // The prft and emsg boxes are complete, yet they come after the last whole fragment and
        // are dropped with the cut moof.
        QTest::newRow("alte cutii între fragmente") << initializare + fragment1 + cutie("prft", 12) + cutie("emsg", 30)
                                                           + fragment2.left(40)
                                                    << f1;
        QTest::newRow("mdat cu mărime pe 64 de biți")
            << initializare + cutie("moof", 60) + cutieMare("mdat", 4000) + cutie("moof", 60) + cutieMare("mdat", 10).left(20)
            << qint64(initializare.size() + 68 + 4016);
        // An mdat without a moof before it completes no fragment, so there is no shorter end to
        // choose.
        QTest::newRow("mdat fără moof înainte") << initializare + cutie("mdat", 500) + cutie("moof", 10).left(4)
                                                << qint64(-1);
        QTest::newRow("nu e MP4 (RES1)") << QByteArray("RES1") + doua << qint64(-1);
        QTest::newRow("nu începe cu ftyp") << cutie("moov", 10) + fragment1 + fragment2.left(10) << qint64(-1);
        // A size of 4 cannot hold the 8-byte header, so the structure is no longer followed and
        // everything is kept, even though a whole fragment came first. The explicit length is
        // needed because the literal begins with zero bytes.
        QTest::newRow("cutie mai mică decât antetul") << initializare + fragment1 + QByteArray("\0\0\0\4moof", 8)
                                                              + fragment2
                                                      << qint64(-1);
        // A size of 0 means that the box runs to the end of the file, so nothing after the first
        // fragment can be called cut.
        QTest::newRow("cutie până la sfârșitul fișierului")
            << initializare + fragment1 + QByteArray("\0\0\0\0mdat", 8) + QByteArray(100, 'z') << qint64(-1);
    }
    void lungimePastrata()
    {
        QFETCH(QByteArray, flux);
        QFETCH(qint64, pastrat);
        const qint64 asteptat = pastrat < 0 ? flux.size() : pastrat;
        // Steps of 1, 3 and 7 split headers across calls, 1000 splits the large contents, and size
        // + 1 passes the stream in a single piece.
        for (qsizetype pas : {qsizetype(1), qsizetype(3), qsizetype(7), qsizetype(1000), flux.size() + 1})
            QCOMPARE(lungime(flux, pas), asteptat);
    }
};

QTEST_GUILESS_MAIN(TestCapatMp4)
#include "test_capat_mp4.moc"
