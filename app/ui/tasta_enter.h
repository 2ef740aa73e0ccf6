#pragma once
// Enter presses the focused button, as Space does. Qt's buttons take Enter only inside a
// dialog (as its default button); on the desktop's pages a person who moved to a button with
// Tab expects Enter to press it. Installed once on the application (instaleazaEnterApasa),
// the filter turns a key press of Return or Enter, without a modifier and not repeated, on a
// focused, enabled push or tool button (or a kit button built on them) into a click, and
// swallows the key. Check boxes and radio buttons keep their own keys (Space toggles them),
// and every other control gets Enter as before. Idempotent; UI thread only.
class QObject;

namespace ui {

void instaleazaEnterApasa();
// Whether the filter would press `tinta` for this key event's key and modifiers (for tests).
bool enterApasa(QObject* tinta, int tasta, int modificatori, bool repetat);

} // namespace ui
