/*
 * Encodes camera frames as Matroska while they are still arriving. ConvertorEs passes each chunk
 * to TaietorEs, whose callback hands every cut frame to EsLaMkv::cadru. That method queues frames
 * from the first key frame on until the audio rate can be judged or a limit is hit, then writes
 * the header, replays the queue through scrie and afterwards writes frames directly. The track
 * choice and rate are settled once, before scrieAntet, because a header already sent cannot be
 * changed.
 */
#include "flux/es_mkv.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr quint64 masca33 = (quint64(1) << 33) - 1;
constexpr qint64 unSecund = 90000;  // 90 kHz ticks
constexpr qsizetype maxRetinute = 200;
// Far above one second of any camera's stream: without it, 200 frames of the largest allowed
// size would be held in memory.
constexpr qsizetype maxOctetiRetinuti = 16 * 1024 * 1024;

// The distance from `b` to `a` on the 33-bit pts clock, in (-2^32, 2^32]: a frame a few
// milliseconds older than another is a few milliseconds before it, not 26.5 hours after.
qint64 diferenta(quint64 a, quint64 b)
{
    // Unsigned subtraction wraps, so the mask leaves the forward distance modulo 2^33, and the
    // upper half of that range is read as negative. With a = 0 and b = 90 the masked value is 2^33
    // - 90, which becomes -90; with a = 5 and b = 2^33 - 5 it is 10.
    const qint64 d = qint64((a - b) & masca33);
    return d > (qint64(1) << 32) ? d - (qint64(1) << 33) : d;
}

bool codecAudioCunoscut(int codec)
{
    return codec == 10 || codec == 11 || codec == 12;
}

int octet(QByteArrayView v, qsizetype i)
{
    return uchar(v[i]);
}

bool areAdts(QByteArrayView p)
{
    return p.size() >= 4 && octet(p, 0) == 0xFF;
}

void uintBrut(QByteArray& o, quint64 v, int octeti)
{
    for (int i = octeti - 1; i >= 0; --i)
        o.append(char(v >> (8 * i)));
}

int octetiUint(quint64 v)
{
    int n = 1;
    while (n < 8 && (v >> (8 * n)) != 0)
        ++n;
    return n;
}

void le16(QByteArray& o, quint16 v)
{
    o.append(char(v & 0xFF));
    o.append(char(v >> 8));
}

void le32(QByteArray& o, quint32 v)
{
    le16(o, quint16(v & 0xFFFF));
    le16(o, quint16(v >> 16));
}

} // namespace

// ---------------------------------------------------------------------------------------
// EBML

void Ebml::id(QByteArray& o, quint32 id)
{
    const int n = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
    uintBrut(o, id, n);
}

void Ebml::marime(QByteArray& o, quint64 n)
{
    // The limits are strict because a size with all value bits set means unknown. So 126 is the
    // single byte 0xFE, while 127 takes two, 0x40 0x7F.
    if (n < 0x7F) {
        o.append(char(0x80 | n));
    } else if (n < 0x3FFF) {
        o.append(char(0x40 | (n >> 8)));
        o.append(char(n & 0xFF));
    } else if (n < 0x1FFFFF) {
        o.append(char(0x20 | (n >> 16)));
        uintBrut(o, n, 2);
    } else if (n < 0x0FFFFFFF) {
        o.append(char(0x10 | (n >> 24)));
        uintBrut(o, n, 3);
    } else {
        // Eight bytes carry 56 bits; no element here comes near that.
        o.append(char(0x01));
        uintBrut(o, n, 7);
    }
}

void Ebml::marimeNecunoscuta(QByteArray& o)
{
    o.append("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);
}

void Ebml::elUint(QByteArray& o, quint32 i, quint64 v)
{
    const int n = octetiUint(v);
    id(o, i);
    marime(o, quint64(n));
    uintBrut(o, v, n);
}

void Ebml::elFloat(QByteArray& o, quint32 i, double v)
{
    quint64 biti;
    static_assert(sizeof biti == sizeof v);
    std::memcpy(&biti, &v, sizeof biti);
    id(o, i);
    marime(o, 8);
    uintBrut(o, biti, 8);
}

void Ebml::elStr(QByteArray& o, quint32 i, const char* s)
{
    elBytes(o, i, QByteArrayView(s, qsizetype(std::strlen(s))));
}

void Ebml::elBytes(QByteArray& o, quint32 i, QByteArrayView date)
{
    id(o, i);
    marime(o, quint64(date.size()));
    o.append(date);
}

void Ebml::el(QByteArray& o, quint32 i, const QByteArray& copii)
{
    elBytes(o, i, copii);
}

// ---------------------------------------------------------------------------------------
// EsLaMkv

EsLaMkv::EsLaMkv() = default;

QByteArray EsLaMkv::cadru(int tip, bool cheie, int codec, quint64 pts, QByteArrayView date)
{
    QByteArray o;
    // Checked on the int, before the cast to quint8 that would turn 257 into 1.
    if (tip == 1 || tip == 2)
        cadru(CadruEs{quint8(tip), cheie, quint8(codec), pts, date}, o);
    return o;
}

QByteArray EsLaMkv::asc(QByteArrayView p)
{
    if (!areAdts(p))
        return QByteArray("\x14\x08", 2); // AAC LC, 16000 Hz, one channel
    const int b2 = octet(p, 2);
    const int b3 = octet(p, 3);
    // The ADTS header stores the profile as object type minus one and splits the three channel
    // bits between bytes 2 and 3. For 0x50 0x80 this gives profil 1, f 4 and c 2, and the result
    // 0x12 0x10: AAC LC, 44100 Hz, two channels.
    const int profil = (b2 >> 6) & 3;
    const int f = (b2 >> 2) & 15;
    int c = ((b2 & 1) << 2) | ((b3 >> 6) & 3);
    if (c == 0)
        c = 1;
    QByteArray o;
    o.append(char(((profil + 1) << 3) | (f >> 1)));
    o.append(char(((f & 1) << 7) | (c << 3)));
    return o;
}

int EsLaMkv::canaleAac(QByteArrayView p)
{
    if (!areAdts(p))
        return 1;
    const int c = ((octet(p, 2) & 1) << 2) | ((octet(p, 3) >> 6) & 3);
    // 0: the layout is in the stream itself; 7 is the eight-channel layout.
    return c == 0 ? 1 : c == 7 ? 8 : c;
}

QByteArrayView EsLaMkv::dateRetinute(const Retinut& r) const
{
    return QByteArrayView(_coadaDate).sliced(r.deLa, r.lungime);
}

int EsLaMkv::ghicesteRata() const
{
    static constexpr int rate[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                     22050, 16000, 12000, 11025, 8000,  7350};
    if (_codecAudio == 12 && !_audio.isEmpty()) {
        const QByteArrayView p = dateRetinute(_coada.at(_audio.first()));
        if (p.size() > 3 && octet(p, 0) == 0xFF) {
            const int f = (octet(p, 2) >> 2) & 15;
            if (f < 13)
                return rate[f];
        }
        return 16000;
    }
    if (_audio.size() < 2)
        return 8000;
    const Retinut& a = _coada.at(_audio.at(0));
    const Retinut& b = _coada.at(_audio.at(1));
    const qint64 d = diferenta(b.pts, a.pts);
    if (d <= 0)
        return 8000;
    // At one byte per sample, the first frame's length over the gap to the second is the sample
    // rate. 320 bytes over 1800 ticks (20 ms) give 16000, and 160 bytes give 8000.
    return qint64(a.lungime) * unSecund / d > 12000 ? 16000 : 8000;
}

void EsLaMkv::scrieAntet(QByteArray& o) const
{
    QByteArray ebml;
    Ebml::elUint(ebml, 0x4286, 1);
    Ebml::elUint(ebml, 0x42F7, 1);
    Ebml::elUint(ebml, 0x42F2, 4);
    Ebml::elUint(ebml, 0x42F3, 8);
    Ebml::elStr(ebml, 0x4282, "matroska");
    Ebml::elUint(ebml, 0x4287, 4);
    Ebml::elUint(ebml, 0x4285, 2);
    Ebml::el(o, 0x1A45DFA3, ebml);

    // The Segment stays open with an unknown size because a live stream has no known end; all that
    // follows, Clusters included, lies inside it.
    Ebml::id(o, 0x18538067);
    Ebml::marimeNecunoscuta(o);

    QByteArray info;
    // One time unit is 1000000 ns, that is 1 ms, which scrie relies on when it divides ticks by
    // 90.
    Ebml::elUint(info, 0x2AD7B1, 1000000);
    Ebml::elStr(info, 0x4D80, "Ostrel");
    Ebml::elStr(info, 0x5741, "Ostrel");
    Ebml::el(o, 0x1549A966, info);

    QByteArray piste;
    {
        QByteArray v;
        Ebml::elUint(v, 0xD7, 1);
        Ebml::elUint(v, 0x73C5, 1);
        Ebml::elUint(v, 0x83, 1);
        Ebml::elUint(v, 0x9C, 0);
        Ebml::elStr(v, 0x86, _codecVideo == 2 ? "V_MPEGH/ISO/HEVC" : "V_MPEG4/ISO/AVC");
        QByteArray video;
        Ebml::elUint(video, 0xB0, 1920);
        Ebml::elUint(video, 0xBA, 1080);
        Ebml::el(v, 0xE0, video);
        Ebml::el(piste, 0xAE, v);
    }
    // Without a declared track scrie drops every audio frame, so a codec outside 10 to 12 leaves a
    // video-only stream.
    if (_codecPista) {
        const int r = _rata.value_or(8000);
        const QByteArrayView primul =
            _audio.isEmpty() ? QByteArrayView() : dateRetinute(_coada.at(_audio.first()));
        QByteArray a;
        Ebml::elUint(a, 0xD7, 2);
        Ebml::elUint(a, 0x73C5, 2);
        Ebml::elUint(a, 0x83, 2);
        Ebml::elUint(a, 0x9C, 0);
        QByteArray audio;
        if (*_codecPista == 12) {
            Ebml::elStr(a, 0x86, "A_AAC");
            Ebml::elBytes(a, 0x63A2, asc(primul));
            Ebml::elFloat(audio, 0xB5, r);
            Ebml::elUint(audio, 0x9F, quint64(canaleAac(primul)));
        } else {
            QByteArray wfx; // WAVEFORMATEX
            le16(wfx, *_codecPista == 10 ? 6 : 7);
            le16(wfx, 1);
            le32(wfx, quint32(r));
            le32(wfx, quint32(r));
            le16(wfx, 1);
            le16(wfx, 8);
            le16(wfx, 0);
            Ebml::elStr(a, 0x86, "A_MS/ACM");
            Ebml::elBytes(a, 0x63A2, wfx);
            Ebml::elFloat(audio, 0xB5, r);
            Ebml::elUint(audio, 0x9F, 1);
            Ebml::elUint(audio, 0x6264, 8);
        }
        Ebml::el(a, 0xE1, audio);
        Ebml::el(piste, 0xAE, a);
    }
    Ebml::el(o, 0x1654AE6B, piste);
}

void EsLaMkv::cadru(const CadruEs& c, QByteArray& o)
{
    // Only video and audio have a track; anything else would corrupt the audio track.
    if (c.tip != 1 && c.tip != 2)
        return;
    if (_antetScris) {
        scrie(c, o);
        return;
    }

    if (!_ptsCheie) {
        if (c.tip != 1 || !c.cheie)
            return; // nothing can be played before the first key frame
        _ptsCheie = c.pts & masca33;
    }

    _coada.append(Retinut{c.tip, c.cheie, c.codec, c.pts & masca33, _coadaDate.size(), c.date.size()});
    _coadaDate.append(c.date);
    if (c.tip == 2) {
        if (!_codecAudio)
            _codecAudio = c.codec;
        _audio.append(_coada.size() - 1);
    }

    // Holding ends at whichever comes first: a second audio frame, whose pts ghicesteRata needs,
    // more than a second of pts since the key frame, more than 200 frames, or more than 16 MiB.
    // The test runs only when a frame arrives.
    if (_audio.size() < 2 && diferenta(c.pts, *_ptsCheie) <= unSecund && _coada.size() <= maxRetinute
        && _coadaDate.size() <= maxOctetiRetinuti)
        return;

    // The queue starts with the key frame, so its first entry gives the video codec. These fields
    // must be set before scrieAntet reads them, while the queue still holds the audio.
    _codecVideo = _coada.first().codec;
    _rata = ghicesteRata();
    if (_codecAudio && codecAudioCunoscut(*_codecAudio))
        _codecPista = _codecAudio;
    const qsizetype nevoie = o.size() + 512 + _coadaDate.size() + 32 * _coada.size();
    if (o.capacity() < nevoie)
        o.reserve(nevoie);
    scrieAntet(o);
    _antetScris = true;
    for (const Retinut& r : std::as_const(_coada))
        scrie(CadruEs{r.tip, r.cheie, r.codec, r.pts, dateRetinute(r)}, o);
    _coada = {};
    _coadaDate = {};
    _audio = {};
}

void EsLaMkv::deschideCluster(QByteArray& o, qint64 t)
{
    // The Cluster's size is unknown as well; the next Cluster's id ends it. t is in milliseconds
    // from the first written frame, and scrie stores block times relative to it.
    _startCluster = t;
    Ebml::id(o, 0x1F43B675);
    Ebml::marimeNecunoscuta(o);
    Ebml::elUint(o, 0xE7, quint64(t));
}

void EsLaMkv::scrie(const CadruEs& c, QByteArray& o)
{
    if (c.tip == 2 && !_codecAudio)
        _codecAudio = c.codec;

    const quint64 pts = c.pts & masca33;
    if (!_pornit) {
        _pornit = true;
        _ref = pts;
        _refTicks = 0;
    }
    // The time line follows the newest pts, so it runs on across the 2^33 wrap and past
    // 26.5 hours; a frame older than the first written one has no place in it.
    const qint64 d = diferenta(pts, _ref);
    // With _ref at 2^33 - 900, _refTicks 9000 and pts 900, d is 1800 across the wrap, ticks 10800
    // and t 120 ms.
    const qint64 ticks = _refTicks + d;
    if (ticks < 0)
        return;
    if (d > 0) {
        _ref = pts;
        _refTicks = ticks;
    }
    const qint64 t = ticks / 90;

    // A key frame older than the open Cluster stays in it: Cluster times never go back.
    if (c.tip == 1 && (_startCluster < 0 || (c.cheie && t >= _startCluster) || t - _startCluster > 30000))
        deschideCluster(o, t);
    if (_startCluster < 0)
        return;
    // A block stores its time as a signed 16-bit offset from the Cluster. Video already opens a
    // new one after 30000 ms, so only audio reaches the upper branch: at t 40000 with a Cluster at
    // 5000 the offset would be 35000, so one opens at 40000.
    qint64 r = t - _startCluster;
    if (r < -32768) {
        r = -32768;
    } else if (r > 32767) {
        deschideCluster(o, t);
        r = 0;
    }
    // Audio goes only into the track the header declared, and only in its codec.
    if (c.tip == 2 && (!_codecPista || c.codec != *_codecPista))
        return;

    Ebml::id(o, 0xA3);
    Ebml::marime(o, quint64(4 + c.date.size()));
    // Track number with its length marker, two bytes of relative time, then flags. A video key
    // frame 40 ms into its Cluster gives 0x81 0x00 0x28 0x80; audio frames all carry the key flag.
    const char bloc[4] = {char(c.tip == 1 ? 0x81 : 0x82), char((r >> 8) & 0xFF), char(r & 0xFF),
                          char(c.tip == 2 || c.cheie ? 0x80 : 0x00)};
    o.append(bloc, 4);
    o.append(c.date);
}

// ---------------------------------------------------------------------------------------
// ConvertorEs

bool ConvertorEs::adauga(QByteArrayView bucata, QByteArray& iesire)
{
    // The Matroska framing of a frame is smaller than its RES1 header, so the bytes that
    // came in (plus room for a Cluster) usually hold what goes out.
    const qsizetype nevoie = iesire.size() + _taietor.retinut() + bucata.size() + 256;
    // Doubling the capacity keeps a buffer reused across chunks from being reallocated for each
    // small growth.
    if (iesire.capacity() < nevoie)
        iesire.reserve(qMax(nevoie, 2 * iesire.capacity()));
    // The frame's view is valid only during the callback, so cadru copies the payload before
    // returning. Frames cut before a failure are already in iesire when false is returned.
    const auto stare = _taietor.adauga(bucata, [&](const CadruEs& c) { _mkv.cadru(c, iesire); });
    return stare == TaietorEs::Stare::Bun;
}

QByteArray ConvertorEs::adauga(QByteArrayView bucata)
{
    QByteArray o;
    adauga(bucata, o);
    if (o.isEmpty())
        return {};
    return o;
}
