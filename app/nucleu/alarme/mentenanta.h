#pragma once
// The maintenance contract of the equipment inventory without widgets: the card's texts from
// the `mentenanta` object of "inventar", the amount in lei, and the request for an offer.
//
//   const CardMentenanta c = cardMentenanta(inv.mentenanta);  // title, lines, button
//   QString text = co_await cereMentenanta(camp);             // "cere_mentenanta"; ApiError
//
// Dates (`pana_la`, `facturare_urmatoare`) are read as written, with no zone conversion; one
// that is absent or unreadable counts as none. A field of the wrong type never throws: an
// amount that is not a number hides the invoice line that would show it.
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

// Two decimals in fixed notation, the whole part grouped in threes with ".", then "," and the
// decimals; a minus sign in front: 1234.5 → "1.234,50", -1234.5 → "-1.234,50". Nothing for a
// value that is not a number.
std::optional<QString> _lei(const QJsonValue& valoare);

struct CardMentenanta {
    bool activ = false;   // `are` exactly true
    QString titlu;
    QStringList linii;    // in order; the offer's text last when not active
    bool buton = false;   // "Cere contract de mentenanță" (not active)
};
CardMentenanta cardMentenanta(const QJsonObject& mentenanta);

inline const QString titluMentenantaActiva = QStringLiteral("Contract de mentenanță activ");
inline const QString titluFaraMentenanta = QStringLiteral("Fără contract de mentenanță activ");
inline const QString textOfertaMentenanta =
    QStringLiteral("Cu mentenanță: verificări periodice, intervenție prioritară, sisteme mereu funcționale.");
inline const QString textFaraFacturi = QStringLiteral("Nu mai sunt facturi de emis în acest contract.");

// Sends "cere_mentenanta" with `mesaj` trimmed (an empty text too) and answers what to show:
// the reply's `mesaj`, or "Cererea a fost trimisă.". An ApiError as it came.
QCoro::Task<QString> cereMentenanta(QString mesaj);
