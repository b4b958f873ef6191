// Field tables: the script language's field keywords per definition class, with the value type that says how
// each field is stored in the compiled file and how the field verbs treat it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "preschool/core/definitions/hot_spot.h"

namespace pebbrin {

enum value_type : std::uint32_t {
  kTypeReferenceList = 0,
  kTypeNameList = 1,
  kTypeReference = 2,
  kTypeText = 3,
  kTypeCondition = 4,
  kTypeAssetName = 5,
  kTypePosition = 6,
  kTypeHotSpot = 7,
  kTypeBoolean = 8,
  kTypeNumber = 9,
  kTypeLabelledPoints = 10,
  kTypeKeyword = 11,
};

struct boolean_record {
  std::uint16_t default_value;
  std::uint16_t mask;
};

// The true keyword of every boolean field.
inline constexpr std::string_view kTrueKeyword = "TRUE";

struct keyword_entry {
  std::int16_t value;
  std::string_view word;
};

struct keyword_entry_long {
  std::string_view word;
  std::int32_t value;
};

// One field; the tables are constant (a destination is passed to the reader, never stored here).
struct field_descriptor {
  std::string_view name;
  value_type type;
  std::uint32_t flag;
  const boolean_record* boolean = nullptr;
  std::span<const keyword_entry> keywords = {};
  const position* default_point = nullptr;
  std::uint16_t number = 0;
};

extern const std::span<const field_descriptor> kGoalFields;
extern const std::span<const field_descriptor> kObjectGoalFields;
extern const std::span<const field_descriptor> kConditionFields;
extern const std::span<const field_descriptor> kObjectFields;
extern const std::span<const field_descriptor> kHostFields;
extern const std::span<const field_descriptor> kEnvironmentFields;
extern const std::span<const field_descriptor> kShelfFields;
extern const std::span<const field_descriptor> kRegionFields;
extern const std::span<const field_descriptor> kRblockFields;
extern const std::span<const field_descriptor> kAmbientFields;
extern const std::span<const field_descriptor> kFloorFields;
extern const std::span<const field_descriptor> kIntroFields;

// The index of the first field named `name` (case ignored) among the first `count` entries.
bool find_field(std::string_view name, std::span<const field_descriptor> table, int count, int& index);
// The value of the first keyword equal to `text` (case ignored); false for none and for a null text.
bool find_keyword(const char* text, std::span<const keyword_entry> table, std::int32_t& value);
bool find_keyword_long(const char* text, std::span<const keyword_entry_long> table, std::int32_t& value);
// Sets the field's bit in `flags` when `text` is the true keyword (case counts), clears it otherwise.
void set_boolean_field(std::span<const field_descriptor> table, int index, std::string_view text,
                       std::uint32_t& flags);
// The bit of a boolean field; 0 for other fields and indices out of range.
std::uint32_t boolean_mask(std::span<const field_descriptor> table, int index);

}  // namespace pebbrin
