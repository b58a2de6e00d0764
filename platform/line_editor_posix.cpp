#include <histedit.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/line_editor.h"
#include "platform/system_io.h"
#include "platform/system_io_posix.h"
#include "platform/terminal_hold_posix.h"
#include "platform/terminal_keys_posix.h"

// The line editor is libedit's, driven so that nothing else changes: the
// program's own reading takes the characters (libedit's would take descriptor
// 0 out of non-blocking mode, and give up on a second interrupted read), the
// program's own signal handling gives the terminal back (libedit's sends the
// signal again to the whole process group), and libedit's own complaints go
// nowhere, so that standard error keeps its one-line messages. libedit works
// in characters; the bytes typed reach the program as they were typed, every
// one of them, whatever the locale (byte_decoder).

namespace {

// How many earlier lines up and Ctrl-R can reach.
constexpr int history_size = 500;

// The room that each call into libedit is given. libedit does not check every
// allocation it makes (el_init goes on without its key maps, and the first
// bind then reads through a null pointer), so a reserve of this size is held
// between calls and let go just before one: each call has at least this much
// memory to take, which is several times what libedit takes to set up and to
// read a line of a wide window. Where the reserve cannot be taken, libedit is
// not called (again), and standard input is read plainly.
constexpr std::size_t libedit_room = std::size_t{2} << 20;

// The lone low surrogates that stand for single bytes: U+DC80 + (byte - 0x80).
constexpr wchar_t escaped_bytes = 0xdc00;

bool is_escaped_byte(wchar_t character) {
  return character >= escaped_bytes + 0x80 && character <= escaped_bytes + 0xff;
}

// Turns the bytes typed into the characters libedit works with, in the
// locale's encoding. A byte that begins no character of the encoding (a stray
// byte, a Latin-1 letter in a UTF-8 locale, any byte from 0x80 up in the C
// locale, the start of a character cut short) stands for itself as one of the
// lone low surrogates U+DC80..U+DCFF, as Python's "surrogateescape" error
// handler does (PEP 383). No decoding gives one, so a line turns back into
// exactly the bytes typed (bytes_of), and libedit, which cannot print one,
// shows it escaped: \U+DCE9 for the byte 0xE9.
class byte_decoder {
 public:
  // Takes the next byte typed.
  void push(char byte) {
    // MB_LEN_MAX bytes begin no character, or hold one whole.
    assert(pending_size_ < sizeof pending_);
    pending_[pending_size_++] = byte;
    decode(false);
  }
  // The input has ended: the bytes of a character cut short stand for themselves.
  void finish() { decode(true); }

  bool ready() const { return next_ < ready_.size(); }
  wchar_t take() {
    const wchar_t character = ready_[next_++];
    if (next_ == ready_.size()) {
      ready_.clear();
      next_ = 0;
    }
    return character;
  }

 private:
  // Moves every whole character of the pending bytes, and every byte that
  // begins none, to the ready ones. Each try starts afresh: the locales that
  // programs run in have no shift states.
  void decode(bool ended) {
    while (pending_size_ > 0) {
      std::mbstate_t fresh{};
      wchar_t character = 0;
      const std::size_t length = std::mbrtowc(&character, pending_, pending_size_, &fresh);
      const bool cut_short = length == static_cast<std::size_t>(-2);
      if (cut_short && !ended) return;
      std::size_t used = length;
      if (cut_short || length == static_cast<std::size_t>(-1)) {
        character = escaped_bytes + static_cast<unsigned char>(pending_[0]);
        used = 1;
      } else if (length == 0) {
        used = 1;  // a NUL
      }
      ready_ += character;
      pending_size_ -= used;
      std::memmove(pending_, pending_ + used, pending_size_);
    }
  }

  char pending_[MB_LEN_MAX] = {};
  std::size_t pending_size_ = 0;
  std::wstring ready_;
  std::size_t next_ = 0;
};

// The bytes that a line of libedit's characters stands for.
std::string bytes_of(const wchar_t* line, std::size_t count) {
  std::string bytes;
  std::mbstate_t shift{};
  char encoded[MB_LEN_MAX];
  for (std::size_t k = 0; k < count; ++k) {
    if (is_escaped_byte(line[k])) {
      bytes += static_cast<char>(line[k] - escaped_bytes);
      continue;
    }
    // Every other character came from the decoding, and encodes again.
    const std::size_t length = std::wcrtomb(encoded, line[k], &shift);
    assert(length != static_cast<std::size_t>(-1));
    bytes.append(encoded, length);
  }
  return bytes;
}

// The editing keys, each with the libedit function it runs, keys spelled as
// libedit's bind spells them (^A for Ctrl-A, \e for Escape). The manual page's list
// of them is the contract: every other key of one character, the bytes that
// are no character of the locale's encoding among them, goes into the line as
// typed, and so reaches the program as it would from a pipe; every other key
// that begins with Escape (terminal_keys_posix.h) is dropped whole.
struct editing_key {
  const char* keys;
  const char* function;
};

constexpr editing_key editing_keys[] = {
    // Enter.
    {"^M", "ed-newline"},
    {"^J", "ed-newline"},
    // Moving along the line.
    {"^B", "ed-prev-char"},
    {"\\e[D", "ed-prev-char"},
    {"\\eOD", "ed-prev-char"},
    {"^F", "ed-next-char"},
    {"\\e[C", "ed-next-char"},
    {"\\eOC", "ed-next-char"},
    {"\\eb", "ed-prev-word"},
    {"\\e[1;5D", "ed-prev-word"},
    {"\\e[5D", "ed-prev-word"},
    {"\\e\\e[D", "ed-prev-word"},
    {"\\eOd", "ed-prev-word"},
    {"\\ef", "em-next-word"},
    {"\\e[1;5C", "em-next-word"},
    {"\\e[5C", "em-next-word"},
    {"\\e\\e[C", "em-next-word"},
    {"\\eOc", "em-next-word"},
    {"^A", "ed-move-to-beg"},
    {"\\e[H", "ed-move-to-beg"},
    {"\\eOH", "ed-move-to-beg"},
    {"\\e[1~", "ed-move-to-beg"},
    {"\\e[7~", "ed-move-to-beg"},
    {"^E", "ed-move-to-end"},
    {"\\e[F", "ed-move-to-end"},
    {"\\eOF", "ed-move-to-end"},
    {"\\e[4~", "ed-move-to-end"},
    {"\\e[8~", "ed-move-to-end"},
    // Deleting, and putting back what was deleted.
    {"^H", "em-delete-prev-char"},
    {"^?", "em-delete-prev-char"},
    {"^D", "datapairs-delete-or-end"},
    {"\\e[3~", "ed-delete-next-char"},
    {"^W", "ed-delete-prev-word"},
    {"\\e^H", "ed-delete-prev-word"},
    {"\\e^?", "ed-delete-prev-word"},
    {"\\ed", "em-delete-next-word"},
    {"^K", "ed-kill-line"},
    {"^U", "em-kill-line"},
    {"^Y", "em-yank"},
    {"^T", "ed-transpose-chars"},
    {"^@", "em-set-mark"},
    {"\\ew", "em-copy-region"},
    // The lines typed before.
    {"^P", "ed-prev-history"},
    {"\\e[A", "ed-prev-history"},
    {"\\eOA", "ed-prev-history"},
    {"^N", "ed-next-history"},
    {"\\e[B", "ed-next-history"},
    {"\\eOB", "ed-next-history"},
    {"\\ep", "ed-search-prev-history"},
    {"\\en", "ed-search-next-history"},
    {"^R", "em-inc-search-prev"},
    // The screen, and a key to take as typed.
    {"^L", "ed-clear-screen"},
    {"^V", "ed-quoted-insert"},
    {"\\e[2~", "ed-quoted-insert"},
};

constexpr wchar_t escape = 0x1b;
constexpr wchar_t ctrl_g = 0x07;
constexpr wchar_t ctrl_h = 0x08;
constexpr wchar_t ctrl_r = 0x12;
constexpr wchar_t ctrl_v = 0x16;
constexpr wchar_t ctrl_w = 0x17;
constexpr wchar_t backspace = 0x7f;

// The characters of a spelled key: every ^ and \\ of editing_keys begins
// a control character or Escape.
std::wstring unspelled(const char* spelled) {
  std::wstring key;
  for (const char* at = spelled; *at != '\0'; ++at) {
    if (*at == '^') {
      ++at;
      assert(*at != '\0');
      key += *at == '?' ? backspace : static_cast<wchar_t>(*at & 0x1f);
    } else if (*at == '\\') {
      ++at;
      assert(*at == 'e');
      key += escape;
    } else {
      key += static_cast<wchar_t>(static_cast<unsigned char>(*at));
    }
  }
  return key;
}

bool is_control(wchar_t character) {
  return character < 0x20 || character == backspace;
}

// The keys typed, as libedit is to see them. libedit reads a key it does not
// know a character at a time, so each key is taken whole here first: an
// editing key reaches libedit whole, another key of several characters not at
// all.
//
// Ctrl-R's search, as the keys typed show it, is followed here too. In it
// libedit ends the search on Escape and takes what follows as keys of the
// line, so an editing key of several characters reaches it after an Escape of
// its own. Ctrl-G leaves the search as bash and Emacs do: the search ends, and
// the line is given back as it was before Ctrl-R. libedit's own Ctrl-G, in a
// search that finds nothing, only takes back what does not match; Escape leaves
// any search, keeping the line found. So a Ctrl-G in the search reaches libedit
// as Escape, followed by the keys of restore_line (restore_key), which puts
// the line back. libedit's Ctrl-W in a search adds the word under the cursor
// to what is looked for; here it takes back a word of what was typed, as so
// many of libedit's Backspaces.
class typed_keys {
 public:
  // Keys that reach libedit only from here (CSI with no parameter and a final
  // character that no terminal's key ends with), bound to restore_line and
  // redraw_line.
  static constexpr wchar_t restore_key[] = L"\x1b[~";
  static constexpr wchar_t redraw_key[] = L"\x1b[|";

  typed_keys() {
    for (const editing_key& key : editing_keys)
      editing_.push_back({unspelled(key.keys), key});
  }

  // The characters that libedit is to see for `key` (one key, as
  // key_length() divides them), typed into `editor`; none for a key dropped.
  std::wstring seen(std::wstring_view key, EditLine* editor) {
    if (quoting_) {
      // The key after Ctrl-V goes in as typed: libedit's quoted insert takes
      // its first character, and each control character after it is quoted
      // again.
      quoting_ = false;
      std::wstring quoted(1, key[0]);
      for (const wchar_t character : key.substr(1)) {
        if (is_control(character)) quoted += ctrl_v;
        quoted += character;
      }
      return quoted;
    }
    if (searching_) return seen_in_search(key, editor);
    const bool editing = is_editing_key(key);
    if (key[0] == escape && !editing) return {};
    if (key == std::wstring_view(&ctrl_r, 1)) {
      searching_ = true;
      levels_.clear();
      const LineInfoW* const line = el_wline(editor);
      before_.assign(line->buffer, line->lastchar);
      cursor_ = static_cast<std::size_t>(line->cursor - line->buffer);
    }
    quoting_ = is_quoting_key(key);
    return std::wstring(key);
  }

  bool searching() const { return searching_; }
  bool quoting() const { return quoting_; }

  // Puts the line back as it was before Ctrl-R, the cursor where it was.
  void restore(EditLine* editor) const {
    const LineInfoW* const line = el_wline(editor);
    el_cursor(editor, static_cast<int>(line->lastchar - line->cursor));
    el_wdeletestr(editor, static_cast<int>(line->lastchar - line->buffer));
    el_winsertstr(editor, before_.c_str());
    el_cursor(editor, static_cast<int>(cursor_) - static_cast<int>(before_.size()));
  }

 private:
  // The libedit function that `key` runs, or null for a key that edits nothing.
  const char* function_of(std::wstring_view key) const {
    for (const auto& [characters, editing] : editing_) {
      if (characters == key) return editing.function;
    }
    return nullptr;
  }
  bool is_editing_key(std::wstring_view key) const { return function_of(key) != nullptr; }
  bool is_quoting_key(std::wstring_view key) const {
    const char* const function = function_of(key);
    return function != nullptr && std::strcmp(function, "ed-quoted-insert") == 0;
  }

  std::wstring seen_in_search(std::wstring_view key, EditLine* editor) {
    if (key[0] == escape) {
      if (is_editing_key(key)) {
        searching_ = false;
        return escape + seen(key, editor);
      }
      // Escape with an editing key after it leaves the search, keeping the
      // line found, and the key does its edit; any other key after it is
      // dropped with it, as outside the search.
      const std::wstring_view after = key.substr(1);
      if (after.size() == 1 && is_editing_key(after)) {
        searching_ = false;
        return escape + seen(after, editor);
      }
      return {};
    }
    const wchar_t character = key[0];
    if (character == ctrl_g) {
      searching_ = false;
      el_wpush(editor, restore_key);
      return std::wstring(1, escape);
    }
    if (character == ctrl_w) return std::wstring(take_back_word(), backspace);
    if (character == ctrl_h || character == backspace) {
      // With nothing looked for, libedit sounds the bell, a level deeper,
      // before any character looked for: Ctrl-W never takes back so far.
      if (looked_for() > 0) levels_.pop_back();
      return std::wstring(key);
    }
    if (character == ctrl_r) {
      levels_ += ctrl_r;
    } else if (!is_editing_key(key)) {
      levels_ += character;
    } else {
      // Any other editing key ends the search and does what it does.
      searching_ = false;
      quoting_ = is_quoting_key(key);
    }
    return std::wstring(key);
  }

  // The characters looked for: libedit's Backspace takes back a level only
  // while there are some.
  std::size_t looked_for() const {
    return levels_.size() -
           static_cast<std::size_t>(std::count(levels_.begin(), levels_.end(), ctrl_r));
  }

  // How many levels Ctrl-W takes back, as so many Backspaces: the blanks and
  // Ctrl-Rs last typed, then the word before them.
  std::size_t take_back_word() {
    std::size_t taken = 0;
    bool in_word = false;
    while (looked_for() > 0) {
      const bool blank = std::iswspace(static_cast<wint_t>(levels_.back())) != 0;
      if (blank && in_word) break;
      if (!blank && levels_.back() != ctrl_r) in_word = true;
      levels_.pop_back();
      ++taken;
    }
    return taken;
  }

  // The editing keys, with their characters.
  std::vector<std::pair<std::wstring, editing_key>> editing_;
  bool quoting_ = false;  // the key before was Ctrl-V or Insert
  bool searching_ = false;
  // Each key the search has gone on with, as a level of libedit's search: a
  // character looked for, or Ctrl-R for a level that adds none.
  std::wstring levels_;
  std::wstring before_;     // the line before Ctrl-R
  std::size_t cursor_ = 0;  // and where its cursor stood
};

class edited_input : public line_editor {
 public:
  edited_input() = default;
  ~edited_input() override;
  edited_input(const edited_input&) = delete;
  edited_input& operator=(const edited_input&) = delete;

  // Sets libedit up on the terminal; false where it is not one libedit can
  // edit on.
  bool take_terminal();

  read_outcome read_some(std::string_view prompt, char* buffer, std::size_t capacity) override;

 private:
  // The next line from the editor; false at the end of the input, or with
  // error_ set when reading failed.
  bool next_line();

  // Lets the reserve go, for a call into libedit; takes it again after one,
  // false where there is no room for it.
  void give_room() {
    std::free(room_);
    room_ = nullptr;
  }
  bool take_room() {
    room_ = std::malloc(libedit_room);
    return room_ != nullptr;
  }

  static edited_input& of(EditLine* editor);
  static char* prompt_of(EditLine* editor);
  static int read_character(EditLine* editor, wchar_t* character);
  static unsigned char restore_line(EditLine* editor, int key);
  static unsigned char redraw_line(EditLine* editor, int key);
  static unsigned char delete_or_end(EditLine* editor, int key);

  void* room_ = nullptr;  // the reserve for libedit, held between calls
  descriptor_source plain_{standard_input};
  FILE* complaints_ = nullptr;  // where libedit's own messages go: nowhere
  EditLine* editor_ = nullptr;
  HistoryW* history_ = nullptr;
  HistEventW event_{};
  std::string prompt_;     // the prompt of the line being read, for libedit to draw
  std::string line_;       // the line being handed out, its line end included
  std::size_t given_ = 0;  // how much of it has been
  byte_decoder decoder_;
  typed_keys keys_;
  std::wstring typed_;  // characters decoded that may begin a key not yet whole
  std::wstring seen_;   // the characters of the last key, for libedit to take
  std::size_t next_seen_ = 0;
  bool redraw_ = false;  // the window has a new size since the last key
  bool modes_known_ = false;
  io_error error_ = 0;
};

edited_input::~edited_input() {
  if (editor_ != nullptr) el_end(editor_);
  if (history_ != nullptr) history_wend(history_);
  if (complaints_ != nullptr) std::fclose(complaints_);
  std::free(room_);
}

bool edited_input::take_terminal() {
  const char* const terminal = std::getenv("TERM");
  if (terminal == nullptr || *terminal == '\0' || std::strcmp(terminal, "dumb") == 0) return false;
  if (!is_terminal(standard_input) || !is_terminal(standard_output)) return false;
  // The editor shows and moves over characters of the user's encoding.
  std::setlocale(LC_CTYPE, "");
  complaints_ = std::fopen("/dev/null", "w");
  if (complaints_ == nullptr || !take_room()) return false;
  give_room();
  // libedit sets the terminal up as it starts (min 1, for one), and puts
  // back only at its end what it found: the modes found are put back at once,
  // for every hold to give back as the shell left them, whatever ends the run.
  // (Modes that cannot be read fail the first hold, with the reason.) No hold
  // is there to give them back meanwhile: a signal waits until they are back.
  sigset_t every_signal;
  sigset_t signals_before;
  sigfillset(&every_signal);
  sigprocmask(SIG_BLOCK, &every_signal, &signals_before);
  termios found{};
  const bool modes_read = tcgetattr(STDIN_FILENO, &found) == 0;
  editor_ = el_init("datapairs", stdin, stdout, complaints_);
  if (modes_read) tcsetattr(STDIN_FILENO, TCSANOW, &found);
  sigprocmask(SIG_SETMASK, &signals_before, nullptr);
  history_ = history_winit();
  if (editor_ == nullptr || history_ == nullptr) return false;
  int editing = 0;
  if (el_get(editor_, EL_EDITMODE, &editing) != 0 || editing == 0) return false;
  history_w(history_, &event_, H_SETSIZE, history_size);
  el_set(editor_, EL_CLIENTDATA, static_cast<void*>(this));
  el_set(editor_, EL_EDITOR, "emacs");
  el_wset(editor_, EL_HIST, history_w, history_);
  el_set(editor_, EL_PROMPT, prompt_of);
  el_set(editor_, EL_GETCFN, read_character);
  // Every key goes into the line as typed (which takes away every key of
  // several bytes that begins with it), but for the editing keys.
  for (unsigned key = 0; key <= 0xff; ++key) {
    char spelled[8];
    std::snprintf(spelled, sizeof spelled, "\\%03o", key);
    el_set(editor_, EL_BIND, spelled, "ed-insert", nullptr);
  }
  el_wset(editor_, EL_ADDFN, L"datapairs-delete-or-end", L"Delete, or end the input",
          delete_or_end);
  for (const editing_key& key : editing_keys)
    el_set(editor_, EL_BIND, key.keys, key.function, nullptr);
  el_wset(editor_, EL_ADDFN, L"datapairs-restore-line", L"Give back the line before Ctrl-R",
          restore_line);
  el_wset(editor_, EL_BIND, typed_keys::restore_key, L"datapairs-restore-line", nullptr);
  el_wset(editor_, EL_ADDFN, L"datapairs-redraw-line", L"Draw the line again at a new width",
          redraw_line);
  el_wset(editor_, EL_BIND, typed_keys::redraw_key, L"datapairs-redraw-line", nullptr);
  return take_room();
}

read_outcome edited_input::read_some(std::string_view prompt, char* buffer, std::size_t capacity) {
  if (given_ == line_.size() && room_ == nullptr) {
    // No room for libedit: the prompt goes out, and the terminal gives the line.
    descriptor_sink(standard_output).write_all(prompt.data(), prompt.size());
    return plain_.read_some(buffer, capacity);
  }
  if (given_ == line_.size()) {
    prompt_ = prompt;
    if (!next_line()) return {0, error_};
  }
  const std::size_t size = std::min(capacity, line_.size() - given_);
  std::memcpy(buffer, line_.data() + given_, size);
  given_ += size;
  return {size, 0};
}

bool edited_input::next_line() {
  // While the editor holds the terminal, every signal that ends or stops the
  // program gives the terminal back first. The editor draws the prompt before
  // it takes the terminal's modes; meanwhile what is typed is neither echoed by
  // the terminal nor held for a whole line, so that the editor, reading it,
  // shows it once. (The editor takes a terminal in these modes for its own
  // and leaves its idea of the line mode as it was.)
  error_ = hold_terminal(STDIN_FILENO, nullptr, 0);
  if (error_ != 0) return false;
  modes_known_ = false;
  give_room();
  int count = 0;
  const wchar_t* const line = el_wgets(editor_, &count);
  const int read_error = errno;
  release_terminal(false);
  if (line == nullptr || count <= 0) {
    take_room();
    // read_character, called by the editor, sets error_ when reading failed.
    // cppcheck-suppress knownConditionTrueFalse
    if (count < 0 && error_ == 0) error_ = read_error != 0 ? read_error : EIO;
    return false;
  }
  const auto size = static_cast<std::size_t>(count);
  line_ = bytes_of(line, size);
  given_ = 0;
  const std::wstring entry(line, size - (line[size - 1] == L'\n' ? 1 : 0));
  if (!entry.empty()) history_w(history_, &event_, H_ENTER, entry.c_str());
  take_room();
  return true;
}

edited_input& edited_input::of(EditLine* editor) {
  void* input = nullptr;
  el_get(editor, EL_CLIENTDATA, &input);
  return *static_cast<edited_input*>(input);
}

char* edited_input::prompt_of(EditLine* editor) {
  return of(editor).prompt_.data();
}

// Takes the next character typed: 1 with it, 0 at the end of the input, -1
// when reading failed.
int edited_input::read_character(EditLine* editor, wchar_t* character) {
  edited_input& input = of(editor);
  if (!input.modes_known_) {
    // The editor has set the terminal's modes by now: they are the ones to
    // take again after a stop.
    held_modes_are_current();
    input.modes_known_ = true;
  }
  for (bool ended = false;;) {
    if (input.next_seen_ < input.seen_.size()) {
      *character = input.seen_[input.next_seen_++];
      return 1;
    }
    // One key at a time, for typed_keys to see the line as the keys before it
    // left it.
    while (input.decoder_.ready())
      input.typed_ += input.decoder_.take();
    if (!input.typed_.empty()) {
      const std::size_t length = key_length(input.typed_, ended);
      if (length > 0) {
        // After a new size libedit keeps its cursor where the old width put
        // it, and would put a character typed at the end of the line past the
        // new width's row, outside its own buffer: the line is drawn again
        // first, which moves the cursor where the new width puts it. A search
        // draws its line whole at each key.
        const bool redraw = std::exchange(input.redraw_, false) && !input.keys_.searching();
        input.seen_ = input.keys_.seen(std::wstring_view(input.typed_).substr(0, length), editor);
        if (redraw) input.seen_.insert(0, typed_keys::redraw_key);
        input.next_seen_ = 0;
        input.typed_.erase(0, length);
        continue;
      }
    } else if (ended) {
      return 0;
    }
    // A stop, or a new window size, since the last look: the line is drawn
    // again. The signal interrupts a read that waits; one that came while the
    // editor was drawing is seen here, before the next key.
    // The key after Ctrl-V goes into the line as typed: a new size is taken
    // after it.
    if (!input.keys_.quoting() && resized_since_asked()) {
      el_resize(editor);
      input.redraw_ = true;
    }
    if (continued_since_asked()) el_set(editor, EL_REFRESH);
    char byte = 0;
    const ssize_t got = read_held_terminal(&byte, 1);
    if (got > 0) {
      input.decoder_.push(byte);
      continue;
    }
    if (got == 0) {
      input.decoder_.finish();
      ended = true;
      continue;
    }
    input.error_ = after_failure(STDIN_FILENO, errno, POLLIN);
    if (input.error_ != 0) return -1;
  }
}

// Ctrl-D, as libedit's own but that on an empty line it ends the input
// without drawing ^D: the character under the cursor goes, and at the end of
// a line there is none to take.
unsigned char edited_input::delete_or_end(EditLine* editor, int /*key*/) {
  const LineInfoW* const line = el_wline(editor);
  if (line->lastchar == line->buffer) return CC_EOF;
  if (line->cursor == line->lastchar) return CC_ERROR;
  el_cursor(editor, 1);
  el_wdeletestr(editor, 1);
  return CC_REFRESH;
}

unsigned char edited_input::redraw_line(EditLine* /*editor*/, int /*key*/) {
  return CC_REFRESH;
}

unsigned char edited_input::restore_line(EditLine* editor, int /*key*/) {
  of(editor).keys_.restore(editor);
  return CC_REDISPLAY;
}

}  // namespace

std::unique_ptr<line_editor> open_line_editor() {
  auto input = std::make_unique<edited_input>();
  if (!input->take_terminal()) return nullptr;
  return input;
}
