// Writers of the classroom title's shell data, written from the format descriptions: the title-string record
// (texts in the Macintosh character set), script item and button records, panel and list records, talk-band
// records, and the player progress file's text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datakit/script_file_writer.h"

namespace datakit::classroom {

struct Point {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// Record 0: one tag-0 row per title string, its text (bytes as given) in the pool.
void title_strings(ScriptRecordBuilder& record, const std::vector<std::string>& texts);
// A row with `tag` holding a 32-bit value at byte 2.
void long_row(ScriptRecordBuilder& record, std::int16_t tag, std::int32_t value);
// A row with `tag` holding a point at byte 2.
void point_row(ScriptRecordBuilder& record, std::int16_t tag, Point p);
// A row with `tag` holding a rectangle (left, top, right, bottom) at byte 2.
void rect_row(ScriptRecordBuilder& record, std::int16_t tag, std::int16_t left, std::int16_t top,
              std::int16_t right, std::int16_t bottom);
// A row with `tag` holding a 16-bit value at byte 2.
void short_row(ScriptRecordBuilder& record, std::int16_t tag, std::int16_t value);

// A script item: tag 0 picture, 1 position, 2 layer.
void script_item(ScriptRecordBuilder& record, std::uint16_t picture, Point position, std::int16_t layer);
// A two-picture button: tag 0 off (normal) picture, 5 on (selected) picture, 1 position, 2 layer, 7 click
// sound when `sound` is not 0xFFFF, 3 pointer picture and 11 grab offset when `pointer` is not 0xFFFF.
struct ButtonSpec {
  std::uint16_t off = 0xFFFF;
  std::uint16_t on = 0xFFFF;
  Point position;
  std::int16_t layer = 0;
  std::uint16_t sound = 0xFFFF;
  std::uint16_t pointer = 0xFFFF;
  Point grab;
};
void button_record(ScriptRecordBuilder& record, const ButtonSpec& button);
// A list record: one tag-0 row per value (record ids, picture ids, sound ids).
void id_list(ScriptRecordBuilder& record, const std::vector<std::int32_t>& values);
// Talk bands: tag 0 default animation; per band tag 1 animation, tag 3 lower and tag 2 upper limit (ms).
struct TalkBand {
  std::uint16_t animation = 0;
  std::int32_t lower_ms = 0;
  std::int32_t upper_ms = 0;
};
void talk_bands(ScriptRecordBuilder& record, std::uint16_t default_animation,
                const std::vector<TalkBand>& bands);

// The progress file's text: the version line and 18 lines of four counters, group by group and level by
// level.
using ProgressCells = std::array<std::array<std::array<std::int16_t, 4>, 3>, 6>;
std::string progress_file(const ProgressCells& cells, std::string_view line_end = "\n",
                          std::string_view version = "Tamsel Lernwick v1.0");

// The roster of known players: a count line, then "name,file,level" per player. `count` replaces the number
// written (a count that does not match the lines).
struct RosterLine {
  std::string name;
  std::string file;
  int level = 0;
};
std::string roster_file(const std::vector<RosterLine>& lines, std::string_view line_end = "\n",
                        std::optional<int> count = std::nullopt);

}  // namespace datakit::classroom
