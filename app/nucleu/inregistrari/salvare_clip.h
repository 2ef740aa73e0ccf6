#pragma once
// Files that the clip routes put into the user's folders: safe names from outside text and the
// target folder (Downloads, else Documents). The download written beside its final name and
// renamed over it only once whole is in flux/descarcare_fisier.h.
//
//   const DosarTinta d = dosarDescarcari(u"Ostrel Zadeda"_s);
//   const QString nume = numeClipPC(camera.nume(), zi, secunda);
//   // then flux/descarcare_fisier.h: descarcaInDosar(url, d.cale, nume, ...)
//
// A name never steers the path: it holds no "/" and no control character, does not start with
// a dot or a blank, is at most 150 bytes of UTF-8, and the final path is checked to sit
// directly in the target folder. The body goes into a new file created exclusively (0600, a
// random hidden name) in the target folder; only after a complete 200 body is it renamed over
// the final name. A rename replaces a link planted at that name instead of writing through it,
// and until then an earlier file of that name stays as it was. Every failure and a cancel
// remove the partial file.
#include "nucleu/inregistrari/export_clip.h"

#include <QDate>
#include <QString>

namespace inregistrari {

inline constexpr int maximOctetiNume = 150;

// A name for a file of the Downloads folder: format characters removed (nucleu/nume_sigur.h),
// letters, digits, blank, ".", "_" and "-" kept, every other character replaced by "-"; then
// made safe as numeIncheiat does.
QString numeDescarcareSigur(const QString& nume);

// The desktop clip's file name: `numeCamera`, "_", YYYYMMDD, "_", HHMMSS, ".mp4"; the format
// characters (bidi controls, zero-width characters) removed from the camera's name, each of
// \ / : * ? " < > | and every control character (line breaks included) replaced by "-" in the
// camera's name, whose leading dots and blanks are then removed and which is cut (whole
// characters) so that the whole name takes at most 150 bytes of UTF-8; "clip" stands for a
// name of which nothing is left.
QString numeClipPC(const QString& numeCamera, QDate zi, int secunda);

// The last step of both: format characters, leading dots and blanks removed, the name cut
// (whole characters, its short extension kept) to at most 150 bytes of UTF-8; "clip" + the
// extension, or "clip.mp4", when nothing is left of the name's stem; a stem that Windows
// reserves for a device gets "_" after it ("NUL.mp4" → "NUL_.mp4").
QString numeIncheiat(QString nume);

// The folder that receives saved files: the platform's Downloads folder, or the Documents
// folder when that has no location or cannot be used, followed by `subdosar` when given;
// created with its parents. One rule for every save: the user's folder itself may be a link
// (Downloads on another disk is a common setup) when the link and the folder it reaches
// belong to the user; the program's own sub-folder must be a real folder of the user's,
// never a link (a planted one sends the save to the next choice), and the file is written as
// flux/descarcare_fisier.h says. `eroare` when neither could be used.
struct DosarTinta {
    QString cale;
    bool documente = false; // the Documents fallback was used
    QString eroare;
};
DosarTinta dosarDescarcari(const QString& subdosar = {});

// The outcome of a download into a folder.
struct Salvat {
    QString cale;   // the final file, when saved
    QString eroare; // the text to show
    bool anulat = false;
};

} // namespace inregistrari
