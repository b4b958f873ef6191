// Story scenes for tests: a scene of given number with its records, a mask of zone rectangles and one-frame
// clips of known colours; the progress set before the scene is entered; the names the title opens.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "adventure/story/items_bar.h"
#include "datakit/adventure/zav_writer.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_scene_records.h"
#include "media_scene.h"

namespace vorrit_test {

constexpr std::uint8_t kSceneBackdrop = 20;

// A one-frame clip: a 20 x 10 sprite in one colour.
inline std::vector<std::uint8_t> OneFrameClip(std::uint8_t colour) {
  return datakit::adv::write_zav({SpriteFrame(0, 0, colour)});
}

// A command or object record at `slot` naming "z<slot>.zav" in the scene's folder, and that clip.
inline datakit::adv::ClipSpec ZoneClip(int slot, std::int16_t draw_state = 0) {
  datakit::adv::ClipSpec clip;
  clip.slot = static_cast<std::int16_t>(slot);
  clip.name = "z" + std::to_string(slot) + ".zav";
  clip.x = 300;
  clip.y = 20;
  clip.draw_state = draw_state;
  return clip;
}

// Writes scene n: a plain background, the mask and the records, with each record's clip (colour 100 + slot
// modulo 100).
inline void WriteStoryScene(TitleRun& run, int n, const std::vector<datakit::adv::ClipSpec>& clips,
                            const std::vector<datakit::adv::ZoneRect>& zones) {
  const std::string folder = datakit::adv::scene_folder(n);
  datakit::adv::SceneRecordWriter records;
  records.background("back.pcx").mask("mask.pcx");
  for (const auto& clip : clips) {
    records.clip(clip);
    WriteDiscFile(run, folder + "/" + clip.name,
                  OneFrameClip(static_cast<std::uint8_t>(100 + clip.slot % 100)));
  }
  records.end();
  WriteDiscFile(run, datakit::adv::scene_record_path(n), records.bytes());
  datakit::adv::IndexedPicture background(640, 480, kSceneBackdrop);
  background.palette = datakit::adv::ramp_palette(n);
  WriteDiscFile(run, folder + "/back.pcx", datakit::adv::write_pcx(background));
  WriteDiscFile(run, folder + "/mask.pcx", datakit::adv::write_pcx(datakit::adv::zone_mask(zones)));
}

// The bar's pictures: item k in colour 60 + k (pieces of B 80 + i, of A 90 + i).
inline void WriteItemPictures(TitleRun& run) {
  for (int k = 0; k < 17; ++k) WriteDiscFile(run, "tsl400/" + vorrit::ItemPicture(k), OneFrameClip(60 + k));
  for (int i = 0; i < 5; ++i) {
    WriteDiscFile(run, "tsl400/" + vorrit::PiecePictureB(i), OneFrameClip(static_cast<std::uint8_t>(80 + i)));
    WriteDiscFile(run, "tsl400/" + vorrit::PiecePictureA(i), OneFrameClip(static_cast<std::uint8_t>(90 + i)));
  }
}

// The colour shown inside bar spot s.
inline std::uint8_t SpotColour(TitleRun& run, int spot) {
  const plat::Point p = vorrit::SpotPosition(spot);
  return ScreenAt(run, p.x + 10, p.y + 5);
}

// Every name the title opens on the disc, in order.
struct OpenLog {
  std::vector<std::string> names;
  std::vector<std::uint32_t> times;
  void Attach(TitleRun& run) {
    run.config.on_file_open = [this, &run](const std::string& name) {
      names.push_back(name);
      times.push_back(run.now());
    };
  }
  bool Opened(const std::string& name) const { return std::ranges::find(names, name) != names.end(); }
  std::vector<std::uint32_t> TimesOf(const std::string& name) const {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) out.push_back(times[i]);
    return out;
  }
  std::size_t IndexOf(const std::string& name) const {
    return static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
  }
};

// Starts on the title scene, lets `prepare` set the progress, then goes to scene n and waits until it is
// shown.
template <typename Prepare>
void EnterStoryScene(TitleRun& run, int n, Prepare prepare, std::uint32_t start_ms = 3000) {
  run.Start(start_ms);
  prepare(run.game().mutable_progress());
  run.game().HandleZoneClick(n);
  run.RunUntil(start_ms + 2500);
}

}  // namespace vorrit_test
