#pragma once
// The detection statistics of one device (or of every camera) over the last 7 or 30 days, as
// the backend's "statistici" gives them, read into what the statistics screen shows.
//
//   const Statistici s = co_await cereStatistici(7, echipament);   // throws ApiError
//
// Reading is lenient, each value on its own: a count is shown in its text form ("0" when
// absent), an hourly count that is not a number, or missing, counts as 0 (and below 0 as 0),
// a busiest camera that is not an object reads with empty values. Names stay plain text.
#include <QJsonObject>
#include <QList>
#include <QString>

namespace QCoro { template <typename T> class Task; }

struct Statistici {
    QString total;              // `total`
    QString persoane, vehicule; // `pe_categorie`'s `persoana` and `vehicul`
    bool trunchiat = false;     // only the JSON true: only the first 3000 events were counted
    QList<double> peOra;        // `pe_ora`: always 24 counts, hour 0 first
    struct Camera {
        QString nume;
        QString n;              // its count, as the other counts
        bool operator==(const Camera&) const = default;
    };
    QList<Camera> topCamere;    // `top_camere`, in order

    static Statistici din(const QJsonObject& raspuns);
    bool operator==(const Statistici&) const = default;
};

// Posts "statistici" {`zile`, and `echipament` when not empty} and reads the reply.
QCoro::Task<Statistici> cereStatistici(int zile, QString echipament);
