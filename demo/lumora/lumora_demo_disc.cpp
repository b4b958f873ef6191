/*
 * Builds the demo disc and the walk-through scripts that play it. write_disc gathers script
 * records, pictures, palettes and sounds in memory, lets each activity append its own, and writes
 * the four files at the end; build_demo calls it and then writes the walks. Records refer to
 * pictures and sounds by their position in the growing lists, so the order of the add calls fixes
 * the numbering: the fixed pictures come first, then the activities', the opening's and the rest.
 * Failures travel back as false with a message in `error`.
 */
#include "demo/lumora/lumora_demo_disc.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "classroom/shell/app/title_app.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "datakit/framework/sound_file_writer.h"
#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_harness_records.h"
#include "demo/lumora/numbers/lumora_demo_attribute_rule.h"
#include "demo/lumora/numbers/lumora_demo_box_quiz.h"
#include "demo/lumora/numbers/lumora_demo_coins.h"
#include "demo/lumora/numbers/lumora_demo_columns.h"
#include "demo/lumora/numbers/lumora_demo_compare.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "demo/lumora/numbers/lumora_demo_frame_choice.h"
#include "demo/lumora/numbers/lumora_demo_kindergarten.h"
#include "demo/lumora/numbers/lumora_demo_multiplication.h"
#include "demo/lumora/numbers/lumora_demo_patterns.h"
#include "demo/lumora/numbers/lumora_demo_shape_rule.h"
#include "demo/lumora/shell/lumora_demo_activity.h"
#include "demo/lumora/shell/lumora_demo_colour_sets.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "demo/lumora/studio/lumora_demo_movies.h"
#include "demo/lumora/studio/lumora_demo_previews.h"
#include "demo/lumora/studio/lumora_demo_printing.h"
#include "demo/lumora/studio/lumora_demo_studio.h"
#include "demo/lumora/words/lumora_demo_flip_cards.h"
#include "demo/lumora/words/lumora_demo_general_store.h"
#include "demo/lumora/words/lumora_demo_letter_tiles.h"
#include "demo/lumora/words/lumora_demo_missing_letters.h"
#include "demo/lumora/words/lumora_demo_story_reader.h"
#include "demo/lumora/words/lumora_demo_word_picture.h"
#include "platform/files/files.h"
#include "platform/screen/fonts.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;

// Only records 0 to 4599 reach the file, so a new record id must stay below this number.
constexpr int kScriptRecords = 4600;
// Records of the shell (fixed ids) and of the demo (ids of its own, above the fixed ones).
constexpr int kStrings = 0;
constexpr int kLevelPanel = 4;
constexpr int kHomeButton = 7;
constexpr int kCover = 25;
constexpr int kPointerRecord = 1121;
constexpr int kSceneSounds = 1200;
constexpr int kCoverFirstList = 3402;
constexpr int kCoverNextList = 3403;
constexpr int kCoverSecondList = 3404;
constexpr int kLevelButtons = 3405;  // three records
constexpr int kFirstBackgroundItem = 3410;
constexpr int kPresenterRecord = 3411;
constexpr int kDoorButton = 3412;
constexpr int kRoomBackgroundItem = 3413;

// Starts from a grey ramp, so that an index nobody sets still has a colour, and then overrides
// single entries. The opening and the studio add theirs last and receive the palette with all of
// these already set.
datakit::PaletteBytes demo_palette() {
  datakit::PaletteBytes palette{};
  const auto set = [&palette](int index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Entries are stored blue first: colour 11, given as 24, 32, 96, becomes 96, 32, 24, 0.
    palette[static_cast<std::size_t>(index)] = {b, g, r, 0};
  };
  for (int i = 0; i < 256; ++i)
    set(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i));
  set(0, 0, 0, 0);
  set(10, 255, 255, 255);
  set(11, 24, 32, 96);     // titles and the cover screen
  set(12, 150, 150, 150);  // dimmed text: a word already tried
  set(kSkyIndex, 150, 200, 240);
  set(21, 110, 170, 90);  // the floor
  set(kRoomIndex, 240, 220, 170);
  set(23, 70, 120, 200);   // the presenter's coat
  set(24, 250, 210, 170);  // faces
  set(kMouthShortIndex, 200, 40, 40);
  set(26, 250, 190, 60);  // buttons
  set(27, 240, 90, 40);   // chosen buttons
  set(28, 140, 90, 50);   // the door
  set(kCoverIndex, 60, 150, 120);
  set(kPointerIndex, 250, 240, 60);
  set(kMouthLongIndex, 120, 20, 140);
  add_opening_colours(palette);
  add_studio_colours(palette);
  return palette;
}

// Draws the presenter on a ground of colour 0. `mouth` is a palette index, and 0 stands for the
// closed mouth, drawn as a flat bar; any other value draws a disc of the given radius. The body is
// the same in every variant, so swapping the pictures moves only the mouth.
Canvas presenter_figure(std::uint8_t mouth, int mouthRadius = 7) {
  Canvas c(DemoLayout::kFigureWidth, DemoLayout::kFigureHeight, 0);
  c.rect(15, 50, 65, 120, 23);
  c.circle(40, 28, 24, 24);
  c.circle(31, 22, 3, 11);
  c.circle(49, 22, 3, 11);
  if (mouth != 0) {
    c.circle(40, 38, mouthRadius, mouth);
  } else {
    c.rect(32, 37, 48, 40, 11);
  }
  return c;
}

// `level` counts from 0 while the label counts from 1, so level 0 shows "1".
Canvas level_button(int level, bool selected) {
  Canvas c(56, 56, 0);
  c.circle(28, 28, 25, selected ? 27 : 26);
  c.text(std::to_string(level + 1), 30, -1, 40, 11);
  return c;
}

// The list gets its full fixed size first, so that each picture can be put at its enum index in
// any order. The activities' pictures are added after that, because demo_script tells them that
// theirs start at kPictureCount.
std::vector<datakit::PictureSpec> demo_pictures() {
  std::vector<datakit::PictureSpec> pictures(kPictureCount);
  Canvas first(640, 480, kSkyIndex);
  first.rect(0, 380, 640, 480, 21);
  first.text("Lumora", 48, -1, 80, 11);
  first.text("Click the presenter, choose a level, open the door", 18, -1, 120, 11);
  pictures[kFirstBackground] = first.picture_spec(false);
  Canvas room(640, 480, kRoomIndex);
  room.rect(0, 400, 640, 480, 28);
  // The same four constants go into the room's record as its pointer area, so the drawn box and
  // the area that answers stay together.
  room.rect(DemoLayout::kPointerLeft, DemoLayout::kPointerTop, DemoLayout::kPointerRight,
            DemoLayout::kPointerBottom, 26);
  // Below the presenter (who stands in the middle of the room) and above the floor.
  room.text("A room behind the door", 28, -1, 352, 11);
  room.text("Point here", 18, -1, 120, 11);
  pictures[kRoomBackground] = room.picture_spec(false);
  Canvas home(64, 64, 0);
  home.rect(8, 28, 56, 60, 26);
  // The roof grows by one pixel on each side per row: row 0 covers x 28 to 35 at y 4, row 23
  // covers x 5 to 58 at y 27, right on top of the walls that start at y 28.
  for (int row = 0; row < 24; ++row) home.rect(32 - row - 4, 4 + row, 32 + row + 4, 5 + row, 27);
  pictures[kHomeOff] = home.picture_spec(true);
  Canvas homeOn(64, 64, 0);
  // The lit house has the same shape in other colours, so it does not jump when the two pictures
  // are exchanged.
  homeOn.rect(8, 28, 56, 60, 27);
  for (int row = 0; row < 24; ++row) homeOn.rect(32 - row - 4, 4 + row, 32 + row + 4, 5 + row, 11);
  pictures[kHomeOn] = homeOn.picture_spec(true);
  pictures[kPresenterIdle] = presenter_figure(0).picture_spec(true);
  // Each talking pair differs only in the mouth's radius, 7 against 3, which makes it open and
  // close when the two alternate.
  pictures[kTalkShortA] = presenter_figure(kMouthShortIndex).picture_spec(true);
  pictures[kTalkShortB] = presenter_figure(kMouthShortIndex, 3).picture_spec(true);
  pictures[kTalkLong] = presenter_figure(kMouthLongIndex).picture_spec(true);
  pictures[kTalkLongB] = presenter_figure(kMouthLongIndex, 3).picture_spec(true);
  // Relies on the three normal and the three selected level pictures having consecutive indices.
  for (int level = 0; level < 3; ++level) {
    pictures[static_cast<std::size_t>(kLevelNormal0 + level)] = level_button(level, false).picture_spec(true);
    pictures[static_cast<std::size_t>(kLevelSelected0 + level)] =
        level_button(level, true).picture_spec(true);
  }
  Canvas door(100, 180, 28);
  door.circle(80, 95, 6, 26);
  pictures[kDoorOff] = door.picture_spec(false);
  Canvas doorOn(100, 180, 11);
  doorOn.circle(80, 95, 6, 27);
  pictures[kDoorOn] = doorOn.picture_spec(false);
  Canvas cover(300, 200, kCoverIndex);
  cover.text("Well done!", 36, -1, 110, 10);
  pictures[kCoverFirst] = cover.picture_spec(false);
  Canvas coverNext(300, 200, kCoverIndex);
  coverNext.text("See you soon", 30, -1, 110, 10);
  pictures[kCoverNext] = coverNext.picture_spec(false);
  Canvas star(40, 40, 0);
  star.circle(20, 20, 18, kPointerIndex);
  pictures[kCoverSecond] = star.picture_spec(true);
  Canvas hand(24, 24, 0);
  hand.circle(12, 12, 10, kPointerIndex);
  hand.circle(12, 12, 4, 11);
  pictures[kPointerHand] = hand.picture_spec(true);
  add_activity_pictures(pictures);
  return pictures;
}

// A gentle tone of `ms` milliseconds at 22050 Hz.
datakit::SoundSpec tone(int ms, double hz, int amplitude) {
  datakit::SoundSpec sound;
  // Whole-number arithmetic: 80 ms give 1764 samples, and a part of a sample is dropped.
  const int count = 22050 * ms / 1000;
  for (int i = 0; i < count; ++i) {
    const double v = std::sin(2.0 * 3.14159265358979 * hz * i / 22050.0);
    // Samples are unsigned with silence at 128, so an amplitude of 50 swings between 78 and 178.
    // Above 127 the sum could leave the range of a byte and wrap.
    sound.samples8.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(v * amplitude)));
  }
  return sound;
}

// Sounds are placed by enum index, like the fixed pictures. The background tone has an amplitude
// of only 12, well under the 50 of the voices.
std::vector<datakit::SoundSpec> demo_sounds() {
  std::vector<datakit::SoundSpec> sounds(kSoundCount);
  sounds[kClickSoundIndex] = tone(80, 880, 40);
  sounds[kGreetingSound] = tone(1500, 330, 50);
  sounds[kBackgroundSound] = tone(1000, 196, 12);
  sounds[kShortVoice] = tone(500, 440, 50);
  return sounds;
}

// A talking animation: two frames of the figure alternating until the speech stops it.
void talking_animation(datakit::ScriptRecordBuilder& record, int first, int second) {
  // Both frames pass the same layer numbers, so only the picture changes from one to the other.
  datakit::AnimationRecordBuilder(record)
      .layers(1)
      .frame(1, 150)
      .layer(0, 0, 291, 193)
      .picture(picture_id(first))
      .frame(2, 150)
      .layer(0, 0, 291, 193)
      .picture(picture_id(second))
      .jump(1);
}

// Fills the script with the shell's and the two harness scenes' records. It names pictures and
// sounds by index alone, so it can run before they are drawn, but the indices must agree with what
// demo_pictures and demo_sounds put there.
void demo_script(datakit::ScriptFileWriter& script) {
  // The position in this list is the string's number, so unused places stay as empty strings to
  // keep the later numbers right.
  std::vector<std::string> strings(100);
  strings[0] = "Lumora";
  strings[1] = "Welcome to the classroom";
  strings[9] = "LUMORA.INI";  // the preferences file at grade index 3
  strings[50] = "BackgroundSounds";
  strings[51] = "MedalScreens";
  // The signs of the number sentences.
  // Filled from a table: gcc 12 warns falsely (-Wrestrict) on assigning some one-letter literals.
  constexpr std::pair<int, std::string_view> kSigns[] = {{53, "="}, {54, "?"}, {55, "is"},
                                                         {56, "x"}, {57, "+"}, {58, "-"}};
  for (const auto& [index, sign] : kSigns) strings[static_cast<std::size_t>(index)] = sign;
  add_activity_strings(strings);
  add_opening_strings(strings);
  add_studio_strings(strings);
  add_word_picture_strings(strings);
  // Everything that fills the list must have run by now. add_title_string takes its number from
  // the rows already in this record, so it can only be used after this call.
  dc::title_strings(script.record(kStrings), strings);
  // The start index passed here is the size the picture list has when add_activity_pictures
  // receives it.
  add_activity_records(script, kPictureCount);

  dc::ButtonSpec home;
  home.off = picture_id(kHomeOff);
  home.on = picture_id(kHomeOn);
  home.position = {DemoLayout::kHomeX, DemoLayout::kHomeY};
  home.layer = 200;
  dc::button_record(script.record(kHomeButton), home);

  std::vector<std::int32_t> levelButtons;
  for (int level = 0; level < 3; ++level) {
    dc::ButtonSpec button;
    button.off = picture_id(kLevelNormal0 + level);
    button.on = picture_id(kLevelSelected0 + level);
    // The sum is an int, which a braced position would refuse to narrow without the cast.
    button.position = {static_cast<std::int16_t>(DemoLayout::kLevelX + level * DemoLayout::kLevelStep),
                       DemoLayout::kLevelY};
    button.layer = 150;
    dc::button_record(script.record(kLevelButtons + level), button);
    levelButtons.push_back(kLevelButtons + level);
  }
  // The panel holds the record ids of its buttons, in order of level: 3405, 3406, 3407.
  dc::id_list(script.record(kLevelPanel), levelButtons);

  auto& cover = script.record(kCover);
  // The tags do not follow the order of the ids: 0 names the next list (3403), 1 the second (3404)
  // and 2 the first (3402).
  dc::long_row(cover, 0, kCoverNextList);
  dc::long_row(cover, 1, kCoverSecondList);
  dc::long_row(cover, 2, kCoverFirstList);
  dc::point_row(cover, 3, {250, 150});
  dc::short_row(cover, 4, 1);
  dc::id_list(script.record(kCoverFirstList), {picture_id(kCoverFirst)});
  dc::id_list(script.record(kCoverNextList), {picture_id(kCoverNext)});
  dc::id_list(script.record(kCoverSecondList), {picture_id(kCoverSecond)});

  auto& sounds = script.record(kStandardSoundsRecord);
  // All seven standard sounds are the same click.
  for (std::int16_t tag = 0; tag < 7; ++tag) dc::long_row(sounds, tag, sound_id(kClickSoundIndex));
  // The three entries all name the first background.
  dc::id_list(script.record(TitleApp::kPaletteRecord),
              {picture_id(kFirstBackground), picture_id(kFirstBackground), picture_id(kFirstBackground)});
  // The second band begins at the value where the first ends, so there is no gap between them up
  // to 60000.
  dc::talk_bands(
      script.record(Presenter::kTalkBandsRecord), kTalkDefaultAnimation,
      {{kTalkShortAnimation, 0, kShortBandUpperMs}, {kTalkLongAnimation, kShortBandUpperMs, 60000}});
  dc::id_list(script.record(kSceneSounds), {sound_id(kBackgroundSound)});
  auto& pointer = script.record(kPointerRecord);
  dc::long_row(pointer, 0, picture_id(kPointerHand));
  // The middle of the hand picture, which is 24 by 24 with its disc drawn around 12, 12.
  dc::point_row(pointer, 1, {12, 12});

  // The default and the short animation use the same pair of pictures, so they look alike; only
  // the long one has its own.
  talking_animation(script.record(kTalkDefaultAnimation), kTalkShortA, kTalkShortB);
  talking_animation(script.record(kTalkShortAnimation), kTalkShortA, kTalkShortB);
  talking_animation(script.record(kTalkLongAnimation), kTalkLong, kTalkLongB);

  dc::script_item(script.record(kFirstBackgroundItem), picture_id(kFirstBackground), {0, 0}, 1);
  dc::script_item(script.record(kRoomBackgroundItem), picture_id(kRoomBackground), {0, 0}, 1);
  dc::script_item(script.record(kPresenterRecord), picture_id(kPresenterIdle),
                  {DemoLayout::kPresenterX, DemoLayout::kPresenterY}, 100);
  dc::ButtonSpec door;
  door.off = picture_id(kDoorOff);
  door.on = picture_id(kDoorOn);
  door.position = {DemoLayout::kDoorX, DemoLayout::kDoorY};
  // A lower layer number than the 150 of the level buttons and the 200 of the home button.
  door.layer = 50;
  dc::button_record(script.record(kDoorButton), door);

  auto& first = script.record(demo_records::kFirstScene);
  dc::long_row(first, 0, kFirstBackgroundItem);
  dc::long_row(first, 1, kPresenterRecord);
  dc::long_row(first, 2, sound_id(kGreetingSound));
  dc::long_row(first, 3, kDoorButton);
  dc::long_row(first, 4, kLevelPanel);
  // A title string number, unlike the ids in the rows above: 1 is "Welcome to the classroom".
  dc::long_row(first, 5, 1);
  auto& room = script.record(demo_records::kRoomScene);
  dc::long_row(room, 0, kRoomBackgroundItem);
  // Both scenes share one presenter record, so moving the presenter in one moves it in the other.
  dc::long_row(room, 1, kPresenterRecord);
  dc::rect_row(room, 2, DemoLayout::kPointerLeft, DemoLayout::kPointerTop, DemoLayout::kPointerRight,
               DemoLayout::kPointerBottom);
  dc::long_row(room, 3, kPointerRecord);
  // The opening's pictures are numbered after the fixed and the activities' ones, its sounds after
  // the fixed ones. add_activity_pictures must therefore add exactly kActivityPictureCount
  // pictures, or these records would name the wrong ones.
  add_opening_records(script, static_cast<int>(kPictureCount) + static_cast<int>(kActivityPictureCount),
                      kSoundCount, kPresenterRecord);
}

bool write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  if (plat::write_file(path.string(), bytes) != plat::FileError::None) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

// Gathers the whole disc in memory before it writes the four files. Steps that take only the
// script and the pictures return nothing to check; the preview data and the movie file can fail
// and end the build early, before any of the four is written.
bool write_disc(const std::filesystem::path& disc, std::string& error, const DiscExtras& extras) {
  if (plat::make_directories(disc.string()) != plat::FileError::None) {
    error = "cannot make " + disc.string();
    return false;
  }
  datakit::ScriptFileWriter script(kScriptRecords, 0x0000);
  demo_script(script);
  datakit::PictureFileLayout pictures;
  pictures.file_id = 0x4000;
  pictures.pictures = demo_pictures();
  pictures.palettes = {demo_palette()};
  datakit::SoundFileLayout sounds;
  sounds.file_id = 0x8000;
  sounds.sounds = demo_sounds();
  // Must be the first to append, because demo_script has already numbered the opening's media as
  // following directly on the fixed pictures, the activities' pictures and the fixed sounds.
  add_opening_media(pictures.pictures, sounds.sounds, pictures.palettes);
  // The activities number their pictures from where they start, so they follow the fixed ones.
  add_multiplication_data(script, pictures.pictures);
  add_counting_data(script, pictures.pictures);
  add_compare_data(script, pictures.pictures);
  add_kindergarten_data(script, pictures.pictures);
  add_word_picture_data(script, pictures.pictures);
  add_printing_data(script, pictures.pictures);
  // Takes the whole picture layout and the disc folder, where its neighbours take just the picture
  // list.
  if (!add_preview_data(script, pictures, disc, error)) return false;
  add_colour_sets(script);
  add_frame_choice_data(script, pictures.pictures);
  add_shape_rule_data(script, pictures.pictures);
  add_attribute_rule_data(script, pictures.pictures);
  add_patterns_data(script, pictures.pictures);
  add_missing_letters_data(script, pictures.pictures);
  add_letter_tiles_data(script, pictures.pictures);
  add_general_store_data(script, pictures.pictures);
  add_box_quiz_data(script, pictures.pictures);
  add_flip_card_data(script, pictures.pictures);
  add_story_reader_data(script, pictures.pictures);
  add_coin_data(script, pictures.pictures);
  add_column_data(script, pictures.pictures);
  // The size is read before the movie pictures are appended, since it is the index of the first of
  // them; the records need it to name their pictures.
  const int moviePictures = static_cast<int>(pictures.pictures.size());
  add_movie_media(pictures.pictures);
  add_movie_records(script, moviePictures);
  // The same again for the studio, which appends sounds as well and so needs both start indices.
  const auto studioPictures = static_cast<int>(pictures.pictures.size());
  const auto studioSounds = static_cast<int>(sounds.sounds.size());
  add_studio_media(pictures.pictures, sounds.sounds);
  add_studio_records(script, studioPictures, studioSounds);
  // The caller's extras come last, so what they append cannot shift the numbers of anything built
  // in. An empty function is skipped.
  if (extras) extras(script, pictures.pictures);
  // The title opens its movie file at start; the demo's holds the movie room's two short movies.
  const auto movies = movie_file(error);
  if (movies.empty()) return false;
  // Stops at the first file that fails, so files written before it stay on the disc and `error`
  // names the one that failed.
  return write(disc / "TAMSEL.MMS", script.bytes(), error) &&
         write(disc / "TAMSEL.PIC", datakit::write_picture_file(pictures), error) &&
         write(disc / "TAMSEL.SND", datakit::write_sound_file(sounds), error) &&
         write(disc / "TSLMOVS.MOV", movies, error);
}

// Sets all four paths before doing any work, so the caller has them even when a later step fails.
// The disc is built before the walks that play on it.
bool build_demo(const std::filesystem::path& out, DemoPaths& paths, std::string& error) {
  paths.disc = out / "disc";
  paths.config = out / "config";
  paths.data = out / "data";
  paths.tours = out / "tours";
  // The disc folder is not in this list because write_disc makes it.
  for (const auto& folder : {paths.config, paths.data}) {
    if (plat::make_directories(folder.string()) != plat::FileError::None) {
      error = "cannot make " + folder.string();
      return false;
    }
  }
  if (!write_disc(paths.disc, error)) return false;
  // Walk-throughs: harness scripts that play the program from its start on this disc to its end.
  const auto& tours = paths.tours;
  if (plat::make_directories(tours.string()) != plat::FileError::None) {
    error = "cannot make " + tours.string();
    return false;
  }
  // One walk per line: each names its file tours/NN-name.script, NN the slot of the scene it plays.
  auto walks = opening_tours();
  // opening_tours already gives a list of several named walks; each call from here on adds a
  // single one.
  walks.push_back(movie_tour());
  walks.push_back(studio_tour());
  walks.push_back(counting_tour());
  walks.push_back(compare_tour());
  walks.push_back(kindergarten_tour());
  walks.push_back(multiplication_tour());
  walks.push_back(word_picture_tour());
  walks.push_back(printing_tour());
  walks.push_back(animation_browser_tour());
  walks.push_back(word_tool_tour());
  walks.push_back(frame_choice_tour());
  walks.push_back(shape_rule_tour());
  walks.push_back(attribute_rule_tour());
  walks.push_back(patterns_tour());
  walks.push_back(missing_letters_tour());
  walks.push_back(letter_tiles_tour());
  walks.push_back(general_store_tour());
  walks.push_back(box_quiz_tour());
  walks.push_back(flip_card_tour());
  walks.push_back(story_reader_tour());
  walks.push_back(coin_tour());
  walks.push_back(column_tour());
  // Each walk is a pair of file name and text. The first failed write ends the build, leaving the
  // walks before it in the folder.
  for (const auto& [name, text] : walks)
    if (!write(tours / name, {text.begin(), text.end()}, error)) return false;
  return true;
}

}  // namespace demo::lumora
