#pragma once
// A value that tells its listeners when it changes: the notifiers through which long-lived
// services (the navigation bus, the notification polling) publish what screens follow.
// Writing the value it already holds changes nothing and tells nobody.
//
//   ValoareNotificata<int> necitite(0);
//   QObject::connect(&necitite, &NotificatorValoare::schimbat, eticheta, [&] { ... });
//   necitite.seteaza(3);   // listeners run now, on this thread
#include <QObject>

#include <utility>

// The signal of a `ValoareNotificata` (a template cannot declare signals).
class NotificatorValoare : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void schimbat();
};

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
