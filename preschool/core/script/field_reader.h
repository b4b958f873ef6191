// The generic reader of definition bodies: the kind code, the name, then one value per field-table entry,
// each in the encoding of its value type. The caller names one destination per entry, of the type the entry
// needs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "preschool/core/script/field_table.h"
#include "preschool/core/definitions/hot_spot.h"
#include "preschool/core/path.h"

namespace pebbrin {

class compfile;
class conditional_expression;
class EXTENDED_CMD;

// A named place: a label of 10 characters (not necessarily terminated) and a point.
struct labelled_point {
  std::array<char, 10> label{};
  std::int16_t x = 0;
  std::int16_t y = 0;
};

struct labelled_points {
  static constexpr int kMaxPoints = 3;
  std::uint16_t count = 0;
  std::array<labelled_point, kMaxPoints> points{};
};

using field_destination = std::variant<std::vector<EXTENDED_CMD>*, std::vector<path>*, EXTENDED_CMD*,
                                       std::optional<std::string>*, conditional_expression*, path*, position*,
                                       hot_spot*, std::uint32_t*, std::int16_t*, labelled_points*>;

// Reads the kind code (not compared), the name, then the fields.
void read_definition_fields(compfile& file, std::optional<std::string>& name,
                            std::span<const field_descriptor> table,
                            std::span<const field_destination> destinations);
void read_fields(compfile& file, std::span<const field_descriptor> table,
                 std::span<const field_destination> destinations);

// A hot spot's encoding: a count of at most 3, the rectangles, the point.
void read_hot_spot(compfile& file, hot_spot& spot);

}  // namespace pebbrin
