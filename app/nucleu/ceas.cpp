#include "nucleu/ceas.h"

#include <QPointer>
#include <QTimer>

namespace {

class TemporizatorQt final : public Temporizator {
public:
    TemporizatorQt(std::chrono::milliseconds dupa, std::function<void()> fn) : timer_(new QTimer)
    {
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::CoarseTimer);
        QObject::connect(timer_, &QTimer::timeout, timer_, [fn = std::move(fn)] {
            // The callback may cancel this very timer; the QTimer itself is only deleted
            // later, so the copy of the function stays valid while it runs.
            auto f = fn;
            f();
        });
        timer_->start(dupa);
    }
    ~TemporizatorQt() override
    {
        if (timer_) {
            timer_->stop();
            timer_->deleteLater();
        }
    }

private:
    QPointer<QTimer> timer_;
};

class CeasSistem final : public Ceas {
public:
    QDateTime acum() const override { return QDateTime::currentDateTimeUtc(); }
    std::unique_ptr<Temporizator> porneste(std::chrono::milliseconds dupa, std::function<void()> fn) override
    {
        return std::make_unique<TemporizatorQt>(dupa, std::move(fn));
    }
};

} // namespace

Ceas& Ceas::sistem()
{
    static CeasSistem ceas;
    return ceas;
}
