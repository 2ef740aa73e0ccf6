#include "nucleu/nume_sigur.h"

#include <QCryptographicHash>

namespace {

bool caracterPermis(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

} // namespace

QString idInNumeFisier(const QString& id)
{
    QString n = id;
    bool inlocuit = false;
    for (QChar& c : n) {
        if (!caracterPermis(c)) {
            c = u'_';
            inlocuit = true;
        }
    }
    if (inlocuit) {
        const QByteArray h = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex();
        n += u'-' + QString::fromLatin1(h.left(8));
    }
    return n;
}
