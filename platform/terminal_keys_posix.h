#ifndef DATAPAIRS_PLATFORM_TERMINAL_KEYS_POSIX_H_
#define DATAPAIRS_PLATFORM_TERMINAL_KEYS_POSIX_H_

#include <cstddef>
#include <string_view>

// The keys in what a terminal sends. A key is one character, or Escape and
// what follows it as the terminal's control sequences are written (ECMA-48):
//  - a control sequence: Escape, `[`, parameter characters 0x30-0x3F,
//    intermediate characters 0x20-0x2F and one final character 0x40-0x7E
//    (the arrows, Home, Delete, the function keys, any of them modified);
//  - Escape, `O` and one character (the arrows and F1-F4 in keypad mode);
//  - the linux console's F1-F5: Escape, `[`, `[` and one character;
//  - Escape before one of the three above (the Alt key, as some terminals
//    send it);
//  - Escape and any other one character (Alt and that character).
// A person typing Escape and then keys makes the same characters, so they are
// read the same way: the syntax alone tells where a key ends, with no wait
// for what may come. A character that cannot go on a sequence (a control
// character in its middle, say) ends it as it stands and begins the next key;
// so does its 32nd character, where no terminal's key is as long.

// The longest key: its characters past this begin the next.
constexpr std::size_t longest_key = 32;

// The length of the key that `typed` (not empty) begins with; 0 while more
// characters may make it longer, unless the input has `ended`.
std::size_t key_length(std::wstring_view typed, bool ended);

#endif  // DATAPAIRS_PLATFORM_TERMINAL_KEYS_POSIX_H_
