#pragma once
// UTF-16 to UTF-8, and the program's own command-line arguments as the host hands them to the
// application: UTF-8 strings in command-line order, without the program's name.
#include <string>
#include <vector>

// A NUL-terminated UTF-16 text, or null, in UTF-8. At most the first 32767 code units are read
// (a longer text is cut there: no command line is longer). "" for null and on any failure:
// invalid UTF-16 such as a lone surrogate, an empty result, a size a string cannot take.
std::string ToUtf8(const wchar_t* text);

// The arguments of the command line `linie`, split as Windows splits a command line, without
// the first element (the program). An element that is not valid UTF-16 becomes "" and keeps
// its place; a line that cannot be split gives no arguments.
std::vector<std::string> argumenteDinLinie(const wchar_t* linie);

// The running program's arguments (its command line from GetCommandLineW).
std::vector<std::string> CommandLineArgumentsUtf8();
