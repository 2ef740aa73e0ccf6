// Cutting RES1 bodies into frames and the Matroska bytes written for them.
#include "ebml_citire.h"
#include "flux/es_mkv.h"

#include "../../bench/es_mkv/alocari.h"

#include <QTest>

using namespace ebml_test;

namespace {

// Feeds hand-built streams to the frame cutter, the Matroska writer and the converter that takes
// chunks, then checks the bytes that come out. The helpers build frames as F values; corpEs lays
// them out as a raw stream for the cutter and the converter, while pasi and tot hand them straight
// to the writer, which gives a reference free of chunking. Matroska results are mostly parsed back
// with citesteMkv and compared as tracks, Clusters and blocks. The constant below is the period of
// the 33-bit timestamp clock, at which pts values wrap.
constexpr quint64 doiLa33 = quint64(1) << 33;

struct F {
    quint8 tip;
    quint8 flags;
    quint8 codec;
    quint64 pts;
    QByteArray date;
};

} // namespace
// The macro specialises a Qt template and so has to stand at global scope, which is why the
// unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(F)
namespace {

// Lays out the 16-byte frame header: type, flags, codec and a reserved byte, then the pts in 8
// bytes at offset 4 and the payload length in 4 bytes at offset 12, both big-endian. The length is
// taken from f.date, so a test that wants a false length must overwrite offset 12 itself.
QByteArray antetEs(const F& f)
{
    QByteArray a(16, '\0');
    a[0] = char(f.tip);
    a[1] = char(f.flags);
    a[2] = char(f.codec);
    a[3] = char(0x5A); // reserved, ignored
    qToBigEndian(f.pts, a.data() + 4);
    qToBigEndian(quint32(f.date.size()), a.data() + 12);
    return a;
}

// The magic stands once at the start, then headers and payloads follow without padding. The first
// frame therefore starts at offset 4, and the next one 16 bytes plus the payload size later.
QByteArray corpEs(const QList<F>& cadre)
{
    QByteArray o("RES1");
    for (const F& f : cadre)
        o += antetEs(f) + f.date;
    return o;
}

// The pattern makes mixed-up payloads visible: 31 is odd, so two values of semn that differ modulo
// 256 give different first bytes, and the step of 7 exposes bytes lost or shifted inside a
// payload.
QByteArray plata(int n, int semn)
{
    QByteArray o(n, Qt::Uninitialized);
    char* d = o.data();
    for (int i = 0; i < n; ++i)
        d[i] = char(semn * 31 + i * 7);
    return o;
}

// An ADTS header (7 bytes) followed by silence.
QByteArray adts(int profil, int frecventa, int canale, int lungime = 20)
{
    // lungime must be at least 4, since four bytes are written without a check. The rest stays
    // zero, the ADTS frame length field included, so these headers carry no usable length.
    QByteArray o(lungime, '\0');
    o[0] = char(0xFF);
    o[1] = char(0xF1);
    // The channel configuration has three bits split over two bytes: the top one ends this byte,
    // the lower two begin the next. adts(1, 3, 2) gives 0x4C and 0x80; profile 1 is AAC LC, one
    // less than its audio object type.
    o[2] = char(profil << 6 | frecventa << 2 | canale >> 2);
    o[3] = char((canale & 3) << 6);
    return o;
}

F video(quint64 pts, bool cheie, int semn = 0, int n = 30, quint8 codec = 1)
{
    // Type 1 is video, and bit 0 of the flags marks a key frame.
    return F{1, quint8(cheie ? 1 : 0), codec, pts, plata(n, semn)};
}

F audio(quint64 pts, quint8 codec, QByteArray date)
{
    // Type 2 is audio. The flags stay 0, so a key flag found on an audio block was set by the
    // writer, not copied from the stream.
    return F{2, 0, codec, pts, date};
}

// Output of the converter after each frame, through the frame interface.
QList<QByteArray> pasi(EsLaMkv& m, const QList<F>& cadre)
{
    // Entry i is what frame i released, and it is empty while the writer is still holding frames
    // back. This lets a test say exactly which frame brings the header.
    QList<QByteArray> o;
    for (const F& f : cadre)
        o.append(m.cadru(f.tip, f.flags & 1, f.codec, f.pts, f.date));
    return o;
}

QByteArray tot(const QList<F>& cadre)
{
    // The writer is new on each call and nothing flushes it at the end, so a list has to contain
    // the frame that releases the header. That is why short video-only lists end with a pts of
    // 90001.
    EsLaMkv m;
    return pasi(m, cadre).join();
}

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// One delivered frame, with the index of the chunk being added when it arrived. The payload is
// copied into date during the callback because c.date is only a view of bytes held elsewhere.
struct Taiat {
    CadruEs c;
    QByteArray date;
    int bucata;
};

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// each run builds its own cutter, writer or converter, so no stream state passes between rows.
class TestEsMkv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- cutting ------------------------------------------------------------------------

    void taiere_data()
    {
        // The offsets count from the start of the body, magic included, and must rise and stay
        // below its size, because taiere slices from one to the next. They are tied to the payload
        // sizes in cadreTaiere: changing a size there moves the cuts below to other places.
        QTest::addColumn<QList<int>>("taieturi"); // offsets where a new chunk begins
        const int lung = int(corpCadre().size());
        QList<int> octet, sapte, mari;
        for (int i = 1; i < lung; ++i)
            octet.append(i);
        for (int i = 7; i < lung; i += 7)
            sapte.append(i);
        for (int i = 4096; i < lung; i += 4096)
            mari.append(i);
        // Frame offsets: A 4 (10 bytes), B 30 (empty), C 46 (300), D 362 (1), E 379 (40000).
        QTest::newRow("intreg") << QList<int>{};
        QTest::newRow("octet cu octet") << octet;
        QTest::newRow("magia in doua") << QList<int>{2};
        QTest::newRow("magia singura") << QList<int>{4};
        QTest::newRow("antet in doua") << QList<int>{11};
        // Frame B is a bare header at 30 to 46, so these cuts split it into 3, 6 and 7 bytes; the
        // header has to be gathered over three calls.
        QTest::newRow("antet in trei") << QList<int>{33, 39};
        // The second chunk is exactly the header of C, 46 to 62, so the cutter must remember a
        // complete header with none of its payload yet.
        QTest::newRow("antet gol apoi plata") << QList<int>{46, 62};
        QTest::newRow("plata in patru") << QList<int>{100, 200, 300};
        // 50 falls inside the header of C and 70 inside its payload; 395 is where the header of E
        // ends (379 + 16), and the last two cuts split its 40000 bytes.
        QTest::newRow("antet si plata taiate") << QList<int>{50, 70, 395, 20000, 30000};
        QTest::newRow("bucati de 7") << sapte;
        QTest::newRow("bucati de 4096") << mari;
    }
    void taiere()
    {
        QFETCH(QList<int>, taieturi);
        const QByteArray corp = corpCadre();
        const QList<F> asteptat = cadreTaiere();
        QList<int> margini = taieturi;
        // Closes the last chunk at the end of the body, so margini holds the end offset of each
        // chunk and the uncut row still has one.
        margini.append(int(corp.size()));

        TaietorEs t;
        QList<Taiat> taiate;
        int de = 0;
        for (int b = 0; b < margini.size(); ++b) {
            const auto s = t.adauga(QByteArrayView(corp).sliced(de, margini[b] - de), [&](const CadruEs& c) {
                taiate.append(Taiat{c, c.date.toByteArray(), b});
            });
            QCOMPARE(s, TaietorEs::Stare::Bun);
            de = margini[b];
        }
        // The body ends on a frame boundary, so nothing may remain buffered.
        QCOMPARE(t.retinut(), 0);
        QCOMPARE(taiate.size(), asteptat.size());
        int sfarsit = 4;
        for (int i = 0; i < asteptat.size(); ++i) {
            const F& f = asteptat[i];
            const Taiat& c = taiate[i];
            QCOMPARE(c.c.tip, f.tip);
            QCOMPARE(c.c.cheie, bool(f.flags & 1));
            QCOMPARE(c.c.codec, f.codec);
            QCOMPARE(c.c.pts, f.pts);
            QCOMPARE(c.date, f.date);
            // Handed on with the chunk that holds its last byte, not earlier, not later.
            sfarsit += 16 + int(f.date.size());
            int bucata = 0;
            // Finds the first chunk whose end reaches the frame's end. With cuts at 46 and 62, B
            // ends at 46 and belongs to chunk 0, because an empty frame is complete with its
            // header; C ends at 362 and belongs to chunk 2.
            while (margini[bucata] < sfarsit)
                ++bucata;
            QCOMPARE(c.bucata, bucata);
        }
    }

    void magieGresita_data()
    {
        QTest::addColumn<QList<QByteArray>>("bucati");
        QTest::addColumn<bool>("abandonat");
        // The frames after the magic are a key frame and one 90001 ticks later, enough to release
        // output if the magic were accepted. Empty output therefore shows a refusal and not mere
        // waiting.
        const QByteArray cadre = corpEs({video(0, true), video(90001, false)}).mid(4);
        QTest::newRow("alta versiune") << QList<QByteArray>{"RES2" + cadre} << true;
        QTest::newRow("litere mici") << QList<QByteArray>{"res1" + cadre} << true;
        QTest::newRow("rupta") << QList<QByteArray>{"RE", "X1" + cadre} << true;
        // The literal is split because the f of ftyp would otherwise be read as another digit of
        // the hex escape. The length 12 is given because the text begins with NUL bytes.
        QTest::newRow("mp4") << QList<QByteArray>{QByteArray("\0\0\0\x18" "ftypisom", 12) + cadre} << true;
        // Three matching bytes may still become the magic, so the stream must wait and not be
        // abandoned.
        QTest::newRow("prea scurt") << QList<QByteArray>{"RES"} << false;
        QTest::newRow("gol") << QList<QByteArray>{""} << false;
    }
    void magieGresita()
    {
        QFETCH(QList<QByteArray>, bucati);
        QFETCH(bool, abandonat);
        ConvertorEs c;
        QByteArray iesire;
        bool bun = true;
        for (const QByteArray& b : bucati)
            bun = c.adauga(b, iesire);
        QCOMPARE(bun, !abandonat);
        QVERIFY(iesire.isEmpty());
        QCOMPARE(c.stare(), abandonat ? TaietorEs::Stare::MagieGresita : TaietorEs::Stare::Bun);
        if (abandonat) {
            // Nothing more, not even from a valid stream that follows.
            QVERIFY(!c.adauga(corpEs({video(0, true), video(90001, false)}), iesire));
            QVERIFY(iesire.isEmpty());
        }
    }

    void cadruPreaMare_data()
    {
        QTest::addColumn<int>("taietura");
        QTest::addColumn<quint32>("lungime");
        QTest::addColumn<bool>("abandonat");
        const quint32 max = TaietorEs::lungimeMaxima;
        QTest::newRow("peste limita, antet intreg") << 0 << max + 1 << true;
        // The small frame ends at 24 (4 + 16 + 4), so the big header covers 24 to 40. A cut at 30
        // falls before its length field at 36, and the limit can only be judged on the second
        // chunk.
        QTest::newRow("peste limita, antet rupt") << 30 << max + 1 << true;
        QTest::newRow("lungimea maxima") << 0 << max << false;
        QTest::newRow("lungimea maxima, antet rupt") << 30 << max << false;
        // Read as a signed 32-bit number this length would be -1 and slip under an upper limit, so
        // the row holds the comparison to unsigned values.
        QTest::newRow("4 GiB") << 0 << 0xFFFFFFFFu << true;
    }
    void cadruPreaMare()
    {
        QFETCH(int, taietura);
        QFETCH(quint32, lungime);
        QFETCH(bool, abandonat);
        // One small frame, then the header of the big one (and its payload when allowed).
        QByteArray corp = corpEs({video(0, true, 1, 4)});
        QByteArray antet = antetEs(video(3600, false, 0, 0));
        // Writes the length under test over the 0 that antetEs took from the empty payload. In the
        // refused rows no payload follows, so the cutter has to decide from the header alone.
        qToBigEndian(lungime, antet.data() + 12);
        corp += antet;
        if (!abandonat)
            corp += QByteArray(qsizetype(lungime), 'x');

        TaietorEs t;
        QList<qsizetype> lungimi;
        auto peCadru = [&](const CadruEs& c) { lungimi.append(c.date.size()); };
        const int primaBucata = taietura ? taietura : int(corp.size());
        auto s = t.adauga(QByteArrayView(corp).first(primaBucata), peCadru);
        if (primaBucata < corp.size())
            s = t.adauga(QByteArrayView(corp).sliced(primaBucata), peCadru);
        QCOMPARE(s, abandonat ? TaietorEs::Stare::CadruPreaMare : TaietorEs::Stare::Bun);
        // The small frame before the oversized one must still be delivered; abandoning the stream
        // does not take back what was already complete.
        QCOMPARE(lungimi.size(), abandonat ? 1 : 2);
        if (!abandonat)
            QCOMPARE(lungimi.last(), qsizetype(lungime));
        // An abandoned stream must have let go of its buffered bytes. In the accepted rows this
        // check passes whatever is held.
        QVERIFY(t.retinut() == 0 || !abandonat);
    }

    // ---- element encoding -------------------------------------------------------------

    void marime_data()
    {
        // An EBML size of w bytes has 7w value bits, and all ones is reserved for an unknown size.
        // So 126 fits one byte (FE) but 127 would be FF and moves to two (40 7F). The rows sit on
        // both sides of each such step; past four bytes the writer goes directly to eight.
        QTest::addColumn<quint64>("n");
        QTest::addColumn<QByteArray>("octeti");
        QTest::newRow("0") << quint64(0) << hex("80");
        QTest::newRow("126") << quint64(126) << hex("FE");
        QTest::newRow("127") << quint64(127) << hex("40 7F");
        QTest::newRow("0x3FFE") << quint64(0x3FFE) << hex("7F FE");
        QTest::newRow("0x3FFF") << quint64(0x3FFF) << hex("20 3F FF");
        QTest::newRow("0x1FFFFE") << quint64(0x1FFFFE) << hex("3F FF FE");
        QTest::newRow("0x1FFFFF") << quint64(0x1FFFFF) << hex("10 1F FF FF");
        QTest::newRow("0x0FFFFFFE") << quint64(0x0FFFFFFE) << hex("1F FF FF FE");
        QTest::newRow("0x0FFFFFFF") << quint64(0x0FFFFFFF) << hex("01 00 00 00 0F FF FF FF");
        QTest::newRow("peste 32 de biti") << quint64(0x123456789AULL) << hex("01 00 00 12 34 56 78 9A");
    }
    void marime()
    {
        QFETCH(quint64, n);
        QByteArray o;
        Ebml::marime(o, n);
        QTEST(o, "octeti");
    }

    void elemente_data()
    {
        QTest::addColumn<QByteArray>("obtinut");
        QTest::addColumn<QByteArray>("asteptat");
        // Unsigned values take the fewest big-endian bytes that hold them, but at least one: 0 is
        // written with size 1, 255 with size 1 and 256 with size 2.
        auto u = [](quint32 id, quint64 v) {
            QByteArray o;
            Ebml::elUint(o, id, v);
            return o;
        };
        QTest::newRow("uint 0") << u(0xE7, 0) << hex("E7 81 00");
        QTest::newRow("uint 255") << u(0xE7, 255) << hex("E7 81 FF");
        QTest::newRow("uint 256") << u(0xE7, 256) << hex("E7 82 01 00");
        QTest::newRow("uint 1000000") << u(0x2AD7B1, 1000000) << hex("2A D7 B1 83 0F 42 40");
        QTest::newRow("uint maxim") << u(0x4286, ~quint64(0)) << hex("42 86 88 FF FF FF FF FF FF FF FF");
        QTest::newRow("id de 4 octeti") << u(0x1A45DFA3, 1) << hex("1A 45 DF A3 81 01");
        QByteArray f;
        Ebml::elFloat(f, 0xB5, 48000.0);
        // Floats are written as 8-byte doubles, hence the size byte 88.
        QTest::newRow("float 48000") << f << hex("B5 88 40 E7 70 00 00 00 00 00");
        QByteArray s;
        Ebml::elStr(s, 0x86, "A_AAC");
        QTest::newRow("text") << s << hex("86 85 41 5F 41 41 43");
        QByteArray m;
        Ebml::el(m, 0xE0, hex("B0 82 07 80"));
        QTest::newRow("master") << m << hex("E0 84 B0 82 07 80");
        QByteArray n;
        Ebml::id(n, 0x1F43B675);
        // An unknown size is the 8-byte form with all 56 value bits set, which cannot be confused
        // with a real length.
        Ebml::marimeNecunoscuta(n);
        QTest::newRow("marime necunoscuta") << n << hex("1F 43 B6 75 01 FF FF FF FF FF FF FF");
    }
    void elemente()
    {
        QFETCH(QByteArray, obtinut);
        QTEST(obtinut, "asteptat");
    }

    void antetVideoAvc()
    {
        EsLaMkv m;
        // A lone key frame is held back, since audio may still follow. The next frame comes 90001
        // ticks later, which ends the wait and releases the header with both frames; 90001 / 90
        // gives the 1000 ms (03E8) in its block. The payloads hold no picture size, so the 1920 by
        // 1080 in the header does not come from them.
        QVERIFY(m.cadru(1, true, 7, 1000, "abc").isEmpty());
        const QByteArray o = m.cadru(1, false, 1, 1000 + 90001, "de");
        const QByteArray asteptat = hex(
            // EBML
            "1A45DFA3 A3 4286 81 01 42F7 81 01 42F2 81 04 42F3 81 08 4282 88 6D6174726F736B61"
            " 4287 81 04 4285 81 02"
            // Segment of unknown size
            " 18538067 01FFFFFFFFFFFFFF"
            // Info
            " 1549A966 99 2AD7B1 83 0F4240 4D80 86 4F737472656C 5741 86 4F737472656C"
            // Tracks: the video track only
            " 1654AE6B AA AE A8 D7 81 01 73C5 81 01 83 81 01 9C 81 00"
            " 86 8F 565F4D504547342F49534F2F415643 E0 88 B0 82 0780 BA 82 0438"
            // Cluster at 0, the key frame at 0, the next frame at 1000 ms
            " 1F43B675 01FFFFFFFFFFFFFF E7 81 00"
            " A3 87 81 0000 80 616263"
            " A3 86 81 03E8 00 6465");
        // Compared as spaced hex so that a failure shows readable bytes.
        QCOMPARE(o.toHex(' '), asteptat.toHex(' '));
        QVERIFY(citesteMkv(o).valid);
    }

    // ---- start-up ---------------------------------------------------------------------

    void inainteDeCheie()
    {
        EsLaMkv m;
        // Whatever arrives before the first key frame must be dropped, audio included. The later
        // audio frames are 21 and 22 bytes long against 20 for the early ones, so the block sizes
        // show which were kept. The header comes with the second audio frame after the key frame.
        const QList<QByteArray> o = pasi(m, {
            audio(0, 12, adts(1, 3, 2)), video(900, false, 1), audio(1900, 12, adts(1, 3, 2)),
            video(3600, true, 2), audio(3700, 12, adts(1, 3, 2, 21)), audio(5600, 12, adts(1, 3, 2, 22)),
        });
        for (int i = 0; i < 5; ++i)
            QVERIFY2(o[i].isEmpty(), qPrintable(QString::number(i)));
        const FisierMkv f = citesteMkv(o[5]);
        QVERIFY(f.valid);
        QCOMPARE(f.blocuri.size(), 3);
        QCOMPARE(f.blocuri[0].date, plata(30, 2));
        QCOMPARE(f.blocuri[1].date.size(), 21);
        QCOMPARE(f.blocuri[2].date.size(), 22);
    }

    void faraAudio_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<QList<quint64>>("pts"); // after `start`
        QTest::addColumn<int>("antetLa");        // index of the frame that brings the header
        QTest::addColumn<int>("marime");         // of each payload
        QList<quint64> dese, mari;
        // 204 frames only 100 ticks apart put the 201st at 20000 ticks, far below 90000, so it is
        // the number of held frames that ends the wait. The few left over serve the check on the
        // frame after the header.
        for (int i = 0; i < 204; ++i)
            dese.append(quint64(i) * 100);
        for (int i = 0; i < 19; ++i)
            mari.append(quint64(i) * 100);
        QTest::newRow("90000 asteapta, 90001 nu")
            << quint64(5) << QList<quint64>{0, 22500, 45000, 67500, 90000, 90001, 93601, 97201} << 5 << 30;
        QTest::newRow("al 201-lea cadru") << quint64(5) << dese << 200 << 30;
        // The clock wraps 40000 ticks in, between the second and third frames. The waiting time
        // must be taken modulo 2^33, or the third frame would seem to precede the first.
        QTest::newRow("peste 2^33") << doiLa33 - 40000 << QList<quint64>{0, 30000, 60000, 90000, 90001, 93601}
                                    << 4 << 30;
        // Held-back bytes are bounded too: 17 frames of 1 MiB pass 16 MiB.
        QTest::newRow("peste 16 MiB retinuti") << quint64(5) << mari << 16 << 1024 * 1024;
    }
    void faraAudio()
    {
        QFETCH(quint64, start);
        QFETCH(QList<quint64>, pts);
        QFETCH(int, antetLa);
        QFETCH(int, marime);
        QList<F> cadre;
        for (int i = 0; i < pts.size(); ++i)
            cadre.append(video((start + pts[i]) % doiLa33, i == 0, i, marime));
        EsLaMkv m;
        const QList<QByteArray> o = pasi(m, cadre);
        for (int i = 0; i < antetLa; ++i)
            QVERIFY2(o[i].isEmpty(), qPrintable(QString::number(i)));
        const FisierMkv f = citesteMkv(o[antetLa]);
        QVERIFY(f.valid);
        QCOMPARE(f.piste.size(), 1);
        QCOMPARE(f.blocuri.size(), antetLa + 1);
        // Block times count from the first written frame, not from the raw pts: 90001 ticks after
        // the start is 1000 ms whatever start was.
        QCOMPARE(f.blocuri.last().timp(), qint64(pts[antetLa] / 90));
        // Later frames come one block each.
        QCOMPARE(citesteMkv(o[antetLa] + o[antetLa + 1]).blocuri.size(), antetLa + 2);
    }

    void aac()
    {
        EsLaMkv m;
        // The second audio frame ends the wait at once, well before a second has passed, and the
        // frames held so far come out with it.
        const QList<QByteArray> o = pasi(m, {
            video(0, true), audio(100, 12, adts(1, 3, 2)), video(3600, false), audio(2020, 12, adts(1, 3, 2)),
        });
        QVERIFY(o[0].isEmpty() && o[1].isEmpty() && o[2].isEmpty());
        const FisierMkv f = citesteMkv(o[3]);
        QVERIFY(f.valid);
        QCOMPARE(f.piste.size(), 2);
        const QByteArray a = f.piste[1];
        QCOMPARE(copil(a, 0x86), QByteArray("A_AAC"));
        QCOMPARE(copil(a, 0x63A2), hex("11 90"));
        QCOMPARE(flotant(copil(copil(a, 0xE1), 0xB5)), 48000.0);
        QCOMPARE(intreg(copil(copil(a, 0xE1), 0x9F)), 2u);
        QCOMPARE(intreg(copil(a, 0xD7)), 2u);
        QCOMPARE(f.blocuri.size(), 4);
        QCOMPARE(f.blocuri[1].pista, 2);
        // The audio frame carried no key flag, yet its block is marked as key, and it keeps its
        // place in arrival order. Its pts of 100 gives 1 ms.
        QCOMPARE(f.blocuri[1].flags, quint8(0x80));
        QCOMPARE(f.blocuri[1].timp(), 1);
    }

    void ascSiCanale_data()
    {
        QTest::addColumn<QByteArray>("primul");
        QTest::addColumn<QByteArray>("asc");
        QTest::addColumn<int>("canale");
        QTest::addColumn<double>("rata");
        // The configuration packs object type (5 bits), frequency index (4) and channels (4), then
        // three zero bits. Type 2, index 3 and 2 channels make 00010 0011 0010 000, that is 11 90.
        QTest::newRow("48 kHz stereo LC") << adts(1, 3, 2) << hex("11 90") << 2 << 48000.0;
        QTest::newRow("16 kHz mono LC") << adts(1, 8, 1) << hex("14 08") << 1 << 16000.0;
        QTest::newRow("8 kHz 5.1") << adts(1, 11, 6) << hex("15 B0") << 6 << 8000.0;
        // Channel configuration 7 stands for eight channels, so the number in the track differs
        // from the one in the configuration bytes.
        QTest::newRow("7.1") << adts(1, 4, 7) << hex("12 38") << 8 << 44100.0;
        // Configuration 0 names no channel count; the writer falls back to mono in both places.
        QTest::newRow("canale 0") << adts(1, 3, 0) << hex("11 88") << 1 << 48000.0;
        QTest::newRow("fara ADTS") << QByteArray("\x21\x10\x04\x60\x8c", 5) << hex("14 08") << 1 << 16000.0;
        // These three bytes begin like a 48 kHz header but are too few to hold one, so the
        // defaults of 16 kHz mono apply, as for data without a sync word.
        QTest::newRow("prea scurt") << QByteArray("\xFF\xF1\x4C", 3) << hex("14 08") << 1 << 16000.0;
        // Index 13 has no rate. It stays in the configuration bytes (16 88), while the track's
        // rate falls back to 16000.
        QTest::newRow("frecventa rezervata") << adts(1, 13, 1) << hex("16 88") << 1 << 16000.0;
    }
    void ascSiCanale()
    {
        QFETCH(QByteArray, primul);
        const QByteArray o = tot({video(0, true), audio(10, 12, primul), audio(20, 12, primul)});
        const FisierMkv f = citesteMkv(o);
        QVERIFY(f.valid);
        QCOMPARE(f.piste.size(), 2);
        QTEST(copil(f.piste[1], 0x63A2), "asc");
        QTEST(int(intreg(copil(copil(f.piste[1], 0xE1), 0x9F))), "canale");
        QTEST(flotant(copil(copil(f.piste[1], 0xE1), 0xB5)), "rata");
    }

    void g711_data()
    {
        QTest::addColumn<int>("codec");
        QTest::addColumn<int>("lungime");
        QTest::addColumn<quint64>("pas");
        QTest::addColumn<int>("rata");
        // The rate is worked out from the first payload and the pts step to the second: 160 bytes
        // in 1800 ticks is 160 * 90000 / 1800 = 8000, and 320 bytes give 16000. The 240-byte row
        // works out at 12000 and must settle on 8000.
        QTest::newRow("A-law 160 la 1800") << 10 << 160 << quint64(1800) << 8000;
        QTest::newRow("A-law 320 la 1800") << 10 << 320 << quint64(1800) << 16000;
        QTest::newRow("miu-law 160 la 1800") << 11 << 160 << quint64(1800) << 8000;
        QTest::newRow("miu-law 240 la 1800 (12000)") << 11 << 240 << quint64(1800) << 8000;
        // A step of 0 gives nothing to divide by, so the rate must fall back to 8000.
        QTest::newRow("acelasi pts") << 10 << 320 << quint64(0) << 8000;
        // Adding 2^33 - 1800 modulo 2^33 steps back by 1800 ticks. The raw pts becomes 2^33 - 800,
        // larger than the first one, so a plain comparison would take it for a huge step forward.
        QTest::newRow("al doilea mai vechi") << 10 << 320 << quint64(doiLa33 - 1800) << 8000;
    }
    void g711()
    {
        QFETCH(int, codec);
        QFETCH(int, lungime);
        QFETCH(quint64, pas);
        QFETCH(int, rata);
        const quint64 p0 = 1000;
        const FisierMkv f = citesteMkv(tot({video(p0, true), audio(p0, quint8(codec), plata(lungime, 1)),
                                            audio((p0 + pas) % doiLa33, quint8(codec), plata(lungime, 2))}));
        QVERIFY(f.valid);
        QCOMPARE(f.piste.size(), 2);
        const QByteArray a = f.piste[1];
        QCOMPARE(copil(a, 0x86), QByteArray("A_MS/ACM"));
        // The expected private data is an 18-byte WAVEFORMATEX: format tag, channels, sample rate,
        // bytes per second, block align and bits per sample, little-endian. With one byte per
        // sample both rates are equal; the final size field stays 0.
        QByteArray wfx(18, '\0');
        qToLittleEndian(quint16(codec == 10 ? 6 : 7), wfx.data());
        qToLittleEndian(quint16(1), wfx.data() + 2);
        qToLittleEndian(quint32(rata), wfx.data() + 4);
        qToLittleEndian(quint32(rata), wfx.data() + 8);
        qToLittleEndian(quint16(1), wfx.data() + 12);
        qToLittleEndian(quint16(8), wfx.data() + 14);
        QCOMPARE(copil(a, 0x63A2).toHex(' '), wfx.toHex(' '));
        const QByteArray sunet = copil(a, 0xE1);
        QCOMPARE(flotant(copil(sunet, 0xB5)), double(rata));
        QCOMPARE(intreg(copil(sunet, 0x9F)), 1u);
        QCOMPARE(intreg(copil(sunet, 0x6264)), 8u);
    }

    // Audio that no header track declared, audio in another codec and frames of other
    // types never reach the file.
    void faraPista_data()
    {
        QTest::addColumn<QList<F>>("cadre");
        QTest::addColumn<int>("piste");
        QTest::addColumn<QList<int>>("pistaBlocuri");
        QList<F> tarziu{video(0, true), video(3600, false)};
        // Frame 25 is at exactly 90000 ticks and still waits; frame 26, at 93600, releases a
        // header with video only. The audio at frame 28 is thus too late to get a track.
        for (int i = 2; i < 28; ++i)
            tarziu.append(video(i * 3600, false));
        tarziu.append(audio(28 * 3600, 10, plata(160, 0)));
        tarziu.append(video(29 * 3600, false));
        QList<int> tarziuPiste(29, 1);
        QTest::newRow("audio dupa antet") << tarziu << 1 << tarziuPiste;
        // Audio in an unknown codec gets no track, but its two frames still end the wait: the
        // video at 3600 is written although a second has not passed.
        QTest::newRow("codec audio necunoscut")
            << QList<F>{video(0, true), audio(10, 3, plata(50, 0)), audio(20, 3, plata(50, 1)), video(3600, false)}
            << 1 << QList<int>{1, 1};
        QTest::newRow("alt codec decat pista")
            << QList<F>{video(0, true), audio(10, 10, plata(160, 0)), audio(1810, 10, plata(160, 1)),
                        audio(3610, 12, adts(1, 3, 2)), audio(5410, 10, plata(160, 2))}
            << 2 << QList<int>{1, 2, 2, 2};
        // Other types must not count as audio either, so here the header waits for the video at
        // 90001.
        QTest::newRow("tip 3 si tip 0")
            << QList<F>{video(0, true), F{3, 1, 12, 10, "x"}, F{0, 1, 1, 20, "y"}, video(90001, false),
                        F{3, 1, 10, 90002, "z"}, video(93601, false)}
            << 1 << QList<int>{1, 1, 1};
    }
    void faraPista()
    {
        QFETCH(QList<F>, cadre);
        QFETCH(QList<int>, pistaBlocuri);
        const FisierMkv f = citesteMkv(tot(cadre));
        QVERIFY(f.valid);
        QTEST(int(f.piste.size()), "piste");
        QList<int> p;
        for (const BlocMkv& b : f.blocuri)
            p.append(b.pista);
        QCOMPARE(p, pistaBlocuri);
    }

    // ---- time and Clusters ------------------------------------------------------------

    void clustere_data()
    {
        QTest::addColumn<QList<F>>("cadre");
        QTest::addColumn<QList<qint64>>("clustere");
        QList<F> doiSec, patruzeci;
        for (int i = 0; i < 250; ++i) // 10 s at 25 fps, a key frame every 2 s
            doiSec.append(video(7 + i * 3600, i % 50 == 0));
        for (int i = 0; i < 1125; ++i) // 45 s, key frames 40 s apart
            patruzeci.append(video(7 + i * 3600, i % 1000 == 0));
        QTest::newRow("cheie la 2 s") << doiSec << QList<qint64>{0, 2000, 4000, 6000, 8000};
        // Without a key frame a Cluster is closed by the first video frame more than 30 s into it.
        // Frame 750 is at exactly 30000 ms and stays; frame 751 opens the next at 30040.
        QTest::newRow("cheie la 40 s") << patruzeci << QList<qint64>{0, 30040, 40000};

        // Audio alone for 40 s after the key frame: the relative time overflows at 32768 ms.
        QList<F> doarAudio{video(0, true)};
        for (int i = 0; i < 2000; ++i)
            doarAudio.append(audio(i * 1800, 10, plata(160, i)));
        // Audio does not trigger the 30 s limit, only the range of a block's signed 16-bit time:
        // 32760 still fits, and 32780 opens a new Cluster.
        QTest::newRow("audio peste 32767 ms") << doarAudio << QList<qint64>{0, 32780};

        // Wrap of the 33-bit clock one second in; a frame stamped before the first written
        // one (audio captured before the key frame) is dropped, not placed 26.5 hours later.
        QList<F> ceas{video(doiLa33 - 90000, true), audio(doiLa33 - 90900, 10, plata(160, 0)),
                      audio(doiLa33 - 89100, 10, plata(160, 1)), audio(doiLa33 - 87300, 10, plata(160, 2))};
        // At i = 25 the pts wraps to exactly 0 on a key frame, so the Cluster expected at 1000 ms
        // starts right on the wrap.
        for (int i = 1; i < 75; ++i)
            ceas.append(video((doiLa33 - 90000 + i * 3600) % doiLa33, i % 25 == 0));
        QTest::newRow("peste 2^33") << ceas << QList<qint64>{0, 1000, 2000};

        // A key frame stamped before the open Cluster stays in it.
        QTest::newRow("cheie mai veche")
            << QList<F>{video(90000 * 10, true), video(90000 * 11, true), video(90000 * 10 + 900, true),
                        video(90000 * 12, true)}
            << QList<qint64>{0, 1000, 2000};
    }
    void clustere()
    {
        QFETCH(QList<F>, cadre);
        const FisierMkv f = citesteMkv(tot(cadre));
        QVERIFY(f.valid);
        QTEST(f.clustere, "clustere");
        // Every frame's time follows from its pts, and no block falls before time zero.
        qint64 ultimVideo = -1;
        for (const BlocMkv& b : f.blocuri) {
            QVERIFY(b.timp() >= 0);
            if (b.pista == 1) {
                // Video may step back only through a negative relative time. In the row with the
                // older key frame, the block at 10 ms sits in the Cluster at 1000 ms with a
                // relative time of -990.
                QVERIFY(b.timp() >= ultimVideo || b.relativ < 0);
                ultimVideo = b.timp();
            }
        }
    }

    void timpi_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("pas");
        QTest::addColumn<int>("cadre");
        QTest::newRow("de la 0") << quint64(0) << quint64(3600) << 300;
        // timpi does not reduce the sums, so after 100 frames the pts goes above 2^33 and the
        // writer itself must keep to the low 33 bits.
        QTest::newRow("peste 2^33") << doiLa33 - 100 * 3600 << quint64(3600) << 300;
        // The unsigned sum overflows after frame 50. Since 2^64 is a multiple of 2^33, the low 33
        // bits run on without a jump and the times must too.
        QTest::newRow("peste 2^64") << ~quint64(0) - 50 * 3600 << quint64(3600) << 300;
        // 27 hours with a frame every 10 s: past the 26.5-hour period of the clock.
        QTest::newRow("27 de ore") << quint64(12345) << quint64(900000) << 9720;
    }
    void timpi()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, pas);
        QFETCH(int, cadre);
        QList<F> l;
        for (int i = 0; i < cadre; ++i)
            l.append(video(start + i * pas, i % 25 == 0, i, 2));
        const FisierMkv f = citesteMkv(tot(l));
        QVERIFY(f.valid);
        QCOMPARE(f.blocuri.size(), cadre);
        for (int i = 0; i < cadre; ++i)
            QCOMPARE(f.blocuri[i].timp(), qint64(i) * qint64(pas) / 90);
    }

    void cadruGol()
    {
        // An empty payload must still give a block with its time and key flag, not be skipped.
        const FisierMkv f = citesteMkv(tot({video(0, true, 0, 0), video(90001, false, 0, 0)}));
        QVERIFY(f.valid);
        QCOMPARE(f.blocuri.size(), 2);
        QVERIFY(f.blocuri[0].date.isEmpty());
        QCOMPARE(f.blocuri[0].flags, quint8(0x80));
    }

    void hevc()
    {
        // The track's codec is fixed by the key frame that starts the file; the second frame names
        // codec 1 and must not change it.
        const FisierMkv f = citesteMkv(tot({video(0, true, 0, 10, 2), video(90001, false, 1, 10, 1)}));
        QVERIFY(f.valid);
        QCOMPARE(copil(f.piste[0], 0x86), QByteArray("V_MPEGH/ISO/HEVC"));
    }

    // ---- chunks in, bytes out ---------------------------------------------------------

    void bucatiLaFel_data()
    {
        QTest::addColumn<int>("marime");
        QTest::newRow("1") << 1;
        QTest::newRow("7") << 7;
        QTest::newRow("16") << 16;
        QTest::newRow("1000") << 1000;
        QTest::newRow("64 KiB") << 65536;
    }
    void bucatiLaFel()
    {
        QFETCH(int, marime);
        const QList<F> cadre = cadreFlux(400);
        const QByteArray corp = corpEs(cadre);
        // The reference is made without the cutter, so a difference points to how chunks are cut
        // and joined.
        const QByteArray asteptat = tot(cadre);
        QVERIFY(citesteMkv(asteptat).valid);

        ConvertorEs c;
        QByteArray o;
        for (qsizetype i = 0; i < corp.size(); i += marime) {
            const QByteArray b = c.adauga(QByteArrayView(corp).sliced(i, qMin<qsizetype>(marime, corp.size() - i)));
            o += b;
        }
        QCOMPARE(c.stare(), TaietorEs::Stare::Bun);
        // Sizes are compared first, then the bytes through QVERIFY, which keeps a failure from
        // printing whole buffers.
        QCOMPARE(o.size(), asteptat.size());
        QVERIFY(o == asteptat);
    }

    // Once the header is out, a stream costs no allocation per frame: the payload goes
    // straight from the chunk into the caller's output buffer.
    void faraAlocariPeCadru_data()
    {
        QTest::addColumn<bool>("refolosit");
        QTest::newRow("tampon refolosit") << true;
        QTest::newRow("tampon nou la fiecare bucata") << false;
    }
    void faraAlocariPeCadru()
    {
        QFETCH(bool, refolosit);
        const QList<F> cadre = cadreFlux(6000);
        const QByteArray corp = corpEs(cadre);
        const qsizetype bucata = 65536;
        // The first eight chunks bring out the header and let the buffers grow to their working
        // size, so the counted part measures only the steady state.
        const qsizetype incalzire = 8 * bucata;
        QVERIFY(corp.size() > 10 * incalzire);

        ConvertorEs c;
        QByteArray o;
        qsizetype total = 0;
        auto converteste = [&](qsizetype de, qsizetype pana) {
            for (qsizetype i = de; i < pana; i += bucata) {
                const QByteArrayView b = QByteArrayView(corp).sliced(i, qMin(bucata, corp.size() - i));
                if (refolosit) {
                    // resize(0) keeps the capacity; clear() would free it and cost an allocation
                    // for the next chunk.
                    o.resize(0);
                    c.adauga(b, o);
                    total += o.size();
                } else {
                    total += c.adauga(b).size();
                }
            }
        };
        converteste(0, incalzire);
        Alocari::porneste();
        // Anything that allocates between the start and stop of the counter is counted, so keep
        // checks and messages out of this stretch.
        converteste(incalzire, corp.size());
        const long alocari = Alocari::opreste();
        // Rounded up, because the last chunk may be short. With a new buffer per chunk, exactly
        // one allocation each is expected.
        const long bucati = long((corp.size() - incalzire + bucata - 1) / bucata);
        // Guards against a false pass: a converter that wrote nothing would allocate nothing
        // either.
        QVERIFY(total > corp.size() / 2);
        if (refolosit)
            QCOMPARE(alocari, 0);
        else
            QCOMPARE(alocari, bucati);
    }

private:
    static QList<F> cadreTaiere()
    {
        // The cutter must pass fields on as they are. The first pts has a different value in each
        // byte, which shows a wrong byte order; flags 0xFE and 0xFF differ only in bit 0, so the
        // other bits must not count as key; type 7 and codec 200 must get through, and a pts
        // beyond 33 bits is not reduced.
        return {
            F{1, 0x01, 1, 0x0102030405060708ULL, plata(10, 1)},
            F{2, 0xFE, 12, 0, QByteArray()},
            F{1, 0xFF, 2, 0xFFFFFFFFFFFFFFFFULL, plata(300, 2)},
            F{7, 0x00, 200, 1ULL << 33, plata(1, 3)},
            F{2, 0x00, 10, 42, plata(40000, 4)},
        };
    }
    static QByteArray corpCadre() { return corpEs(cadreTaiere()); }

    // Video at 25 fps with a key frame every second, AAC every 1920 ticks.
    static QList<F> cadreFlux(int n)
    {
        QList<F> l;
        quint64 a = 0;
        for (int i = 0; i < n; ++i) {
            const quint64 p = 5000 + quint64(i) * 3600;
            l.append(video(p, i % 25 == 0, i, i % 25 == 0 ? 6000 : 1500));
            // p includes the 5000 offset and a does not, so audio runs slightly ahead: the first
            // video frame is followed by five audio frames, at 0 to 7680 ticks after the start.
            // The step of 1920 ticks is 1024 samples at 48 kHz.
            while (a < p + 3600) {
                l.append(audio(5000 + a, 12, adts(1, 3, 2, 180)));
                a += 1920;
            }
        }
        return l;
    }
};

QTEST_GUILESS_MAIN(TestEsMkv)
#include "test_es_mkv.moc"
