#pragma once
// File names made from outside text (a camera's identifier or name, a server's file name):
// the parts that every such name goes through, whatever else its own rules keep.
//
// A name never holds characters that display differently from what they are (the bidi
// controls that reverse what follows, "clip\u202Eexe.mp4" shown as "clip4pm.exe", and the
// zero-width characters that make two names look alike), and never has the stem of a device
// name that Windows reserves (CON, PRN, AUX, NUL, COM0–COM9, LPT0–LPT9, with any extension:
// "NUL.mp4" opens the null device there), so that a file saved here can travel to the
// Windows build's users.
#include <QString>

// An identifier made only of A–Z, a–z, 0–9, "_" and "-" stays as it is ("cam-1"). Any other has
// every other character replaced by "_" and, so that two identifiers never give one name
// ("ab:12/x", "ab/12:x"), "-" and the first 8 hex digits of the SHA-256 of its UTF-8 bytes
// appended ("ab:12/x" → "ab_12_x-xxxxxxxx"); so has a reserved device name ("NUL" →
// "NUL-xxxxxxxx"). The empty identifier gives "".
QString idInNumeFisier(const QString& id);

// `nume` without its format characters (Unicode category Cf: bidi controls and overrides,
// zero-width spaces and joiners, the byte-order mark, the soft hyphen).
QString faraCaractereInvizibile(const QString& nume);

// Whether `stem` (a name up to its first dot, trailing blanks ignored) is a device name that
// Windows reserves, in any letter case (also COM and LPT with the superscript digits ¹ ² ³).
bool stemRezervat(const QString& stem);

// `nume` with "_" after its stem when that stem is reserved ("NUL.mp4" → "NUL_.mp4",
// "com1.x" → "com1_.x"); any other name as it is.
QString faraNumeRezervat(const QString& nume);
