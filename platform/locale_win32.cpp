#include <windows.h>

#include "platform/locale.h"

// A program's arguments and file names reach it in the ANSI code page, which
// is UTF-8 only where Windows is set to use UTF-8 for every program.
bool user_character_set_is_utf8() {
  return GetACP() == CP_UTF8;
}
