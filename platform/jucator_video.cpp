#include "jucator_video.h"

#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace platforma {

namespace {

// Waits for a player's initialisation. The player emits schimbat() many times in a row, so
// the awaiter listens through a context object of its own and resumes from a posted call
// on it: a late emission, or a pending call after the wait ended, reaches nothing.
class AsteptareInitializare {
    struct Stare {
        QPointer<JucatorVideo> j;
        std::chrono::milliseconds limita {0};
        QObject* context = nullptr;
        std::coroutine_handle<> h;
        bool terminat = false;
        ~Stare() { delete context; }
        bool decis() const { return !j->stare().eroare.isEmpty() || j->stare().initializat; }
    };
    std::shared_ptr<Stare> s_;

public:
    AsteptareInitializare(JucatorVideo* j, std::chrono::milliseconds limita) : s_(std::make_shared<Stare>())
    {
        s_->j = j;
        s_->limita = limita;
    }

    bool await_ready() const { return !s_->j || s_->decis(); }

    void await_suspend(std::coroutine_handle<> h)
    {
        s_->h = h;
        s_->context = new QObject;
        // The calls hold the state weakly: it goes with the coroutine's frame.
        const std::weak_ptr<Stare> slab = s_;
        auto termina = [slab] {
            const auto s = slab.lock();
            if (!s || s->terminat)
                return;
            s->terminat = true;
            QMetaObject::invokeMethod(s->context, [slab] {
                if (const auto s = slab.lock())
                    s->h.resume();
            }, Qt::QueuedConnection);
        };
        QObject::connect(s_->j, &JucatorVideo::schimbat, s_->context, [slab, termina] {
            const auto s = slab.lock();
            if (s && s->j && s->decis())
                termina();
        });
        QObject::connect(s_->j, &QObject::destroyed, s_->context, termina);
        QTimer::singleShot(s_->limita, s_->context, termina);
    }

    bool await_resume()
    {
        if (s_->context) {
            // Resumed from a call on the context: it goes once that call has returned.
            s_->context->deleteLater();
            s_->context = nullptr;
        }
        return s_->j && s_->j->stare().initializat && s_->j->stare().eroare.isEmpty();
    }
};

} // namespace

JucatorVideo::~JucatorVideo() = default;

QCoro::Task<bool> JucatorVideo::initializeaza(std::chrono::milliseconds limita)
{
    AsteptareInitializare a(this, limita);
    co_return co_await a;
}

} // namespace platforma

#include "moc_jucator_video.cpp"
