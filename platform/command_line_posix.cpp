#include "platform/command_line.h"

const char* const platform_help_switch = nullptr;
