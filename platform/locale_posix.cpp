#include <langinfo.h>
#include <strings.h>

#include <clocale>

#include "platform/locale.h"

bool user_character_set_is_utf8() {
  std::setlocale(LC_CTYPE, "");
  const char* const name = nl_langinfo(CODESET);
  // "UTF-8" with glibc and macOS, "utf8" with some others.
  return strcasecmp(name, "UTF-8") == 0 || strcasecmp(name, "utf8") == 0;
}
