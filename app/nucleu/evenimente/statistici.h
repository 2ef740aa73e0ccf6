#pragma once
// The detection statistics of one device (or of every camera) over the last 7 or 30 days, as
// the backend's "statistici" gives them, read into what the statistics screen shows, and the
// texts and bar series the screen lays out.
//
//   const Statistici s = co_await cereStatistici(7, echipament);   // throws ApiError
//   Bare(bareZile(s.peZi, 7), pasEticheteZile(s.peZi.size()));     // (ecrane) a day chart
//
// Reading is lenient, each value on its own: a count that is not a JSON number (a text, a
// list, absent) counts 0, a fraction is cut to its whole part and a negative count reads 0; a
// list or map of another type is empty; an element of a list that is not an object reads with
// empty values. The hour series always hold 24 counts, hour 0 first. Names stay plain text.
//
// The day maps keep their keys in the order of the parsed reply, which sorts them: for the
// "YYYY-MM-DD" keys the backend sends, that is the days' own order.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace QCoro { template <typename T> class Task; }

class Camera;

// One bar of a chart: its label (possibly not shown) and its count.
struct BaraStatistica {
    QString eticheta;
    int valoare = 0;
    bool operator==(const BaraStatistica&) const = default;
};

struct Statistici {
    using Serie = QList<std::pair<QString, int>>; // key → count
    struct Nume {                                 // a camera or a person with a count
        QString nume;
        int n = 0;
        bool operator==(const Nume&) const = default;
    };
    struct Placuta {
        QString numar, camera;
        QString ultima; // a date-time text as sent
        int n = 0;
        bool operator==(const Placuta&) const = default;
    };

    int total = 0;
    bool trunchiat = false;   // only the JSON true: only the first 3000 events were counted
    Serie peZi;               // `pe_zi`
    QList<int> peOra;         // `pe_ora`, 24 counts
    Serie peCategorie;        // `pe_categorie`, the largest count first (equal counts by key)
    int persoane = 0;         // `pe_categorie.persoana`
    int vehicule = 0;         // `pe_categorie.vehicul`
    QList<Nume> topCamere;    // `top_camere`, in order
    Serie persoaneZi, vehiculeZi;
    QList<int> persoaneOra, vehiculeOra; // 24 counts each
    int fete = 0;
    QList<Placuta> numere;
    int numereTotal = 0;      // `numere_total`; the list's length when it is not a number
    int accesTotal = 0;
    QList<Nume> accesPersoane;

    static Statistici din(const QJsonObject& raspuns);
    bool operator==(const Statistici&) const = default;
};

// Posts "statistici" {`zile`, and `echipament` when not empty} and reads the reply.
QCoro::Task<Statistici> cereStatistici(int zile, QString echipament);

namespace statistici {

// A day series as bars, one per entry in order. The label: for a 7-day period and a key that
// reads as a date, its weekday ("L", "Ma", "Mi", "J", "V", "S", "D"); else the third part of
// the key cut at "-" (the day of the month); a key without three parts shows whole.
QList<BaraStatistica> bareZile(const Statistici::Serie& serie, int zile);
// An hour series as its 24 bars labelled "0" … "23"; a missing hour counts 0.
QList<BaraStatistica> bareOre(const QList<int>& ore);
// Which day bars carry their label: every one up to 7 bars, every second up to 14, else every
// third. Hour charts label every sixth.
int pasEticheteZile(int bare);
inline constexpr int pasEticheteOre = 6;
// Whether some count of the series is above 0.
bool areValori(const Statistici::Serie& serie);
bool areValori(const QList<int>& serie);

// The caption under the day chart: "412 evenimente în 7 zile", "1 eveniment …", with
// " (numărate primele 3000)" when the count was cut.
QString legendaZile(int total, int zile, bool trunchiat);
// The label of a kind in the "Pe tip" card; an unknown kind shows its key.
QString etichetaCategorie(const QString& cheie);
// The share of `camere` online now (those of device `echipament`, or all when it is empty),
// rounded, with "%"; "–" when there is none.
QString procentOnline(const QList<std::shared_ptr<Camera>>& camere, const QString& echipament);
// A plate's last time as "DD.MM HH:MM"; "" when it does not read as a date and time.
// `tzSecunde`: the site's offset, for a time sent with a zone.
QString ultimaScurta(const QString& ultima, int tzSecunde);

inline const QString textFaraEvenimente = QStringLiteral("Nu au fost evenimente în această perioadă.");

} // namespace statistici
