// The reader of a compiled scene script: the whole file in one buffer, a cursor over it, the header's counts
// of definitions per kind and the counts read so far. Every read is checked against the bytes left; a damaged
// file ends the program with one fatal load error.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preschool/core/definitions/game_component.h"

namespace pebbrin {

class Engine;

// The compiled file of a script: the name up to its first '.', then ".INP", upper case.
std::string compiled_file_name(std::string_view script_name);

class compfile {
 public:
  // Opens and reads the script's compiled file below `folder` (found without regard to case).
  compfile(Engine& engine, const std::string& folder, std::string_view script_name);
  // A reader over bytes already in memory, named `file_name` in its messages.
  compfile(Engine& engine, std::string file_name, std::vector<std::uint8_t> bytes);
  compfile(const compfile&) = delete;
  compfile& operator=(const compfile&) = delete;

  const std::string& file_name() const { return file_name_; }

  // Copies `n` bytes to `destination`; false (nothing read) for a null destination with n > 0.
  bool read(void* destination, std::size_t n);
  // Reads the 32-bit kind code and drops it, then `n` bytes into `destination` when it is not null.
  void read_after_kind(void* destination, std::size_t n);
  std::uint8_t read_u8();
  std::uint16_t read_u16();
  std::int16_t read_i16() { return static_cast<std::int16_t>(read_u16()); }
  std::uint32_t read_u32();
  // A length byte and that many characters; nullopt for length 0.
  std::optional<std::string> read_string();
  // A fixed field of `width` bytes, cut at its first zero.
  std::string read_fixed_text(std::size_t width);

  // 15 once every kind's count is reached; otherwise the next definition's kind code, left unread.
  int peek_kind();
  void count_definition(int kind);
  std::uint16_t total_definitions() const;
  std::uint16_t header_count(int kind) const { return kind >= 0 && kind < kKindCount ? header_[kind] : 0; }
  std::size_t bytes_left() const { return size_ - cursor_; }

  // Ends the program: "Damaged compiled file NAME: reason".
  [[noreturn]] void damaged(std::string_view reason) const;
  // Ends the program with `text`.
  [[noreturn]] void fatal(std::string_view text) const;

 private:
  void read_header();
  // Ends the program: the title's words for a kind code out of range, then the file, which definition it is
  // and the byte it starts at.
  [[noreturn]] void bad_definition_type(std::size_t at, std::uint32_t code) const;

  const std::uint8_t* take(std::size_t n);

  Engine& engine_;
  std::string file_name_;
  std::string shown_name_;  // the file as a box shows it: its whole path when read from a folder
  struct pool_release {
    void operator()(std::uint8_t* block) const;
  };
  // Allocates the whole-file buffer from the default pool; a fatal error when it cannot be had.
  void allocate(std::size_t size);

  std::unique_ptr<std::uint8_t, pool_release> buffer_;
  std::size_t size_ = 0;
  std::size_t cursor_ = 0;
  std::array<std::uint16_t, kKindCount> header_{};
  std::array<std::uint16_t, kKindCount> counts_{};
};

// Texts of the fatal load errors.
inline constexpr const char* kBadDefinitionType = "Bad Definition type located, while loading .INP file";
inline constexpr const char* kNoMemoryForCompiledFile =
    "Not enuf memory to load the compiled file into memory";
inline constexpr const char* kUnknownValueType = "Dont know how to uncompile";

}  // namespace pebbrin
