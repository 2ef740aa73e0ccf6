/*
 * Makes a name for one use of a playback stream, tells whether the stream's path has the form the
 * session control needs, and adds the name to the stream's address.
 */
#include "nucleu/camera/control_sesiune.h"

namespace redare {

// The unsigned cast keeps a minus sign out of the name; 36 gives "a10".
QString pidControl(qint64 microsecunde) { return u'a' + QString::number(quint64(microsecunde), 36).toLower(); }

bool areControl(const QUrl& flux)
{
    const QString cale = flux.path(QUrl::FullyEncoded);
    return cale.contains(QStringLiteral("/v2/playback/")) && cale.contains(QStringLiteral("/stream.mp4"));
}

QUrl cuPid(const QUrl& flux, const QString& pid)
{
    QUrl a = flux;
    const QString pereche = QStringLiteral("pid=") + QString::fromLatin1(QUrl::toPercentEncoding(pid));
    // The query is read and set back in encoded form, so its escapes survive: "x=%2F" becomes
    // "x=%2F&pid=...".
    const QString q = a.query(QUrl::FullyEncoded);
    a.setQuery(q.isEmpty() ? pereche : q + u'&' + pereche, QUrl::StrictMode);
    return a;
}

} // namespace redare
