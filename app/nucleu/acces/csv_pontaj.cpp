/*
 * Asks the backend for the attendance report, turns the proposed name into a harmless one and
 * writes the decoded bytes to a new file. `salveazaCsv` chains the steps: request, decoding,
 * choice of folder, then `scrieFaraInlocuire`. That last step writes and syncs a temporary file in
 * the target folder before trying final names one after another. Once the reply is here, failures
 * come back as text in `CsvSalvat::eroare` instead of being thrown.
 */
#include "nucleu/acces/csv_pontaj.h"

#include "nucleu/api.h"
#include "nucleu/dosar_privat.h"
#include "nucleu/inregistrari/salvare_clip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QCoro/QCoroTask>

namespace acces {

namespace {
const QString kImplicit = QStringLiteral("pontaj.csv");

// True for an empty text as well, since `all_of` finds nothing against it.
bool doarPuncte(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'.'; });
}

QString motiv(int cod) { return QString::fromLocal8Bit(std::strerror(cod)); }

// Gives `temporar` the name `tinta` unless something already has it: EEXIST then.
int numesteFaraInlocuire(const QByteArray& temporar, const QByteArray& tinta)
{
    // The kernel checks for the name and renames in one step, so a file created by another program
    // in between is not overwritten, as it could be with a separate existence test.
    if (::renameat2(AT_FDCWD, temporar.constData(), AT_FDCWD, tinta.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these codes mean that the flag or the call is not supported, which is worth a second
    // way. Others, EEXIST among them, are the real answer and go to the caller.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without the flag: a hard link is never made over an existing name.
    if (::link(temporar.constData(), tinta.constData()) != 0)
        return errno;
    ::unlink(temporar.constData());
    return 0;
}
} // namespace

QCoro::Task<QJsonObject> cereCsv(int zile, std::optional<qint64> grupId)
{
    QJsonObject p {{QStringLiteral("zile"), zile}};
    if (grupId)
        p.insert(QStringLiteral("grup_id"), *grupId);
    auto cerere = Api::post(QStringLiteral("pontaj_csv"), p);
    co_return co_await cerere;
}

QString numeCsv(const QString& fisier)
{
    // Both separators count, whatever the platform: `C:\x\raport.csv` gives "raport.csv". With
    // neither present both searches give -1, and `mid(0)` keeps the whole text.
    const qsizetype taietura = std::max(fisier.lastIndexOf(u'/'), fisier.lastIndexOf(u'\\'));
    QString nume = fisier.mid(taietura + 1);
    static const QString interzise = QStringLiteral("\\/:*?\"<>|");
    nume.removeIf([](QChar c) {
        return interzise.contains(c) || c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    });
    nume = nume.trimmed();
    // Dots and blanks are removed together because they can alternate: ". .raport" becomes
    // "raport". A name left with a leading dot would be a hidden file.
    while (!nume.isEmpty() && (nume.front() == u'.' || nume.front().isSpace()))
        nume.remove(0, 1);
    if (nume.isEmpty() || doarPuncte(nume) || nume.compare(u".csv", Qt::CaseInsensitive) == 0)
        return kImplicit;
    if (!nume.endsWith(u".csv", Qt::CaseInsensitive))
        nume += QStringLiteral(".csv");
    nume = inregistrari::numeDescarcareSigur(nume);
    const QString stem = nume.left(nume.size() - 4);
    // Checked again because the call above may have shortened or changed the name, and with it the
    // extension or the stem.
    if (!nume.endsWith(u".csv", Qt::CaseInsensitive) || stem.isEmpty() || doarPuncte(stem))
        return kImplicit;
    return nume;
}

CsvSalvat scrieFaraInlocuire(const QString& dosar, const QString& nume, const QByteArray& octeti)
{
    const QString d = QDir(dosar).absolutePath();
    QString temporar;
    const QString baza = QStringLiteral("pontaj-") + QString::number(QRandomGenerator::global()->generate64(), 36);
    // The temporary file sits in the same folder as the final one because neither a rename nor a
    // hard link can cross file systems.
    const int fd = creeazaFisierNou(d, QStringLiteral("."), baza, QStringLiteral("part"), temporar);
    if (fd < 0)
        return {{}, textCsvEsuat + motiv(errno)};
    // The data is synced before the file gets its final name, so a full disk or a write error
    // shows up while only the temporary name exists.
    const bool scris = scrieTot(fd, octeti) && ::fsync(fd) == 0;
    // Kept at once, because `close` may overwrite `errno`. It has a meaning only when `scris` is
    // false.
    const int codScriere = errno;
    ::close(fd);
    const QByteArray t = QFile::encodeName(temporar);
    if (!scris) {
        ::unlink(t.constData());
        return {{}, textCsvEsuat + motiv(codScriere)};
    }
    // A dot in first place does not start an extension. The number goes before the extension:
    // "raport.csv" with n = 2 becomes "raport (2).csv".
    const qsizetype punct = nume.lastIndexOf(u'.');
    const QString stem = punct > 0 ? nume.left(punct) : nume;
    const QString ext = punct > 0 ? nume.mid(punct) : QString();
    // The plain name comes first, then (1) to (999): at most 1000 attempts, so a crowded folder
    // cannot keep the loop running.
    for (int n = 0; n <= 999; ++n) {
        const QString ales = n == 0 ? nume : stem + QStringLiteral(" (") + QString::number(n) + u')' + ext;
        const QString cale = QDir(d).filePath(ales);
        // The name holds no separator; still, nothing is written outside the chosen folder.
        if (QFileInfo(cale).absolutePath() != d || ales.contains(u'/'))
            break;
        const int cod = numesteFaraInlocuire(t, QFile::encodeName(cale));
        if (cod == 0)
            return {cale, {}};
        // Only a taken name is worth another try. A refusal such as missing write permission would
        // meet the next name too, so the temporary file is removed and the reason reported.
        if (cod != EEXIST) {
            ::unlink(t.constData());
            return {{}, textCsvEsuat + motiv(cod)};
        }
    }
    ::unlink(t.constData());
    return {{}, textCsvEsuat + QStringLiteral("nu am găsit un nume liber în ") + d};
}

CsvSalvat salveazaRaspunsCsv(const QJsonObject& raspuns)
{
    const QJsonValue b64 = raspuns.value(QLatin1String("csv_b64"));
    const QString text = b64.toString();
    // The `isString` test matters for a missing `csv_b64`: it reads as an empty text, which
    // decodes without error to zero bytes and would be saved as an empty report.
    const bool ascii = b64.isString() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    const auto decodat = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ascii || !decodat)
        return {{}, textCsvEsuat + QStringLiteral("conținutul primit nu e Base64 valid.")};
    const inregistrari::DosarTinta dosar = inregistrari::dosarDescarcari();
    if (!dosar.eroare.isEmpty())
        return {{}, textCsvEsuat + QStringLiteral("nu am găsit dosarul Descărcări sau Documente.")};
    return scrieFaraInlocuire(dosar.cale, numeCsv(raspuns.value(QLatin1String("fisier")).toString()), *decodat);
}

QCoro::Task<CsvSalvat> salveazaCsv(int zile, std::optional<qint64> grupId)
{
    auto cerere = cereCsv(zile, grupId);
    const QJsonObject r = co_await cerere;
    co_return salveazaRaspunsCsv(r);
}

} // namespace acces
