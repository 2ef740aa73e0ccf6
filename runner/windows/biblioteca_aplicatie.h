#pragma once
// The application library, which carries the engine's embedding (motor.h), loaded safely: the
// process's later library loads are first limited to the system folder and the program's own
// folders, and the library itself is loaded by its absolute path only, never by a bare name or
// from the working folder.
#include "motor.h"

#include <string>

// From now on a library loaded by name is looked for only in the system folder, the program's
// folder and the folders added for the program (the application library's own). Call it
// first thing, before anything loads a library. False where the system cannot limit it.
bool limiteazaCautareaBibliotecilor();

class BibliotecaAplicatie {
public:
    // Loads the library at the absolute path `cale`; its folder becomes one of the program's
    // folders, so the libraries it needs are found beside it. A relative path is refused.
    explicit BibliotecaAplicatie(const std::wstring& cale);
    ~BibliotecaAplicatie();
    BibliotecaAplicatie(const BibliotecaAplicatie&) = delete;
    BibliotecaAplicatie& operator=(const BibliotecaAplicatie&) = delete;

    // The embedding's functions; null when the library is missing, has no entry point, does
    // not speak this host's interface version or leaves a function out.
    const OstrelMotor* motor() const { return motor_; }

private:
    HMODULE modul_ = nullptr;
    const OstrelMotor* motor_ = nullptr;
};
