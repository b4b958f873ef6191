/*
 * Loads a compiled script whole into a pool buffer and decodes it from front to back. The
 * constructors fill the buffer and read the header, which leaves the cursor at the first
 * definition. From there the caller alternates: peek_kind tells what comes next, the reads consume
 * it, and count_definition records it, until the counts match the header. All the reads go through
 * take, which checks the bytes left. Failures do not return to the caller, so the code after a
 * check can rely on it.
 */
#include "preschool/core/script/compfile.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/dialogs.h"
#include "platform/files/files.h"
#include "platform/files/path_resolver.h"
#include "preschool/core/file_trouble.h"
#include "preschool/core/memory/pools.h"
#include "preschool/core/messages.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/text.h"

namespace pebbrin {

namespace {
// One 16-bit count for each of the 15 kinds, 30 bytes in all.
constexpr std::size_t kHeaderBytes = 2 * kKindCount;
// Larger files cannot be a script; they are refused as the allocation failure would refuse them.
constexpr std::uint64_t kLargestFile = 64u * 1024u * 1024u;
}  // namespace

std::string compiled_file_name(std::string_view script_name) {
  // "house.v2.scr" gives "HOUSE.INP"; a name without a dot is taken whole, since substr accepts
  // npos as a length.
  return upper_case(script_name.substr(0, script_name.find('.'))) + ".INP";
}

compfile::compfile(Engine& engine, const std::string& folder, std::string_view script_name)
    : engine_(engine), file_name_(compiled_file_name(script_name)) {
  const plat::Resolved resolved = plat::PathResolver(folder).resolve(file_name_);
  // Behind a link another account made, or a folder this account cannot enter, the script is there but out
  // of reach: no disc to put back. A parent asks for what every unreadable file of the disc asks for, in the
  // one box that also tells what else the start-up could not read.
  if (resolved.way_refused()) {
    const std::string trouble = way_trouble_text(resolved);
    if (advice_for(trouble)) end_as_unreadable(engine_, trouble);
    fatal_error(engine_,
                plat::box_text_from_host(resolved.trouble_at) + " cannot be read: " + resolved.trouble);
  }
  if (!resolved.ok())
    emergency_exit(engine_, true, file_name_ + " is missing from " + plat::box_text_from_host(folder));
  shown_name_ = plat::box_text_from_host(resolved.path);
  const std::string& shown = shown_name_;
  plat::File file;
  if (file.open(resolved.path, plat::OpenMode::Read) != plat::FileError::None) {
    if (const std::optional<std::string> trouble = unopenable_file(resolved.path))
      end_as_unreadable(engine_, *trouble);
    emergency_exit(engine_, true, shown + " cannot be opened");
  }
  const std::optional<std::uint64_t> size = file.size();
  if (!size) emergency_exit(engine_, true, shown + " cannot be read");
  // Checked as a 64-bit value, before the cast to size_t could cut it on a 32-bit build.
  if (*size > kLargestFile) fatal_error(engine_, kNoMemoryForCompiledFile);
  allocate(static_cast<std::size_t>(*size));
  if (!file.read(buffer_.get(), size_).ok()) emergency_exit(engine_, true, shown + " cannot be read");
  read_header();
}

compfile::compfile(Engine& engine, std::string file_name, std::vector<std::uint8_t> bytes)
    : engine_(engine), file_name_(std::move(file_name)), shown_name_(file_name_) {
  allocate(bytes.size());
  if (!bytes.empty()) std::memcpy(buffer_.get(), bytes.data(), bytes.size());
  read_header();
}

// The buffer comes from pool_new, so it must go back through pool_delete; the default deleter
// would not match.
void compfile::pool_release::operator()(std::uint8_t* block) const {
  pool_delete(block);
}

void compfile::allocate(std::size_t size) {
  buffer_.reset(static_cast<std::uint8_t*>(pool_new(engine_, size, nullptr)));
  if (!buffer_) fatal_error(engine_, kNoMemoryForCompiledFile);
  size_ = size;
}

void compfile::read_header() {
  if (size_ < kHeaderBytes) damaged("it is shorter than its header");
  // The counts lie in the order of the kind codes, so header_[k] belongs to kind k.
  for (std::uint16_t& count : header_) count = read_u16();
}

void compfile::damaged(std::string_view reason) const {
  fatal_error(engine_, "Damaged compiled file " + file_name_ + ": " + std::string(reason));
}

void compfile::bad_definition_type(std::size_t at, std::uint32_t code) const {
  // Which definition in order (counting from 1) and the byte it starts at, as one can look it up in the file.
  unsigned ordinal = 1;
  // With 2 definitions of one kind and 3 of another already counted, the bad one is number 6.
  for (std::uint16_t count : counts_) ordinal += count;
  char where[160];
  std::snprintf(where, sizeof where,
                ": definition %u of %u, at byte %zu (hex %zX), has the type %lu; the types run from 0 to %d.",
                ordinal, static_cast<unsigned>(total_definitions()), at, at, static_cast<unsigned long>(code),
                kKindCount - 1);
  fatal_error(engine_, std::string(kBadDefinitionType) + "\r\n\r\n" + shown_name_ + where);
}

void compfile::fatal(std::string_view text) const {
  fatal_error(engine_, text);
}

// Comparing n with the bytes left, rather than adding it to the cursor, cannot overflow and keeps
// cursor_ at or below size_. The pointer leads into the buffer and is valid as long as the reader
// lives.
const std::uint8_t* compfile::take(std::size_t n) {
  if (n > bytes_left()) damaged("it ends inside a definition");
  const std::uint8_t* at = buffer_.get() + cursor_;
  cursor_ += n;
  return at;
}

bool compfile::read(void* destination, std::size_t n) {
  if (n == 0) return true;
  if (destination == nullptr) return false;
  std::memcpy(destination, take(n), n);
  return true;
}

void compfile::read_after_kind(void* destination, std::size_t n) {
  read_u32();
  if (destination != nullptr) read(destination, n);
}

std::uint8_t compfile::read_u8() {
  return *take(1);
}

std::uint16_t compfile::read_u16() {
  const std::uint8_t* b = take(2);
  // Low byte first, whatever the machine's own order: the bytes 34 12 give 0x1234.
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t compfile::read_u32() {
  const std::uint8_t* b = take(4);
  // Widened before the shift, because a top byte of 0x80 or more shifted by 24 would not fit a
  // signed int.
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::optional<std::string> compfile::read_string() {
  const std::uint8_t length = read_u8();
  if (length == 0) return std::nullopt;
  const std::uint8_t* text = take(length);
  // Built from the length, as the text has no closing zero in the file: the bytes 03 63 61 74 give
  // "cat".
  return std::string(reinterpret_cast<const char*>(text), length);
}

std::string compfile::read_fixed_text(std::size_t width) {
  const char* text = reinterpret_cast<const char*>(take(width));
  // The cursor moves by the full width even when the text is shorter; strnlen stops at the width
  // when the field has no zero.
  return std::string(text, strnlen(text, width));
}

int compfile::peek_kind() {
  // Compares kind by kind, so the end is reached only if the caller counts each definition it
  // reads; one left uncounted makes a later call report damage.
  if (counts_ == header_) {
    // Bytes after the last counted definition would be definitions that are filed nowhere.
    if (bytes_left() != 0) damaged("it holds more definitions than its header counts");
    return kKindCount;
  }
  if (bytes_left() == 0) damaged("it ends before the header's counts are reached");
  const std::size_t at = cursor_;
  const std::uint32_t code = read_u32();
  // The cursor goes back to the kind code, because the definition's own reader starts with it.
  cursor_ = at;
  if (code >= static_cast<std::uint32_t>(kKindCount)) bad_definition_type(at, code);
  const int kind = static_cast<int>(code);
  // Checked per kind: with a header count of 2 for a kind, its third definition is refused even if
  // other kinds are still short.
  if (counts_[kind] >= header_[kind]) damaged("it holds more definitions of a kind than its header counts");
  return kind;
}

void compfile::count_definition(int kind) {
  if (kind >= 0 && kind < kKindCount) ++counts_[kind];
}

std::uint16_t compfile::total_definitions() const {
  std::uint16_t total = 0;
  for (std::uint16_t count : header_) total = static_cast<std::uint16_t>(total + count);
  return total;
}

}  // namespace pebbrin
