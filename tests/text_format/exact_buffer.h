// Output areas of exactly the documented size on the heap, so the sanitizers
// catch any byte written or read past them; filled with a marker beforehand.
#pragma once

#include <cstring>
#include <memory>
#include <string>

namespace text_test {

class ExactBuffer {
 public:
  explicit ExactBuffer(size_t size, char marker = '#') : size_(size), bytes_(new char[size]) {
    std::memset(bytes_.get(), marker, size);
  }
  char *data() { return bytes_.get(); }
  size_t size() const { return size_; }
  char operator[](size_t i) const { return bytes_[i]; }
  // The text up to its terminator, or the whole area when it holds none.
  std::string text() const {
    size_t n = 0;
    while (n < size_ && bytes_[n] != '\0') ++n;
    return std::string(bytes_.get(), n);
  }
  // Every byte of the area.
  std::string bytes() const { return std::string(bytes_.get(), size_); }

 private:
  size_t size_;
  std::unique_ptr<char[]> bytes_;
};

}  // namespace text_test
