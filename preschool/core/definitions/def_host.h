// The host: the scene's guide character as the script describes it (hit rectangles for the full body and the
// eyes, the sets run when it is clicked or hovered too long, its named places and its pointing animations).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "preschool/core/script/extended_cmd.h"
#include "preschool/core/script/field_reader.h"
#include "preschool/core/definitions/game_component.h"
#include "preschool/core/path.h"

namespace pebbrin {

class compfile;
class scene_context;

class host : public game_component {
 public:
  enum : int {
    kPosition = 0,
    kHotspot,
    kAsset,
    kTimeout,
    kClickedOnSet,
    kDelay,
    kLocationLabels,
    kPtMidLeft,
    kPtMidRight,
    kEyesHotspot,
  };

  host(scene_context& scene, compfile& file);

  rect16 get_rect() override;
  void update_field(const field_value& value, int index) override;
  field_value get_field(int index) override;
  std::span<const field_descriptor> get_field_table() const override;
  void select() override;
  std::uint16_t perform() override;

  // The point of the named place `label` (first 10 characters compared, case counts), or of a random place
  // when `label` is null; false when there is none.
  bool host_place(const char* label, std::int16_t& x, std::int16_t& y);

  // The host's moves (host_moves.cpp). Form 0 is the full body, 1 the eyes only, 2 keeps the stand form.
  // Stands in the form at (x, y) ((-1, -1): where the actor stands), holding `carried` when given.
  void host_stand_form(const path* carried, int form, std::int16_t x, std::int16_t y);
  void show_full_body();
  void show_eyes_only();
  // No walk when the host's centre is less than 30 pixels from x; then, unless `mode` is 1, the host stands
  // centred on x. Otherwise it walks there with the walk style and, with `mode` 0, then stands centred.
  void host_walk_near(std::int16_t x, int walk_style, int mode);
  // Walks (without standing after) to a named place other than the one nearest the host.
  void host_walk_to_next_place(int walk_style);
  // Points left or right at the rectangle when it lies beside the host, down to 100 pixels below its top.
  void host_point_at(const rect16& target, int sync);
  // True when the centre of the carried object's rectangle lies within the host's rectangle (edges count).
  bool under_carried(const rect16& carried);

  std::optional<std::string> name;
  path asset;
  hot_spot current_spot;
  hot_spot full_spot;
  hot_spot eyes_spot;
  EXTENDED_CMD timeout;
  std::int16_t delay = 0;  // ticks
  EXTENDED_CMD clicked_on_set;
  labelled_points places;
  path point_right, point_left;
  std::uint16_t hover_counter = 0;
  std::uint16_t state = 0;
  std::uint16_t stand_form = 0;

 private:
  scene_context& scene_;
};

}  // namespace pebbrin
