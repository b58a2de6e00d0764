/*
 * Copies argv without the program's name; an argc of 0 gives none.
 */
#include "platform/command_line.h"

const char* const platform_help_switch = nullptr;

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
