#pragma once
// The camera's raw elementary stream ("RES1") turned into a live Matroska stream.
//
// `TaietorEs` cuts the bytes of a RES1 body, chunk by chunk as they arrive, into frames;
// `EsLaMkv` turns those frames into Matroska bytes that a player can read while they are
// being written; `ConvertorEs` joins the two for one connection: chunk in, bytes out.
//
// Cost per frame: the payload is copied once, from the chunk (or, for a frame that
// straddled two chunks, from the carry buffer) into the caller's output buffer. Nothing is
// allocated per frame once the stream runs: the carry buffer keeps its capacity and only
// the caller's output buffer grows. The frames held back before the header is written are
// the exception: they are kept in one buffer until the header can be written.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

// One frame of a RES1 stream. `date` is a view into the chunk or the carry buffer, valid
// only during the call that hands the frame on.
struct CadruEs {
    quint8 tip = 0;   // 1 video, 2 audio, other values are dropped by the writer
    bool cheie = false;
    quint8 codec = 0;
    quint64 pts = 0;  // 90 kHz; only differences modulo 2^33 matter
    QByteArrayView date;
};

class TaietorEs {
public:
    enum class Stare {
        Bun,           // waiting for more bytes
        MagieGresita,  // the body does not begin with "RES1"
        CadruPreaMare, // a frame announced more than `lungimeMaxima` bytes
    };
    static constexpr int antet = 16;
    static constexpr quint32 lungimeMaxima = 16u * 1024 * 1024;

    // Cuts every frame that the chunk completes and hands each, in order, to `peCadru`
    // (callable with `const CadruEs&`). Once the state is no longer `Bun` the stream is
    // abandoned and further chunks are ignored.
    template <class F>
    Stare adauga(QByteArrayView bucata, F&& peCadru);

    Stare stare() const { return _stare; }
    // Bytes held for the next chunk (a partial header or payload).
    qsizetype retinut() const { return _rest.size(); }

private:
    static quint32 lungime(const char* antet);
    static CadruEs cadru(const char* inceput, quint32 lungime);
    // Copies up to `nevoie` bytes of `bucata` into the carry buffer; false when short.
    bool completeaza(QByteArrayView& bucata, qsizetype nevoie);

    QByteArray _rest;
    bool _magie = false;
    Stare _stare = Stare::Bun;
};

// Low-level EBML encoding, appended to `o`.
namespace Ebml {
void id(QByteArray& o, quint32 id);
void marime(QByteArray& o, quint64 n);
void marimeNecunoscuta(QByteArray& o);
void elUint(QByteArray& o, quint32 id, quint64 v);
void elFloat(QByteArray& o, quint32 id, double v);
void elStr(QByteArray& o, quint32 id, const char* s);
void elBytes(QByteArray& o, quint32 id, QByteArrayView date);
void el(QByteArray& o, quint32 id, const QByteArray& copii);
} // namespace Ebml

class EsLaMkv {
public:
    EsLaMkv();

    // The bytes to send after this frame (possibly none).
    QByteArray cadru(int tip, bool cheie, int codec, quint64 pts, QByteArrayView date);
    // Same, appended to `iesire` (which may be reused from call to call).
    void cadru(const CadruEs& c, QByteArray& iesire);

    bool antetScris() const { return _antetScris; }

    // The AAC AudioSpecificConfig and the channel count from the first held-back payload.
    static QByteArray asc(QByteArrayView adts);
    static int canaleAac(QByteArrayView adts);

private:
    struct Retinut {
        quint8 tip;
        bool cheie;
        quint8 codec;
        quint64 pts;
        qsizetype deLa;
        qsizetype lungime;
    };

    QByteArrayView dateRetinute(const Retinut& r) const;
    int ghicesteRata() const;
    void scrieAntet(QByteArray& o) const;
    void scrie(const CadruEs& c, QByteArray& o);
    void deschideCluster(QByteArray& o, qint64 t);

    bool _antetScris = false;
    int _codecVideo = 1;
    std::optional<int> _codecAudio;
    // The audio track the header declared (none when the header has no audio track).
    std::optional<int> _codecPista;
    std::optional<int> _rata;
    std::optional<quint64> _ptsCheie;

    // Time line of the file: `_ref` is the latest pts seen, `_refTicks` its distance from
    // the first written frame in 90 kHz ticks, unwrapped across the 2^33 wrap.
    bool _pornit = false;
    quint64 _ref = 0;
    qint64 _refTicks = 0;
    qint64 _startCluster = -1;

    QList<Retinut> _coada;
    QByteArray _coadaDate;
    QList<qsizetype> _audio; // indices in `_coada` of the held-back audio frames
};

// One connection's conversion: RES1 bytes in, Matroska bytes out.
class ConvertorEs {
public:
    // Appends to `iesire` the Matroska bytes of every frame that `bucata` completes.
    // False when the stream is abandoned (not RES1, or a frame longer than the bound):
    // the connection should end, and nothing more is produced.
    bool adauga(QByteArrayView bucata, QByteArray& iesire);
    // Same, as one contiguous array to write at once (empty when nothing is ready).
    QByteArray adauga(QByteArrayView bucata);

    TaietorEs::Stare stare() const { return _taietor.stare(); }

private:
    TaietorEs _taietor;
    EsLaMkv _mkv;
};

// ---------------------------------------------------------------------------------------

inline quint32 TaietorEs::lungime(const char* a)
{
    const auto* u = reinterpret_cast<const uchar*>(a);
    return quint32(u[12]) << 24 | quint32(u[13]) << 16 | quint32(u[14]) << 8 | quint32(u[15]);
}

inline CadruEs TaietorEs::cadru(const char* a, quint32 lungime)
{
    const auto* u = reinterpret_cast<const uchar*>(a);
    CadruEs c;
    c.tip = u[0];
    c.cheie = u[1] & 1;
    c.codec = u[2];
    for (int i = 4; i < 12; ++i)
        c.pts = c.pts << 8 | u[i];
    c.date = QByteArrayView(a + antet, qsizetype(lungime));
    return c;
}

inline bool TaietorEs::completeaza(QByteArrayView& bucata, qsizetype nevoie)
{
    const qsizetype lipsa = nevoie - _rest.size();
    if (lipsa <= 0)
        return true;
    const qsizetype ia = qMin(lipsa, bucata.size());
    _rest.append(bucata.first(ia));
    bucata = bucata.sliced(ia);
    return ia == lipsa;
}

template <class F>
TaietorEs::Stare TaietorEs::adauga(QByteArrayView bucata, F&& peCadru)
{
    if (_stare != Stare::Bun)
        return _stare;

    if (!_magie) {
        if (!completeaza(bucata, 4))
            return _stare;
        if (QByteArrayView(_rest) != QByteArrayView("RES1", 4)) {
            _rest = QByteArray();
            return _stare = Stare::MagieGresita;
        }
        _magie = true;
        _rest.resize(0);
    }

    // A frame begun in an earlier chunk: finish it in the carry buffer, copying only the
    // bytes it still lacks.
    if (!_rest.isEmpty()) {
        if (!completeaza(bucata, antet))
            return _stare;
        const quint32 n = lungime(_rest.constData());
        if (n > lungimeMaxima) {
            _rest = QByteArray();
            return _stare = Stare::CadruPreaMare;
        }
        _rest.reserve(antet + qsizetype(n));
        if (!completeaza(bucata, antet + qsizetype(n)))
            return _stare;
        peCadru(cadru(_rest.constData(), n));
        _rest.resize(0); // keeps its capacity for the next straddling frame
    }

    // Whole frames straight from the chunk, without copying.
    while (bucata.size() >= antet) {
        const quint32 n = lungime(bucata.data());
        if (n > lungimeMaxima) {
            _rest = QByteArray();
            return _stare = Stare::CadruPreaMare;
        }
        if (bucata.size() - antet < qsizetype(n))
            break;
        peCadru(cadru(bucata.data(), n));
        bucata = bucata.sliced(antet + qsizetype(n));
    }

    if (!bucata.isEmpty()) {
        if (bucata.size() >= antet) {
            const quint32 n = lungime(bucata.data()); // checked against the bound above
            _rest.reserve(antet + qsizetype(n));
        }
        _rest.append(bucata);
    }
    return _stare;
}
