#pragma once
// Work handed to a thread pool, its result awaited on the UI thread as a QFuture (co_await
// it with QCoro): for jobs that must not hold the UI thread up, such as file writes and
// picture decoding. A pool of one thread runs its jobs in the order they were given.
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>

template <class R> QFuture<R> peFir(QThreadPool& fir, std::function<R()> lucru)
{
    auto promisiune = std::make_shared<QPromise<R>>();
    promisiune->start();
    QFuture<R> f = promisiune->future();
    fir.start([promisiune, lucru = std::move(lucru)] {
        promisiune->addResult(lucru());
        promisiune->finish();
    });
    return f;
}
