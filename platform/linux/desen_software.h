#pragma once
// The software path of a video picture: libmpv's software renderer converts each new frame,
// scaled to the size the picture is shown at in the same pass, on a worker thread; the UI
// thread only takes the finished image and repaints. A frame that did not change (a repeat)
// is taken from libmpv without being converted.
//
//   auto d = std::make_unique<DesenSoftware>(h, [widget](int noi) { ... widget->update(); });
//   if (!d->pregatit()) ...                 // no render context could be made
//   d->seteazaTinta(QSize(400, 225));       // converts the current frame again at that size
//   painter.drawImage(..., d->imagine());   // UI thread: the last finished picture
//
// Three images per picture: one being converted, one finished and waiting for the UI thread,
// one shown; a finished image that the UI thread has not taken yet is replaced by a newer one
// (frames that arrive together, as a stream delivers them after a stall, are converted each but
// only the newest reaches the screen: the picture never falls behind). The conversions of all
// pictures share a small pool of threads. Destroying the object frees the render context: no
// conversion runs after it.
//
// `gata` runs on the UI thread (posted through the application object; never after the
// object is destroyed or detached), once per batch of finished images, with the number of new
// video frames converted in it.
#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

struct mpv_handle;
struct mpv_render_context;

namespace platforma {

// What the frame about to be rendered is: a new video frame, the last one drawn again with a
// change (a redraw: the zoom moved, the window changed, playback stopped on it), or the same
// picture again (a repeat, or nothing to present).
enum class Cadru { Nou, Redesenat, Acelasi };
Cadru felCadru(mpv_render_context* ctx);

class DesenSoftware {
public:
    DesenSoftware(mpv_handle* h, std::function<void(int noi)> gata);
    ~DesenSoftware();
    DesenSoftware(const DesenSoftware&) = delete;
    DesenSoftware& operator=(const DesenSoftware&) = delete;

    bool pregatit() const;
    // For a picture that goes together with its core: from now on nothing is converted or
    // handed over, and the render context is freed by the returned call instead of the
    // destructor. Freeing it waits for libmpv to take its video output down, which can take
    // tens of milliseconds; the call belongs on the thread that then destroys the core (any
    // thread will do: the software renderer has no graphics context), before that destruction.
    std::function<void()> desprinde();
    // The size to convert to, in pixels; a change converts the current frame again.
    void seteazaTinta(QSize tinta);
    // The last finished picture; null before the first.
    const QImage& imagine() const { return fata_; }

    struct Stare;

private:
    void ia(); // UI thread: takes the finished image

    std::shared_ptr<Stare> s_;
    QImage fata_;
    std::function<void(int)> gata_;
};

} // namespace platforma
