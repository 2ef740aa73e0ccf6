#pragma once
// The maintenance contract card of the equipment inventory, and the dialog that asks for an
// offer. The card has no state of its own: the view builds it again from its `mentenanta`
// object and its sending flag whenever either may have changed.
//
//   slot->layout()->addWidget(_cardMentenanta(inv.mentenanta, culori, seTrimite, [this] { ... }));
//   std::optional<QString> m = co_await ui::arataDialog<QString>([c] { return dialogMentenanta(c); }, this);
#include "ui/inv_culori.h"

#include <QJsonObject>
#include <QString>

#include <functional>

class QWidget;

// The card (frame, icon, title, lines; when no contract is active the offer and the button
// "Cere contract de mentenanță", disabled while `trimite`, which runs `cere`).
QWidget* _cardMentenanta(const QJsonObject& mentenanta, const InvCulori& culori, bool trimite, std::function<void()> cere);

// The dialog "Contract de mentenanță": the text, the details field (at most
// `maxMesajMentenanta` characters, with its counter), "Renunță" and "Trimite cererea".
// Closes with the field's text for "Trimite cererea", with nothing otherwise.
QWidget* dialogMentenanta(const InvCulori& culori);
inline constexpr int maxMesajMentenanta = 500;
