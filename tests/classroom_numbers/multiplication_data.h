// A multiplication drill on the demo disc with one problem per level, 2 x 3, three answer buttons (the
// product, the sum and one distractor of 1..9) in a row, short build delays, and pictures whose colours
// tell the board's parts apart.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/numbers/multiplication/multiplication_records.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"
#include "demo/lumora_demo_disc.h"

namespace multiplication_data {

namespace dc = datakit::classroom;

// Records of the fixture besides the drill's own.
constexpr std::uint16_t kGridList = 1990, kLevelTableRecord = 1991, kLevelProblems = 1992, kLayout = 1993,
                        kOffsetsFirst = 1994 /* 1994..1998 by b */;
// Serves both a = 1 and a = 2, so a problem with more rows would need a record of its own.
constexpr std::uint16_t kRowsOfTwo = 1989;
// These must stay different from one another, since a test tells the parts apart by reading single
// pixels.
constexpr std::uint8_t kButtonIndex = 27, kCellIndex = 21, kItemIndex = 31, kBackgroundIndex = 22;
constexpr int kButtonW = 60, kButtonH = 40;
// The buttons' places, left to right.
constexpr dc::Point kButtonAt[3] = {{150, 380}, {290, 380}, {430, 380}};
constexpr dc::Point kFirstRow{200, 150}, kSecondRow{200, 200};
// Wider than the 40 pixel cell picture, which leaves a gap of 5 pixels between neighbouring
// columns.
constexpr int kColumnStep = 45;

inline datakit::PictureSpec Solid(int w, int h, std::uint8_t colour) {
  datakit::PictureSpec p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<std::size_t>(w * h), colour);
  return p;
}

// Rows that share a key are told apart by their order alone, so the order of the calls below is
// part of the data.
inline void AddData(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using namespace multiplication;
  // Taken before anything is appended, because the caller's list may already hold pictures and the
  // ids must count from there.
  const int first = static_cast<int>(pictures.size());
  pictures.push_back(Solid(kButtonW, kButtonH, kButtonIndex));
  pictures.push_back(Solid(40, 40, kCellIndex));
  pictures.push_back(Solid(30, 30, kItemIndex));
  pictures.push_back(Solid(640, 480, kBackgroundIndex));
  // Turns a place among the four pictures above into a disc id: 0 is the button, 1 the cell, 2 the
  // item and 3 the background.
  const auto picture = [&](int i) { return static_cast<std::int32_t>(demo::lumora::picture_id(first + i)); };

  auto& activity = script.record(kActivityRecord);
  dc::long_row(activity, kBackground, picture(3));
  dc::long_row(activity, kGridPictures, kGridList);
  dc::short_row(activity, 2, 25);
  dc::short_row(activity, 3, 5);
  dc::long_row(activity, kLevelTable, kLevelTableRecord);
  dc::short_row(activity, kFirstBuildDelay, 100);
  dc::short_row(activity, kStepPause, 50);
  dc::short_row(activity, kColumnPause, 50);
  dc::short_row(activity, kFlashTime, 30);
  dc::short_row(activity, kLabelPause, 50);
  dc::long_row(activity, kColumnPictures, picture(2));
  // Both layout entries name the same record, so the board's points are the same whichever one is
  // used.
  dc::long_row(activity, kLayouts, kLayout);
  dc::long_row(activity, kLayouts, kLayout);
  // The row's place stands for b, so b = 3 leads to record 1994 + 3 - 1 = 1996.
  for (int b = 1; b <= 5; ++b) dc::long_row(activity, kColumnOffsets, kOffsetsFirst + b - 1);
  dc::long_row(activity, kRowPositions, kRowsOfTwo);  // a = 1
  dc::long_row(activity, kRowPositions, kRowsOfTwo);  // a = 2
  dc::long_row(script.record(kGridList), 0, picture(1));
  // All three levels share one problem record, so a change of level still leads to 2 x 3.
  for (int n = 0; n < 3; ++n) dc::long_row(script.record(kLevelTableRecord), 0, kLevelProblems);
  auto& problems = script.record(kLevelProblems);
  dc::short_row(problems, kMaxDistractor, 9);
  // Two wrong choices and the product make three values, which must match the number of points in
  // kButtonAt.
  dc::short_row(problems, kWrongChoices, 2);
  dc::point_row(problems, kProblems, {2, 3});
  for (const dc::Point& at : kButtonAt) dc::point_row(problems, kButtonPositions, at);
  auto& layout = script.record(kLayout);
  for (int key = 0; key < 5; ++key)
    dc::point_row(layout, static_cast<std::int16_t>(key), {static_cast<std::int16_t>(150 + 60 * key), 60});
  for (int b = 1; b <= 5; ++b) {
    auto& offsets = script.record(static_cast<std::uint16_t>(kOffsetsFirst + b - 1));
    // Record b holds exactly b offsets; for b = 3 their x values are 60, 105 and 150.
    for (int j = 0; j < b; ++j) dc::point_row(offsets, 0, {static_cast<std::int16_t>(60 + kColumnStep * j), 0});
  }
  auto& rows = script.record(kRowsOfTwo);
  dc::point_row(rows, 0, kFirstRow);
  dc::point_row(rows, 0, kSecondRow);
  auto& button = script.record(kAnswerButtonRecord);
  dc::long_row(button, 0, picture(0));
  dc::short_row(button, 1, 500);
  auto& label = script.record(kSentenceLabelRecord);
  dc::short_row(label, 1, 500);
  dc::point_row(script.record(kPresenterRecord), 1, {560, 20});
}

}  // namespace multiplication_data
