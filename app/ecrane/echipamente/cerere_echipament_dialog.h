#pragma once
// The request to add a device to the account, as the user sees it: the dialog "Adaugă
// echipament" (the serial from the device's label, in capitals as it is typed, at most 40
// characters; the wished name, at most 40; where it is mounted, at most 80), then
// "cerere_echipament" (nucleu/echipamente/cerere_echipament.h) and one message: the reply's
// `mesaj` or "Cererea a fost trimisă.", an ApiError's text in the error style. "Trimite
// cererea" is always enabled: an empty serial goes as it is and the backend judges it. The
// device list is not read again (the company connects the device later).
//
//   neasteptat(echipament::_adauga(this));
//
// Messages show on `context` only while it still exists. UI thread only.
#include <QString>

class QWidget;
namespace QCoro { template <typename T> class Task; }

namespace echipament {

QCoro::Task<void> _adauga(QWidget* context);

inline constexpr int lungimeSerie = 40;
inline constexpr int lungimeNumeDorit = 40;
inline constexpr int lungimeLocatie = 80;

} // namespace echipament
