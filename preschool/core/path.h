// The name of an asset (at most 12 characters, upper case) with the handle of its loaded item.
#pragma once

#include <cstdint>

namespace pebbrin {

class Engine;

class path {
 public:
  static constexpr int kNameChars = 12;

  path() { set_name(nullptr); }
  virtual ~path() = default;
  path(const path&) = default;
  path& operator=(const path&) = default;

  // Fills the twelve name characters with `c` (0 empties the name).
  virtual void set_name_chars(char c);
  virtual const char* name() const { return name_; }
  // The character at `index`; 0 outside the name.
  virtual char char_at(int index) const;
  // Keeps what follows the last backslash, at most 12 characters, upper-cased; null or "NULL" clears the
  // name. The handle stays.
  virtual void set_file_name(const char* text);
  // As set_file_name, and the handle becomes -1.
  virtual void set_name(const char* text);
  virtual char first_char() const { return name_[0]; }
  virtual void clear() { set_name_chars(0); }

  std::int16_t handle = -1;

 protected:
  char name_[kNameChars + 1] = {};
};

class quickpath : public path {};

// Names `target` after what follows the last backslash of `text`; a text without a backslash is a fatal
// error.
void createPathName(Engine& engine, path& target, const char* text);

}  // namespace pebbrin
