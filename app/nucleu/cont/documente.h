#pragma once
// Everything the company has issued to the customer, as the backend speaks it: "documente" (no
// keys) → `Documente`: every invoice with its PDF, its cancellation invoice and its receipts,
// the contracts and the other documents, and the total still to pay. Throws ApiError as
// Api::post does.
//
// Reading is tolerant as in plati.h: a missing text reads "", a missing number 0, a missing
// list empty; list elements that are not objects are skipped. Every address is backend text
// and leaves the program only through the desktop's safe opener.
//
// The rules the documents page applies to them, without widgets:
// - an invoice's rest is shown only while it is owed: not for a paid invoice, nor for a rest of
//   0 or less (`restAfisat`);
// - a list loaded 90 whole minutes ago or less still has good links; from 91 minutes on the
//   page reloads it before opening anything (`linkuriValabile`), since the backend's PDF
//   addresses expire.
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }
class QJsonObject;

struct Chitanta {
    QString nr;
    QString url;            // as text whatever its JSON type
};

// One invoice issued to the account.
struct FacturaEmisa {
    QString nr;
    QString data;
    QString scadenta;       // "" when none
    double total = 0;
    double rest = 0;
    QString moneda;         // "RON" when missing or empty
    QString stare;          // "platita", "restanta", "stornata", or anything else: to pay
    QString url;            // the invoice PDF
    QString stornoUrl;      // the cancellation invoice PDF; "" when none
    QList<Chitanta> chitante;
};

// A contract or another document.
struct DocumentCont {
    QString titlu;
    QString nr;             // may be "" for other documents
    QString data;
    QString detalii;        // read for contracts only
    QString url;
};

struct Documente {
    QList<FacturaEmisa> facturi;
    QList<DocumentCont> contracte;
    QList<DocumentCont> documente;
    double dePlata = 0;     // in lei

    static Documente dinJson(const QJsonObject& raspuns);
};

// The rest to show in an invoice's row; nothing ("—") when it is paid or nothing is owed.
std::optional<double> restAfisat(const FacturaEmisa& f);
// Whether a list loaded `msDeLaIncarcare` milliseconds ago may still open its links: 90 whole
// minutes or less.
bool linkuriValabile(qint64 msDeLaIncarcare);

QCoro::Task<Documente> citesteDocumente();
