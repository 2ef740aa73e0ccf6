#pragma once
// The sheet of one person of an access terminal: the header (the picture, the name or "Fără
// nume", "nr. <id> pe terminal") and the rows "Nume", "Față" (information only), "Amprentă",
// "Carduri", "PIN", "Program de lucru și pontaj", "Raportul pontajului", "Program" and
// "Retrage accesul acestei persoane", under the section labels "CUM DESCHIDE", "PONTAJ" and
// "CÂND ARE VOIE". Every action is offered whatever the person's counts; a row closes the sheet
// with its name (`RandFoaie`), and the caller acts after the sheet has gone.
#include <QJsonObject>
#include <QString>

class QWidget;

namespace acces_ui {

// The names a row closes the sheet with.
namespace rand_foaie {
inline const QString nume = QStringLiteral("nume");
inline const QString amprenta = QStringLiteral("amprenta");
inline const QString carduri = QStringLiteral("carduri");
inline const QString pin = QStringLiteral("pin");
inline const QString pontaj = QStringLiteral("pontaj");
inline const QString raport = QStringLiteral("raport");
inline const QString program = QStringLiteral("program");
inline const QString sterge = QStringLiteral("sterge");
} // namespace rand_foaie

// The sheet's content for `persoana`.
QWidget* foaiePersoana(const QJsonObject& persoana);

} // namespace acces_ui
