#pragma once
// The request to add a new device to the account, as the backend speaks it:
// "cerere_echipament" {`serie`, `nume`, `locatie`}, each text trimmed and sent also when empty
// (the backend judges the serial). The company connects the device and tells the customer.
#include <QString>

namespace QCoro { template <typename T> class Task; }

// Posts the request; answers the reply's `mesaj` in its text form ("" without one). Throws
// ApiError.
QCoro::Task<QString> trimiteCerereEchipament(QString serie, QString nume, QString locatie);
