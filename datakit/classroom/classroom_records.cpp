/*
 * Fills classroom script records with tagged rows and writes two kinds of text file. The small row
 * helpers each add one row to the caller's record, and the item, button, list and talk functions
 * are sequences of those helpers. The text functions return whole files, using the line ending
 * they are given after every line, including the last.
 */
#include "datakit/classroom/classroom_records.h"

namespace datakit::classroom {

void title_strings(ScriptRecordBuilder& record, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) record.tagged(0).text_at(2, text);
}

void long_row(ScriptRecordBuilder& record, std::int16_t tag, std::int32_t value) {
  record.tagged(tag).long_at(2, value);
}

void point_row(ScriptRecordBuilder& record, std::int16_t tag, Point p) {
  record.tagged(tag, {p.x, p.y});
}

void rect_row(ScriptRecordBuilder& record, std::int16_t tag, std::int16_t left, std::int16_t top,
              std::int16_t right, std::int16_t bottom) {
  record.tagged(tag, {left, top, right, bottom});
}

void short_row(ScriptRecordBuilder& record, std::int16_t tag, std::int16_t value) {
  record.tagged(tag, {value});
}

void script_item(ScriptRecordBuilder& record, std::uint16_t picture, Point position, std::int16_t layer) {
  long_row(record, 0, picture);
  point_row(record, 1, position);
  short_row(record, 2, layer);
}

// The first three rows match those of script_item. A sound or pointer of 0xFFFF means there is
// none, and its row is left out; the grab point is written only along with a pointer.
void button_record(ScriptRecordBuilder& record, const ButtonSpec& button) {
  long_row(record, 0, button.off);
  point_row(record, 1, button.position);
  short_row(record, 2, button.layer);
  long_row(record, 5, button.on);
  if (button.sound != 0xFFFF) long_row(record, 7, button.sound);
  if (button.pointer != 0xFFFF) {
    long_row(record, 3, button.pointer);
    point_row(record, 11, button.grab);
  }
}

void id_list(ScriptRecordBuilder& record, const std::vector<std::int32_t>& values) {
  for (const std::int32_t value : values) long_row(record, 0, value);
}

// Every band repeats tags 1, 3 and 2, so row order is what keeps a band's limits with its
// animation. The lower limit is written before the upper.
void talk_bands(ScriptRecordBuilder& record, std::uint16_t default_animation,
                const std::vector<TalkBand>& bands) {
  long_row(record, 0, default_animation);
  for (const TalkBand& band : bands) {
    long_row(record, 1, band.animation);
    long_row(record, 3, band.lower_ms);
    long_row(record, 2, band.upper_ms);
  }
}

// The version takes the first line, then each cell gets a line of its own, group by group. A cell
// of 3, 0 and 12 becomes "3,0,12", and an empty cell still leaves a blank line.
std::string progress_file(const ProgressCells& cells, std::string_view line_end, std::string_view version) {
  std::string text(version);
  text += line_end;
  for (const auto& group : cells) {
    for (const auto& cell : group) {
      for (std::size_t i = 0; i < cell.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(cell[i]);
      }
      text += line_end;
    }
  }
  return text;
}

std::string roster_file(const std::vector<RosterLine>& lines, std::string_view line_end,
                        std::optional<int> count) {
  // A given count replaces the true one in the first line, while all the roster lines are still
  // written.
  std::string text = std::to_string(count.value_or(static_cast<int>(lines.size())));
  text += line_end;
  for (const RosterLine& line : lines) {
    text += line.name + "," + line.file + "," + std::to_string(line.level);
    text += line_end;
  }
  return text;
}

}  // namespace datakit::classroom
