// An object of the scene: shown by its asset's sprite, hit-tested by up to three rectangles, with flags the
// script reads and changes and the sets run when it is taken, dropped, hovered too long or hit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "preschool/core/script/extended_cmd.h"
#include "preschool/core/definitions/game_component.h"
#include "preschool/core/path.h"

namespace pebbrin {

class compfile;
class scene_context;

enum object_flag : std::uint32_t {
  kFlagSticky = 0x0001,
  kFlagMoveable = 0x0002,
  kFlagBlock = 0x0004,
  kFlagGift = 0x0008,
  kFlagSelection = 0x0010,
  kFlagEnabled = 0x0020,
  kFlagSparkle = 0x0040,
  kFlagVisible = 0x0080,
  kFlagPlayFromOrigin = 0x0100,
};

enum support_kind_code : std::uint32_t {
  kSupportObject = 0,
  kSupportShelf = 1,
  kSupportFloor = 2,
  kSupportNone = 3
};
enum object_priority_code : std::uint32_t { kDefaultHost = 0, kBehindHost = 1, kInfrontHost = 2 };

inline constexpr std::uint16_t kStateUnderMouse = 0x800;

class object : public game_component {
 public:
  // Field indices.
  enum : int {
    kAsset = 0,
    kCarryIconArt,
    kPosition,
    kHotspot,
    kMoveable,
    kSticky,
    kDropset,
    kGetset,
    kTimeout,
    kHitblock,
    kDelay,
    kGiftObject,
    kBlockObject,
    kSelectionObject,
    kEnabled,
    kEntranceAnim,
    kExitAnim,
    kPlayFromOrigin,
    kCarryHotspot,
    kObjectPriority,
    kSparkle,
    kVisible,
  };

  object(scene_context& scene, compfile& file);

  rect16 get_rect() override;
  void update_field(const field_value& value, int index) override;
  field_value get_field(int index) override;
  std::span<const field_descriptor> get_field_table() const override;
  void select() override;
  std::uint16_t perform() override { return 0; }

  bool enabled() const { return (flags & kFlagEnabled) != 0; }
  bool visible() const { return (flags & kFlagVisible) != 0; }
  const char* name_text() const { return name ? name->c_str() : ""; }

  // With a sprite, its left and top; without, the hot spot's point. The third value is -1.
  position object_position();
  void change_asset(const std::string& text);
  void set_asset(const path& new_asset);
  // As set_asset with a name only (the handle stays).
  void set_asset_name(const char* text);
  // Plays `file` on the object for the PLAY verbs, at (x, y) ((-1, -1): the object's place; (0, 0) for an
  // object that plays from the origin). With `base` the object keeps it as its new asset.
  void object_play(const path& file, const path* base, std::int16_t x, std::int16_t y, int priority_mode,
                   int sync);
  void apply_visibility();
  void restore_flag(std::uint32_t bit);
  // The hit rectangles become CARRY_HOTSPOT (only when it has rectangles) or the initial ones, moved to the
  // top-left corner of the object's current rectangle.
  void use_carry_hotspot();
  void use_initial_hotspot();
  // Back to the initial asset (replacing the animation where the object stands), the initial position and
  // the initial hit rectangles (the take-down of an rblock).
  void restore_initial_asset();
  void restore_initial_position();
  void reset_object();

  std::optional<std::string> name;
  path asset;
  hot_spot spot;
  path carry_icon;
  hot_spot carry_spot;
  std::uint32_t flags = 0;
  std::uint32_t previous_flags = 0;
  EXTENDED_CMD dropset, getset, timeout, hitblock;
  std::int16_t delay = 0;  // ticks
  path entrance_anim, exit_anim;
  std::uint16_t hover_counter = 0;
  game_component* support = nullptr;
  std::string support_name;  // the shelf or floor at the bottom of its stack; empty while falling
  std::uint32_t support_kind = kSupportNone;
  std::uint16_t state = 0;
  std::uint16_t fall_step = 0;
  path previous_asset, initial_asset;
  position initial_position;
  hot_spot initial_spot;
  std::uint32_t priority = kDefaultHost;

 private:
  scene_context& scene_;
};

// The bit of the object boolean field named `text` (case ignored); "ALL_OBJECTS" gives 0xFFFF, others 0.
std::uint32_t flag_mask_by_name(std::string_view text);
// True when the object is named `text` (case counts) or has a flag of the type `text` names.
bool object_matches(const object& obj, std::string_view text);

}  // namespace pebbrin
