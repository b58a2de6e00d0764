#include "platform/terminal_keys_posix.h"

#include <cassert>

namespace {

constexpr wchar_t escape = 0x1b;

bool between(wchar_t character, wchar_t low, wchar_t high) {
  return character >= low && character <= high;
}

bool is_final(wchar_t character) {
  return between(character, 0x40, 0x7e);
}

}  // namespace

std::size_t key_length(std::wstring_view typed, bool ended) {
  assert(!typed.empty());
  if (typed[0] != escape) return 1;
  const auto has = [&](std::size_t at) { return at < typed.size() && at < longest_key; };
  // The key ends at `length` for want of characters: at the longest key, or
  // at the end of the input; otherwise more may come.
  const auto cut = [&](std::size_t length) -> std::size_t {
    if (length >= longest_key) return longest_key;
    return ended ? length : 0;
  };
  std::size_t at = 1;
  if (!has(at)) return cut(at);
  if (typed[at] == escape) {
    if (!has(at + 1)) return cut(at + 1);
    if (typed[at + 1] != L'[' && typed[at + 1] != L'O') return 2;  // Escape, then Escape
    ++at;
  }
  const wchar_t introducer = typed[at++];
  if (introducer == L'O') {
    if (!has(at)) return cut(at);
    return is_final(typed[at]) ? at + 1 : at;
  }
  if (introducer != L'[') return at;  // Alt and a character
  if (!has(at)) return cut(at);
  if (typed[at] == L'[') {  // the linux console's F1-F5
    if (!has(at + 1)) return cut(at + 1);
    return is_final(typed[at + 1]) ? at + 2 : at + 1;
  }
  while (has(at) && between(typed[at], 0x30, 0x3f))
    ++at;  // parameters
  while (has(at) && between(typed[at], 0x20, 0x2f))
    ++at;  // intermediates
  if (!has(at)) return cut(at);
  return is_final(typed[at]) ? at + 1 : at;
}
