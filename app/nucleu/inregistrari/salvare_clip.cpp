#include "nucleu/inregistrari/salvare_clip.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>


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

// Makes `dosar` and its parents; true when a folder (not a link) stands there afterwards.
bool fa(const QString& dosar)
{
    if (dosar.isEmpty() || !QDir().mkpath(dosar))
        return false;
    const QFileInfo i(dosar);
    return i.isDir() && !i.isSymLink() && i.isWritable();
}

} // namespace

QString numeIncheiat(QString nume)
{
    nume = faraInceput(nume);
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
    return nume + extensie;
}

QString numeDescarcareSigur(const QString& nume)
{
    QString r;
    r.reserve(nume.size());
    for (const QChar c : nume) {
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
    QString nume = numeCamera;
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
    auto cu = [&subdosar](const QString& baza) {
        return subdosar.isEmpty() || baza.isEmpty() ? baza : QDir(baza).filePath(subdosar);
    };
    const QString descarcari = cu(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    if (fa(descarcari))
        return {QDir::cleanPath(descarcari), false, {}};
    const QString documente = cu(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (fa(documente))
        return {QDir::cleanPath(documente), true, {}};
    return {{}, false, QStringLiteral("Nu am putut crea dosarul pentru clip.")};
}

} // namespace inregistrari
