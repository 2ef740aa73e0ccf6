#pragma once
// What the application knows about the running program: its version and build number,
// the names from the host's version resource, and the per-user folder derived from them.
#include <QString>

struct Versiune {
    QString versiune; // before the first "+"
    QString build;    // after it, up to a further "+"; empty when missing
    int buildNumar() const; // 0 when not a number
};

// Splits a product version such as "2.50.2+159".
Versiune imparteVersiune(const QString& versiuneProdus);

// A company or product name made safe as one folder name: < > : " / \ | ? * become "_",
// trailing blanks and dots go, and the name is cut to 255 characters.
QString numeDosarSigur(const QString& nume);

// The per-user folder: `baza` (the XDG data folder) followed by the company and product
// names made safe; an empty company leaves its level out, an empty product name is
// replaced by the program's file name.
QString dosarUtilizator(const QString& baza, const QString& companie, const QString& produs,
                        const QString& numeFisier);

class Program {
public:
    static void seteaza(const QString& versiuneProdus, const QString& companie, const QString& produs,
                        const QString& numeFisier);
    static const Versiune& versiune();
    // The per-user folder under the XDG data folder (not created here).
    static QString dosar();
    // The folder of the program's temporary files: the XDG cache folder followed by the same
    // company and product names, and "/temporar" (not created here; it is private, see
    // nucleu/dosar_privat.h).
    static QString dosarTemporar();
    // The platform word of this build and the device label prefix.
    static constexpr const char* platforma = "linux";
};
