#pragma once
// The route of one vehicle (the reply of the backend action "traseu"), kept as received and
// read through readers that never fail, and the values the route's screen and its replay draw
// from it, worked out once when the reply is taken.
//
// Readers of the reply: `puncte` (a list; anything else reads as empty, and elements that are
// not objects are left out), `linie`, `treceri` (a list of objects, the same way), `ev_id` (a
// whole number), `placuta`, `vehicul`, `nota` (texts, "" otherwise) and `viteza_medie` (a
// number). A point: `camera` (a number or a text, as text; "" otherwise), `nume`, `ora`,
// `nivel`, `placuta`, `potrivire` (texts), `lat` and `lng` (a position only when both are
// numbers on the globe), `dt` (seconds from the plate reading; absent or not a number reads
// as 0), `start` (exactly true), `viteza` and `viteza_drum` (numbers; whether the point has
// the key `viteza_drum` at all is kept apart from its value). A pass: `ev_id`, `ora`,
// `camera` (as text), `viteza`.
//
// Derived values:
// - a point is caught when `start` is true or `nivel` is "sigur" or "probabil";
// - prinse(): each camera identifier that has caught points → the 1-based positions of
//   those points, in order (a point without a camera identifier belongs to no camera); its
//   size is the count of cameras that caught the vehicle;
// - camStart(): the camera of the first point whose `start` is true;
// - linie(): the reply's `linie` when it is a list of at least 2 elements, one position per
//   element that is a list of at least 2 numbers (latitude, longitude), others skipped;
//   otherwise the positions of the caught points in order. A line of fewer than 2 positions
//   is not drawn and has no arrows;
// - sageti(): the direction arrows of the line (below);
// - durata(): the largest `dt` minus the smallest, rounded; 0 without points;
// - per point, its clock text, its offset text and its speed text (nucleu/harta/texte_traseu.h).
//
// Arrows: for each pair of consecutive positions of the line, the geodesic distance on the
// ellipsoid rounded to whole metres; at 25 m or more, an arrow at the midpoint (the mean of
// the latitudes and of the longitudes), turned clockwise from north by
// atan2(Δlng · cos φ, Δlat) radians, φ the segment's mean latitude, so that the arrow follows
// the segment as the map draws it. More than 40 arrows are thinned to those at positions
// 0, s, 2s, … with s = ceil(count / 40), so a long route keeps few markers.
//
// Speed of point i, the first rule that applies:
// 1. `viteza` a number above 0: its value rounded (halves away from zero) and " km/h";
// 2. `viteza_drum` a number above 0: "≈ ", its rounded value, " km/h";
// 3. an estimate when the point and the one before it (i > 0) both have a `nivel` other than
//    "fara_detectie", the point has no `viteza_drum` key and both have a position: the
//    haversine distance on the 6,371 km sphere over |Δdt|; nothing when |Δdt| < 2 s, the
//    distance < 20 m or the speed > 200 km/h; else "≈ ", the rounded km/h, " km/h";
// 4. otherwise no speed ("").
//
//   const traseu::Traseu t(raspuns, stare->tz());
//   for (const traseu::Sageata& s : t.sageti()) …
#include "nucleu/harta/harta_cache.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace traseu {

class PunctTraseu {
public:
    PunctTraseu() = default;
    explicit PunctTraseu(QJsonObject o) : o_(std::move(o)) {}

    const QJsonObject& json() const { return o_; }
    QString camera() const;
    QString nume() const;
    QString ora() const;
    QString nivel() const;
    QString placuta() const;
    QString potrivire() const;
    std::optional<PunctHarta> pozitie() const;
    double dt() const;
    bool start() const;
    std::optional<double> viteza() const;
    bool areVitezaDrum() const;
    std::optional<double> vitezaDrum() const;
    bool prins() const;

private:
    QJsonObject o_;
};

class TrecereTraseu {
public:
    TrecereTraseu() = default;
    explicit TrecereTraseu(QJsonObject o) : o_(std::move(o)) {}

    const QJsonObject& json() const { return o_; }
    std::optional<qint64> evId() const;
    QString ora() const;
    QString camera() const;
    std::optional<double> viteza() const;

private:
    QJsonObject o_;
};

// A direction arrow: where it sits and its turn clockwise from north, in radians.
struct Sageata {
    PunctHarta pozitie;
    double unghi = 0;
};

// The texts of one point of the timeline.
struct TextePunct {
    QString ceas;    // the clock of `ora`
    QString decalaj; // the offset from the reading ("citirea", "+1 min 15 s", "−45 s")
    QString viteza;  // "" when there is none
};

class Traseu {
public:
    // No route: no points, no line.
    Traseu() = default;
    // `tzSecunde`: the site's offset from UTC, for zoned times (nucleu/evenimente/data_ora.h).
    Traseu(QJsonObject raspuns, int tzSecunde);

    const QJsonObject& json() const { return raspuns_; }
    const QList<PunctTraseu>& puncte() const { return puncte_; }
    const QList<TrecereTraseu>& treceri() const { return treceri_; }
    std::optional<qint64> evId() const;
    QString placuta() const;
    QString vehicul() const;
    QString nota() const;
    std::optional<double> vitezaMedie() const;

    const QHash<QString, QList<int>>& prinse() const { return prinse_; }
    // The caught camera's point numbers joined with "," ("1,4"); "" for a camera not caught.
    QString numere(const QString& camera) const;
    const std::optional<QString>& camStart() const { return camStart_; }
    const QList<PunctHarta>& linie() const { return linie_; }
    bool areLinie() const { return linie_.size() >= 2; }
    const QList<Sageata>& sageti() const { return sageti_; }
    double durata() const { return durata_; }
    const QList<TextePunct>& texte() const { return texte_; }
    // The header's muted line, with `camereHarta` the count of the map's cameras.
    QString antet(int camereHarta) const;

private:
    QJsonObject raspuns_;
    QList<PunctTraseu> puncte_;
    QList<TrecereTraseu> treceri_;
    QHash<QString, QList<int>> prinse_;
    std::optional<QString> camStart_;
    QList<PunctHarta> linie_;
    QList<Sageata> sageti_;
    double durata_ = 0;
    QList<TextePunct> texte_;
};

// The building blocks, for the replay and the tests.
QList<PunctHarta> linieDin(const QJsonObject& raspuns, const QList<PunctTraseu>& puncte);
// Every arrow of the line, before thinning.
QList<Sageata> sagetiLinie(const QList<PunctHarta>& linie);
// Keeps at most 40 of `toate`: those at positions 0, s, 2s, … with s = ceil(count / 40).
QList<Sageata> rareste(const QList<Sageata>& toate);
// The speed text of point `i` ("" for none).
QString vitezaPunct(const QList<PunctTraseu>& puncte, qsizetype i);

} // namespace traseu
