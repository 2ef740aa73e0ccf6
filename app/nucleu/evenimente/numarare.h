#pragma once
// The people counted by one camera on one day: the device command "numarare", whose reply's
// `mesaj` is a JSON text of an object with `ore`, a list of {`ora`, `intrari`, `iesiri`}.
//
//   const NumarareZi n = co_await cereNumarare(camera->echipament(), camera->canal(), zi);
//   if (!n.mesaj.isEmpty()) ... show n.mesaj ... else ... the chart of n.ore ...
//
// The body is `echipament`, `actiune` "numarare", `canal` (an integer) and `zi` ("YYYY-MM-DD").
// A refusal (by the backend or by the camera) arrives as ApiError. What a reply holds:
// - `gata` false: the device has not answered yet, so there is nothing to read; the message
//   asks the user to look again in a minute (the command's usual not-answered text);
// - a `mesaj` that is not the JSON of an object whose `ore` is a list of objects: the message
//   "Camera a trimis date pe care nu le putem citi.";
// - an empty `ore` (or one whose rows are all skipped): the message "Nicio trecere numărată în ziua aleasă.";
// - else the rows in the order received. A row without a whole `ora` from 0 to 23 is skipped;
//   a count that is not a number counts 0, a fraction is cut to its whole part, below 0 reads 0.
#include <QList>
#include <QString>

class QDate;
class QJsonObject;

namespace QCoro { template <typename T> class Task; }

struct OraNumarare {
    int ora = 0;
    int intrari = 0;
    int iesiri = 0;
    bool operator==(const OraNumarare&) const = default;
};

struct NumarareZi {
    QList<OraNumarare> ore;
    QString mesaj; // shown in place of the chart when not empty

    int intrari() const;
    int iesiri() const;
    // The chart's scale: the largest single count of the day, at least 1.
    int scara() const;
    // A bar's height in the 110-pixel chart: 80 × valoare ÷ scara + 1.
    static double inaltimeBara(int valoare, int scara);
    bool operator==(const NumarareZi&) const = default;
};

NumarareZi numarareDin(const QJsonObject& raspuns);
// Sends "numarare" for channel `canal` of device `echipament` and day `zi`. Throws ApiError.
QCoro::Task<NumarareZi> cereNumarare(QString echipament, int canal, QDate zi);

namespace numarare {
inline const QString textNicioTrecere = QStringLiteral("Nicio trecere numărată în ziua aleasă.");
inline const QString textNecitit = QStringLiteral("Camera a trimis date pe care nu le putem citi.");
}
