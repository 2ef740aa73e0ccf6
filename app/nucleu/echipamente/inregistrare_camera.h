#pragma once
// Whether a camera records onto its recorder, read and switched with the device commands
// "rec_stare" {`canal`} (its `mesaj` reads "true" while it records) and "rec_pornit" {`canal`,
// `on`}.
//
//   const bool inregistreaza = co_await inregistrare_camera::citeste(cam->echipament(), cam->canal());
#include <QJsonObject>
#include <QString>

namespace QCoro { template <typename T> class Task; }

namespace inregistrare_camera {

// True only when the reply's `mesaj` is the text "true". Throws ApiError.
QCoro::Task<bool> citeste(QString echipament, int canal);
// Switches recording on or off; answers the reply (its `mesaj` is the user's text). Throws ApiError.
QCoro::Task<QJsonObject> comuta(QString echipament, int canal, bool on);

} // namespace inregistrare_camera
