// Fixed-capacity text buffers: N bytes, at most N - 1 characters and the ending zero, never heap memory.
// Every operation cuts what does not fit and reports by its result whether all of it fitted.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

template <std::size_t N>
class MMFixedString {
  static_assert(N >= 2);

 public:
  MMFixedString() { text_[0] = '\0'; }
  explicit MMFixedString(const char* text) : MMFixedString() { Assign(text); }

  const char* Text() const { return text_; }
  operator const char*() const { return text_; }
  std::size_t Length() const { return std::strlen(text_); }
  static constexpr std::size_t Capacity() { return N; }

  int Assign(const char* text) {
    if (text == text_) return 1;
    if (text == nullptr) {
      text_[0] = '\0';
      return 1;
    }
    const std::size_t length = std::strlen(text);
    const std::size_t kept = length < N ? length : N - 1;
    std::memmove(text_, text, kept);
    text_[kept] = '\0';
    return length < N ? 1 : 0;
  }

  int Append(const char* text) {
    if (text == nullptr) return 1;
    const std::size_t current = Length();
    const std::size_t length = std::strlen(text);
    if (current + length < N) {
      std::memmove(text_ + current, text, length + 1);
      return 1;
    }
    const std::size_t room = N - 1 - current;
    std::memmove(text_ + current, text, room);
    text_[current + room] = '\0';
    return 0;
  }

  int Prepend(const char* text) {
    MMFixedString old;
    old.CopyFrom(*this);
    MMFixedString joined;
    const int whole = joined.Assign(text);
    const int rest = joined.Append(old.text_);
    CopyFrom(joined);
    return whole != 0 && rest != 0 ? 1 : 0;
  }

  // printf-style; output beyond N + 100 characters is cut before Assign cuts it to the capacity.
  __attribute__((format(printf, 2, 3))) int Format(const char* format, ...) {
    char work[N + 100];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(work, sizeof work, format, arguments);
    va_end(arguments);
    return Assign(work);
  }

  void CopyFrom(const MMFixedString& other) {
    if (&other != this) std::memcpy(text_, other.text_, N);
  }

 private:
  char text_[N];
};
