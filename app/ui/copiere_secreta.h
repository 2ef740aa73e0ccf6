#pragma once
// Copies a secret (a share code, a credential) to the clipboard so that it lingers as little
// as possible: the copy carries the hint "x-kde-passwordManagerHint" = "secret", which
// clipboard managers read as "do not keep in the history", and after a minute the clipboard is
// emptied if it still holds that text (a text copied meanwhile by anyone else is left alone).
//
//   ui::copiazaSecret(cod.text);               // the system clock
//   ui::copiazaSecret(cod.text, &ceasTest);    // tests move the minute by hand
//
// One pending clear at a time: a new secret copy replaces the earlier one's. UI thread only.
#include <QString>

#include <chrono>

class Ceas;

namespace ui {

inline constexpr std::chrono::seconds durataSecretInClipboard {60};

// Whether the copy succeeded (false without a clipboard).
bool copiazaSecret(const QString& text, Ceas* ceas = nullptr);

} // namespace ui
