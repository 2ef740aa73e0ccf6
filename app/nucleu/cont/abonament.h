#pragma once
// The customer's cloud contract as the backend speaks it, without widgets:
// - "cloud_info" (no keys) → `InfoCloud`: the subscriptions, the plans and non-stop packages on
//   offer, the account's cameras as the cloud service sees them, the payment methods, the VAT
//   rule, the discounted periods, the extra seats' net prices and the feature flags;
// - "cloud_anuleaza" {`abonament_id`, and `reactiveaza` true only when reactivating} → the
//   backend's `mesaj`.
// Every call throws ApiError as Api::post does.
//
// Reading is tolerant: a missing or unreadable text reads "", a missing number 0 (a number
// sent as text counts), a missing list empty, list elements that are not objects are skipped.
// Defaults the backend may leave out: `tva` 21, `tva_inclus` true unless it is the JSON false,
// a plan's `camere_incluse` 8. A feature flag counts only as the number 1 or the JSON true. An
// identifier is kept as it came (sent back so) and as text (compared so: 7 and "7" are one
// plan). Texts stay as the backend sent them and are shown as plain text only; a subscription's
// `url` leaves the program only through the desktop's safe opener.
//
// The classes of `clase` keep no order through the JSON reader (its objects keep their keys
// sorted), so they are listed in the order of the seat classes ("fhd", "qhd", "4k"), then any
// other class in the order of its key.
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }
class QJsonObject;

// One subscription of the account.
struct AbonamentCloud {
    QJsonValue id;              // sent back as `abonament_id`
    QString tip;                // "sistem", "locuri" or "camera"
    QString stare;              // "activ" when running
    std::optional<bool> platit; // only a JSON flag says anything
    double suma = 0;
    std::optional<double> sumaReinnoire;
    QString plataMetoda, plataTermen, pachet;
    QJsonValue pachetId;
    QString pachetIdText;
    bool proba = false;
    QString sursa;              // "plata", "comanda", "gratuit" or another text
    bool reinnoire = false;
    int luni = 0;
    QString pana;
    int zileRamase = 0;
    QString urmator, url;
    int nrCamere = 0;
    QStringList camere, camereCloud; // camera ids as texts

    bool activ() const { return stare == QLatin1String("activ"); }
    bool sistem() const { return tip == QLatin1String("sistem"); }
    bool camera() const { return tip == QLatin1String("camera"); }
    bool locuri() const { return tip == QLatin1String("locuri"); }
    // Bought online or ordered: a paid plan or package.
    bool platitSauComandat() const { return sursa == QLatin1String("plata") || sursa == QLatin1String("comanda"); }
    bool gratuit() const { return sursa == QLatin1String("gratuit"); }
};

// A plan for the whole system.
struct PlanSistem {
    QJsonValue id;
    QString idText, nume;
    double pretLuna = 0;        // VAT included
    QStringList beneficii;
    bool disponibil = false;
    int camereIncluse = 8;
    double pretCameraExtra = 0;
};

// A non-stop recording package: the monthly price per camera of each resolution class.
struct PachetCloud {
    QJsonValue id;
    QString idText, nume;
    QHash<QString, double> preturi;
    bool disponibil = false;
};

// A camera of the account as the cloud service sees it.
struct CameraCloud {
    QString id, nume, echip, dev, clasa, rezolutie;
    std::optional<QString> abonament; // the add-on subscription that covers it
};

struct MetodaPlata {
    QString cod, nume, text; // `cod` "card": online card payment
};

// The reply of "cloud_info".
struct InfoCloud {
    QList<AbonamentCloud> abonamente;
    QList<PlanSistem> sisteme;
    QList<PachetCloud> pachete;
    QList<CameraCloud> camere;
    QList<QPair<QString, QString>> clase; // class → label, in the order to show
    QList<MetodaPlata> metode;
    bool plataCard = false;
    double tva = 21;
    bool tvaInclus = true;
    QHash<QString, double> luniPlatite;   // "3", "6", "12" → months charged
    QHash<QString, double> extraFaraTva;  // class → net monthly price of an extra seat
    bool nonstopPermis = false;
    bool numereLpr = false;

    static InfoCloud dinJson(const QJsonObject& raspuns);

    // The first running plan, whatever its origin; the first running plan that was paid
    // (bought online or ordered). Null when none.
    const AbonamentCloud* sistemOrice() const;
    const AbonamentCloud* sistemActiv() const;
    // The plan of that id (as text); null when none.
    const PlanSistem* plan(const QString& idText) const;
    // Whether some plan subscription runs.
    bool areSistemActiv() const { return sistemOrice() != nullptr; }
    // Methods are offered, or card payment is possible without a list.
    bool poatePlati() const { return !metode.isEmpty() || plataCard; }
    // "(cu TVA)" when prices include VAT, else "".
    QString sufixTva() const;
    // Months charged for a period of `m` months (`m` itself when the reply says nothing).
    int luniDePlata(int m) const;
    // A VAT-inclusive price as the page shows it (see texte_abonament.h `_pret`).
    QString pret(double suma) const;
};

QCoro::Task<InfoCloud> citesteInfoCloud();
// Cancels (or, with `reactiveaza`, turns back on) the renewal of subscription `id`; the
// backend's word on it ("" when it said nothing).
QCoro::Task<QString> anuleazaAbonament(QJsonValue id, bool reactiveaza);
