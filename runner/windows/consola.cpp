#include "consola.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

Consola alegeConsola()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS))
        return Consola::Parinte;
    if (!IsDebuggerPresent())
        return Consola::Niciuna;
    AttachNewConsole();
    return Consola::Noua;
}

namespace {

// When a stream cannot be reopened on the console, its descriptor becomes a duplicate of the
// standard output's; a GUI program's standard output may have no descriptor at all, and then
// there is nothing to duplicate.
void _redeschide(std::FILE* flux, int descriptor)
{
    if (std::freopen("CONOUT$", "w", flux))
        return;
    const int iesire = _fileno(stdout);
    if (iesire >= 0 && iesire != descriptor)
        _dup2(iesire, descriptor);
}

} // namespace

void AttachNewConsole()
{
    if (!AllocConsole())
        return;
    _redeschide(stdout, 1);
    _redeschide(stderr, 2);
    std::ios::sync_with_stdio();
}
