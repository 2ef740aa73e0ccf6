#pragma once
// The processing of the microphone's sound before it is sent: 16 kHz mono 16-bit PCM in
// frames of 10 ms (160 samples) through webrtc-audio-processing, with a high-pass filter,
// noise suppression and adaptive digital gain control always on, and echo cancellation when
// the far end (what the computer plays) is fed in.
//
// The two streams arrive on their own clocks and in pieces of any size, each stamped with the
// moment it arrived (milliseconds of one monotonic clock). Before each microphone frame, the far
// frames that had arrived by the moment that frame was captured are handed to the canceller, in
// order; far sound older than half a second behind the microphone is dropped, since no echo
// comes that late. The canceller estimates the remaining delay itself (delay-agnostic mode), so
// the two devices' latencies need not be known.
//
// Cost: one pass over each frame in each direction; the processing of 10 ms takes well under a
// millisecond. Not thread-safe: feed both streams from one thread.
#include <QByteArray>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace webrtc { class AudioProcessing; }

namespace platforma {

class ProcesorAudio {
public:
    static constexpr int rata = 16000;
    static constexpr int esantioaneCadru = 160; // 10 ms
    static constexpr int octetiCadru = esantioaneCadru * 2;

    // `anulareEcou`: cancel the echo of the far end fed through departe().
    explicit ProcesorAudio(bool anulareEcou);
    ~ProcesorAudio();
    ProcesorAudio(const ProcesorAudio&) = delete;
    ProcesorAudio& operator=(const ProcesorAudio&) = delete;

    bool anulareEcou() const { return ecou_; }

    // Far-end sound that arrived at `ms` (its last sample played then). Ignored without echo
    // cancellation.
    void departe(const QByteArray& pcm, qint64 ms);
    // Microphone sound that arrived at `ms` (its last sample captured then). Returns the
    // processed sound of every whole frame completed so far; an odd part waits for the next
    // piece, so the output always holds whole frames.
    QByteArray aproape(const QByteArray& pcm, qint64 ms);

    // Far frames handed to the canceller so far (tests).
    qint64 cadreDeparte() const { return cadreDeparte_; }

private:
    struct CadruDeparte {
        std::vector<int16_t> s;
        qint64 ms = 0; // when its last sample played
    };
    void analizeazaPana(qint64 ms);

    std::unique_ptr<webrtc::AudioProcessing> apm_;
    bool ecou_;
    QByteArray restAproape_, restDeparte_;
    std::deque<CadruDeparte> departe_;
    qint64 cadreDeparte_ = 0;
};

} // namespace platforma
