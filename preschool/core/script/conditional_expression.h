// Conditions: a list of items, each comparing two rectangles, two variable texts or a text and a named list,
// chained left to right with "and" and "or" and no precedence.
#pragma once

#include <cstdint>
#include <vector>

#include "preschool/core/script/extended_cmd.h"

namespace pebbrin {

class compfile;
class scene_context;

enum relation_code : std::uint32_t {
  kOnTopOf = 0,
  kLeftOf = 1,
  kRightOf = 2,
  kOnBottomOf = 3,
  kAbove = 4,
  kBelow = 5,
  kIn = 6,
  kInOnly = 7,
  kObjectOnShelf = 8,
  kIs = 9,
  kLessThan = 10,
  kGreaterThan = 11,
  kCenter = 12,
  kInList = 13,
  kInString = 14,
  kInStringNoCase = 15,
  kNumberEqual = 16,
  kNumberLess = 17,
  kNumberGreater = 18,
};

enum item_kind : std::uint32_t { kItemSpatial = 0, kItemVariable = 1, kItemList = 2 };
enum connector_code : std::uint32_t { kConnectAnd = 0, kConnectOr = 1 };

struct cond_exp_item {
  EXTENDED_CMD a;
  EXTENDED_CMD b;
  std::uint32_t relation = 0;
  std::uint32_t kind = 0;
  std::uint32_t negate = 0;
  std::uint32_t connector = 0;

  std::uint16_t evaluate(scene_context& scene);
};

class conditional_expression {
 public:
  conditional_expression() = default;
  // Reads a count and that many items.
  void read(compfile& file);
  // Resolves the spatial items' operands, so that unmatched names show while the scene loads.
  void resolve(scene_context& scene);
  std::uint16_t evaluate(scene_context& scene);

  std::vector<cond_exp_item> items;
};

}  // namespace pebbrin
