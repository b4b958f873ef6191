/*
 * Tests compfile directly on bytes built by hand, without a scene. The first test makes one pass
 * through a body in which each read starts where the last one ended, so a read that takes too many
 * or too few bytes spoils those after it. The second follows the loader's cycle: peek at the kind,
 * read the definition, count it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preschool/core/script/compfile.h"
#include "script_fixture.h"

namespace pebbrin::testing {
namespace {

// Puts 30 zero bytes in front, a header that counts no definitions, so that reading starts at the
// first byte of the body.
std::vector<std::uint8_t> with_header(std::vector<std::uint8_t> body) {
  std::vector<std::uint8_t> bytes(30, 0);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

TEST(ScriptReader, PrimitiveReads) {
  ScriptHarness h;
  std::vector<std::uint8_t> body{0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0, 3, 'a', 'b', 'c'};
  body.resize(body.size() + 48, 'n');  // a fixed field without its zero
  // Exactly 20 bytes: 5 letters, the zero, 13 more characters and the literal's own closing zero.
  const char cut[] = "short\0rest-of-field";
  body.insert(body.end(), cut, cut + 20);
  body.insert(body.end(), {7, 0, 0, 0, 0x11, 0x22});
  compfile file(h.engine, "TEST.INP", with_header(body));
  EXPECT_EQ(file.total_definitions(), 0);
  EXPECT_EQ(file.read_u16(), 0x1234);
  EXPECT_EQ(file.read_i16(), -2);
  EXPECT_EQ(file.read_u32(), 0x12345678u);
  EXPECT_EQ(file.read_string(), std::nullopt);  // length 0: no string
  EXPECT_EQ(file.read_string(), std::optional<std::string>("abc"));
  EXPECT_EQ(file.read_fixed_text(48), std::string(48, 'n'));
  // The text stops at the first zero but all 20 bytes are consumed; otherwise the kind code below
  // would be read from the rest of the field.
  EXPECT_EQ(file.read_fixed_text(20), "short");
  std::uint8_t two[2] = {};
  EXPECT_TRUE(file.read(nullptr, 0));
  // A refused read takes nothing: the six bytes behind it are still complete for read_after_kind.
  EXPECT_FALSE(file.read(nullptr, 2));
  file.read_after_kind(two, 2);  // the kind code is read and dropped
  EXPECT_EQ(two[0], 0x11);
  EXPECT_EQ(two[1], 0x22);
  EXPECT_EQ(file.bytes_left(), 0u);
  EXPECT_THROW(file.read_u8(), ProgramExit);
  EXPECT_EQ(h.messages().back(), "Damaged compiled file TEST.INP: it ends inside a definition");
}

TEST(ScriptReader, PeekLeavesTheKindInPlaceAndCounts) {
  ScriptHarness h;
  std::vector<std::uint8_t> bytes(30, 0);
  // Counts are 16 bits wide and ordered by kind, so a kind's low byte is at twice its number.
  bytes[2 * kKindShelf] = 2;
  bytes.insert(bytes.end(), {1, 0, 0, 0, 1, 0, 0, 0});
  compfile file(h.engine, "TEST.INP", bytes);
  EXPECT_EQ(file.total_definitions(), 2);
  EXPECT_EQ(file.header_count(kKindShelf), 2);
  EXPECT_EQ(file.peek_kind(), kKindShelf);
  EXPECT_EQ(file.peek_kind(), kKindShelf);
  EXPECT_EQ(file.read_u32(), 1u);
  file.count_definition(kKindShelf);
  file.count_definition(kKindCount);  // out of range: ignored
  // Now the second kind code, at byte 34. Peeking does not move on; reading the first code did.
  EXPECT_EQ(file.peek_kind(), kKindShelf);
  file.read_u32();
  file.count_definition(kKindShelf);
  // Both counted definitions are done, and kKindCount, which is no kind, marks the end.
  EXPECT_EQ(file.peek_kind(), kKindCount);
}

}  // namespace
}  // namespace pebbrin::testing
