#pragma once
// What the application reads about the running program from its own file's version resource:
// the version and build number (ProductVersion split at "+"), and the per-user folder named
// after the company and product (CompanyName, ProductName), under the user's roaming
// application-data folder. The split and the naming rule are shared with every build of the
// host (platform/versiune_produs.h).
#include "versiune_produs.h"

#include <string>

struct ResursaVersiune {
    std::wstring versiuneProdus; // ProductVersion, "2.50.2+159"
    std::wstring companie;       // CompanyName
    std::wstring produs;         // ProductName
};

// The strings of a program file's version resource, from the string table of its first
// translation. False when the file has no version resource; a missing string reads as "".
bool citesteResursaVersiune(const std::wstring& fisier, ResursaVersiune& resursa);

// The full path of the running program's file, whatever its length; "" when unknown.
std::wstring fisierulProgramului();

// The running program's folder, without a final backslash; "" when unknown.
std::wstring dosarulProgramului();

// A file name without its folder and without its extension.
std::wstring numeFaraExtensie(const std::wstring& cale);

// The running program's version and build number; both "" without a version resource.
gazda::VersiuneImpartita<wchar_t> versiuneaProgramului();

// `baza` followed by the company and the product names made safe; an empty company leaves its
// level out, an empty product is replaced by `numeFisier` (also made safe).
std::wstring dosarUtilizator(const std::wstring& baza, const std::wstring& companie, const std::wstring& produs,
                             const std::wstring& numeFisier);

// The running program's per-user folder (not created here); "" when the roaming
// application-data folder is unknown.
std::wstring dosarUtilizatorProgram();
