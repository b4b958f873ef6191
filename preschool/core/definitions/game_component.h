// The base of every definition a scene script makes, the definition kinds, and the values the field
// operations pass around.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "preschool/core/definitions/hot_spot.h"

namespace pebbrin {

struct field_descriptor;

// Kind codes: the order of the compiled file's header counts.
enum definition_kind : int {
  kKindObject = 0,
  kKindShelf = 1,
  kKindFloor = 2,
  kKindHost = 3,
  kKindSet = 4,
  kKindIntro = 5,
  kKindObjectGoal = 6,
  kKindEvent = 7,
  kKindGoal = 8,
  kKindCondition = 9,
  kKindEnvironment = 10,
  kKindRegion = 11,
  kKindEquation = 12,
  kKindRblock = 13,
  kKindAmbient = 14,
  kKindCount = 15,
};

// Kind bits: what reference look-ups filter on.
enum kind_bit : std::uint32_t {
  kBitObject = 0x0001,
  kBitShelf = 0x0002,
  kBitRegion = 0x0004,
  kBitSet = 0x0008,
  kBitHost = 0x0010,
  kBitFloor = 0x0020,
  kBitEvent = 0x0040,
  kBitObjectGoal = 0x0080,
  kBitCondition = 0x0100,
  kBitGoal = 0x0200,
  kBitEnvironment = 0x0400,
  kBitAnyObject = 0x0800,  // objects whether ENABLED or not
  kBitEquation = 0x1000,
  kBitRblock = 0x2000,
  kBitAmbient = 0x4000,
  kBitIntro = 0x8000,
};

// Look-up masks.
inline constexpr std::uint32_t kMaskPerformable = 4424;  // set, event, condition, equation
inline constexpr std::uint32_t kMaskFieldTargets = 19510;
inline constexpr std::uint32_t kMaskAreaTargets = 39;
inline constexpr std::uint32_t kMaskRectTargets = 2102;
inline constexpr std::uint32_t kMaskObjectOrHost = 17;
inline constexpr std::uint32_t kMaskShelfOrRegion = 6;

// The kind bit of a kind code; 0 outside 0..14.
std::uint32_t kind_bit_of(int kind);

// What update_field takes and get_field gives: a text, a number, a position or a hot spot.
using field_value = std::variant<std::monostate, std::string, std::int16_t, position, hot_spot>;

class game_component {
 public:
  virtual ~game_component() = default;
  virtual rect16 get_rect() { return {}; }
  virtual void update_field(const field_value& /*value*/, int /*index*/) {}
  virtual field_value get_field(int /*index*/) { return {}; }
  virtual std::span<const field_descriptor> get_field_table() const { return {}; }
  virtual std::uint16_t evaluate() { return 1; }
  virtual void reset() {}
  virtual void select() {}
  virtual std::uint16_t perform() = 0;
};

}  // namespace pebbrin
