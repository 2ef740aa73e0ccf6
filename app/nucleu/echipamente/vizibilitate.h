#pragma once
// Where the public can watch one camera, as the backend speaks it: "vizibilitate" {`camera`,
// `k` ("pub": the vendor's public live page, "share": the links and embed code on the
// customer's own site), `v`}; the reply carries both flags as they stand after the change.
#include <QJsonObject>
#include <QString>

namespace QCoro { template <typename T> class Task; }

struct FlaguriVizibilitate {
    bool pub = false;
    bool share = true;
    bool operator==(const FlaguriVizibilitate&) const = default;
};

// The flags after a change: each true exactly when the reply's is true; a flag the reply does
// not carry (missing or null) keeps its value in `curent`, since nothing changed it.
FlaguriVizibilitate flaguriDupaRaspuns(const QJsonObject& raspuns, FlaguriVizibilitate curent);

// Sends one change and answers the flags after it (flaguriDupaRaspuns). Throws ApiError.
QCoro::Task<FlaguriVizibilitate> seteazaVizibilitate(QString camera, QString k, bool v, FlaguriVizibilitate curent);
