#pragma once
// A camera identifier (backend text) made safe as part of a file name, the same way wherever the
// program names a file after a camera (the thumbnail cache, the gallery).
#include <QString>

// An identifier made only of A–Z, a–z, 0–9, "_" and "-" stays as it is ("cam-1"). Any other has
// every other character replaced by "_" and, so that two identifiers never give one name
// ("ab:12/x", "ab/12:x"), "-" and the first 8 hex digits of the SHA-256 of its UTF-8 bytes
// appended ("ab:12/x" → "ab_12_x-xxxxxxxx"). The empty identifier gives "".
QString idInNumeFisier(const QString& id);
