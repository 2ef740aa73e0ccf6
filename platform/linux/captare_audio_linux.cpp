#include "captare_audio_linux.h"
#include "procesor_audio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <pulse/pulseaudio.h>

#include <chrono>

namespace platforma {

namespace {

qint64 acumMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The sound server names the monitor of an output after it; it is what the computer plays,
// never a microphone.
bool esteMonitor(const QAudioDevice& d) { return d.id().endsWith(".monitor"); }

// The sound servers' echo-cancel modules name their source "echo-cancel-source" and describe it
// as "Echo-Cancel Source" unless told otherwise.
bool esteAnulatEcou(const QAudioDevice& d)
{
    const QString t = QString::fromUtf8(d.id()) + u' ' + d.description();
    return t.contains(QLatin1String("echo-cancel"), Qt::CaseInsensitive)
        || t.contains(QLatin1String("echo cancel"), Qt::CaseInsensitive);
}

// The microphone to read: the system's echo-cancelled source where there is one, else the
// default input, else any input; never the monitor of an output. Null when there is none.
QAudioDevice alegeIntrare(bool* ecouSistem)
{
    const QList<QAudioDevice> lista = QMediaDevices::audioInputs();
    for (const QAudioDevice& d : lista) {
        if (!esteMonitor(d) && esteAnulatEcou(d)) {
            *ecouSistem = true;
            return d;
        }
    }
    *ecouSistem = false;
    const QAudioDevice implicit = QMediaDevices::defaultAudioInput();
    if (!implicit.isNull() && !esteMonitor(implicit))
        return implicit;
    for (const QAudioDevice& d : lista)
        if (!esteMonitor(d))
            return d;
    return {};
}

// The microphone through Qt Multimedia.
class SursaQAudio final : public SursaPcm {
public:
    explicit SursaQAudio(QAudioDevice d) : dispozitiv_(std::move(d)) {}
    ~SursaQAudio() override { inchide(); }

    QString deschide(std::function<void(const QByteArray&, qint64)> date) override
    {
        inchide();
        QAudioFormat f;
        f.setSampleRate(ProcesorAudio::rata);
        f.setChannelCount(1);
        f.setSampleFormat(QAudioFormat::Int16);
        sursa_ = new QAudioSource(dispozitiv_, f);
        // Small pieces keep the microphone close in time to the far end it is matched with.
        sursa_->setBufferSize(ProcesorAudio::octetiCadru * 4);
        QIODevice* io = sursa_->start();
        if (!io || sursa_->error() != QAudio::NoError || sursa_->state() == QAudio::StoppedState) {
            inchide();
            return QStringLiteral("Microfonul nu poate fi deschis.");
        }
        io_ = io;
        QObject::connect(io, &QIODevice::readyRead, sursa_, [io, date = std::move(date)] {
            const QByteArray b = io->readAll();
            if (!b.isEmpty())
                date(b, acumMs());
        });
        return {};
    }

    void inchide() override
    {
        if (!sursa_)
            return;
        if (io_)
            QObject::disconnect(io_, nullptr, sursa_, nullptr);
        sursa_->stop();
        // It may be closed from within its own delivery.
        sursa_->deleteLater();
        sursa_ = nullptr;
    }

private:
    QAudioDevice dispozitiv_;
    QAudioSource* sursa_ = nullptr;
    QPointer<QIODevice> io_;
};

// The monitor of the default output, read from the sound server on its own thread; the pieces
// are handed to the UI thread.
class SursaMonitorPulse final : public SursaPcm {
public:
    ~SursaMonitorPulse() override { inchide(); }

    QString deschide(std::function<void(const QByteArray&, qint64)> date) override
    {
        inchide();
        date_ = std::move(date);
        bucla_ = pa_threaded_mainloop_new();
        if (!bucla_)
            return esec();
        ctx_ = pa_context_new(pa_threaded_mainloop_get_api(bucla_), "Ostrel Zadeda");
        if (!ctx_)
            return esec();
        pa_context_set_state_callback(ctx_, &SursaMonitorPulse::semnal, bucla_);
        if (pa_context_connect(ctx_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return esec();
        pa_threaded_mainloop_lock(bucla_);
        if (pa_threaded_mainloop_start(bucla_) < 0) {
            pa_threaded_mainloop_unlock(bucla_);
            return esec();
        }
        bool ok = asteapta([this] { return int(pa_context_get_state(ctx_)); }, PA_CONTEXT_READY);
        if (ok) {
            const pa_sample_spec ss {PA_SAMPLE_S16LE, uint32_t(ProcesorAudio::rata), 1};
            flux_ = pa_stream_new(ctx_, "ecou", &ss, nullptr);
            ok = flux_ != nullptr;
        }
        if (ok) {
            pa_stream_set_state_callback(flux_, &SursaMonitorPulse::semnalFlux, bucla_);
            pa_stream_set_read_callback(flux_, &SursaMonitorPulse::citire, this);
            pa_buffer_attr a;
            a.maxlength = uint32_t(-1);
            a.tlength = a.prebuf = a.minreq = uint32_t(-1);
            a.fragsize = ProcesorAudio::octetiCadru;
            ok = pa_stream_connect_record(flux_, "@DEFAULT_MONITOR@", &a, PA_STREAM_ADJUST_LATENCY) == 0
                && asteapta([this] { return int(pa_stream_get_state(flux_)); }, PA_STREAM_READY);
        }
        pa_threaded_mainloop_unlock(bucla_);
        return ok ? QString() : esec();
    }

    void inchide() override
    {
        date_ = nullptr;
        if (!bucla_)
            return;
        pa_threaded_mainloop_stop(bucla_);
        if (flux_) {
            pa_stream_disconnect(flux_);
            pa_stream_unref(flux_);
            flux_ = nullptr;
        }
        if (ctx_) {
            pa_context_disconnect(ctx_);
            pa_context_unref(ctx_);
            ctx_ = nullptr;
        }
        pa_threaded_mainloop_free(bucla_);
        bucla_ = nullptr;
    }

private:
    QString esec()
    {
        inchide();
        return QStringLiteral("Ieșirea de sunet nu poate fi ascultată.");
    }

    // Waits (holding the loop's lock) until `stare` reaches `tinta` or fails. States below
    // the target are the ways towards it; every other value is a failure.
    template <class F> bool asteapta(F stare, int tinta)
    {
        for (;;) {
            const int s = stare();
            if (s == tinta)
                return true;
            const bool spre = tinta == PA_CONTEXT_READY
                ? (s == PA_CONTEXT_UNCONNECTED || s == PA_CONTEXT_CONNECTING || s == PA_CONTEXT_AUTHORIZING
                   || s == PA_CONTEXT_SETTING_NAME)
                : s == PA_STREAM_CREATING;
            if (!spre)
                return false;
            pa_threaded_mainloop_wait(bucla_);
        }
    }

    static void semnal(pa_context*, void* bucla) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(bucla), 0); }
    static void semnalFlux(pa_stream*, void* bucla) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(bucla), 0); }

    // On the sound server's thread.
    static void citire(pa_stream* s, size_t, void* eu)
    {
        auto* m = static_cast<SursaMonitorPulse*>(eu);
        while (pa_stream_readable_size(s) > 0) {
            const void* d = nullptr;
            size_t n = 0;
            if (pa_stream_peek(s, &d, &n) < 0 || n == 0)
                return;
            // A hole in the stream is silence.
            QByteArray b = d ? QByteArray(static_cast<const char*>(d), qsizetype(n)) : QByteArray(qsizetype(n), '\0');
            pa_stream_drop(s);
            const qint64 t = acumMs();
            QMetaObject::invokeMethod(&m->context_, [m, b = std::move(b), t] {
                if (m->date_)
                    m->date_(b, t);
            }, Qt::QueuedConnection);
        }
    }

    // Receives the pieces on the UI thread; pieces still queued go with it.
    QObject context_;
    std::function<void(const QByteArray&, qint64)> date_;
    pa_threaded_mainloop* bucla_ = nullptr;
    pa_context* ctx_ = nullptr;
    pa_stream* flux_ = nullptr;
};

// A source released from within its own delivery is deleted on a later turn of the loop.
void elibereazaMaiTarziu(std::unique_ptr<SursaPcm> s)
{
    if (!s)
        return;
    s->inchide();
    QTimer::singleShot(0, [p = std::shared_ptr<SursaPcm>(std::move(s))] {});
}

} // namespace

std::unique_ptr<SursaPcm> sursaMicrofonSistem(bool* ecouSistem)
{
    bool ecou = false;
    const QAudioDevice d = alegeIntrare(&ecou);
    if (ecouSistem)
        *ecouSistem = ecou;
    if (d.isNull())
        return nullptr;
    return std::make_unique<SursaQAudio>(d);
}

std::unique_ptr<SursaPcm> sursaMonitorIesire() { return std::make_unique<SursaMonitorPulse>(); }

MicrofonLinux::MicrofonLinux(SurseAudio surse) : surse_(std::move(surse)) {}

MicrofonLinux::~MicrofonLinux()
{
    if (microfon_)
        microfon_->inchide();
    if (monitor_)
        monitor_->inchide();
}

bool MicrofonLinux::permisiune()
{
    std::unique_ptr<SursaPcm> s = surse_.microfon ? surse_.microfon() : sursaMicrofonSistem();
    faraDispozitiv_ = !s;
    if (!s)
        return false;
    const bool ok = s->deschide([](const QByteArray&, qint64) {}).isEmpty();
    elibereazaMaiTarziu(std::move(s));
    return ok;
}

QString MicrofonLinux::porneste(std::function<void(const QByteArray&)> bucata)
{
    opreste();
    bool ecouSistem = surse_.ecouSistem;
    microfon_ = surse_.microfon ? surse_.microfon() : sursaMicrofonSistem(&ecouSistem);
    if (!microfon_)
        return QStringLiteral("Nu există niciun microfon.");
    if (!ecouSistem) {
        monitor_ = surse_.monitor ? surse_.monitor() : sursaMonitorIesire();
        if (monitor_ && !monitor_->deschide([this](const QByteArray& b, qint64 t) {
                if (procesor_)
                    procesor_->departe(b, t);
            }).isEmpty())
            monitor_.reset();
        if (!monitor_)
            qInfo("captare audio: nu există ieșire de sunet de ascultat; anularea ecoului este oprită");
    }
    procesor_ = std::make_unique<ProcesorAudio>(monitor_ != nullptr);
    const QString e = microfon_->deschide([this, bucata = std::move(bucata)](const QByteArray& b, qint64 t) {
        if (!procesor_)
            return;
        const QByteArray iesire = procesor_->aproape(b, t);
        if (!iesire.isEmpty() && bucata)
            bucata(iesire);
    });
    if (!e.isEmpty()) {
        opreste();
        return e;
    }
    anulare_ = ecouSistem ? AnulareEcou::Sistem : monitor_ ? AnulareEcou::Proprie : AnulareEcou::Niciuna;
    pornit_ = true;
    return {};
}

void MicrofonLinux::opreste()
{
    pornit_ = false;
    elibereazaMaiTarziu(std::move(microfon_));
    elibereazaMaiTarziu(std::move(monitor_));
    procesor_.reset();
}

} // namespace platforma
