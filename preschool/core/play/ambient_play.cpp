// Ambient animations: when the scene has been idle for its countdown, one ambient, chosen at random by its
// weight, plays freely, on an object or on the host.
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/script/script_scene.h"

namespace pebbrin {

namespace {
constexpr std::uint32_t kReturnToBase = 0x0002;
constexpr std::uint32_t kFrontLevel = 0x0400;
constexpr std::uint32_t kOnTopOfAll = 3;
}  // namespace

void scene::build_ambient_weights() {
  ambient_weights.clear();
  total_weight = 0;
  for (auto& a : ambients) {
    // A weight of 0 or below never plays; the sum is kept wide so that large weights cannot wrap.
    if (a->frequency > 0) total_weight += a->frequency;
    ambient_weights.push_back({a.get(), total_weight});
  }
}

ambient* scene::choose_ambient() {
  if (ambient_weights.empty() || total_weight <= 0) return nullptr;
  const std::int32_t r = engine_.random.number(total_weight);
  for (const ambient_weight& w : ambient_weights) {
    if (w.running_sum > r) return w.chosen;
  }
  return nullptr;
}

void scene::reset_ambient_delay() {
  const int extra = environment_definition ? 8 * environment_definition->ambient_delay : 0;
  ambient_countdown = static_cast<std::uint16_t>(engine_.random.number(4) + extra);
}

void scene::ambient_step() {
  if (ambient_playing || flash.active() || engine_.script.ambients_disabled) return;
  if (ambient_countdown >= 1) {
    --ambient_countdown;
    return;
  }
  ambient* chosen = choose_ambient();
  if (chosen == nullptr) {
    reset_ambient_delay();
    return;
  }
  if (play_ambient(*chosen)) ambient_playing = true;
}

bool scene::play_ambient(ambient& chosen) {
  if ((chosen.enabled & 0x1) == 0) return false;
  const std::string file = chosen.file_name.name();
  if (!media_.find_asset_file(file)) return false;
  auto done = [this] {
    reset_ambient_delay();
    ambient_playing = false;
  };
  game_component* target = chosen.reference.resolve(*this, kMaskObjectOrHost);
  if (target == nullptr) return media_.start_anim_stream(file, done);
  if (chosen.reference.kind() == kBitHost) {
    media_.actor_do_base(file, done);
    return true;
  }
  auto& on = *static_cast<object*>(target);
  if (!on.visible()) return false;
  const position at = (chosen.play_from_origin & 0x1) != 0 ? position{0, 0, -1} : on.object_position();
  const std::uint32_t flags = kReturnToBase | (chosen.priority == kOnTopOfAll ? kFrontLevel : 0);
  return media_.play_on_object(file, on.asset.handle, at.x, at.y, flags, done);
}

void scene::stop_ambient() {
  if (!ambient_playing) return;
  media_.interrupt_plays();
  reset_ambient_delay();
  ambient_playing = false;
}

}  // namespace pebbrin
