/*
 * Joins folder names into the engine's paths, then lends the project to the C interface as bare
 * pointers that own nothing.
 */
#include "proiect_motor.h"

EngineProject proiectDin(const std::wstring& dosarProgram, const std::wstring& dosarDate)
{
    const std::wstring date = dosarProgram + L'\\' + dosarDate + L'\\';
    EngineProject p;
    p.dosarResurse = date + L"active";
    p.fisierIcu = date + L"icudtl.dat";
    p.bibliotecaAplicatie = date + L"app.dll";
    return p;
}

OstrelProiect vedereC(const EngineProject& proiect, std::vector<const char*>& argumente)
{
    argumente.clear();
    for (const std::string& a : proiect.argumente)
        argumente.push_back(a.c_str());
    OstrelProiect c {};
    c.dosarResurse = proiect.dosarResurse.c_str();
    c.fisierIcu = proiect.fisierIcu.c_str();
    c.bibliotecaAplicatie = proiect.bibliotecaAplicatie.c_str();
    c.punctIntrare = proiect.punctIntrare.c_str();
    // Taken only after the loop, since push_back may move the array; with no arguments the count
    // is 0 and the pointer may be null.
    c.argumente = argumente.data();
    c.numarArgumente = static_cast<int>(argumente.size());
    return c;
}
