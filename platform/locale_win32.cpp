#include <windows.h>

#include "platform/locale.h"

// Names reach the program in UTF-8 (command_line.h), and tokens as typed at
// the console. What the person sees is the console's output code page; where
// the program has no console, the ANSI code page stands for it. Either is UTF-8
// only where it is set so (chcp 65001, or Windows set to use UTF-8 for every
// program); in any other, every byte from 0x80 up is shown escaped.
bool user_character_set_is_utf8() {
  const UINT console = GetConsoleOutputCP();
  return (console != 0 ? console : GetACP()) == CP_UTF8;
}
