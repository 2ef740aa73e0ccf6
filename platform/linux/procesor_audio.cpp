#include "procesor_audio.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <cstring>

namespace platforma {

namespace {

constexpr qint64 msCadru = 10;
// Far sound this far behind the microphone can hold no echo of what the microphone hears.
constexpr qint64 msPreaVechi = 500;
// What is kept of far sound that waits for the microphone (the microphone may be late).
constexpr size_t cadreDeparteMaxim = 200;

void umple(webrtc::AudioFrame& f, const int16_t* s)
{
    f.sample_rate_hz_ = ProcesorAudio::rata;
    f.num_channels_ = 1;
    f.samples_per_channel_ = ProcesorAudio::esantioaneCadru;
    f.interleaved_ = true;
    std::memcpy(f.data_, s, sizeof(int16_t) * ProcesorAudio::esantioaneCadru);
}

} // namespace

ProcesorAudio::ProcesorAudio(bool anulareEcou) : ecou_(anulareEcou)
{
    webrtc::Config c;
    // The delays of the two devices are unknown and change: the canceller finds them itself.
    c.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    c.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    // The experimental gain control drives an analog volume that the capture does not own.
    c.Set<webrtc::ExperimentalAgc>(new webrtc::ExperimentalAgc(false));
    apm_.reset(webrtc::AudioProcessing::Create(c));
    apm_->high_pass_filter()->Enable(true);
    apm_->noise_suppression()->set_level(webrtc::NoiseSuppression::kHigh);
    apm_->noise_suppression()->Enable(true);
    apm_->gain_control()->set_mode(webrtc::GainControl::kAdaptiveDigital);
    apm_->gain_control()->set_target_level_dbfs(6);
    apm_->gain_control()->set_compression_gain_db(9);
    apm_->gain_control()->enable_limiter(true);
    apm_->gain_control()->Enable(true);
    if (ecou_) {
        apm_->echo_cancellation()->enable_drift_compensation(false);
        apm_->echo_cancellation()->set_suppression_level(webrtc::EchoCancellation::kHighSuppression);
        apm_->echo_cancellation()->Enable(true);
    }
}

ProcesorAudio::~ProcesorAudio() = default;

void ProcesorAudio::departe(const QByteArray& pcm, qint64 ms)
{
    if (!ecou_)
        return;
    restDeparte_ += pcm;
    const qsizetype n = restDeparte_.size() / octetiCadru;
    for (qsizetype i = 0; i < n; ++i) {
        CadruDeparte c;
        c.s.resize(esantioaneCadru);
        std::memcpy(c.s.data(), restDeparte_.constData() + i * octetiCadru, octetiCadru);
        // The last whole frame ends with the piece (what is left over came after it).
        const qint64 rest = (restDeparte_.size() - (i + 1) * octetiCadru) / 2;
        c.ms = ms - rest * 1000 / rata;
        departe_.push_back(std::move(c));
    }
    restDeparte_.remove(0, n * octetiCadru);
    while (departe_.size() > cadreDeparteMaxim)
        departe_.pop_front();
}

void ProcesorAudio::analizeazaPana(qint64 ms)
{
    while (!departe_.empty() && departe_.front().ms < ms - msPreaVechi)
        departe_.pop_front();
    webrtc::AudioFrame f;
    while (!departe_.empty() && departe_.front().ms <= ms) {
        umple(f, departe_.front().s.data());
        apm_->ProcessReverseStream(&f);
        ++cadreDeparte_;
        departe_.pop_front();
    }
}

QByteArray ProcesorAudio::aproape(const QByteArray& pcm, qint64 ms)
{
    restAproape_ += pcm;
    const qsizetype n = restAproape_.size() / octetiCadru;
    QByteArray iesire(n * octetiCadru, Qt::Uninitialized);
    webrtc::AudioFrame f;
    for (qsizetype i = 0; i < n; ++i) {
        const auto* s = reinterpret_cast<const int16_t*>(restAproape_.constData() + i * octetiCadru);
        const qint64 rest = (restAproape_.size() - (i + 1) * octetiCadru) / 2;
        const qint64 capturat = ms - rest * 1000 / rata;
        if (ecou_) {
            analizeazaPana(capturat);
            // A nominal delay; the delay-agnostic mode corrects it.
            apm_->set_stream_delay_ms(int(2 * msCadru));
        }
        umple(f, s);
        apm_->ProcessStream(&f);
        std::memcpy(iesire.data() + i * octetiCadru, f.data_, octetiCadru);
    }
    restAproape_.remove(0, n * octetiCadru);
    return iesire;
}

} // namespace platforma
