/*
 * Loads the application library and exposes its function table only once it has passed the checks.
 * The constructor tests the path, loads the module, resolves the entry point and validates the
 * table in that order, and a failed step leaves motor_ null. A module that loaded stays loaded
 * until the destructor even when its table was rejected.
 */
#include "biblioteca_aplicatie.h"

namespace {

// "X:\..." or "\\server\..." ("\\?\..." included); everything else would be resolved against
// the working folder or searched for.
bool absoluta(const std::wstring& cale)
{
    const auto bara = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (cale.size() >= 3 && ((cale[0] >= L'A' && cale[0] <= L'Z') || (cale[0] >= L'a' && cale[0] <= L'z'))
        && cale[1] == L':' && bara(cale[2]))
        return true;
    return cale.size() >= 3 && bara(cale[0]) && bara(cale[1]);
}

// The version is compared first, so the function pointers are read only from a table of the
// expected layout.
bool completa(const OstrelMotor& m)
{
    return m.versiune == OSTREL_MOTOR_VERSIUNE && m.creeaza && m.areMotor && m.vedere && m.inregistreazaServiciu
        && m.laUrmatorulCadru && m.redeseneaza && m.mesajFereastra && m.reincarcaFonturi && m.elibereaza;
}

} // namespace

bool limiteazaCautareaBibliotecilor()
{
    return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS) != 0;
}

BibliotecaAplicatie::BibliotecaAplicatie(const std::wstring& cale)
{
    if (!absoluta(cale))
        return;
    // absoluta guarantees a separator here: C:\p\data\app.dll gives C:\p\data.
    const auto bara = cale.find_last_of(L"\\/");
    AddDllDirectory(cale.substr(0, bara).c_str());
    modul_ = LoadLibraryExW(cale.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!modul_)
        return;
    const auto intrare = reinterpret_cast<OstrelMotorIntrare>(
        reinterpret_cast<void*>(GetProcAddress(modul_, OSTREL_MOTOR_INTRARE)));
    const OstrelMotor* m = intrare ? intrare(OSTREL_MOTOR_VERSIUNE) : nullptr;
    if (m && completa(*m))
        motor_ = m;
}

BibliotecaAplicatie::~BibliotecaAplicatie()
{
    if (modul_)
        FreeLibrary(modul_);
}
