#ifndef DATAPAIRS_PLATFORM_UTF16_WIN32_H_
#define DATAPAIRS_PLATFORM_UTF16_WIN32_H_

#include <string>

// Windows keeps names in UTF-16, the program in UTF-8 (command_line.h). A
// Windows name need not be well-formed UTF-16: a surrogate without its other
// half is a name's part like any other. So the two forms are WTF-8 and
// UTF-16 as Windows has them: a lone surrogate is written in UTF-8's
// three-byte form, as if it were a character, and every name goes there and
// back unchanged.

// `text` in UTF-8, a lone surrogate in the three-byte form.
std::string utf8_of(const std::wstring& text);

// `text` in UTF-16, the three-byte form of a surrogate giving it back alone.
// A byte that begins no character in UTF-8's forms becomes U+FFFD, which no
// name that came from utf8_of holds in its place.
std::wstring utf16_of(const std::string& text);

#endif  // DATAPAIRS_PLATFORM_UTF16_WIN32_H_
