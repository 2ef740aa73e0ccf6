#pragma once
// The press of a relay button as the backend speaks it: "buton_apasa" with the button's `id`
// (the only key sent). The confirmation and the messages are the press routine's
// (media/echipamente/apasa_buton.h).
#include <QString>

namespace QCoro { template <typename T> class Task; }

// Posts "buton_apasa" {`id`}; answers the reply's `mesaj` in its text form ("" without one).
// Throws ApiError.
QCoro::Task<QString> trimiteApasare(qint64 idButon);
