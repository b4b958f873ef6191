/*
 * Pins down which text counts as a machine id, exactly 32 lowercase hex digits with at most one
 * newline after them, and what a machine's name must look like to serve as one step of a path.
 */
#include "platform/process/machine_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace plat {
namespace {

TEST(MachineName, OnlyAWholeMachineIdIsTaken) {
  struct Case {
    const char* text;
    std::optional<std::string> id;
  };
  const Case cases[] = {
      {"3d1219c7c4c5404aaa1f6d2a48adfda4\n", "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"3d1219c7c4c5404aaa1f6d2a48adfda4", "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"", std::nullopt},
      {"\n", std::nullopt},
      {"uninitialized\n", std::nullopt},  // what a system not yet booted once may hold
      {"3D1219C7C4C5404AAA1F6D2A48ADFDA4\n", std::nullopt},
      {"3d1219c7c4c5404aaa1f6d2a48adfda\n", std::nullopt},
      {"3d1219c7c4c5404aaa1f6d2a48adfda4a\n", std::nullopt},
      {"3d1219c7c4c5404aaa1f6d2a48adfda4\n\n", std::nullopt},
      {"../../../../../../../../../../../\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(machine_id_from(c.text), c.id) << '"' << c.text << '"';
}

TEST(MachineName, IsAPlainFileName) {
  const std::string name = machine_name();
  EXPECT_FALSE(name.empty());
  // A leading dot would let in "." and "..", and a slash would make several path steps of the
  // name.
  EXPECT_NE(name.front(), '.');
  EXPECT_EQ(name.find('/'), std::string::npos);
}

}  // namespace
}  // namespace plat
