#pragma once
// What the customer owes and how an invoice is paid online, as the backend speaks it:
// - "plati" (no keys) → `Plati`: the unpaid invoices, the totals, the company's bank accounts
//   and the instalment plans;
// - "plata_online" {`factura_id`} → the address of the payment page for that invoice;
// - "plata_verifica" {`factura_id`} → the payment's state as text, which `starePlataDin`
//   sorts.
// Every call throws ApiError as Api::post does.
//
// Reading is tolerant, so one odd value never hides the whole page: a missing or unreadable
// text reads "", a missing number 0 (a number sent as text counts as that number), a missing
// list empty, a flag true only when it is the JSON true; list elements that are not objects
// are skipped. Texts are kept as the backend sent them (shown as plain text only). The
// addresses (`url`) are backend text too: they leave the program only through the desktop's
// safe opener.
#include <QJsonValue>
#include <QList>
#include <QString>

namespace QCoro { template <typename T> class Task; }
class QJsonObject;

// One unpaid invoice.
struct FacturaNeachitata {
    QJsonValue id;          // sent back as it came, as `factura_id`
    QString nr;
    QString descriere;
    QString plan;           // the instalment plan it belongs to; "" when none
    QString data;           // issue date, as sent
    QString scadenta;       // due date, as sent; "" when none
    double total = 0;
    double incasat = 0;
    double rest = 0;
    QString moneda;         // "RON" when missing or empty
    QString stare;          // "restanta": overdue
    int zileIntarziere = 0;
    QString url;            // the invoice PDF

    bool restanta() const { return stare == QLatin1String("restanta"); }
};

// One instalment of a plan.
struct RataPlan {
    QString nr;             // text or number, as text
    QString data;
    double total = 0;
    double rest = 0;
    QString factura;        // the invoice issued for it; "" while not invoiced
    QString url;            // that invoice's PDF; may be ""
    QString stare;          // "platita", "restanta", "neincasata", "neemisa" or another text
};

// One instalment plan.
struct PlanRate {
    QString descriere;
    int platite = 0;
    int nrRate = 0;
    double ramas = 0;
    double rata = 0;
    int intervalLuni = 0;
    QList<RataPlan> rate;

    // The paid share for the progress bar, 0 … 1 (0 when the plan has no instalments).
    double progres() const;
};

// One of the company's bank accounts for transfers.
struct ContBancar {
    QString iban;           // as text whatever its JSON type, spaces kept
    QString banca;

    // The IBAN as it is pasted into a bank's form: without any blank.
    QString ibanFaraSpatii() const;
};

// The reply of "plati".
struct Plati {
    QList<FacturaNeachitata> facturi;
    QList<PlanRate> planuri;
    double totalDePlata = 0;
    double totalRestant = 0;
    int nrRestante = 0;
    QList<ContBancar> conturi;
    QString beneficiar;
    bool online = false;    // invoices may be paid by card on the payment page

    static Plati dinJson(const QJsonObject& raspuns);
};

// What "plata_verifica" answered.
enum class StarePlata {
    Platita,      // "platita": the money arrived
    Creata,       // "creata": started, not confirmed yet
    Necunoscuta,  // "necunoscuta": the backend knows no such payment
    DeVerificat,  // "de_verificat": received, checked by hand
    Alta,         // anything else: not completed
};
StarePlata starePlataDin(const QString& stare);

QCoro::Task<Plati> citestePlati();
// The payment page's address for the invoice `facturaId` ("" when the reply has none).
QCoro::Task<QString> incepePlataOnline(QJsonValue facturaId);
// The payment's state as the backend wrote it.
QCoro::Task<QString> verificaPlata(QJsonValue facturaId);
