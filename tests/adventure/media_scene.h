// Test scenes for the clip, sound and movie players: the demo disc's title scene given new records, a mask
// with object zones and clips of known frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datakit/adventure/zav_writer.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_scene_records.h"
#include "platform/files/files.h"
#include "title_run.h"

namespace vorrit_test {

// A plain sprite of one colour with one transparent pixel at (3, 3) (top-down), given bottom row first.
inline std::vector<std::uint8_t> Sprite(int width, int height, std::uint8_t colour) {
  std::vector<std::uint8_t> top_down(static_cast<std::size_t>(width) * height, colour);
  if (width > 3 && height > 3) top_down[3 * static_cast<std::size_t>(width) + 3] = 254;
  return datakit::adv::bottom_up(top_down, width, height);
}

// A frame of a sprite in one colour, with a sound block of one value (none for 0).
inline datakit::adv::ZavFrameSpec SpriteFrame(std::int16_t dx, std::int16_t dy, std::uint8_t colour,
                                              std::uint8_t sound = 0, int width = 20, int height = 10) {
  datakit::adv::ZavFrameSpec f;
  f.x = dx;
  f.y = dy;
  f.width = width;
  f.height = height;
  f.pixels = Sprite(width, height, colour);
  if (sound != 0) f.sound.assign(2758, sound);
  return f;
}

// Gives the title scene (scene 0) these records and object zones, and writes the files into its folder.
inline void RewriteTitleScene(TitleRun& run, const std::vector<datakit::adv::ClipSpec>& clips,
                              const std::vector<datakit::adv::ZoneRect>& zones) {
  datakit::adv::SceneRecordWriter records;
  records.background("scrn000.pcx").mask("mmedia.pcx");
  for (const auto& clip : clips) records.clip(clip);
  records.end();
  const auto folder = run.paths.disc / "tsl000";
  plat::write_file_atomic((run.paths.disc / datakit::adv::scene_record_path(0)).string(), records.bytes());
  plat::write_file_atomic((folder / "mmedia.pcx").string(),
                          datakit::adv::write_pcx(datakit::adv::zone_mask(zones)));
}

inline void WriteDiscFile(TitleRun& run, const std::string& relative,
                          const std::vector<std::uint8_t>& bytes) {
  const auto path = run.paths.disc / relative;
  std::filesystem::create_directories(path.parent_path());
  plat::write_file_atomic(path.string(), bytes);
}

inline std::uint8_t ScreenAt(TitleRun& run, int x, int y) {
  return run.display().screen()[static_cast<std::size_t>(y) * run.display().width() + x];
}

}  // namespace vorrit_test
