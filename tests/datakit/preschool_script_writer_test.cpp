/*
 * Builds small scripts with PreschoolScriptWriter and compares them with bytes laid out by hand: a
 * 30-byte header of counts, then the record bodies. The helpers header and join make the expected
 * side without using the writer, so an error in the writer cannot hide in both.
 */
#include "datakit/preschool_script_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace datakit {
namespace {

// Each count is 16 bits, low byte first, at twice its kind: kind 4 with a count of 1 sets byte 8
// to 1 and byte 9 to 0. Kinds not given stay zero.
std::vector<std::uint8_t> header(std::initializer_list<std::pair<int, std::uint16_t>> counts) {
  std::vector<std::uint8_t> bytes(30, 0);
  for (const auto& [kind, count] : counts) {
    bytes[2 * kind] = static_cast<std::uint8_t>(count);
    bytes[2 * kind + 1] = static_cast<std::uint8_t>(count >> 8);
  }
  return bytes;
}

std::vector<std::uint8_t> join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PreschoolScriptWriter, EmptyScriptIsAHeaderOfZeros) {
  EXPECT_EQ(PreschoolScriptWriter().bytes(), header({}));
}

TEST(PreschoolScriptWriter, SetBodyByteForByte) {
  PreschoolScriptWriter w;
  // The second block is empty on purpose: it still counts as one of the two and is written as a
  // lone zero length.
  w.add(ScriptSet{"go", {{7, {"a", ""}}}});
  const std::vector<std::uint8_t> body{4, 0,   0,   0,  // kind
                                       1, 0,            // one command
                                       2, 'g', 'o',     // name
                                       7, 0,   2,   0,  // verb 7, two blocks
                                       1, 'a', 0};
  EXPECT_EQ(w.bytes(), join(header({{script_kind::kSet, 1}}), body));
}

TEST(PreschoolScriptWriter, ShelfAndVariableReference) {
  PreschoolScriptWriter w;
  // The negative and the large coordinate show the sign and the byte order: -2 becomes FE FF, and
  // 300, which is 0x012C, becomes 2C 01.
  w.add(ScriptShelf{"s", {-2, 300, 9}, 120, {"<G_x>"}, {}, 2});
  const std::vector<std::uint8_t> body{1,    0,    0,    0,   1,   's',            // kind, name
                                       0xFE, 0xFF, 0x2C, 1,   9,   0,              // position
                                       120,  0,                                    // width
                                       1,    0,    5,    '<', 'G', '_', 'x', '>',  // variable reference
                                       0,    0,    0,                              // no reference
                                       2,    0,    0,    0};                       // shelf type
  EXPECT_EQ(w.bytes(), join(header({{script_kind::kShelf, 1}}), body));
}

TEST(PreschoolScriptWriter, DamageOnPurpose) {
  PreschoolScriptWriter w;
  w.add_intro("i", {"s"});
  // The cut leaves the header and three bytes after it. The forced 3 reaches only the header
  // bytes, while count() still answers 1.
  w.set_header_count(script_kind::kIntro, 3).append_raw({0xAA}).cut_to(33);
  const std::vector<std::uint8_t> bytes = w.bytes();
  ASSERT_EQ(bytes.size(), 33u);
  EXPECT_EQ(bytes[2 * script_kind::kIntro], 3);
  EXPECT_EQ(bytes[30], script_kind::kIntro);
  EXPECT_EQ(w.count(script_kind::kIntro), 1);
}

}  // namespace
}  // namespace datakit
