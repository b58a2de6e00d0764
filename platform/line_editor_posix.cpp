#include <histedit.h>
#include <poll.h>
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
#include <iterator>
#include <string>
#include <utility>

#include "platform/line_editor.h"
#include "platform/system_io.h"
#include "platform/system_io_posix.h"
#include "platform/terminal_hold_posix.h"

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
// libedit's bind spells them (^A for Ctrl-A, \e for Escape). The README's list
// of them is the contract: every other key, the bytes that are no character
// of the locale's encoding among them, goes into the line as typed, and so
// reaches the program as it would from a pipe. Escape begins the keys of
// several bytes: with a byte after it that makes none of these keys, both are
// dropped.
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
    {"\\ef", "em-next-word"},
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
    {"^D", "em-delete-or-list"},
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
};

// The key that a spelled key begins with.
wchar_t first_key(const char* spelled) {
  if (spelled[0] == '^') return spelled[1] == '?' ? 0x7f : spelled[1] & 0x1f;
  if (spelled[0] == '\\') return 0x1b;  // every escape in the table is \e
  return static_cast<unsigned char>(spelled[0]);
}

// Whether `key` is an editing key, or begins one.
bool is_editing_key(wchar_t key) {
  return std::any_of(std::begin(editing_keys), std::end(editing_keys),
                     [key](const editing_key& editing) { return first_key(editing.keys) == key; });
}

// Ctrl-R's search, as the keys typed show it, so that Ctrl-G can leave it as
// bash and Emacs do: the search ends, and the line is given back as it was
// before Ctrl-R. libedit's own Ctrl-G, in a search that finds nothing, only
// takes back what does not match; Escape leaves any search, keeping the line
// found. So a Ctrl-G in the search reaches libedit as Escape, followed by the
// keys of restore_line (restore_key), which puts the line back.
class search_keys {
 public:
  // A key that no terminal sends (CSI with no parameter and '~'), bound to
  // restore_line.
  static constexpr wchar_t restore_key[] = L"\x1b[~";

  // The key that libedit is to see for `key`, typed into `editor`.
  wchar_t seen(wchar_t key, EditLine* editor) {
    constexpr wchar_t ctrl_g = 0x07;
    constexpr wchar_t ctrl_r = 0x12;
    if (!searching_) {
      if (key == ctrl_r) {
        searching_ = true;
        const LineInfoW* const line = el_wline(editor);
        before_.assign(line->buffer, line->lastchar);
        cursor_ = static_cast<std::size_t>(line->cursor - line->buffer);
      }
      return key;
    }
    if (key == ctrl_g) {
      searching_ = false;
      el_wpush(editor, restore_key);
      return 0x1b;
    }
    // The keys that go on with the search: a key to look for (any but the
    // editing keys), Ctrl-R again, the two erase keys and Ctrl-W. Any other
    // key ends it.
    searching_ = !is_editing_key(key) || key == ctrl_r || key == 0x08 || key == 0x7f || key == 0x17;
    return key;
  }

  // Puts the line back as it was before Ctrl-R, the cursor where it was.
  void restore(EditLine* editor) const {
    const LineInfoW* const line = el_wline(editor);
    el_cursor(editor, static_cast<int>(line->lastchar - line->cursor));
    el_wdeletestr(editor, static_cast<int>(line->lastchar - line->buffer));
    el_winsertstr(editor, before_.c_str());
    el_cursor(editor, static_cast<int>(cursor_) - static_cast<int>(before_.size()));
  }

 private:
  bool searching_ = false;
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

  read_outcome read_some(char* buffer, std::size_t capacity) override;
  void set_prompt(std::string prompt) override { prompt_ = std::move(prompt); }

 private:
  // The next line from the editor; false at the end of the input, or with
  // error_ set when reading failed.
  bool next_line();

  static edited_input& of(EditLine* editor);
  static char* prompt_of(EditLine* editor);
  static int read_character(EditLine* editor, wchar_t* character);
  static unsigned char restore_line(EditLine* editor, int key);

  FILE* complaints_ = nullptr;  // where libedit's own messages go: nowhere
  EditLine* editor_ = nullptr;
  HistoryW* history_ = nullptr;
  HistEventW event_{};
  std::string prompt_;
  std::string line_;       // the line being handed out, its line end included
  std::size_t given_ = 0;  // how much of it has been
  byte_decoder decoder_;
  search_keys search_;
  bool modes_known_ = false;
  io_error error_ = 0;
};

edited_input::~edited_input() {
  if (editor_ != nullptr) el_end(editor_);
  if (history_ != nullptr) history_wend(history_);
  if (complaints_ != nullptr) std::fclose(complaints_);
}

bool edited_input::take_terminal() {
  const char* const terminal = std::getenv("TERM");
  if (terminal == nullptr || *terminal == '\0' || std::strcmp(terminal, "dumb") == 0) return false;
  if (!is_terminal(standard_input) || !is_terminal(standard_output)) return false;
  // The editor shows and moves over characters of the user's encoding.
  std::setlocale(LC_CTYPE, "");
  complaints_ = std::fopen("/dev/null", "w");
  if (complaints_ == nullptr) return false;
  // libedit sets the terminal up as it starts (min 1, for one), and puts
  // back only at its end what it found: the modes found are put back at once,
  // for every hold to give back as the shell left them, whatever ends the run.
  // (Modes that cannot be read fail the first hold, with the reason.)
  termios found{};
  const bool modes_read = tcgetattr(STDIN_FILENO, &found) == 0;
  editor_ = el_init("datapairs", stdin, stdout, complaints_);
  if (modes_read) tcsetattr(STDIN_FILENO, TCSANOW, &found);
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
  for (const editing_key& key : editing_keys)
    el_set(editor_, EL_BIND, key.keys, key.function, nullptr);
  el_wset(editor_, EL_ADDFN, L"datapairs-restore-line", L"Give back the line before Ctrl-R",
          restore_line);
  el_wset(editor_, EL_BIND, search_keys::restore_key, L"datapairs-restore-line", nullptr);
  return true;
}

read_outcome edited_input::read_some(char* buffer, std::size_t capacity) {
  if (given_ == line_.size() && !next_line()) return {0, error_};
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
  int count = 0;
  const wchar_t* const line = el_wgets(editor_, &count);
  const int read_error = errno;
  release_terminal(false);
  if (line == nullptr || count <= 0) {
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
  for (;;) {
    if (input.decoder_.ready()) {
      *character = input.search_.seen(input.decoder_.take(), editor);
      return 1;
    }
    // A stop, or a new window size, since the last look: the line is drawn
    // again. The signal interrupts a read that waits; one that came while the
    // editor was drawing is seen here, before the next key.
    if (resized_since_asked()) el_resize(editor);
    if (continued_since_asked()) el_set(editor, EL_REFRESH);
    char byte = 0;
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got > 0) {
      input.decoder_.push(byte);
      continue;
    }
    if (got == 0) {
      input.decoder_.finish();
      if (input.decoder_.ready()) continue;
      return 0;
    }
    input.error_ = after_failure(STDIN_FILENO, errno, POLLIN);
    if (input.error_ != 0) return -1;
  }
}

unsigned char edited_input::restore_line(EditLine* editor, int /*key*/) {
  of(editor).search_.restore(editor);
  return CC_REDISPLAY;
}

}  // namespace

std::unique_ptr<line_editor> open_line_editor() {
  auto input = std::make_unique<edited_input>();
  if (!input->take_terminal()) return nullptr;
  return input;
}
