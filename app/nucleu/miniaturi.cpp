#include "nucleu/miniaturi.h"

#include "nucleu/program.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>

Miniaturi& Miniaturi::i()
{
    static Miniaturi* m = new Miniaturi; // lives for the whole run
    return *m;
}

QString Miniaturi::director() { return Program::dosar() + QStringLiteral("/miniaturi"); }

QCoro::Task<void> Miniaturi::sterge()
{
    const QString cale = director();
    const QFileInfo info(cale);
    if (info.isSymLink())
        QFile::remove(cale); // a link put in its place goes, never what it points to
    else if (info.isDir())
        QDir(cale).removeRecursively();
    ++generatie_;
    Q_EMIT generatieSchimbata(generatie_);
    co_return;
}
