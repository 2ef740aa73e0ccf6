#pragma once
// What the backend client publishes about its latest calls, for the status readers that must
// not see the client itself (the desktop status bar, the connection check card):
// - raspunsApi(): whether the latest call received an HTTP reply (true) or none (false: no
//   connection, a time-out); false until the first call ends;
// - durataApi(): the milliseconds taken by the last call that received an HTTP reply; empty
//   until then.
// Api sets both after every call.
#include "nucleu/valoare_notificata.h"

#include <QObject>

#include <optional>

// A value that says when it changes: the milliseconds of the last call that got a reply.
class NotificatorMs : public QObject {
    Q_OBJECT
public:
    std::optional<qint64> valoare() const { return m_valoare; }
    void seteaza(qint64 ms);

Q_SIGNALS:
    void schimbat();

private:
    std::optional<qint64> m_valoare;
};

ValoareNotificata<bool>& raspunsApi();
NotificatorMs& durataApi();
