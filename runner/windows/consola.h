#pragma once
// The host's console. A program started from a console window writes to that console; one
// started from the desktop has none; one started under a debugger without a console opens a
// new console window, so that what it writes can be read. Failures are ignored: start-up goes
// on without a console.

enum class Consola {
    Parinte, // attached to the console of the process that started the program
    Noua,    // no parent console, a debugger present: a new console was asked for
    Niciuna, // no console
};

// The start-up decision: the parent's console when there is one, else a new one only under a
// debugger (AttachNewConsole), else none.
Consola alegeConsola();

// Opens a new console and points the standard output and error streams at it (both the C
// streams and the C++ ones). Nothing happens when the console cannot be created.
void AttachNewConsole();
