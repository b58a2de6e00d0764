#ifndef DATAPAIRS_DRIVER_QUOTING_H_
#define DATAPAIRS_DRIVER_QUOTING_H_

#include <string>

// Text from outside (a file name, a switch, a token of the input) as messages
// show it: so that it can neither drive the terminal nor deceive the eye, and
// always reads back to its bytes, as a C or Python string literal would. A
// character is shown as it is only when it is seen as itself: printable ASCII,
// and where the terminal's character set is UTF-8, every well-formed UTF-8
// character but the controls (C1 too), the format and separator characters
// (bidi controls and isolates, zero-width characters, the byte order mark,
// tags, U+2028, U+2029, and every space separator but the space, which would
// look like it), the other default-ignorable code points, surrogates,
// private-use characters, noncharacters and unassigned code points; and a
// combining mark only right after a character seen as itself that is no blank,
// since it draws on the character before it. Every other byte is escaped.

// The character set of the person's terminal, as the user's locale names it
// (platform/locale.h).
enum class character_set {
  not_utf8,  // only printable ASCII is shown as it is
  utf8,
};

// `text` in double quotes, the characters seen as themselves as they are but
// for '"' and '\\' (\" and \\); \a \b \t \n \v \f \r for those controls, and
// \xNN, exactly two hex digits, for every other byte. A hex digit right after
// a \xNN is escaped too, so that no escape runs on into it: NUL then '5' is
// "\x00\x35".
std::string quote(const std::string& text, character_set characters);

// A file name as messages show it: as it is when every character is seen as
// itself, it does not begin with '"' (so a name shown bare never looks
// quoted), and it neither is empty nor begins or ends with a space (so that
// where it starts and ends can be seen); otherwise quote().
std::string shown_name(const std::string& name, character_set characters);

#endif  // DATAPAIRS_DRIVER_QUOTING_H_
