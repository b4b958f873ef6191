/*
 * Builds the demo's movie room from drawn pictures, script records, a scripted walk and a file of
 * two generated clips. Pictures are appended to the shared list as one block, and the records then
 * refer to them by position, so the base handed to the record step has to be the list's length
 * just before that block was added. The walk takes its click points from the same layout constants
 * that place the buttons, so moving a button moves its clicks too.
 */
#include "demo/lumora/studio/lumora_demo_movies.h"

#include <optional>

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "datakit/framework/movie_writer.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_activity.h"
#include "demo/lumora/shell/lumora_demo_opening.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;
using L = MovieLayout;

constexpr std::uint8_t kInk = 11, kButton = 26, kChosen = 27;
// The records from here to the remarks are the room's own. The movie numbers take one record per
// grade, 1566 to 1569, and the layout follows at 1570, so a fifth grade would run into it.
constexpr int kLayout = 1570;
constexpr int kBackground = 1565;
constexpr int kDecoration = 1573;
constexpr int kListPanels = 1587;
constexpr int kMovieNumbers = 1566;
constexpr int kPlayPause = 1576;
constexpr int kPresenter = 1572;
constexpr int kRemarks = 1571;
constexpr int kGrades = 4;
// The demo's own records: three list buttons, then play and pause.
constexpr int kListButtonRecords = 3550;
// List buttons fill 3550 to 3552, so a fourth would land on this record.
constexpr int kPlayButtonRecord = 3553;
constexpr int kPauseButtonRecord = 3554;

// The presenter's lines in the room, each a short wave that ends by itself (the talking loops do not).
void line(datakit::ScriptRecordBuilder& record, std::int16_t frames) {
  datakit::AnimationRecordBuilder a(record);
  a.layers(1);
  // Even steps show the talking picture and odd ones the idle picture, while frame numbers start
  // at 1. Three frames give talk, idle, talk; an even count ends on the idle picture.
  for (std::int16_t i = 0; i < frames; ++i) {
    a.frame(static_cast<std::int16_t>(i + 1), 200)
        .layer(0, 0, DemoLayout::kPresenterX, DemoLayout::kPresenterY)
        .picture(picture_id(i % 2 == 0 ? kTalkShortA : kPresenterIdle));
  }
}

// Positions inside the room's picture block. With three list buttons, the off pictures are 2 to 4,
// the on pictures 5 to 7, and play starts at 8.
enum MoviePicture : int {
  kMovieBackground,
  kMovieBanner,
  kListOff,  // three off pictures, then three on pictures
  kListOn = kListOff + L::kListButtons,
  kPlayOff = kListOn + L::kListButtons,
  kPlayOn,
  kPauseOff,
  kPauseOn,
  kMoviePictureCount
};
// Labels run in button order, since the same index picks the label, both pictures and the record.
const char* const kListNames[L::kListButtons] = {"Sunrise", "Square", "(none)"};

// The canvas starts in ink and the fill stops short of the edges, which leaves an ink border. The
// label is ink as well, so the fill has to be another colour to keep it readable.
Canvas box(int w, int h, std::uint8_t fill, std::string_view label) {
  Canvas c(w, h, kInk);
  c.rect(2, 2, w - 2, h - 2, fill);
  c.text(label, 16, -1, h / 2 + 5, kInk);
  return c;
}

// The picture mark is joined by OR, so base plus position must stay below 0x4000. With a base of
// 100, the play button's off picture is 108 and its id 0x406C.
std::uint16_t id(int base, int p) {
  return static_cast<std::uint16_t>(0x4000 | (base + p));
}

}  // namespace

void add_movie_media(std::vector<datakit::PictureSpec>& pictures) {
  // Sized up front and filled by position, so the drawing order below is free but every position
  // needs a picture.
  std::vector<datakit::PictureSpec> added(kMoviePictureCount);
  Canvas background(640, 480, kNightIndex);
  // An ink frame reaching six pixels past the movie window on each side. The 64 by 48 size is
  // written here and not read from the clips.
  background.rect(L::kWindowX - 6, L::kWindowY - 6, L::kWindowX + 64 + 6, L::kWindowY + 48 + 6, kInk);
  added[kMovieBackground] = background.picture_spec(false);
  added[kMovieBanner] = box(220, 40, kPanelIndex, "Movies").picture_spec(false);
  for (int i = 0; i < L::kListButtons; ++i) {
    added[static_cast<std::size_t>(kListOff + i)] =
        box(L::kListWidth, L::kListHeight, kButton, kListNames[i]).picture_spec(false);
    added[static_cast<std::size_t>(kListOn + i)] =
        box(L::kListWidth, L::kListHeight, kChosen, kListNames[i]).picture_spec(false);
  }
  added[kPlayOff] = box(L::kButtonWidth, L::kButtonHeight, kButton, "Play").picture_spec(false);
  added[kPlayOn] = box(L::kButtonWidth, L::kButtonHeight, kChosen, "Play").picture_spec(false);
  added[kPauseOff] = box(L::kButtonWidth, L::kButtonHeight, kButton, "Pause").picture_spec(false);
  added[kPauseOn] = box(L::kButtonWidth, L::kButtonHeight, kChosen, "Pause").picture_spec(false);
  pictures.insert(pictures.end(), added.begin(), added.end());
}

void add_movie_records(datakit::ScriptFileWriter& script, int picture_base) {
  const int b = picture_base;
  auto& layout = script.record(kLayout);
  dc::point_row(layout, 0, {L::kWindowX, L::kWindowY});
  dc::point_row(layout, 1, {L::kHomeX, L::kHomeY});
  dc::long_row(layout, 2, kMovieIdleLine);
  // Each pass writes the same four values, so all grades get the same lines.
  for (int g = 0; g < kGrades; ++g) {
    dc::long_row(layout, 3, kMovieGoodbyeAfterLine);
    dc::long_row(layout, 4, kMovieGoodbyeLine);
    dc::long_row(layout, 5, kWaveAnimation);  // first visit
    dc::long_row(layout, 6, kMovieIdleLine);  // later visits
  }
  line(script.record(kMovieIdleLine), 2);
  line(script.record(kMovieRemarkLine), 3);
  line(script.record(kMovieGoodbyeLine), 4);
  line(script.record(kMovieGoodbyeAfterLine), 6);
  auto& background = script.record(kBackground);
  for (int g = 0; g < kGrades; ++g) dc::long_row(background, 0, id(b, kMovieBackground));
  dc::script_item(script.record(kDecoration), id(b, kMovieBanner), {40, 20}, 2);

  // Gathers the button record ids in order, for the panel of every grade below.
  std::vector<std::int32_t> listButtons;
  for (int i = 0; i < L::kListButtons; ++i) {
    dc::ButtonSpec button;
    button.off = id(b, kListOff + i);
    button.on = id(b, kListOn + i);
    button.position = {L::kListX, static_cast<std::int16_t>(L::kListY + i * L::kListStep)};
    button.layer = 150;
    dc::button_record(script.record(kListButtonRecords + i), button);
    listButtons.push_back(kListButtonRecords + i);
  }
  // Each grade has its own panel and number records, but all panels name the same shared buttons.
  for (int g = 0; g < kGrades; ++g) {
    dc::id_list(script.record(kListPanels + g), listButtons);
    auto& numbers = script.record(kMovieNumbers + g, 2);
    for (std::uint8_t n : kMovieListNumbers) numbers.row().cell(0, n);
  }

  dc::ButtonSpec play;
  play.off = id(b, kPlayOff);
  play.on = id(b, kPlayOn);
  play.position = {L::kPlayX, L::kPlayY};
  play.layer = 150;
  dc::button_record(script.record(kPlayButtonRecord), play);
  // Copying play keeps the layer; the pictures and position must be replaced, or pause would look
  // like play and lie on top of it.
  dc::ButtonSpec pause = play;
  pause.off = id(b, kPauseOff);
  pause.on = id(b, kPauseOn);
  pause.position = {L::kPauseX, L::kPlayY};
  dc::button_record(script.record(kPauseButtonRecord), pause);
  dc::id_list(script.record(kPlayPause), {kPlayButtonRecord, kPauseButtonRecord});

  dc::script_item(script.record(kPresenter), picture_id(kPresenterIdle),
                  {DemoLayout::kPresenterX, DemoLayout::kPresenterY}, 100);
  dc::id_list(script.record(kRemarks), {kMovieRemarkLine});
}

std::pair<std::string, std::string> movie_tour() {
  TourScript tour("Sign a child in, play the movies, go home and leave.");
  const auto click = TourScript::click;
  // The clicks below count on the room being open by 11400.
  tour.sign_in_and_open_door('M', 15);
  tour.line(11400, click(320, 240), "cuts the door line short");
  tour.line(13000, click(320, 240), "cuts the greeting short");
  tour.line(13500, click(L::kListX + 20, L::kListY + 20), "Sunrise plays");
  tour.line(13800, "screenshot movie-playing");
  tour.line(14000, click(L::kPauseX + 20, L::kPlayY + 20), "pause");
  tour.line(14300, click(L::kPlayX + 20, L::kPlayY + 20), "play on");
  tour.line(14500, click(L::kListX + 20, L::kListY + L::kListStep + 20), "Square instead");
  // The gap up to 20000 leaves time for the goodbye before the walk leaves from the hub.
  tour.line(16500, click(L::kHomeX + 30, L::kHomeY + 30), "home, after the goodbye");
  tour.leave_from_hub(20000);
  return tour.named("15-movies.script");
}

std::vector<std::uint8_t> movie_file(std::string& error) {
  datakit::MovieClip first;
  datakit::MovieClip second;
  second.frames = 6;
  const auto a = datakit::write_quicktime_movie(first, error);
  const auto b = datakit::write_quicktime_movie(second, error);
  // An empty result means failure, and both clips must exist before they are dereferenced below.
  if (!a || !b) return {};
  return datakit::write_movie_file(
      {{"sunrise", *a, static_cast<std::uint16_t>(first.width), static_cast<std::uint16_t>(first.height)},
       {"square", *b, static_cast<std::uint16_t>(second.width), static_cast<std::uint16_t>(second.height)}},
      {});
}

}  // namespace demo::lumora
