#ifndef DATAPAIRS_BENCH_MEMORY_STREAM_H_
#define DATAPAIRS_BENCH_MEMORY_STREAM_H_

#include <istream>
#include <streambuf>
#include <string>

// An input stream over text that stays where it is: no copy is made, so the
// benchmark measures the reading and not the setting up.
class memory_stream {
 public:
  explicit memory_stream(const std::string& text) : stream_(&buffer_) { buffer_.view(text); }
  std::istream& stream() { return stream_; }

 private:
  class view_buffer : public std::streambuf {
   public:
    void view(const std::string& text) {
      char* const first = const_cast<char*>(text.data());
      setg(first, first, first + text.size());
    }
  };

  view_buffer buffer_;
  std::istream stream_;
};

#endif  // DATAPAIRS_BENCH_MEMORY_STREAM_H_
