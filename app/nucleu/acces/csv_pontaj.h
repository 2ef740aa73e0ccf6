#pragma once
// The attendance report saved as a CSV file ("pontaj_csv"): the backend sends the whole file
// (Base64) and a proposed name; the client writes exactly those bytes into the user's
// Downloads folder (Documents when there is none), under a safe name, never over a file.
//
//   auto t = acces::salveazaCsv(7, grupId);   // throws ApiError when the backend refuses
//   const acces::CsvSalvat r = co_await t;    // r.cale, or r.eroare ("Nu am putut salva…")
//
// The name comes from backend text: only its last path component is kept, then control
// characters and \ / : * ? " < > | go, the rest is made safe as the clip export's names are
// (inregistrari::numeDescarcareSigur: leading dots and blanks removed, at most 150 bytes),
// ".csv" is kept or added, and a name of nothing or dots only becomes "pontaj.csv". The file is
// written under a temporary hidden name created exclusively in the folder, then given its name
// without replacing anything (renameat2 RENAME_NOREPLACE, or a hard link where the file
// system lacks it); a taken name (a file, a folder or a link: nothing is followed) gives
// "name (1).csv", "name (2).csv", … Every failure removes the temporary file.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace acces {

// The request: `zile` and, only for an account of more than one group, `grup_id`. Throws ApiError.
QCoro::Task<QJsonObject> cereCsv(int zile, std::optional<qint64> grupId);

// The file name for the backend's `fisier`.
QString numeCsv(const QString& fisier);

struct CsvSalvat {
    QString cale;   // the file written, when saved
    QString eroare; // "Nu am putut salva fișierul: " + the reason, otherwise
};

// Writes `octeti` into `dosar` as `nume` (or the next free " (n)" name), never replacing a file.
CsvSalvat scrieFaraInlocuire(const QString& dosar, const QString& nume, const QByteArray& octeti);
// A reply of "pontaj_csv" saved in the Downloads folder (else Documents).
CsvSalvat salveazaRaspunsCsv(const QJsonObject& raspuns);
// Both steps; an ApiError of the request is thrown, every other failure is in `eroare`.
QCoro::Task<CsvSalvat> salveazaCsv(int zile, std::optional<qint64> grupId);

inline const QString textCsvSalvat = QStringLiteral("Raportul a fost salvat: ");
inline const QString textCsvEsuat = QStringLiteral("Nu am putut salva fișierul: ");

} // namespace acces
