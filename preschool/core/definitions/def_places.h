// The places objects come to rest on or in: shelves, the floor and regions, each with the sets run when an
// object is dropped there or taken away; and the intro, which holds the set that starts the scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "preschool/core/script/extended_cmd.h"
#include "preschool/core/definitions/game_component.h"

namespace pebbrin {

class compfile;
class scene_context;

enum shelf_type_code : std::uint32_t { kNormalShelf = 0, kTopOfHostShelf = 1, kGiftShelf = 2 };

class shelf : public game_component {
 public:
  enum : int { kPosition = 0, kWidth, kDropset, kRemoveset, kShelfType };
  shelf(scene_context& scene, compfile& file);
  rect16 get_rect() override;
  void update_field(const field_value& value, int index) override;
  field_value get_field(int index) override;
  std::span<const field_descriptor> get_field_table() const override;
  std::uint16_t perform() override { return 0; }

  std::optional<std::string> name;
  std::int16_t x = 0, y = 0;
  std::int16_t initial_x = 0, initial_y = 0;
  std::int16_t width = 0;
  EXTENDED_CMD dropset, removeset;
  std::uint32_t shelf_type = kNormalShelf;

 private:
  scene_context& scene_;
};

class floor_item : public game_component {
 public:
  enum : int { kPosition = 0, kDropset, kRemoveset };
  explicit floor_item(scene_context& scene) : scene_(scene) {}
  void read(compfile& file);
  rect16 get_rect() override;
  void update_field(const field_value& value, int index) override;
  field_value get_field(int index) override;
  std::span<const field_descriptor> get_field_table() const override;
  std::uint16_t perform() override { return dropset.perform(scene_); }

  std::optional<std::string> name;
  std::int16_t y = 0;
  EXTENDED_CMD dropset, removeset;

 private:
  scene_context& scene_;
};

class region : public game_component {
 public:
  enum : int { kPosition = 0, kWidth, kHeight, kDropset, kRemoveset };
  region(scene_context& scene, compfile& file);
  rect16 get_rect() override;
  void update_field(const field_value& value, int index) override;
  field_value get_field(int index) override;
  std::span<const field_descriptor> get_field_table() const override;
  std::uint16_t perform() override { return dropset.perform(scene_); }

  std::optional<std::string> name;
  std::int16_t x = 0, y = 0;
  std::int16_t width = 0, height = 0;
  EXTENDED_CMD dropset, removeset;

 private:
  scene_context& scene_;
};

class intro_item : public game_component {
 public:
  intro_item() = default;
  void read(compfile& file);
  // The start set runs from the scene's start, not from here.
  std::uint16_t perform() override { return 0; }

  std::optional<std::string> name;
  EXTENDED_CMD start_set;
};

}  // namespace pebbrin
