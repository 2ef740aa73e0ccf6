/*
 * Lets the first caller read the store while later ones wait on its promise.
 */
#include "nucleu/citire_unica.h"

#include "nucleu/store.h"

#include <QFuture>
#include <QPromise>

#include <QCoroFuture>

CitireUnica::CitireUnica() = default;
CitireUnica::~CitireUnica() = default;

QCoro::Task<> CitireUnica::citeste(QString cheie, std::function<void(const QString&)> aplica)
{
    if (p_) {
        QFuture<void> f = p_->future();
        co_await f;
        co_return;
    }
    p_ = std::make_shared<QPromise<void>>();
    p_->start();
    // Identifies this read, since uita or a newer read may replace p_ meanwhile.
    auto eu = p_;
    auto citire = Store::_get(cheie);
    const QString text = co_await citire;
    if (p_ == eu)
        aplica(text);
    // Done even after uita, so that callers already waiting resume.
    eu->finish();
}

bool CitireUnica::gata() const { return p_ && p_->future().isFinished(); }

void CitireUnica::uita() { p_.reset(); }
