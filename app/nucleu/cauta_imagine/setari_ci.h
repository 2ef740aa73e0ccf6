#pragma once
// The rules of the search-by-image settings screen, apart from its widgets: the kinds ticked
// when the screen opens, when its start button may be pressed, what is sent to switch the
// function on, and the privacy-policy address. Pure functions of their arguments (the policy
// address also reads the settings).
//
// Booleans of the state count only when they hold exactly true.
#include <QJsonObject>
#include <QString>

// The two kind boxes of the form, as the screen holds them.
struct BifeCi {
    bool vehicule = false;
    bool persoane = false;
    bool operator==(const BifeCi&) const = default;
};

// What the boxes hold when the screen opens for `tinta` ("persoana", "vehicul", or empty when
// opened without a target kind):
// - vehicles: ticked when `vehicule` is on or the target is a vehicle; else, while the function
//   is on, unticked; else ticked exactly when there is no target kind;
// - persons: ticked when `persoane` is on, or the target is a person and persons are permitted.
BifeCi bifeInitiale(const QJsonObject& stare, const QString& tinta);

// Whether the "Persoane" box shows ticked: only when persons are permitted for the account
// (without the permission the box cannot be changed either).
bool persoaneEfective(const BifeCi& bife, const QJsonObject& stare);

// Whether "Pornesc" / "Salvez" may be pressed: not busy, both consents ticked, and at least one
// kind held.
bool poatePorni(const BifeCi& bife, bool acceptSemnalizare, bool acceptPolitica, bool ocupat);

// The body of "ci_activeaza": the kinds as held and the consents as the user ticked them.
// Persons held without the permission are the ones the vendor switched on (the account cannot
// tick them): sent as held, a save of the vehicles keeps them on rather than switching them off
// behind the user's back. Nothing here can switch persons on without the permission: the box
// starts ticked only when they are on already or permitted, and changes only when permitted.
QJsonObject corpActivare(const BifeCi& bife, bool acceptSemnalizare, bool acceptPolitica);

// The search window in days for the introduction: `zile` as text when it is a number, else 30.
QString zileCi(const QJsonObject& stare);

// The privacy-policy address: the state's `politica` when it is a non-empty text; else the
// setting `cauta_imagine/politica`; else the vendor's site (setting `vanzator/site`) followed by
// "/termeni-gdpr.php". Whatever it is, it is opened only through the safe link opener.
QString adresaPolitica(const QJsonObject& stare);
