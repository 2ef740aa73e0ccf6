#pragma once
// The engine project: what the embedding needs to start the engine, built once at start-up and
// copied into the main window. Its paths name the folder "data" beside the program; they are
// made absolute here, from the program's own file, so that nothing is ever looked up in the
// working folder.
#include "motor.h"

#include <string>
#include <vector>

struct EngineProject {
    std::wstring dosarResurse;        // the engine's asset folder
    std::wstring fisierIcu;           // the ICU data file
    std::wstring bibliotecaAplicatie; // the application library, which is also the embedding
    std::string punctIntrare;         // empty: the application's default entry point
    std::vector<std::string> argumente; // the command-line arguments, UTF-8, in order
};

// The project of the folder `dosarDate` inside the folder `dosarProgram`. No arguments yet.
EngineProject proiectDin(const std::wstring& dosarProgram, const std::wstring& dosarDate);

// The project as the engine interface takes it. It points into `proiect` and into `argumente`,
// which must outlive it.
OstrelProiect vedereC(const EngineProject& proiect, std::vector<const char*>& argumente);
