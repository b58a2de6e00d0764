#include "driver/diagnostics.h"

#include <cstddef>

#include "platform/system_io.h"

namespace {

// How many bytes the printable character at `at` takes: 1 for printable ASCII;
// 2 to 4 for a well-formed UTF-8 sequence of a character that is not a C1
// control (U+0080 to U+009F); 0 when the byte begins neither: a C0 control,
// DEL, or a byte of no well-formed sequence (an overlong form, a surrogate, a
// sequence cut short, Latin-1).
std::size_t printable_length(const std::string& text, std::size_t at) {
  auto byte = [&text](std::size_t k) -> unsigned {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0U;
  };
  auto continues = [&byte](std::size_t k, unsigned lowest, unsigned highest) {
    return byte(k) >= lowest && byte(k) <= highest;
  };
  const unsigned lead = byte(at);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  if (lead < 0xc2 || lead > 0xf4) return 0;
  if (lead < 0xe0) return continues(at + 1, lead == 0xc2 ? 0xa0 : 0x80, 0xbf) ? 2 : 0;
  if (lead < 0xf0) {
    return continues(at + 1, lead == 0xe0 ? 0xa0 : 0x80, lead == 0xed ? 0x9f : 0xbf) &&
                   continues(at + 2, 0x80, 0xbf)
               ? 3
               : 0;
  }
  return continues(at + 1, lead == 0xf0 ? 0x90 : 0x80, lead == 0xf4 ? 0x8f : 0xbf) &&
                 continues(at + 2, 0x80, 0xbf) && continues(at + 3, 0x80, 0xbf)
             ? 4
             : 0;
}

// One byte as a C string literal writes it: \" and \\, the controls that C
// names by a letter (\a to \r), and \xNN for the rest.
std::string escaped(unsigned char byte) {
  static const char hex_digits[] = "0123456789abcdef";
  if (byte == '"' || byte == '\\') return {'\\', static_cast<char>(byte)};
  if (byte >= '\a' && byte <= '\r') return {'\\', "abtnvfr"[byte - '\a']};
  return {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xf]};
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string quote(const std::string& text) {
  std::string shown = "\"";
  bool after_hex = false;  // what was shown last is a \xNN
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const std::size_t length = printable_length(text, at);
    // A hex digit right after a \xNN is escaped too, so that no escape reads
    // as running on into it.
    if (length > 0 && c != '"' && c != '\\' && !(after_hex && is_hex_digit(c))) {
      shown.append(text, at, length);
      at += length;
      after_hex = false;
    } else {
      const std::string escape = escaped(static_cast<unsigned char>(c));
      shown += escape;
      ++at;
      after_hex = escape[1] == 'x';
    }
  }
  shown += '"';
  return shown;
}

std::string shown_name(const std::string& name) {
  if (!name.empty() && name[0] == '"') return quote(name);
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = printable_length(name, at);
    if (length == 0) return quote(name);
    at += length;
  }
  return name;
}

namespace {

std::string counted(std::int64_t count, const char* noun) {
  return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

// A file saved as UTF-8 "with signature", or as UTF-16 ("Unicode" in Notepad),
// begins with a byte order mark, which no number can start with; naming it
// says what to change. Empty when the text begins with none.
std::string byte_order_mark_named(const std::string& text) {
  if (text.compare(0, 3, "\xef\xbb\xbf") == 0)
    return "the file begins with a UTF-8 byte order mark";
  if (text.compare(0, 2, "\xff\xfe") == 0 || text.compare(0, 2, "\xfe\xff") == 0) {
    return "the file begins with a UTF-16 byte order mark; save it as plain text";
  }
  return std::string();
}

}  // namespace

std::string describe_failed_read(const integer_read& read) {
  switch (read.status) {
    case read_status::not_an_integer:
      return quote(read.text) + " is not an integer";
    case read_status::out_of_range:
      if (read.leading_zeros == 0) return quote(read.text) + " is out of range";
      return quote(read.text) + " (after " +
             counted(static_cast<std::int64_t>(read.leading_zeros), "leading zero") +
             ") is out of range";
    case read_status::end_of_input:
      return "end of file";
    case read_status::ok:
      break;
  }
  return "no failure";
}

std::string message_line(const std::string& what, const std::string& reason) {
  return "datapairs: " + what + ": " + reason + '\n';
}

io_error say(byte_writer& err, const std::string& lines) {
  err.write(lines);
  return err.flush();
}

std::string describe_load(const load_report& report) {
  const std::string read_of_count =
      "read " + std::to_string(report.values_read) + " of " + counted(report.count, "value");
  switch (report.status) {
    case load_status::complete:
      break;
    case load_status::count_unreadable: {
      const std::string mark = byte_order_mark_named(report.stop.text);
      return "read 0 values: no count: " +
             (mark.empty() ? describe_failed_read(report.stop) : mark);
    }
    case load_status::count_negative:
      return read_of_count + ": the count is negative";
    case load_status::values_missing:
      return read_of_count + ": " + describe_failed_read(report.stop);
    case load_status::read_failed:
      return error_text(report.error);
    case load_status::out_of_memory:
      return "out of memory after " +
             counted(static_cast<std::int64_t>(report.values_read), "value");
  }
  return std::string();
}
