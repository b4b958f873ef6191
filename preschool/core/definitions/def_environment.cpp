/*
 * Reads the scene-wide settings and puts them into effect at once: delays become ticks, the
 * display is held and one background is loaded. Its commands are resolved in a separate step, and
 * later reads and writes of single fields go by index and keep the same units. During a carry,
 * timer events are counted here until the carry command is due.
 */
#include "preschool/core/definitions/def_environment.h"

#include <array>

#include "preschool/core/engine.h"
#include "preschool/core/script/field_reader.h"
#include "preschool/core/script/field_values.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/scene_context.h"
#include "preschool/core/variables.h"

namespace pebbrin {

environment::environment(scene_context& scene, compfile& file) : scene_(scene) {
  const std::array<field_destination, 10> destinations{
      &delay,         &timeout,     &stack_blocks, &backgrounds,   &carry_delay,
      &carry_timeout, &mouse_click, &swap,         &ambient_delay, &mouse_position};
  read_definition_fields(file, name, kEnvironmentFields, destinations);
  start();
}

std::span<const field_descriptor> environment::get_field_table() const {
  return kEnvironmentFields;
}

void environment::start() {
  // Converted in place, so this may run only once for each read: a second pass would take ticks
  // for seconds. The ambient delay keeps the unit it was read in.
  delay = seconds_to_ticks(delay);
  carry_delay = seconds_to_ticks(carry_delay);
  counter1 = counter2 = carry_ticks = 0;
  MediaInterface& media = scene_.media();
  if (!media.display_held()) media.hold_display();
  media.close_containers();
  if (backgrounds.empty()) {
    // Nothing to show: the program ends as it does when its background cannot load.
    media.request_quit();
    show_message(scene_.engine(), "Background cannot load");
    return;
  }
  // The empty list has returned above, so the bound given to the random generator is at least 1.
  const path& chosen = backgrounds[scene_.engine().random.number(static_cast<int>(backgrounds.size()))];
  const std::string background = chosen.name();
  // Set before loading, so the variable names the chosen background even if the load fails.
  if (global_data* globals = scene_.engine().globals.get())
    globals->variables.set_value("G_currentBack", background);
  media.load_background(background, media.find_asset_file(background));
}

// The constructor leaves this call to its owner. The mask is the one update_field uses.
void environment::resolve() {
  timeout.resolve(scene_, kMaskPerformable);
  stack_blocks.resolve(scene_, kMaskPerformable);
  carry_timeout.resolve(scene_, kMaskPerformable);
  mouse_click.resolve(scene_, kMaskPerformable);
}

// Takes the delay in seconds, as the script file does. Backgrounds, carry settings, swap and mouse
// position cannot be changed here and end in the fatal error.
void environment::update_field(const field_value& value, int index) {
  switch (index) {
    case kDelay:
      delay = seconds_to_ticks(value_number(value));
      return;
    case kTimeout:
      timeout.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    case kStackBlocks:
      stack_blocks.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    case kMouseClick:
      mouse_click.assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    case kAmbientDelay:
      ambient_delay = value_number(value);
      return;
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported environment field update"});
  }
}

field_value environment::get_field(int index) {
  switch (index) {
    case kDelay:
      return ticks_to_seconds(delay);
    case kTimeout:
      return timeout.name_text();
    case kStackBlocks:
      return stack_blocks.name_text();
    case kMouseClick:
      return mouse_click.name_text();
    case kAmbientDelay:
      return ambient_delay;
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported environment field get"});
  }
}

// The test comes before the count, so with a carry_delay of 3 four calls raise carry_ticks to 4
// and the fifth runs the command. The count is cleared before the command is performed, and the
// command's own result is not passed on.
std::uint16_t environment::carry_tick() {
  if (carry_ticks > carry_delay) {
    carry_ticks = 0;
    carry_timeout.perform(scene_);
    return 1;
  }
  ++carry_ticks;
  return 0;
}

}  // namespace pebbrin
