#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/command_line.h"
#include "platform/utf16_win32.h"

const char* const platform_help_switch = "/?";

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
  int count = 0;
  wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // Without memory for the wide arguments, the runtime's are all there is.
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (int k = 1; k < count; ++k)
    arguments.push_back(utf8_of(wide[k]));
  LocalFree(wide);
  return arguments;
}
