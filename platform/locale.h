#ifndef DATAPAIRS_PLATFORM_LOCALE_H_
#define DATAPAIRS_PLATFORM_LOCALE_H_

// Whether the character set of the user's locale is UTF-8: the one in which
// the terminal shows text, file names are spelled and keys are typed (on
// Windows, where names are UTF-16, the console's output code page). Takes
// that locale (LC_CTYPE, as the environment sets it) for the program's own
// conversions of characters, as a line editor needs; without one, or where
// the environment names none that the system has, the locale is "C", and its
// character set is not UTF-8.
bool user_character_set_is_utf8();

#endif  // DATAPAIRS_PLATFORM_LOCALE_H_
