#ifndef DATAPAIRS_PLATFORM_COMMAND_LINE_H_
#define DATAPAIRS_PLATFORM_COMMAND_LINE_H_

#include <string>
#include <vector>

// The switch that asks a program for help in the platform's own convention
// ("/?" on Windows), or nullptr where "--help" is the only one.
extern const char* const platform_help_switch;

// The program's arguments after its name, exactly as they were typed, in the
// form the program's names take (system_io.h): on POSIX the bytes of `argv`;
// on Windows the command line as the system keeps it, in UTF-16, turned into
// UTF-8, since what main receives there is the ANSI code page's best fit,
// which turns a character it lacks into a lookalike (Ω into O).
std::vector<std::string> program_arguments(int argc, const char* const* argv);

#endif  // DATAPAIRS_PLATFORM_COMMAND_LINE_H_
