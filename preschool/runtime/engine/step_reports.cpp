/*
 * Draws developer texts for the animate step through the engine's text hooks, and draws nothing
 * when a hook is not set. The frame and step reports check option Y themselves, while the cell
 * file report has no such check, so its caller decides when to ask for it.
 */
#include "preschool/runtime/engine/step_reports.h"

#include <cstdio>
#include <string>

#include "preschool/core/engine.h"
#include "preschool/core/memory/pools.h"
#include "preschool/runtime/media.h"
#include "preschool/runtime/sprites/frame_cache.h"

namespace pebbrin {

namespace {

void write_text(Media& media, int x, int y, const std::string& text) {
  if (media.engine.hooks.screen_text) media.engine.hooks.screen_text(x, y, text);
}

}  // namespace

void report_drawn_frame(Media& media, const sprite& s) {
  // The counter advances before the option test, so frames drawn while Y is off are counted too
  // and the first number shown need not be 0.
  const std::uint32_t counter = media.plays.step_counter++;
  if (!media.engine.options.on('Y')) return;
  char number[24];
  std::snprintf(number, sizeof number, "*%4lu*", static_cast<unsigned long>(counter));
  write_text(media, 10, 65, (std::string(number) + s.name.name()).c_str());
}

void report_step(Media& media) {
  Engine& engine = media.engine;
  if (!engine.options.on('Y')) return;
  char text[32];
  std::snprintf(text, sizeof text, "#Nodes:%d....", static_cast<int>(media.sprites.all().size()));
  write_text(media, 300, 65, text);
  if (engine.hooks.memory_status_text) engine.hooks.memory_status_text();
  report_pool_sizes(engine);
}

void report_cell_file(Media& media, const sprite& s, int number) {
  if (const std::optional<std::string> name = numbered_frame_name(s.name.name(), number))
    write_text(media, 10, 430, *name);
}

}  // namespace pebbrin
