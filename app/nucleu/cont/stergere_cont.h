#pragma once
// The deletion of the signed-in account as the backend speaks it: "cont_sterge" with the
// account's password, confirmed by the user beforehand (ecrane/cont/sterge_contul.h). The
// password goes exactly as given and is neither kept nor logged here.
#include <QString>

namespace QCoro { template <typename T> class Task; }

// Posts "cont_sterge" {`parola`}. Throws ApiError (a wrong password is the backend's refusal).
QCoro::Task<void> stergeContulLaServer(QString parola);
