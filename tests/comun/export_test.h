#pragma once
// Test helper for the clip export: the digest of a saved file and the MP4 that the fake media
// service (media_export.py) serves for an export job of a given length, to compare them.
//
//   QCOMPARE(sha256Fisier(cale), sha256Fisier(fisierExport(30)));
//
// Header only: any test can include it (tests/comun is on every test's include path).
#include "media_test.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

// The SHA-256 of a file in hexadecimal; empty when it cannot be read.
inline QByteArray sha256Fisier(const QString& cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

// The file that an export job of `secunde` seconds downloads (made by the service).
inline QString fisierExport(int secunde)
{
    return MediaTest::dosarClipuri() + QStringLiteral("/inregistrare/export_%1.mp4").arg(secunde);
}
