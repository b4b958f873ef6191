/*
 * Builds a one-page reading exercise with an open place in its sentence, and a scripted walk that
 * fills it. add_story_reader_data appends eight pictures, writes the activity's own records, and
 * then links the story together from record to record: page lists lead to the page, the page to
 * its two word lists, and these to the words. The tour reads the button places from the same
 * layout and tries them in a fixed order.
 */
#include "demo/lumora/words/lumora_demo_story_reader.h"

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_strings.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

void add_story_reader_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = StoryReaderLayout;
  // The start of this game's pictures in the shared list, so it has to be read before the first
  // push.
  const int first = static_cast<int>(pictures.size());
  Canvas background(640, 480, kRoomIndex);
  background.text("Read with me", 24, -1, L::kHeadingBaseline, 11);
  pictures.push_back(background.picture_spec(false));
  Canvas page(L::kPictureWidth, L::kPictureHeight, 10);
  page.circle(125, 100, 48, 31);     // the cat
  page.rect(25, 146, 225, 170, 28);  // the mat
  pictures.push_back(page.picture_spec(false));
  pictures.push_back(solid_picture(L::kMarkerWidth, 6, L::kMarkerIndex));
  pictures.push_back(solid_picture(L::kMarkerWidth, 6, L::kMarkerReadingIndex));
  Canvas board(L::kButtonWidth, L::kButtonHeight, 28);
  board.rect(3, 3, L::kButtonWidth - 3, L::kButtonHeight - 3, L::kBoardIndex);
  pictures.push_back(board.picture_spec(false));
  Canvas read(L::kReadSize, L::kReadSize, 0);
  // The radius is 28 - 2 = 26 around (28, 28), which keeps the disc 2 pixels clear of the edge.
  // The second drawing has the same shape in another colour, so the two can be exchanged at one
  // position.
  read.circle(L::kReadSize / 2, L::kReadSize / 2, L::kReadSize / 2 - 2, 23);
  read.text("read", 14, -1, 20, 10);
  pictures.push_back(read.picture_spec(true));
  Canvas readOn(L::kReadSize, L::kReadSize, 0);
  readOn.circle(L::kReadSize / 2, L::kReadSize / 2, L::kReadSize / 2 - 2, 27);
  readOn.text("read", 14, -1, 20, 10);
  pictures.push_back(readOn.picture_spec(true));
  pictures.push_back(solid_picture(600, 4, 28));
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  // These numbers repeat the order of the push_back calls above and have to change with them.
  constexpr int kBackground = 0, kPagePicture = 1, kMarker = 2, kMarkerReading = 3, kBoard = 4, kRead = 5,
                kReadOn = 6, kRule = 7;
  // The disc's own sounds: "The" is read in the short voice, "cat sat on the" in the second-long tone.
  const auto sound = [](int i) {
    // Just place 1 gets the background sound. The word records below ask for sound(2) and so get
    // the short voice.
    return static_cast<std::int32_t>(sound_id(i == 1 ? kBackgroundSound : kShortVoice));
  };

  auto& activity = script.record(L::kActivityRecord);
  dc::long_row(activity, 1, picture(kBackground));
  dc::point_row(activity, 2, {0, 0});
  dc::long_row(activity, 3, picture(kRule));  // a rule between the text and the word buttons
  // 372 - 16 = 356, and the rule is 4 high, so it ends at 360: below the text's bottom edge at 352
  // and clear of the buttons at 372.
  dc::point_row(activity, 4, {20, L::kButtonY - 16});
  dc::long_row(activity, 5, picture(kRead));
  dc::long_row(activity, 6, picture(kReadOn));
  dc::point_row(activity, 7, {L::kReadX, L::kReadY});
  dc::short_row(activity, 8, 150);
  dc::long_row(activity, 13, sound_id(kShortVoice));
  dc::short_row(activity, 17, 1);
  dc::long_row(activity, 18, picture(kMarker));
  dc::long_row(activity, 19, picture(kMarkerReading));
  dc::long_row(activity, 21, L::kHint);
  dc::long_row(activity, 22, L::kHint);
  dc::long_row(activity, 24, picture(kBoard));
  // The top edge is the picture's bottom, 122 + 192 = 314, which leaves 38 pixels down to 352 for
  // the line of words.
  dc::rect_row(activity, 25, L::kTextLeft, L::kTextTop, L::kTextRight, L::kTextBottom);
  // Six rows in both lists, but they all name the same page list and the same button places, as
  // the demo has one story.
  for (int row = 0; row < 6; ++row) {
    dc::long_row(script.record(L::kPageLists), 0, L::kPageList);
    dc::long_row(script.record(L::kButtonLists), 0, L::kButtonPlaces);
  }
  for (int level = 0; level < 3; ++level) dc::long_row(script.record(L::kMedalTargets), 1, 3);
  dc::script_item(script.record(L::kPresenterRecord), picture_id(kPresenterIdle),
                  {L::kPresenterX, L::kPresenterY}, 100);
  dc::ButtonSpec home;
  home.off = picture_id(kHomeOff);
  home.on = picture_id(kHomeOn);
  home.position = {DemoLayout::kHomeX, DemoLayout::kHomeY};
  home.layer = 200;
  dc::button_record(script.record(L::kHomeButton), home);
  script.record(L::kGameRecord);
  // The hint stands at the disc's talking place, not at this game's own presenter position. Its
  // second frame gives the layer -1 and no picture.
  datakit::AnimationRecordBuilder(script.record(L::kHint))
      .layers(1)
      .frame(1, 300)
      .layer(0, 0, DemoLayout::kPresenterX, DemoLayout::kPresenterY)
      .picture(picture_id(kTalkShortA))
      .frame(0, 300)
      .layer(0, -1, 0, 0);

  dc::long_row(script.record(L::kPageList), 0, L::kPage);
  auto& story = script.record(L::kPage);
  // Pieces and sounds are matched by position, so the two arrays must stay equally long. The blank
  // and the full stop have no sound, hence -1; the blank stands where the sentence has its open
  // place.
  const char* pieces[] = {"The", "cat sat on the", " ", "."};
  const std::int32_t pieceSounds[] = {sound(0), sound(1), -1, -1};
  for (const char* piece : pieces) story.tagged(0).text_at(2, piece);
  for (const std::int32_t s : pieceSounds) dc::long_row(story, 1, s);
  dc::long_row(story, 2, L::kPlaceWords);
  dc::long_row(story, 3, L::kExtraWords);
  dc::long_row(story, 4, picture(kPagePicture));
  dc::point_row(story, 5, {L::kPictureX, L::kPictureY});
  // Words 0 and 1 go to the list of accepted words, 2 to 4 to the extra ones. Their records end at
  // 4429, so a sixth word would take 4430, the hint's record.
  for (int w = 0; w < L::kWords; ++w) {
    const auto id = static_cast<std::uint16_t>(L::kFirstWord + w);
    dc::long_row(script.record(w < 2 ? L::kPlaceWords : L::kExtraWords), 0, id);
    auto& word = script.record(id);
    dc::short_row(word, 1, add_title_string(script, L::kWordTexts[w]));
    dc::long_row(word, 8, sound(2));
  }
  // Four places for five words. They are 130 apart and a button is 110 wide, which leaves gaps of
  // 20.
  for (const int x : L::kButtonX)
    dc::point_row(script.record(L::kButtonPlaces), 0, {static_cast<std::int16_t>(x), L::kButtonY});
}

std::pair<std::string, std::string> story_reader_tour() {
  TourScript tour("Sign a child in, hear the story's page, click a wrong word and the right one, go home.");
  const auto click = TourScript::click;
  tour.sign_in_and_open_door('R', 10);
  tour.line(11400, click(320, 240), "cuts the door line short");
  tour.line(14500, "screenshot story-reader");
  // The word buttons stand at shuffled places (the same on every run of this walk): a wrong word first, then
  // the others in turn until the right one ends the page.
  const int order[4] = {1, 0, 2, 3};
  // The clicks fall at 17000, 17600, 18200 and 18800, so the last is over before the screenshot at
  // 20000. With half a button added, their x is 225, 95, 355 and 485.
  for (int k = 0; k < 4; ++k)
    tour.line(17000 + 600 * k,
              click(StoryReaderLayout::kButtonX[order[k]] + StoryReaderLayout::kButtonWidth / 2,
                    StoryReaderLayout::kButtonY + 10),
              "a word button");
  tour.line(20000, "screenshot story-reader-filled");
  // The long wait before this click leaves time for the praise reading.
  tour.line(30000, click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30), "home");
  tour.line(31000, click(320, 240), "cuts the goodbye short");
  tour.leave_from_hub(35000);
  tour.leaves_progress(2, 0, 1, 1, 1);
  return tour.named("10-story-reader.script");
}

}  // namespace demo::lumora
