/*
 * Adds the pictures and records of a game in which shapes are clicked by a rule, and builds the
 * scripted walk that plays its first level. Six shape pictures, a cross and a background go to the
 * end of the picture list, and their places are noted on the way, since the records point to them
 * by number. The activity record leads to a rule set per level, a rule set to the shape families,
 * and a family to its pictures. The walk works out its clicks from the same layout constants, so
 * the two must change together.
 */
#include "demo/lumora/numbers/lumora_demo_shape_rule.h"

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_colour_sets.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

namespace {

using L = ShapeRuleLayout;
using C = ColourSetLayout;
constexpr int kShapes = 3, kVariants = 2;

// The outline is laid down first and the body over it further in, which leaves a rim: at size 50
// the circle has radius 24 under radius 21. Both use the recolour indexes, so one picture can
// serve for six colours.
Canvas shape_picture(int shape, bool striped) {
  const int s = L::kShapeSize;
  Canvas c(s, s, 0);
  const auto fill = [&](std::uint8_t outline, std::uint8_t body) {
    switch (shape) {
      case 0:
        c.circle(s / 2, s / 2, s / 2 - 1, outline);
        c.circle(s / 2, s / 2, s / 2 - 4, body);
        break;
      case 1:
        c.rect(1, 1, s - 1, s - 1, outline);
        c.rect(4, 4, s - 4, s - 4, body);
        break;
      default:
        // A triangle standing on its base, drawn row by row.
        for (int y = 1; y < s - 1; ++y) {
          // The size cancels out, so half is y / 2 rounded down: row 1 is 2 pixels wide and row
          // 48, with half 24, spans 0 to 50. The body starts at row 10, 4 pixels wide, because
          // nearer the tip the 4-pixel rims leave it little or no room.
          const int half = (y * (s - 2)) / (2 * (s - 2));
          c.rect(s / 2 - half - 1, y, s / 2 + half + 1, y + 1, outline);
          if (y > 5 && y < s - 4 && half > 4) c.rect(s / 2 - half + 3, y, s / 2 + half - 3, y + 1, body);
        }
        break;
    }
  };
  fill(C::kRecolourLine, C::kRecolourBody);
  // The stripe covers rows 22 to 27 and replaces body pixels alone, so the outline stays whole. It
  // has to follow fill, before which there is no body to find.
  if (striped) {
    for (int x = 0; x < s; ++x)
      for (int y = s / 2 - 3; y < s / 2 + 3; ++y)
        if (c.pixels[static_cast<std::size_t>(y * s + x)] == C::kRecolourBody)
          c.pixels[static_cast<std::size_t>(y * s + x)] = C::kRecolourLight;
  }
  return c;
}

Canvas mark_picture() {
  const int s = L::kShapeSize;
  Canvas c(s, s, 0);
  // Overlapping 5 by 5 squares make the cross, the second line being the first mirrored: for i = 4
  // they begin at x 2 and x 43, for i = 45 the other way round.
  for (int i = 4; i < s - 4; ++i) {
    c.rect(i - 2, i - 2, i + 3, i + 3, 11);
    c.rect(s - i - 3, i - 2, s - i + 2, i + 3, 11);
  }
  return c;
}

}  // namespace

void add_shape_rule_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  // Taken before the first push, so first + 2 * shape + variant finds a picture: the striped
  // triangle is first + 5, and the mark follows at first + 6.
  const int first = static_cast<int>(pictures.size());
  for (int shape = 0; shape < kShapes; ++shape)
    for (int variant = 0; variant < kVariants; ++variant)
      pictures.push_back(shape_picture(shape, variant == 1).picture_spec(true));
  const int mark = static_cast<int>(pictures.size());
  pictures.push_back(mark_picture().picture_spec(true));
  const int background = static_cast<int>(pictures.size());
  Canvas board(640, 480, L::kBackgroundIndex);
  // The frame holds the shapes found (the game sets them out in its upper part); the words lie below the
  // place where the presenter stands while he speaks, above the row of shapes.
  board.rect(150, 85, 470, 192, L::kFrameIndex);
  board.rect(155, 90, 465, 187, L::kBackgroundIndex);
  board.text("Click every shape that follows the rule", 22, -1, 330, 11);
  pictures.push_back(board.picture_spec(false));
  const std::int32_t voice = sound_id(kShortVoice);

  auto& activity = script.record(L::kActivityRecord);
  dc::long_row(activity, 0, picture_id(background));
  dc::long_row(activity, 2, L::kPresenterRecord);
  for (int level = 0; level < 3; ++level)
    dc::long_row(activity, static_cast<std::int16_t>(3 + level), L::kFirstRuleSet + level);
  script.record(L::kGameRecord);
  dc::point_row(script.record(L::kPresenterRecord), 1, {560, 150});

  struct Set {
    std::int16_t fewestRight, mostRight, fewestShapes, mostShapes, randomColours, randomVariants, nearMisses;
    int colours, variants;
  };
  // At the first level two right shapes and one near miss make exactly three, the row that the
  // walk counts on.
  const Set sets[3] = {{2, 2, 3, 3, 0, 0, 1, 3, 1}, {2, 3, 4, 5, 0, 0, 2, 4, 1}, {2, 3, 5, 6, 2, 2, 2, 6, 2}};
  for (int level = 0; level < 3; ++level) {
    const Set& s = sets[level];
    auto& set = script.record(static_cast<std::uint16_t>(L::kFirstRuleSet + level));
    dc::short_row(set, 0, s.fewestRight);
    dc::short_row(set, 1, s.mostRight);
    dc::short_row(set, 2, s.fewestShapes);
    dc::short_row(set, 3, s.mostShapes);
    dc::short_row(set, 6, s.randomColours);
    dc::short_row(set, 7, s.randomVariants);
    dc::short_row(set, 8, s.nearMisses);
    for (int c = 0; c < s.colours; ++c) dc::short_row(set, 9, static_cast<std::int16_t>(c));
    for (int v = 0; v < s.variants; ++v) dc::short_row(set, 10, static_cast<std::int16_t>(v));
    for (int f = 0; f < kShapes; ++f) dc::long_row(set, 11, L::kFirstFamily + f);
    dc::long_row(set, 12, L::kTalk);
  }
  for (int shape = 0; shape < kShapes; ++shape) {
    auto& family = script.record(static_cast<std::uint16_t>(L::kFirstFamily + shape));
    for (int variant = 0; variant < kVariants; ++variant) {
      // Must count in the order in which the pictures were pushed. The last id is 4018 + 2 * 2 + 1
      // = 4023, directly before kTalk, so a further shape or variant needs the later ids moved.
      const auto id = static_cast<std::uint16_t>(L::kFirstPictureRecord + kVariants * shape + variant);
      dc::long_row(family, 0, id);
      auto& picture = script.record(id);
      dc::long_row(picture, 0, picture_id(first + kVariants * shape + variant));
      dc::long_row(picture, 1, picture_id(mark));
    }
  }
  auto& talk = script.record(L::kTalk);
  dc::long_row(talk, 0, L::kTalkSet);
  for (int c = 0; c < C::kSets; ++c) dc::long_row(talk, 1, voice);
  for (int s = 0; s < kShapes; ++s) dc::long_row(talk, 2, voice);
  dc::long_row(script.record(L::kTalkSet), 0, voice);
  dc::long_row(script.record(L::kTalkSet), 0, voice);
}

std::pair<std::string, std::string> shape_rule_tour() {
  TourScript tour("Sign a child in, find the shapes that follow the rule, go home and leave.");
  const auto click = TourScript::click;
  const int door = tour.sign_in_and_open_door('R', 20);
  int t = door + 8000;
  // The middle of a shape. The row starts at (640 - 3 * 58) / 2 = 233, so the clicks fall at x
  // 258, 316 and 374, with y 425.
  const auto slot = [&](int i) {
    return click(L::row_x(i, L::kFirstLevelShapes) + L::kShapeSize / 2, L::kRowY + L::kShapeSize / 2);
  };
  // On this disc's first level the row holds two shapes that follow the rule and one near miss, at places
  // the game draws when the scene is entered (in the middle on the headless run). The walk clicks the near
  // miss first, then the two others; its statement below holds it to that.
  tour.line(t, slot(1), "the near miss: wrong");
  tour.line(t += 1500, slot(0), "a shape that follows the rule");
  tour.line(t += 1500, slot(2), "the last one: the problem is solved");
  tour.line(t += 1000, "screenshot shape-rule-done");
  tour.line(t += 7000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(t + 4000);
  tour.leaves_progress(0, 0, 2, 1, 1);
  return tour.named("20-shape-rule.script");
}

}  // namespace demo::lumora
