#pragma once
// Test helper: update-signing key pairs made by the `openssl` command line at test time, and
// signatures made with them, as the publisher of updates makes them.
//
//   Pereche p;
//   QVERIFY(perecheNoua(dosar.path(), 0, p));          // P-256; p.punctHex for the settings
//   QByteArray der;
//   QVERIFY(semneaza(p, "linux|160|" + digest, der));  // DER ECDSA over SHA-256
//
// Header only: any test can include it (tests/comun is on every test's include path).
#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

// Runs the openssl command line; empty result and a failure message on error.
bool openssl(const QStringList& argumente, QByteArray& iesire, const QByteArray& intrare = {})
{
    QProcess p;
    p.start(QStringLiteral("openssl"), argumente);
    if (!p.waitForStarted(30000))
        return false;
    p.write(intrare);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << "openssl" << argumente << p.readAllStandardError();
        return false;
    }
    iesire = p.readAllStandardOutput();
    return true;
}

// The fixed head of a SubjectPublicKeyInfo for an uncompressed P-256 point.
const QByteArray antetSpki = QByteArray::fromHex("3059301306072a8648ce3d020106082a8648ce3d030107034200");

struct Pereche {
    QString fisierPrivat;
    QString punctHex;
};

bool perecheNoua(const QString& dosar, int indice, Pereche& p)
{
    QByteArray pem, spki;
    p.fisierPrivat = QDir(dosar).filePath(QStringLiteral("cheie%1.pem").arg(indice));
    if (!openssl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", p.fisierPrivat}, pem))
        return false;
    if (!openssl({"pkey", "-in", p.fisierPrivat, "-pubout", "-outform", "DER"}, spki))
        return false;
    if (spki.size() != antetSpki.size() + 65 || !spki.startsWith(antetSpki))
        return false;
    p.punctHex = QString::fromLatin1(spki.mid(antetSpki.size()).toHex());
    return true;
}

bool semneaza(const Pereche& p, const QByteArray& mesaj, QByteArray& der)
{
    return openssl({"dgst", "-sha256", "-sign", p.fisierPrivat}, der, mesaj);
}

} // namespace
