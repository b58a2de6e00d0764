#include "driver/diagnostics.h"

namespace {

std::string quoted(const std::string& token) {
  static const char hex_digits[] = "0123456789abcdef";
  std::string text = "\"";
  for (const char c : token) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\' && byte != '"') {
      text += c;
    } else {
      text += "\\x";
      text += hex_digits[byte >> 4];
      text += hex_digits[byte & 0xf];
    }
  }
  text += '"';
  return text;
}

}  // namespace

std::string describe_failed_read(const integer_read& read) {
  switch (read.status) {
    case read_status::not_an_integer:
      return quoted(read.text) + " is not an integer";
    case read_status::out_of_range:
      return quoted(read.text) + " is out of range";
    case read_status::end_of_input:
      return "end of file";
    case read_status::ok:
      break;
  }
  return "no failure";
}

void report_load_problem(std::ostream& err, const std::string& file_name,
                         const load_report& report) {
  const std::string prefix = "datapairs: " + file_name + ": read ";
  switch (report.status) {
    case load_status::complete:
    case load_status::read_error:
      return;
    case load_status::count_unreadable:
      err << prefix << "0 values: no count: " << describe_failed_read(report.stop) << '\n';
      return;
    case load_status::count_negative:
      err << prefix << "0 of " << report.count << " values: the count is negative\n";
      return;
    case load_status::values_missing:
      err << prefix << report.values_read << " of " << report.count
          << " values: " << describe_failed_read(report.stop) << '\n';
      return;
  }
}
