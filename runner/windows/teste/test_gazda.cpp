// The host program started as a user starts it, with the test library (biblioteca_test.dll) as
// its application library: installed with its folder "data" in a folder whose name has a blank
// and a Romanian letter, started from a working folder where libraries are planted under the
// names the host loads (app.dll, data\app.dll, dwmapi.dll), with the arguments a, "b c" and ă.
// What the library logs shows what the host asked of the engine and in which order, what its
// window looked like at the first frame, and what the window did with its content; the exit
// code and the planted libraries' marks show the rest.
//
// The programs run on a desktop of their own (birou.h), 2600 x 1600 pixels, so that the
// largest window scaled for 150 % fits on it and is not cut to the test display's size; the DPI
// comes from "LogPixels" in the user's registry, which a program reads when it starts.
#include "birou.h"
#include "unelte.h"
#include "verifica.h"
#include "versiune_program.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const wchar_t* const birou = L"ostrel_gazda";

using unelte::utf8;

bool exista(const std::wstring& cale)
{
    return GetFileAttributesW(cale.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct Rulare {
    DWORD cod = 0xFFFFFFFF;
    std::vector<std::string> jurnal;

    // The lines that start with `prefix`, without it.
    std::vector<std::string> cu(const std::string& prefix) const
    {
        std::vector<std::string> r;
        for (const std::string& l : jurnal)
            if (l.compare(0, prefix.size(), prefix) == 0)
                r.push_back(l.substr(prefix.size()));
        return r;
    }
    // The index of the first line that is `rand`, or that starts with it when it ends in a blank;
    // -1 when there is none.
    int unde(const std::string& rand) const
    {
        for (std::size_t i = 0; i < jurnal.size(); ++i)
            if (rand.back() == ' ' ? jurnal[i].compare(0, rand.size(), rand) == 0 : jurnal[i] == rand)
                return int(i);
        return -1;
    }
    bool inainte(const std::string& a, const std::string& b) const
    {
        return unde(a) >= 0 && unde(b) > unde(a);
    }
};

struct Instalare {
    std::wstring radacina, program, date, lucru, jurnal;
};

const wchar_t* const plantate[] = {L"\\app.dll", L"\\dwmapi.dll", L"\\data\\app.dll"};

// Removes what an earlier run, or this one, left.
void curata(const Instalare& i)
{
    std::vector<std::wstring> fisiere {i.jurnal, i.program + L"\\ostrel_camere.exe", i.date + L"\\app.dll"};
    for (const wchar_t* nume : plantate)
        fisiere.push_back(i.lucru + nume);
    for (const std::wstring& f : fisiere) {
        DeleteFileW(f.c_str());
        DeleteFileW((f + L".incarcata").c_str());
    }
    for (const std::wstring& d : {i.date, i.program, i.lucru + L"\\data", i.lucru, i.radacina})
        RemoveDirectoryW(d.c_str());
}

Instalare instaleaza()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    Instalare i;
    i.radacina = std::wstring(temp) + L"ostrel gazd\x0103";
    i.program = i.radacina + L"\\program";
    i.date = i.program + L"\\data";
    i.lucru = i.radacina + L"\\lucru";
    i.jurnal = i.radacina + L"\\jurnal.txt";
    curata(i);
    for (const std::wstring& d : {i.radacina, i.program, i.date, i.lucru, i.lucru + L"\\data"})
        CreateDirectoryW(d.c_str(), nullptr);
    const std::wstring aici = dosarulProgramului();
    verifica::adevarat("programul copiat",
                       CopyFileW((aici + L"\\ostrel_camere.exe").c_str(), (i.program + L"\\ostrel_camere.exe").c_str(), FALSE));
    const std::wstring plantata = aici + L"\\biblioteca_plantata.dll";
    for (const wchar_t* nume : plantate)
        verifica::adevarat("bibliotecă plantată: " + utf8(nume), CopyFileW(plantata.c_str(), (i.lucru + nume).c_str(), FALSE));

    marimeBirou(birou, L"2600x1600");
    return i;
}

void punereBiblioteca(const Instalare& i, const wchar_t* sursa)
{
    const std::wstring tinta = i.date + L"\\app.dll";
    DeleteFileW(tinta.c_str());
    DeleteFileW((tinta + L".incarcata").c_str());
    if (sursa)
        verifica::adevarat("biblioteca pusă: " + utf8(sursa), CopyFileW((dosarulProgramului() + L"\\" + sursa).c_str(), tinta.c_str(), FALSE));
}

// LogPixels for the programs started while the object lives; the earlier value comes back after.
class Dpi {
public:
    explicit Dpi(DWORD dpi)
    {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &cheie_, nullptr);
        DWORD v = 0, marime = sizeof v;
        if (RegGetValueW(cheie_, nullptr, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &v, &marime) == ERROR_SUCCESS)
            fost_ = v;
        RegSetValueExW(cheie_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~Dpi()
    {
        if (fost_)
            RegSetValueExW(cheie_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*fost_), sizeof *fost_);
        else
            RegDeleteValueW(cheie_, L"LogPixels");
        RegCloseKey(cheie_);
    }
    Dpi(const Dpi&) = delete;
    Dpi& operator=(const Dpi&) = delete;

private:
    HKEY cheie_ = nullptr;
    std::optional<DWORD> fost_;
};

// Starts the program with the test library's switches, waits for it (killing it after a minute)
// and reads the library's log.
Rulare porneste(const Instalare& i, std::vector<std::pair<const wchar_t*, const wchar_t*>> comutatoare)
{
    DeleteFileW(i.jurnal.c_str());
    comutatoare.emplace_back(L"OSTREL_TEST_JURNAL", i.jurnal.c_str());
    for (const auto& [nume, valoare] : comutatoare)
        SetEnvironmentVariableW(nume, valoare);

    const std::wstring program = i.program + L"\\ostrel_camere.exe";
    std::wstring linie = L"\"" + program + L"\" a \"b c\" \x0103";
    STARTUPINFOW si {};
    si.cb = sizeof si;
    si.lpDesktop = const_cast<wchar_t*>(birou);
    PROCESS_INFORMATION pi {};
    Rulare r;
    // Under wine on a loaded machine a process start now and then fails for a moment (the
    // program never runs, so nothing of it is being judged yet): a few tries, each failure said.
    bool pornit = false;
    for (int incercare = 0; incercare < 3 && !pornit; ++incercare) {
        std::wstring l = linie;
        pornit = CreateProcessW(program.c_str(), l.data(), nullptr, nullptr, FALSE, 0, nullptr, i.lucru.c_str(), &si, &pi);
        if (!pornit) {
            std::printf("pornirea programului a eșuat (eroarea %lu), încerc din nou\n", GetLastError());
            std::fflush(stdout);
            Sleep(300);
        }
    }
    if (pornit) {
        if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0)
            TerminateProcess(pi.hProcess, 0xDEAD);
        GetExitCodeProcess(pi.hProcess, &r.cod);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    for (const auto& [nume, valoare] : comutatoare)
        SetEnvironmentVariableW(nume, nullptr);
    r.jurnal = unelte::randuri(unelte::citesteFisier(i.jurnal));
    return r;
}

void nimicPlantatIncarcat(const Instalare& i, const std::string& caz)
{
    for (const wchar_t* nume : plantate) {
        const std::wstring semn = i.lucru + nume + L".incarcata";
        verifica::adevarat(caz + ": " + utf8(nume) + " din dosarul de lucru neîncărcată", !exista(semn));
        DeleteFileW(semn.c_str());
    }
}

void faraBiblioteca(const Instalare& i)
{
    punereBiblioteca(i, nullptr);
    const Rulare r = porneste(i, {});
    verifica::egal("fără bibliotecă: cod de ieșire", r.cod, DWORD(1));
    nimicPlantatIncarcat(i, "fără bibliotecă");

    punereBiblioteca(i, L"biblioteca_plantata.dll");
    const Rulare s = porneste(i, {});
    verifica::egal("fără punct de intrare: cod de ieșire", s.cod, DWORD(1));
    verifica::adevarat("fără punct de intrare: încărcată cea din dosarul programului",
                       exista(i.date + L"\\app.dll.incarcata"));
    nimicPlantatIncarcat(i, "fără punct de intrare");
}

void faraMotorSauVedere(const Instalare& i)
{
    punereBiblioteca(i, L"biblioteca_test.dll");
    for (const wchar_t* esec : {L"motor", L"vedere"}) {
        const std::string caz = "fără " + utf8(esec);
        const Rulare r = porneste(i, {{L"OSTREL_TEST_ESEC", esec}, {L"OSTREL_TEST_IESIRE_MS", L"0"}});
        verifica::egal(caz + ": cod de ieșire", r.cod, DWORD(1));
        verifica::adevarat(caz + ": controlorul a fost cerut", r.unde("creeaza ") >= 0);
        verifica::egal(caz + ": nimic arătat", r.cu("aratata "), std::vector<std::string> {});
        verifica::egal(caz + ": niciun serviciu înregistrat", r.cu("serviciu ").size(), std::size_t(0));
        verifica::egal(caz + ": niciun cadru cerut", r.unde("cadru_cerut "), -1);
        verifica::egal(caz + ": controlorul eliberat o dată", r.cu("eliberat").size(), std::size_t(1));
        nimicPlantatIncarcat(i, caz);
    }
}

void pornireCompleta(const Instalare& i)
{
    punereBiblioteca(i, L"biblioteca_test.dll");
    Rulare r;
    {
        const Dpi d(96);
        r = porneste(i, {{L"OSTREL_TEST_VERIFICARI", L"1"}, {L"OSTREL_TEST_IESIRE_MS", L"0"}});
    }
    const std::string c = "pornire completă: ";
    verifica::egal(c + "cod de ieșire după distrugerea ferestrei", r.cod, DWORD(0));
    nimicPlantatIncarcat(i, "pornire completă");

    const std::string date = utf8(i.date);
    verifica::egal(c + "proiectul", r.cu("proiect "),
                   {"resurse " + date + "\\active", "icu " + date + "\\icudtl.dat", "aplicatie " + date + "\\app.dll",
                    "intrare "});
    std::vector<std::string> argumente;
    for (const std::string& a : r.cu("argument "))
        argumente.push_back(unelte::dinHex(a));
    verifica::egal(c + "argumentele", argumente, {"a", "b c", "\xC4\x83"});

    // The ten plug-ins, in order, all before the view is in the window.
    verifica::egal(c + "serviciile, în ordine, înainte de atașarea vederii", r.cu("serviciu "),
                   {"0 DialogFisiere atasata=0", "1 StocareCriptata atasata=0", "2 Video atasata=0", "3 Galerie atasata=0",
                    "4 Verificare atasata=0", "5 CaptareAudio atasata=0", "6 Ecrane atasata=0", "7 Tava atasata=0",
                    "8 DeschidereAdrese atasata=0", "9 Fereastra atasata=0"});
    verifica::adevarat(c + "vederea atașată după servicii, apoi cadrul cerut, apoi redesenarea",
                       r.inainte("serviciu 9 Fereastra atasata=0", "cadru_cerut atasata=1")
                           && r.inainte("cadru_cerut atasata=1", "redesenare"));

    // Invisible until the first frame, shown by it, once.
    verifica::adevarat(c + "invizibilă până la primul cadru", r.unde("cadru vizibila=0") >= 0);
    verifica::adevarat(c + "arătată la primul cadru",
                       r.inainte("cadru vizibila=0", "aratata Ostrel Zadeda") && r.inainte("aratata Ostrel Zadeda", "dupa_cadru vizibila=1"));
    int aratari = 0;
    for (const std::string& a : r.cu("aratata "))
        aratari += a == "Ostrel Zadeda";
    verifica::egal(c + "arătată o singură dată", aratari, 1);

    verifica::egal(c + "fereastra la 96 DPI", r.cu("fereastra "), {"10 10 1360 860"});
    verifica::egal(c + "titlul", r.cu("titlu "), {"Ostrel Zadeda"});
    verifica::egal(c + "clasa", r.cu("clasa "), {"OstrelZadedaFereastra"});

    // The view covers the client area, at creation and after a resize.
    const auto acoperire = [&](const std::string& caz) -> std::string {
        const std::vector<std::string> l = r.cu(caz + " client ");
        if (l.size() != 1)
            return "lipsește";
        const auto vedere = l[0].find(" vedere ");
        return vedere == std::string::npos ? l[0] : l[0].substr(0, vedere) + " = " + l[0].substr(vedere + 8);
    };
    const std::string initiala = acoperire("acoperire_initiala"), redimensionata = acoperire("acoperire_redimensionata");
    const auto egalaCuClientul = [](const std::string& s) {
        const auto egal = s.find(" = ");
        return egal != std::string::npos && s.substr(0, egal) == s.substr(egal + 3);
    };
    verifica::adevarat(c + "vederea acoperă clientul: " + initiala, egalaCuClientul(initiala));
    verifica::adevarat(c + "vederea acoperă clientul după redimensionare: " + redimensionata,
                       egalaCuClientul(redimensionata) && redimensionata != initiala);
    verifica::egal(c + "controlorul cerut de mărimea clientului", r.cu("creeaza "),
                   {initiala.substr(4, initiala.find(" = ") - 4)});

    // The focus: kept off the main window while another window of the application is active,
    // in the view once the main window is active again.
    verifica::egal(c + "altă fereastră activată", r.cu("alta_activa "), {"activa=1 focus_vedere=0"});
    verifica::egal(c + "fereastra principală activată din nou", r.cu("principala_activa "), {"activa=1 focus_vedere=1"});

    // Messages go to the engine first; a font change reloads the engine's fonts.
    verifica::adevarat(c + "schimbarea fonturilor: oferită motorului, apoi fonturile reîncărcate",
                       r.inainte("mesaj WM_FONTCHANGE", "fonturi"));
    verifica::egal(c + "mesajul preluat de motor: rezultatul lui", r.cu("mesaj_preluat "), {"20314"});

    // The application destroys the window: the engine goes with it, then the loop ends (code 0).
    verifica::adevarat(c + "distrugerea: oferită motorului, apoi controlorul eliberat",
                       r.inainte("iesire", "mesaj WM_DESTROY") && r.inainte("mesaj WM_DESTROY", "eliberat "));
    verifica::egal(c + "eliberat o dată, cu fereastra, la sfârșit", r.cu("eliberat "), {"vedere=1"});
    verifica::egal(c + "nimic după eliberare", r.jurnal.empty() ? std::string() : r.jurnal.back(), std::string("eliberat vedere=1"));
}

void dpi(const Instalare& i)
{
    punereBiblioteca(i, L"biblioteca_test.dll");
    struct Caz {
        DWORD dpi;
        const char* fereastra;
    };
    const Caz cazuri[] = {{120, "12 12 1700 1075"}, {144, "15 15 2040 1290"}};
    for (const Caz& c : cazuri) {
        const std::string caz = "LogPixels " + std::to_string(c.dpi);
        Rulare r;
        {
            const Dpi d(c.dpi);
            r = porneste(i, {{L"OSTREL_TEST_IESIRE_MS", L"0"}});
        }
        verifica::egal(caz + ": cod de ieșire", r.cod, DWORD(0));
        verifica::egal(caz + ": fereastra", r.cu("fereastra "), {c.fereastra});
    }
}

} // namespace

int main()
{
    const Instalare i = instaleaza();
    faraBiblioteca(i);
    faraMotorSauVedere(i);
    pornireCompleta(i);
    dpi(i);
    curata(i);
    return verifica::rezultat();
}
