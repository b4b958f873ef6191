// Events and equations: performable definitions that choose a command set by how often they have run, through
// tables keyed by the perform count; an event picks its table by the scene's mood, an equation by a
// variable's value.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "preschool/core/script/command.h"
#include "preschool/core/script/extended_cmd.h"
#include "preschool/core/definitions/game_component.h"

namespace pebbrin {

class compfile;
class scene_context;

class moodtable {
 public:
  static constexpr int kMaxEntries = 10;
  static constexpr std::uint16_t kFreeKey = 65535;
  static constexpr std::uint16_t kNoEntries = 0xFFFE;
  static constexpr std::uint16_t kBadIndex = 0xFFFC;

  enum lookup_status : int { kExact = 1, kNone = 2, kBelow = 3 };
  struct lookup_result {
    int status = kNone;
    std::uint16_t key = kFreeKey;
    std::uint16_t index = kFreeKey;
  };

  // Reads the capacity, the count, the keys and `count` set bodies; more than 10 entries is a damaged file.
  void read(scene_context& scene, compfile& file);
  // The entry keyed `c`, else the one with the greatest key below it.
  lookup_result lookup(std::uint16_t c) const;
  std::uint16_t perform(std::uint16_t index);

  std::uint16_t capacity = kMaxEntries;
  std::uint16_t count = 0;
  std::array<std::uint16_t, kMaxEntries> keys{};
  std::array<std::unique_ptr<set>, kMaxEntries> entries;
};

class eventtable : public game_component {
 public:
  static constexpr int kTables = 12;
  enum : int {
    kEveryTime = 0,
    kDefault,
    kHappy,
    kHappy1,
    kHappy2,
    kHappy3,
    kSad,
    kMad,
    kUpset,
    kUpset1,
    kUpset2,
    kNeutral
  };

  eventtable(scene_context& scene, compfile& file);
  void reset() override { counter = 0; }
  std::uint16_t perform() override;
  // The table slot the mood chooses among the tables present; -1 for none.
  int mood_table_slot(std::int32_t mood) const;

  std::string name;
  EXTENDED_CMD before, after;
  std::uint32_t goal_reset = 0;
  std::uint16_t counter = 0;
  std::array<std::unique_ptr<moodtable>, kTables> tables;

 private:
  scene_context& scene_;
};

struct valuetable {
  std::string value;
  moodtable table;
};

class equation : public game_component {
 public:
  equation(scene_context& scene, compfile& file);
  void reset() override { counter = 0; }
  std::uint16_t perform() override;

  std::string name;
  std::string variable;
  std::uint32_t goal_reset = 0;
  std::uint16_t counter = 0;
  std::unique_ptr<valuetable> default_table;
  std::vector<std::unique_ptr<valuetable>> tables;
  EXTENDED_CMD before, after;

 private:
  scene_context& scene_;
};

// Names, values and variable names of events and equations sit in fields of this many bytes.
inline constexpr std::size_t kFixedNameBytes = 48;

}  // namespace pebbrin
