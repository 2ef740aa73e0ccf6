#pragma once
// The client's own name for its use of a device session's stream, which the session's pause
// and resume control (inregistrari::adresaControl) answers to. Pure functions.
#include <QString>
#include <QUrl>

namespace redare {

// "a" followed by `microsecunde` (since the epoch) in base 36, lower case.
QString pidControl(qint64 microsecunde);

// Whether `flux` is a device session's stream with a control: its path holds "/v2/playback/"
// and "/stream.mp4".
bool areControl(const QUrl& flux);

// `flux` with "pid=<pid>" after what its query held, the rest as it was encoded.
QUrl cuPid(const QUrl& flux, const QString& pid);

} // namespace redare
