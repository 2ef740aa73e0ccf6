#include "nucleu/inregistrari/salvare_clip.h"

#include "nucleu/nume_sigur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>


namespace inregistrari {

namespace {


// `nume` cut to whole characters until its UTF-8 takes at most `maxim` bytes.
QString taie(QString nume, int maxim)
{
    while (nume.toUtf8().size() > maxim) {
        nume.chop(1);
        if (!nume.isEmpty() && nume.back().isHighSurrogate())
            nume.chop(1);
    }
    return nume;
}

// `nume` without its leading dots and blanks.
QString faraInceput(const QString& nume)
{
    qsizetype i = 0;
    while (i < nume.size() && (nume.at(i) == u'.' || nume.at(i).isSpace()))
        ++i;
    return nume.mid(i);
}

// Whether the file at `cale` (the link itself when `legatura`) belongs to this user.
bool alUtilizatorului(const QString& cale, bool legatura)
{
    struct stat st {};
    const QByteArray c = QFile::encodeName(cale);
    if ((legatura ? ::lstat(c.constData(), &st) : ::stat(c.constData(), &st)) != 0)
        return false;
    return st.st_uid == ::getuid();
}

// The user's own folder (Downloads, Documents), made with its parents when missing: a folder of
// this user's, or a link to one that the user made (a common setup: Downloads on another disk).
bool bazaBuna(const QString& baza)
{
    if (baza.isEmpty() || !QDir().mkpath(baza))
        return false;
    const QFileInfo i(baza);
    if (!i.isDir() || !i.isWritable())
        return false;
    return alUtilizatorului(baza, false) && (!i.isSymLink() || alUtilizatorului(baza, true));
}

// The program's own folder inside it, made when missing: a real folder, never a link, of this
// user's.
bool subdosarBun(const QString& dosar)
{
    QDir().mkdir(dosar);
    const QFileInfo i(dosar);
    return i.isDir() && !i.isSymLink() && i.isWritable() && alUtilizatorului(dosar, true);
}

} // namespace

QString numeIncheiat(QString nume)
{
    nume = faraInceput(faraCaractereInvizibile(nume));
    QString extensie;
    const qsizetype punct = nume.lastIndexOf(QLatin1Char('.'));
    if (punct >= 0 && nume.size() - punct <= 8) {
        extensie = nume.mid(punct);
        nume.truncate(punct);
    }
    nume = taie(nume, maximOctetiNume - int(extensie.toUtf8().size())).trimmed();
    if (nume.isEmpty())
        nume = QStringLiteral("clip");
    if (extensie.isEmpty() || extensie == u".")
        extensie = QStringLiteral(".mp4");
    return faraNumeRezervat(nume + extensie);
}

QString numeDescarcareSigur(const QString& nume)
{
    QString r;
    r.reserve(nume.size());
    for (const QChar c : faraCaractereInvizibile(nume)) {
        const bool bun = c.isLetterOrNumber() || c == u' ' || c == u'.' || c == u'_' || c == u'-';
        r.append(bun && !c.isSurrogate() ? c : QChar(u'-'));
    }
    return numeIncheiat(r);
}

QString numeClipPC(const QString& numeCamera, QDate zi, int secunda)
{
    const QString sufix = QLatin1Char('_') + zi.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
        + QStringLiteral("%1%2%3")
              .arg(secunda / 3600, 2, 10, QLatin1Char('0'))
              .arg(secunda / 60 % 60, 2, 10, QLatin1Char('0'))
              .arg(secunda % 60, 2, 10, QLatin1Char('0'))
        + QStringLiteral(".mp4");
    static const QString interzise = QStringLiteral("\\/:*?\"<>|");
    QString nume = faraCaractereInvizibile(numeCamera);
    for (QChar& c : nume)
        if (interzise.contains(c) || c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = u'-';
    nume = faraInceput(nume);
    // The camera's part is the one cut, so the day and time stay in the name.
    nume = taie(nume, maximOctetiNume - int(sufix.toUtf8().size()));
    if (nume.isEmpty())
        nume = QStringLiteral("clip");
    return nume + sufix;
}

DosarTinta dosarDescarcari(const QString& subdosar)
{
    for (const auto loc : {QStandardPaths::DownloadLocation, QStandardPaths::DocumentsLocation}) {
        const QString baza = QStandardPaths::writableLocation(loc);
        if (!bazaBuna(baza))
            continue;
        const QString dosar = QDir::cleanPath(subdosar.isEmpty() ? baza : QDir(baza).filePath(subdosar));
        if (subdosar.isEmpty() || subdosarBun(dosar))
            return {dosar, loc == QStandardPaths::DocumentsLocation, {}};
    }
    return {{}, false, QStringLiteral("Nu am putut crea dosarul pentru clip.")};
}

} // namespace inregistrari
