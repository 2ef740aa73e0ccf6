#pragma once
// A camera's image settings on its device: read with the device command "img_citeste"
// {`canal`}, whose `mesaj` holds them as a JSON object in text, and saved (or copied to other
// cameras) with "img_salveaza" {`canal`, `cfg`}, where `cfg` holds only the four keys the
// client changes (`luminozitate`, `contrast`, `saturatie`, `zi_noapte`) whose value is present
// and not null. Other keys a device sends stay in what was read and are never sent back.
//
//   const QJsonObject setari = co_await reglaj_imagine::citeste(cam->echipament(), cam->canal());
//   co_await echipament::copiazaPeCamere(this, u"img_salveaza"_s, reglaj_imagine::deSalvat(setari), ...);
#include <QJsonObject>
#include <QString>

namespace QCoro { template <typename T> class Task; }

namespace reglaj_imagine {

// The settings of channel `canal` of device `echipament`. Throws ApiError: the device's or the
// transport's, or (code 0) `textIlizibil` when `mesaj` is not a JSON object in text.
QCoro::Task<QJsonObject> citeste(QString echipament, int canal);

// The `cfg` of "img_salveaza" made of `setari`.
QJsonObject deSalvat(const QJsonObject& setari);

inline const QString textIlizibil = QStringLiteral("Camera a trimis setări pe care nu le putem citi.");

} // namespace reglaj_imagine
