#pragma once
// A small value that tells its listeners when it changes: the navigation bus's values, a
// live player's external pause and its bit rate, and any other value that one part of the
// program writes and others follow. No widgets; UI thread.
#include <QObject>

#include <utility>

// The signal of a `ValoareNotificata` (a template cannot declare signals).
class NotificatorValoare : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void schimbat();
};

// Writing the value it already holds changes nothing and tells nobody.
template <class T> class ValoareNotificata final : public NotificatorValoare {
public:
    explicit ValoareNotificata(T initiala = T()) : v_(std::move(initiala)) {}
    const T& valoare() const { return v_; }
    void seteaza(T v)
    {
        if (v == v_)
            return;
        v_ = std::move(v);
        Q_EMIT schimbat();
    }

private:
    T v_;
};
