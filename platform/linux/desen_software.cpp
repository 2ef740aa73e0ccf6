#include "desen_software.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace platforma {

namespace {

// The conversions of every picture: short jobs, a few threads.
QThreadPool& lucratori()
{
    static QThreadPool* p = [] {
        auto* q = new QThreadPool;
        q->setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
        return q;
    }();
    return *p;
}

// libmpv wants the stride and the pointer aligned to 64 bytes.
QImage imagineAliniata(QSize t)
{
    const qsizetype pas = (qsizetype(t.width()) * 4 + 63) / 64 * 64;
    void* mem = std::aligned_alloc(64, size_t(pas) * size_t(t.height()));
    if (!mem)
        return {};
    QImage i(static_cast<uchar*>(mem), t.width(), t.height(), pas, QImage::Format_RGB32,
             [](void* m) { std::free(m); }, mem);
    i.fill(Qt::black);
    return i;
}

} // namespace

Cadru felCadru(mpv_render_context* ctx)
{
    mpv_render_frame_info info {};
    if (mpv_render_context_get_info(ctx, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info}) < 0)
        return Cadru::Nou;
    if (!(info.flags & MPV_RENDER_FRAME_INFO_PRESENT) || (info.flags & MPV_RENDER_FRAME_INFO_REPEAT))
        return Cadru::Acelasi;
    return (info.flags & MPV_RENDER_FRAME_INFO_REDRAW) ? Cadru::Redesenat : Cadru::Nou;
}

struct DesenSoftware::Stare {
    std::weak_ptr<Stare> eu;
    // The render context and the image being converted: one conversion at a time.
    std::mutex randare;
    mpv_render_context* ctx = nullptr;
    QImage spate;
    // What a job reads without the conversion's lock.
    std::atomic<bool> programat {false}; // a job is queued and has not started yet
    std::atomic<bool> forteaza {false};  // convert the current frame even if it did not change
    std::atomic<quint64> tinta {0};      // width << 32 | height
    // The finished image and its way to the UI thread.
    std::mutex predare;
    QImage gata;
    bool areGata = false;
    int noi = 0;           // new video frames converted since the UI thread last took an image
    bool inDrum = false;   // a call to the UI thread is posted
    DesenSoftware* proprietar = nullptr; // UI thread only
    std::atomic<bool> desprins {false}; // the picture went; the context awaits its free

    static void laActualizare(void* p)
    {
        // libmpv's thread: a job, unless one is already waiting to start.
        auto* s = static_cast<Stare*>(p);
        s->programeaza();
    }

    void programeaza()
    {
        if (programat.exchange(true))
            return;
        if (const std::shared_ptr<Stare> s = eu.lock())
            lucratori().start([s] { s->lucreaza(); });
    }

    void lucreaza()
    {
        const std::lock_guard<std::mutex> l(randare);
        programat = false; // from here on a new frame queues a new job
        if (!ctx || desprins)
            return;
        const bool cadru = mpv_render_context_update(ctx) & MPV_RENDER_UPDATE_FRAME;
        const bool fortat = forteaza.exchange(false);
        if (!cadru && !fortat)
            return;
        const Cadru fel = cadru ? felCadru(ctx) : Cadru::Redesenat;
        const bool nouAcum = fel == Cadru::Nou;
        bool sari = fel == Cadru::Acelasi && !fortat;
        const quint64 t = tinta.load();
        const QSize marime(int(t >> 32), int(t & 0xffffffffu));
        if (marime.isEmpty())
            sari = true;
        if (!sari && spate.size() != marime)
            spate = imagineAliniata(marime);
        if (spate.isNull())
            sari = true;
        int dim[2] = {marime.width(), marime.height()};
        size_t pas = sari ? 0 : size_t(spate.bytesPerLine());
        int blocheaza = 0;
        int fara = sari ? 1 : 0;
        mpv_render_param p[] = {
            // Never wait for the frame's display time: the frame is shown when it is ready.
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blocheaza},
            // A frame that did not change is only taken from libmpv.
            {MPV_RENDER_PARAM_SKIP_RENDERING, &fara},
            {MPV_RENDER_PARAM_SW_SIZE, dim},
            // The byte order of the window's own pixels (QImage::Format_RGB32 in memory):
            // painting the image is a copy, with no conversion of each pixel.
            {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
            {MPV_RENDER_PARAM_SW_STRIDE, &pas},
            {MPV_RENDER_PARAM_SW_POINTER, sari ? nullptr : spate.bits()},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpv_render_context_render(ctx, p) < 0 || sari)
            return;
        const std::lock_guard<std::mutex> lp(predare);
        std::swap(spate, gata);
        areGata = true;
        noi += nouAcum ? 1 : 0;
        if (inDrum)
            return;
        inDrum = true;
        // Through the application object, which outlives every picture: a picture may go
        // (detached, see desprinde) while this conversion still runs; on the UI thread the
        // owner is then gone and the image is dropped.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [slab = eu] {
                if (const std::shared_ptr<Stare> s = slab.lock(); s && s->proprietar)
                    s->proprietar->ia();
            },
            Qt::QueuedConnection);
    }
};

DesenSoftware::DesenSoftware(mpv_handle* h, std::function<void(int noi)> gata)
    : s_(std::make_shared<Stare>()), gata_(std::move(gata))
{
    s_->eu = s_;
    s_->proprietar = this;
    mpv_render_param p[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (!h || mpv_render_context_create(&s_->ctx, h, p) < 0) {
        s_->ctx = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(s_->ctx, &Stare::laActualizare, s_.get());
}

DesenSoftware::~DesenSoftware()
{
    s_->proprietar = nullptr;
    // Detached: the render context is the returned call's, and the lock would wait for a
    // conversion under way.
    if (s_->desprins)
        return;
    const std::lock_guard<std::mutex> l(s_->randare);
    if (s_->ctx)
        mpv_render_context_free(s_->ctx);
    s_->ctx = nullptr;
}

std::function<void()> DesenSoftware::desprinde()
{
    // Without the conversion's lock: a conversion under way would hold the UI thread up.
    s_->proprietar = nullptr;
    s_->desprins = true;
    return [s = s_] {
        const std::lock_guard<std::mutex> l(s->randare);
        if (s->ctx)
            mpv_render_context_free(s->ctx);
        s->ctx = nullptr;
    };
}

bool DesenSoftware::pregatit() const { return s_->ctx != nullptr; }

void DesenSoftware::seteazaTinta(QSize tinta)
{
    const quint64 t = quint64(std::max(0, tinta.width())) << 32 | quint64(std::max(0, tinta.height()));
    if (s_->tinta.exchange(t) == t)
        return;
    s_->forteaza = true;
    s_->programeaza();
}

void DesenSoftware::ia()
{
    int noi = 0;
    {
        const std::lock_guard<std::mutex> l(s_->predare);
        s_->inDrum = false;
        if (!s_->areGata)
            return;
        std::swap(s_->gata, fata_);
        s_->areGata = false;
        noi = std::exchange(s_->noi, 0);
    }
    if (gata_)
        gata_(noi);
}

} // namespace platforma
