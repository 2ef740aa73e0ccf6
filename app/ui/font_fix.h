#pragma once
// The fixed-width face of the program's texts that must keep one width per character (keycaps,
// times, counters).
#include <QFont>

namespace ui {

// A fixed-width face (QFontInfo says fixedPitch) on any machine, whatever fontconfig ranks
// first for "monospace": the system's fixed font when it resolves to one that is, else
// "DejaVu Sans Mono" (which the install step, scripts/dependinte.sh, installs), else the
// first fixed-pitch family installed. Chosen once per process; needs the GUI application.
QFont fontFix();

} // namespace ui
