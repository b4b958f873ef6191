/*
 * Reads the host from a compfile and answers for its rectangle, its named places and the fields a
 * script may change. The rectangle is not stored: it is asked from the media layer at each call,
 * so the tests built on it follow the actor on screen. The delay is kept in ticks and converted to
 * and from seconds at the script's side.
 */
#include "preschool/core/definitions/def_host.h"

#include <array>
#include <cstring>

#include "preschool/core/definitions/def_object.h"
#include "preschool/core/engine.h"
#include "preschool/core/script/field_values.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/scene_context.h"

namespace pebbrin {

host::host(scene_context& scene, compfile& file) : scene_(scene) {
  position read_position;  // the host's position is its actor sprite's
  // The order of the destinations is the order of the field indices in the header, so a new field
  // needs its slot in both.
  const std::array<field_destination, 10> destinations{&read_position,  &full_spot, &asset,  &timeout,
                                                       &clicked_on_set, &delay,     &places, &point_left,
                                                       &point_right,    &eyes_spot};
  read_definition_fields(file, name, kHostFields, destinations);
  delay = seconds_to_ticks(delay);
  current_spot = full_spot;
}

std::span<const field_descriptor> host::get_field_table() const {
  return kHostFields;
}

rect16 host::get_rect() {
  return scene_.media().host_actor_rect().value_or(rect16{});
}

bool host::under_carried(const rect16& carried) {
  const rect16 r = get_rect();
  // Integer division drops the half: a carried rectangle from 10 to 21 has its centre at 15, which
  // still counts as inside when the host's left edge is 15.
  const int cx = (carried.left + carried.right) / 2;
  const int cy = (carried.top + carried.bottom) / 2;
  return cx >= r.left && cx <= r.right && cy >= r.top && cy <= r.bottom;
}

void host::select() {
  state |= kStateUnderMouse;
  scene_.media().set_sparkle_target(&current_spot);
}

std::uint16_t host::perform() {
  return clicked_on_set.perform(scene_);
}

void host::update_field(const field_value& value, int index) {
  switch (index) {
    case kTimeout:
      timeout.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    case kClickedOnSet:
      clicked_on_set.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    case kDelay:
      delay = seconds_to_ticks(value_number(value));
      return;
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported host field update"});
  }
}

field_value host::get_field(int index) {
  switch (index) {
    case kTimeout:
      return timeout.name_text();
    case kClickedOnSet:
      return clicked_on_set.name_text();
    case kDelay:
      return ticks_to_seconds(delay);
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported host field get"});
  }
}

bool host::host_place(const char* label, std::int16_t& x, std::int16_t& y) {
  if (places.count == 0) return false;  // no named places: nothing to choose from
  const labelled_point* found = nullptr;
  if (label == nullptr) {
    // The random number is used directly as an index, so it must stay below places.count.
    found = &places.points[scene_.engine().random.number(places.count)];
  } else {
    for (int i = 0; i < places.count && found == nullptr; ++i) {
      if (std::strncmp(places.points[i].label.data(), label, places.points[i].label.size()) == 0) {
        found = &places.points[i];
      }
    }
  }
  // x and y are written only on success, so after a false result the caller still has its old
  // values.
  if (found == nullptr) return false;
  x = found->x;
  y = found->y;
  return true;
}

}  // namespace pebbrin
