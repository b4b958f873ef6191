/*
 * Fills in the records, pictures and walk-through scripts of two tools, the animation browser and
 * the word tool. The small lookup functions hold the sounds, words and animations, and
 * add_preview_data writes its records from them, so callers of those functions see the same values
 * as the records. It appends the word pictures to the main picture list, the words to record 0,
 * and last writes the button pictures to a file of their own. The main layout must already have a
 * palette by then. The tours take their click positions from the same layout constants as the
 * records.
 */
#include "demo/lumora/studio/lumora_demo_previews.h"

#include <string_view>
#include <vector>

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "platform/files/files.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;
using L = PreviewLayout;

constexpr std::uint8_t kInk = 11, kButton = 26, kChosen = 27;
// Fixed records of the tools.
constexpr int kBrowserData = 1521;
constexpr int kCategoryList = 1510;
constexpr int kSizeList = 1516;
constexpr int kAnimationList = 1520;
constexpr int kBrowserPresenter = 1497;
constexpr int kWordEntriesRecord = 1522;
// The demo's own records.
constexpr int kFirstBrowserCategory = 3940;  // two
constexpr int kFirstListLabel = 3942;        // 2 + 3 + 3 labels
constexpr int kFirstSizeRecord = 3950;       // three: category 0 sizes 0 and 1, category 1 size 0
constexpr int kTalkingAnimations = 3955;
constexpr int kFirstWordEntry = 3960;
// Fixed pictures of set 0: the show button's on and off pictures, the play (and Animate) button's.
constexpr int kShowOn = 1274, kShowOff = 1275, kPlayOn = 2394, kPlayOff = 2395;
// Picture numbers are places in the list, so the list has to reach the highest fixed number,
// kPlayOff, and one more for counting from 0.
constexpr int kToolPictureCount = kPlayOff + 1;

// One row per list, in the order of kListX. The category list has two labels, so its third text is
// not used by the loop that writes the labels.
const char* const kListTexts[3][3] = {
    {"Greeting", "Praise", ""}, {"Short", "Long", "Huge"}, {"Talk 1", "Talk 2", "Talk 3"}};
const char* const kHeadings[4] = {"Category", "Size", "Animation", "Line"};

// The columns are English, Spanish and French. An empty string marks a missing word, and the code
// below tests for it before writing rows or giving a sound.
const char* const kWords[kWordEntries][3] = {
    {"Sun", "Sol", "Soleil"}, {"Tree", "Arbol", ""}, {"Star", "Estrella", "Etoile"}};

// Numbers the sizes of both categories in one run: category 0 gives 0 and 1, category 1 starts
// after them at 2. Both the table of line sounds and the size records from 3950 use this order, so
// they must change together.
int size_record_index(int category, int size) {
  return category == 0 ? size : kBrowserSizesOfCategory[0] + size;
}

Canvas button_picture(std::uint8_t fill, std::string_view label) {
  // The canvas starts in ink and the fill stays 2 pixels inside it, which leaves the border.
  Canvas c(L::kButtonWidth, L::kButtonHeight, kInk);
  c.rect(2, 2, L::kButtonWidth - 2, L::kButtonHeight - 2, fill);
  c.text(label, 16, -1, L::kButtonHeight / 2 + 6, kInk);
  return c;
}

// Writes one list label as a rectangle and its text. For list 1, i 1 the corner is (170, 60 + 26 =
// 86) and the opposite one (300, 108); the step of 26 leaves 4 pixels between labels 22 high.
void label_record(datakit::ScriptFileWriter& script, int record, int list, int i) {
  auto& rows = script.record(record);
  const auto left = static_cast<std::int16_t>(L::kListX[list]);
  const auto top = static_cast<std::int16_t>(L::kListY + i * L::kListStep);
  dc::rect_row(rows, 0, left, top, static_cast<std::int16_t>(left + L::kListWidth),
               static_cast<std::int16_t>(top + L::kListHeight));
  rows.tagged(1).text_at(2, kListTexts[list][i]);
  dc::short_row(rows, 2, kButton);
  dc::short_row(rows, 3, 500);
}

bool write_tool_pictures(const datakit::PictureFileLayout& main, const std::filesystem::path& disc,
                         std::string& error) {
  datakit::PictureFileLayout tools;
  tools.file_id = 0x0000;
  // Takes the first palette of the main file, so that list must not be empty; the buttons' colour
  // indices then mean the same in both files.
  tools.palettes = {main.palettes.front()};
  // Set 0 holds only the tools' buttons; the places below them hold a transparent dot.
  datakit::PictureSpec dot;
  dot.width = 1;
  dot.height = 1;
  dot.pixels = {0};
  dot.transparent = true;
  // Fills every place first, then replaces the four that are used, since a button's number is
  // fixed by its place in the list.
  tools.pictures.assign(kToolPictureCount, dot);
  tools.pictures[kShowOn] = button_picture(kChosen, "Show").picture_spec(false);
  tools.pictures[kShowOff] = button_picture(kButton, "Show").picture_spec(false);
  tools.pictures[kPlayOn] = button_picture(kChosen, "Play").picture_spec(false);
  tools.pictures[kPlayOff] = button_picture(kButton, "Play").picture_spec(false);
  const auto path = disc / kToolPictureFile;
  if (plat::write_file(path.string(), datakit::write_picture_file(tools)) != plat::FileError::None) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

// Gives 0xFFFF for a line outside the size's list, which browser_line_count uses as its end mark.
// Category and size are not checked and must be valid, for example category 1 with size 0 only.
std::uint16_t browser_line_sound(int category, int size, int line) {
  static const std::vector<std::uint16_t> kLines[3] = {
      {sound_id(kShortVoice), sound_id(kGreetingSound)},
      {sound_id(kGreetingSound)},
      {sound_id(kShortVoice), sound_id(kShortVoice), sound_id(kGreetingSound)}};
  const auto& lines = kLines[size_record_index(category, size)];
  return line >= 0 && line < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(line)] : 0xFFFF;
}

int browser_line_count(int category, int size) {
  // Counts up to the first 0xFFFF, so no real line may have that sound id. The results are 2 and 1
  // lines for the sizes of category 0, and 3 for category 1.
  int count = 0;
  while (browser_line_sound(category, size, count) != 0xFFFF) ++count;
  return count;
}

std::uint16_t browser_animation(int k) {
  // k is used as an index without a check, so it must be 0 to 2, in the order of the labels Talk 1
  // to Talk 3.
  const std::uint16_t animations[L::kBrowserAnimations] = {kTalkShortAnimation, kTalkLongAnimation,
                                                           kTalkDefaultAnimation};
  return animations[k];
}

const char* word_of_entry(int entry, int language) {
  return kWords[entry][language];
}

std::uint16_t word_sound_of_entry(int entry, int language) {
  if (word_of_entry(entry, language)[0] == '\0') return 0xFFFF;
  // The sound depends on the language alone: Sol and Estrella both play kGreetingSound.
  const int sounds[3] = {kShortVoice, kGreetingSound, kBackgroundSound};
  return sound_id(sounds[language]);
}

bool word_entry_has_picture(int entry) {
  return entry != 2;
}

bool add_preview_data(datakit::ScriptFileWriter& script, datakit::PictureFileLayout& pictures,
                      const std::filesystem::path& disc, std::string& error) {
  // The animation browser.
  auto& data = script.record(kBrowserData);
  // Each heading takes a pair of tags, the text on the even one and its place on the odd one: 2
  // and 3 for Category, up to 8 and 9 for Line. Line has no list under it, hence its own x of 470.
  for (int i = 0; i < 4; ++i) {
    data.tagged(static_cast<std::int16_t>(2 + 2 * i)).text_at(2, kHeadings[i]);
    dc::point_row(data, static_cast<std::int16_t>(3 + 2 * i),
                  {static_cast<std::int16_t>(i < 3 ? L::kListX[i] : 470), 20});
  }
  data.tagged(11).text_at(2, "Times");
  dc::short_row(data, 12, 16);
  for (int c = 0; c < L::kBrowserCategories; ++c)
    dc::long_row(data, static_cast<std::int16_t>(13 + c), kFirstBrowserCategory + c);
  const int listRecords[3] = {kCategoryList, kSizeList, kAnimationList};
  const int listCounts[3] = {L::kBrowserCategories, L::kBrowserSizes, L::kBrowserAnimations};
  // The label number runs on across the lists: 3942 to 3943 for categories, 3944 to 3946 for
  // sizes, 3947 to 3949 for animations. The next record, 3950, is already the first size, so a
  // further label needs the numbers moved.
  int label = kFirstListLabel;
  for (int list = 0; list < 3; ++list) {
    for (int i = 0; i < listCounts[list]; ++i, ++label) {
      label_record(script, label, list, i);
      dc::long_row(script.record(listRecords[list]), 0, label);
    }
  }
  for (int c = 0; c < L::kBrowserCategories; ++c) {
    for (int s = 0; s < kBrowserSizesOfCategory[c]; ++s) {
      // Record 3940 lists sizes 3950 and 3951, and record 3941 lists 3952.
      const int sizeRecord = kFirstSizeRecord + size_record_index(c, s);
      dc::long_row(script.record(kFirstBrowserCategory + c), 0, sizeRecord);
      auto& size = script.record(sizeRecord);
      dc::long_row(size, 0, kTalkingAnimations);
      for (int n = 0; n < browser_line_count(c, s); ++n) dc::long_row(size, 1, browser_line_sound(c, s, n));
    }
  }
  // The sizes all point to this one record, so it is filled once, outside their loop; inside it
  // the animations would be added again for each size.
  for (int k = 0; k < L::kBrowserAnimations; ++k)
    dc::long_row(script.record(kTalkingAnimations), 0, browser_animation(k));
  auto& presenter = script.record(kBrowserPresenter);
  dc::script_item(presenter, picture_id(kPresenterIdle), {DemoLayout::kPresenterX, DemoLayout::kPresenterY},
                  100);

  // The word and picture tool: its words are title strings after those the disc has.
  auto& strings = script.record(0);
  // Must be read before the two pictures are appended. Entry n's picture is then firstPicture + n,
  // which holds because the entry without a picture is the last one.
  const int firstPicture = static_cast<int>(pictures.pictures.size());
  Canvas sun(120, 120, 0);
  sun.circle(60, 60, 40, 26);
  pictures.pictures.push_back(sun.picture_spec(true));
  Canvas tree(120, 120, 0);
  tree.rect(52, 70, 68, 118, 28);
  tree.circle(60, 50, 40, 21);
  pictures.pictures.push_back(tree.picture_spec(true));
  // Tags for the word and its sound by language: 1 and 8 for English, 5 and 6 for Spanish, 3 and 4
  // for French.
  const int wordTags[3] = {1, 5, 3};
  const int soundTags[3] = {8, 6, 4};
  for (int entry = 0; entry < kWordEntries; ++entry) {
    const int record = kFirstWordEntry + entry;
    dc::long_row(script.record(kWordEntriesRecord), 0, record);
    auto& rows = script.record(record);
    dc::long_row(rows, 0, word_entry_has_picture(entry) ? picture_id(firstPicture + entry) : -1);
    for (int language = 0; language < 3; ++language) {
      // A missing word gets neither a word row nor a sound row, so the tree has no rows 3 and 4.
      if (word_of_entry(entry, language)[0] == '\0') continue;
      // The row count before appending is the number of the new string; read after it, the number
      // would be one too high.
      const int number = strings.row_count();
      strings.tagged(0).text_at(2, word_of_entry(entry, language));
      dc::long_row(rows, static_cast<std::int16_t>(wordTags[language]), number);
      dc::long_row(rows, static_cast<std::int16_t>(soundTags[language]),
                   word_sound_of_entry(entry, language));
    }
  }
  // Comes last, so when the file cannot be written the script and the picture list already hold
  // the additions.
  return write_tool_pictures(pictures, disc, error);
}

std::pair<std::string, std::string> animation_browser_tour() {
  TourScript tour("Sign a child in, open the animation browser, animate two choices, go home and leave.");
  const auto click = TourScript::click;
  // Clicks 20 right and 10 down from a label's corner, inside its 130 by 22 pixels: item(1, 1) is
  // (190, 96).
  const auto item = [&](int list, int i) {
    return click(L::kListX[list] + 20, L::kListY + i * L::kListStep + 10);
  };
  tour.sign_in_and_open_door('A', 23);
  tour.line(11400, click(320, 240), "cuts the door line short");
  tour.line(12500, item(0, 0), "the greetings");
  tour.line(12700, item(1, 1), "the long size");
  tour.line(12900, item(2, 1), "the second talking animation");
  tour.line(13100, click(L::kButtonX + 20, L::kButtonY + 10), "animate line 0");
  tour.line(13300, "screenshot animation-browser");
  tour.line(15000, "key backspace", "clears the line number");
  // Greeting with the long size has a single line, so 0 is the only line number with a sound here.
  tour.line(15100, "char 0");
  tour.line(15200, "key return", "animates from the keyboard");
  tour.line(17000, click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30), "home");
  tour.leave_from_hub(20000);
  return tour.named("23-animation-browser.script");
}

std::pair<std::string, std::string> word_tool_tour() {
  TourScript tour("Sign a child in, open the word tool, show entries and play words, go home and leave.");
  const auto click = TourScript::click;
  tour.sign_in_and_open_door('W', 24);
  tour.line(11400, click(320, 240), "cuts the door line short");
  // The Spanish label is one step below the English one, so the click lands at y = 32 + 20 + 8 =
  // 60.
  tour.line(12500, click(L::kWordX + 20, L::kWordY + L::kWordStep + 8), "the Spanish word");
  tour.line(12700, click(L::kButtonX + 20, L::kButtonY + 10), "plays Sol");
  tour.line(13000, "screenshot word-tool");
  tour.line(14500, "key down", "the next entry: the tree");
  tour.line(15000, "key backspace", "clears the number");
  // Entries count from 0, so 2 is the star. The language chosen earlier still applies, which is
  // why return plays the Spanish word.
  tour.line(15100, "char 2");
  tour.line(15200, click(L::kShowX + 20, L::kShowY + 10), "shows the star, without a picture");
  tour.line(15500, "key return", "plays Estrella");
  tour.line(17000, click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30), "home");
  tour.leave_from_hub(20000);
  return tour.named("24-word-tool.script");
}

}  // namespace demo::lumora
