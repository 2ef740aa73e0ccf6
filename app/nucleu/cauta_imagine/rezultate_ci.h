#pragma once
// The results of one search by image ("ci_cauta") as the results screen reads them: the list
// of result events and the colour band of each similarity; the journal's entries; and the two
// requests. Pure functions but the requests.
#include "nucleu/evenimente/eveniment.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QRgb>

namespace QCoro { template <typename T> class Task; }

// The two requests of the results and journal screens. Both throw ApiError.
// "ci_cauta" {`ev_id`, `rect`}: a search from event `idEveniment` (0 without one) for the
// detection box `rect`; answers rezultateDin of the reply.
QCoro::Task<QList<EvenimentPtr>> cautaDupaImagine(qint64 idEveniment, int rect);
// "ci_jurnal" (no keys): answers jurnalDin of the reply (which may throw EroareFormat).
QCoro::Task<QList<QJsonObject>> citesteJurnalCi();

// The results of a "ci_cauta" reply, in order: a record for each element of `rezultate` that is
// an object (other elements are skipped); empty when `rezultate` is missing or not a list.
QList<EvenimentPtr> rezultateDin(const QJsonObject& raspuns);

// The colour of a similarity, by its whole part: 80 or more green 0xFF16A34A, 60 to 79 amber
// 0xFFD97706, below 60, missing or not a number grey 0xFF9CA3AF.
QRgb culoareAsemanare(const QJsonValue& asemanare);
inline constexpr QRgb asemanareVerde = 0xFF16A34A;
inline constexpr QRgb asemanareAmbra = 0xFFD97706;
inline constexpr QRgb asemanareGri = 0xFF9CA3AF;

// The entries of a "ci_jurnal" reply: `jurnal`'s elements that are objects, in order (missing
// or null: empty). Throws EroareFormat (modele.h) when `jurnal` is there but not a list: the
// journal screen shows that as an unreadable journal.
QList<QJsonObject> jurnalDin(const QJsonObject& raspuns);
