#pragma once
// How the account's payment and document pages write amounts and read dates.
//
// - `_bani(suma, moneda)`: the amount with exactly two decimals, "." between groups of three
//   digits, "," before the decimals, one space and the currency ("RON" when none is given or
//   the text is empty): 1234.5 → "1.234,50 RON", -1500 → "-1.500,00 RON", 999.999 →
//   "1.000,00 RON". An amount that rounds to zero never carries a minus sign.
// - `_ziuaScrisa(text)`: the calendar day of an ISO 8601 date or date-time, as it is written
//   in the text ("2024-03-05T00:00:00+02:00" is 5 March: a zone designator never moves the
//   day); nothing for any other text (empty included).
#include <QDate>
#include <QString>

#include <optional>

QString _bani(double suma, const QString& moneda = QStringLiteral("RON"));
std::optional<QDate> _ziuaScrisa(const QString& text);
