#pragma once
// The cloud camera seats of a plan and the non-stop add-on, without widgets:
// - the resolution classes of seat pricing, "fhd" ("până la 2 MP"), "qhd" ("3–5 MP") and "4k"
//   ("4K"), in that order; a camera of any other class counts as "fhd" for seats;
// - the gross text of a net amount (VAT added, rounded half away from zero to cents, shown as
//   the page shows a price), a class's seat rank (its extra net price when there is one, else
//   its position), a camera's add-on price in a package (its class, else "fhd", else 0);
// - the seats line of a running plan, the choice of its cloud cameras (the extras: the chosen
//   cameras in list order, stably sorted by rank, dearest first, less the included seats) with
//   the sheet's texts, the price offer;
// - the add-on purchase's sheet: the free cameras by device, three-state ticks, the totals and
//   the request; the change of a package's cameras with its seat limit;
// - "abonament_camere" {`abonament_id`, `camere`, `doar_pret` true | `metoda`} and
//   "cloud_camere" {`abonament_id`, `camere`}; both throw ApiError as Api::post does.
#include "nucleu/cont/abonament.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace locuri {

// "fhd", "qhd" or "4k" for a camera's class ("fhd" for any other).
QString clasaLoc(const QString& clasa);
QString etichetaClasa(const QString& clasa);
// The gross text of net amount `net`.
QString brut(double net, const InfoCloud& info);
double rang(const QString& clasa, const InfoCloud& info);
double pretNonstop(const CameraCloud& c, const PachetCloud& p);

// The seats a plan subscription includes (8 when its plan does not say).
int incluse(const AbonamentCloud& a, const InfoCloud& info);
// "În cloud: … din … camere[ (… incluse, … în plus)] · alertele și istoricul pe toate".
QString linie(const AbonamentCloud& a, const InfoCloud& info);

// The choice of a plan's cloud cameras.
struct CamereSistem {
    int incluse = 8;
    QStringList alese; // ids, in the order chosen (the preselected first)

    static CamereSistem pentru(const AbonamentCloud& a, const InfoCloud& info);
    void comuta(const QString& id, bool aleasa);
    // The paid extras, dearest class first.
    QStringList extra(const InfoCloud& info) const;
    QString subtitlu(const InfoCloud& info) const;
    QString subtitluCamera(const CameraCloud& c, const InfoCloud& info) const;
    static QString nota(const InfoCloud& info);
};

// The offer for extra seats.
struct Oferta {
    int camereInPlus = 0;
    double dePlata = 0;
    int zileRamase = 0;
    double lunarTotal = 0;
    QString titlu() const;
    QString dePlataText() const;  // "12,10 lei"
    QString zile() const;         // "pentru cele N zile rămase din abonament, cu TVA"
    QString lunar() const;        // "… lei pe lună"
};
QString notaOferta();

struct RaspunsLocuri {
    bool aplicat = false;
    std::optional<Oferta> oferta; // when payment is needed
    QString url, mesaj;
};

// The add-on purchase of a package.
struct Nonstop {
    PachetCloud pachet;
    QList<CameraCloud> libere;   // cameras without a package, in list order
    QStringList alese;
    QStringList deschise;        // expanded devices
    int luni = 1;

    static Nonstop pentru(const PachetCloud& p, const InfoCloud& info);
    QString titlu() const;
    QString subtitlu(const InfoCloud& info) const;
    QStringList dispozitive() const;                     // in order of first appearance
    QList<CameraCloud> aleDispozitivului(const QString& dev) const;
    // 0 none chosen, 1 some, 2 all.
    int stare(const QString& dev) const;
    void comutaDispozitiv(const QString& dev);
    void comuta(const QString& id, bool aleasa);
    double lunar() const;
    QString linieTotal(const InfoCloud& info) const;
    QString textTotal(const InfoCloud& info) const;
    QString subtitluCamera(const CameraCloud& c, const InfoCloud& info) const;
    QJsonObject cerere() const;
};

// The change of a package's cameras.
struct SchimbaCamere {
    int locuri = 0;
    QStringList alese;
    QList<CameraCloud> candidati;

    static SchimbaCamere pentru(const AbonamentCloud& a, const InfoCloud& info);
    // Ticking is ignored once the seats are full; unticking always works.
    void comuta(const QString& id, bool aleasa);
    QString titlu(const AbonamentCloud& a) const;
    QString subtitlu() const;
};

} // namespace locuri

QCoro::Task<locuri::RaspunsLocuri> cereLocuri(QJsonValue abonamentId, QStringList camere, std::optional<QString> metoda);
QCoro::Task<QString> schimbaCamerele(QJsonValue abonamentId, QStringList camere);
