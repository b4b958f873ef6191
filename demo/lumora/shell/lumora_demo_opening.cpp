/*
 * Builds the way into and out of the classroom: splash, sign-in, hub with its doors, progress
 * report and farewell. add_opening_media appends pictures and sounds as blocks ordered by enum,
 * and add_opening_records ties them together by ids counted from the two bases, the list sizes
 * before those blocks were added. The activity layer's pictures must lie directly before the
 * opening's, because the hub's quit question borrows its board and buttons from there.
 * add_opening_colours has to run on the first palette before the media are added, as the logo's
 * palette is a copy of it. The tour clicks at places computed from the same layout constants as
 * the records.
 */
#include "demo/lumora/shell/lumora_demo_opening.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_pointer.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_activity.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;
using L = OpeningLayout;

constexpr std::uint8_t kInk = 11, kWhite = 10, kSky = 20, kFloor = 21, kRoom = 22, kCoat = 23, kFace = 24,
                       kButton = 26, kChosen = 27, kWood = 28, kGreen = 29, kYellow = 30;

// Own records of the opening (3600-3607 are its animations).
constexpr int kSplashClosingRecord = 3610;
constexpr int kSplashTitleRecord = 3611;
constexpr int kSplashStepAnimation = 3612;
constexpr int kSignInData = 3620;
// The activity layer's source has a kOkButton and a kPrintButton too, with other numbers. Each
// lives in its own unnamed namespace, so the names do not clash, but the record ids must still
// differ.
constexpr int kOkButton = 3621;
constexpr int kRosterList = 3622;
constexpr int kNameEntry = 3623;
constexpr int kKeyboard = 3624;
// The block takes 3625 to 3629 and the scroll buttons follow at 3630, so a sixth key row would
// need other ids.
constexpr int kKeyRows = 3625;  // five records
constexpr int kScrollUp = 3630;
constexpr int kScrollDown = 3631;
constexpr int kHubRecord = 3640;
constexpr int kExitItem = 3641;
constexpr int kHostLines = 3642;
constexpr int kHostAnimations = 3643;
constexpr int kRoomObjects = 3644;
constexpr int kLampObject = 3645;
constexpr int kDoorRecords = 3650;  // 24 door records
constexpr int kDoorItems = 3675;    // 24 pointer items: to 3698
constexpr int kReportBackgroundItem = 3700;
constexpr int kReportBannerItem = 3701;
constexpr int kPrintButton = 3702;
constexpr int kSoundSwitch = 3703;
constexpr int kMedalSwitch = 3704;
// These blocks lie end to end: 3705 to 3710, 3711 to 3716, 3717 to 3719, and then the star at
// 3720. One more group or scene button would write into its neighbour's record.
constexpr int kActivityRecords = 3705;  // 6
constexpr int kActivityButtons = 3711;  // 6
constexpr int kSceneButtons = 3717;     // 3
constexpr int kSignInStarItem = 3720;
constexpr int kLeaveButton = 3721;
constexpr int kStayButton = 3722;
constexpr int kPrintRecord = 644;

// Indexed by slot number, the same number that a door's record carries. Entry 0 has no door, since
// the doors run from slot 1 to 24; a missing name at the end would be a null pointer when the door
// pictures are drawn.
const char* const kSlotNames[25] = {"Hub",     "Rules",  "Count",  "Letters",  "Store", "Cards", "Compare",
                                    "Pattern", "Sums",   "Words",  "Stories",  "Coins", "Times", "Quiz",
                                    "Paint",   "Movies", "Frames", "Print",    "Add",   "Spell", "Shapes",
                                    "Sign in", "Report", "Moving", "Word tool"};
// The report's rows count the progress file's six activity groups, each of several activities: a row names
// them all (as their hub doors do), on the screen and on paper, and its button opens the first of them.
const char* const kGroupNames[6][2] = {
    {"Times, Shapes", "Compare, Rules"}, {"Pattern, Add", "Count"}, {"Sums, Frames", "Stories"},
    {"Store, Letters", "Spell, Cards"},  {"Words, Coins", ""},      {"Quiz", ""}};
// The slot of the first activity named in the group's row: 12 is Times, 7 is Pattern, 8 is Sums.
// If the order of the names changes, this list must change with it.
constexpr int kGroupSlots[6] = {12, 7, 8, 4, 9, 13};

// A sine wave in unsigned 8-bit samples at 22050 a second, where 128 is the resting level.
// Amplitude 50 swings between 78 and 178; above 127 the value would leave the byte's range and
// wrap.
datakit::SoundSpec tone(int ms, double hz, int amplitude) {
  datakit::SoundSpec sound;
  // Whole numbers round the count down: 120 ms gives 2646 samples. The product is formed before
  // the division, so a tone of more than about 97 seconds would overflow an int.
  const int count = 22050 * ms / 1000;
  for (int i = 0; i < count; ++i) {
    const double v = std::sin(2.0 * 3.14159265358979 * hz * i / 22050.0);
    sound.samples8.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(v * amplitude)));
  }
  return sound;
}

Canvas framed(int w, int h, std::uint8_t fill, std::uint8_t frame) {
  // The canvas starts out in the frame's colour, and filling it from 2 pixels inside leaves that
  // colour as the border.
  Canvas c(w, h, frame);
  c.rect(2, 2, w - 2, h - 2, fill);
  return c;
}

Canvas labelled_box(int w, int h, std::uint8_t fill, std::string_view label, int size) {
  Canvas c = framed(w, h, fill, kInk);
  // The baseline lies a third of the text size below the middle, which puts the letters about
  // halfway up: height 50 with size 20 gives 25 + 6 = 31.
  c.text(label, size, -1, h / 2 + size / 3, kInk);
  return c;
}

Canvas presenter_wave() {
  Canvas c(80, 120, 0);
  c.rect(15, 50, 65, 120, kCoat);
  c.rect(62, 10, 74, 60, kCoat);  // the raised arm
  c.circle(68, 8, 7, kFace);
  // Later shapes cover earlier ones, so the big disc of the head has to come before the three
  // small circles drawn on it.
  c.circle(40, 28, 24, kFace);
  c.circle(31, 22, 3, kInk);
  c.circle(49, 22, 3, kInk);
  c.circle(40, 38, 6, 25);
  return c;
}

// A report row's name in the box at (x, y): one or two lines.
void group_name(Canvas& c, int group, int x, int y) {
  // Offsets are taken from x and y because the same drawing is used twice: at (0, 0) on a button
  // of just this size, and row by row on the printed page.
  c.rect(x, y, x + L::kReportNameWidth, y + L::kReportNameHeight, kInk);
  c.rect(x + 2, y + 2, x + L::kReportNameWidth - 2, y + L::kReportNameHeight - 2, kButton);
  const auto& lines = kGroupNames[group];
  // An empty second name means a single line, set at baseline 27; two lines stand at 19 and 36.
  // The last two groups are of the single kind.
  const bool two = lines[1][0] != '\0';
  constexpr int kSize = 14;
  const auto centred = [&](std::string_view line) {
    // Centres within the box and not within the canvas, which on the printed page is much wider.
    // Without a font there is no width to measure, and the line falls back to the box's left edge.
    const plat::Font* font = demo_font(kSize);
    return font != nullptr ? x + (L::kReportNameWidth - font->text_width(line)) / 2 : x;
  };
  c.text(lines[0], kSize, centred(lines[0]), y + (two ? 19 : 27), kInk);
  if (two) c.text(lines[1], kSize, centred(lines[1]), y + 36, kInk);
}

Canvas medal(std::uint8_t colour) {
  Canvas c(L::kMedalSize, L::kMedalSize, 0);
  c.circle(8, 8, 7, colour);
  c.circle(8, 8, 3, kInk);
  return c;
}

// `title_y` and `line_y` are the texts' baselines.
Canvas full_screen(std::uint8_t fill, std::string_view title, std::string_view line, int title_y = 230,
                   int line_y = 290) {
  Canvas c(640, 480, fill);
  c.text(title, 56, -1, title_y, kWhite);
  if (!line.empty()) c.text(line, 20, -1, line_y, kWhite);
  return c;
}

void wave(datakit::ScriptRecordBuilder& record, int base, std::int16_t frames) {
  datakit::AnimationRecordBuilder a(record);
  a.layers(1);
  // Even steps show the raised arm and odd ones the idle picture, so 4 frames end at rest while 3
  // frames end on the wave. The two pictures come from different blocks, the opening's own and the
  // disc's, and therefore get their ids in different ways.
  for (std::int16_t i = 0; i < frames; ++i) {
    a.frame(static_cast<std::int16_t>(i + 1), 250)
        .layer(0, 0, 291, 193)
        .picture(i % 2 == 0 ? opening_picture(base, kPresenterWave) : picture_id(kPresenterIdle));
  }
}

}  // namespace

// Gives the middle of an on-screen key for scripted clicks and must agree with the key rows in
// add_opening_records. Small letters count as capitals: 'p' becomes 'P', two after 'N', so it lies
// two steps along the second row.
std::pair<int, int> key_centre(char c) {
  const int half = L::kKeySize / 2;
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'M') return {L::kKeyX + (c - 'A') * L::kKeyStep + half, L::kKeyY + half};
  if (c >= 'N' && c <= 'Z') return {L::kKeyX + (c - 'N') * L::kKeyStep + half, L::kKeyY + L::kKeyStep + half};
  if (c >= '0' && c <= '9')
    return {L::kKeyX + (c - '0') * L::kKeyStep + half, L::kKeyY + 2 * L::kKeyStep + half};
  if (c == ' ') return {L::kSpaceKeyX + L::kWideKeyWidth / 2, L::kSpaceKeyY + half};
  // Whatever matched none of the cases above ends here, so a character without a key, such as '?',
  // also gives the backspace key.
  return {L::kBackKeyX + L::kWideKeyWidth / 2, L::kBackKeyY + half};  // backspace
}

void add_opening_colours(datakit::PaletteBytes& palette) {
  const auto set = [&palette](int index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The caller gives red, green, blue, but a palette entry holds blue first and a zero byte
    // last, so the order is turned round here.
    palette[static_cast<std::size_t>(index)] = {b, g, r, 0};
  };
  set(kGoldIndex, 240, 190, 40);
  set(kSilverIndex, 190, 200, 210);
  set(kBronzeIndex, 190, 120, 70);
  set(kPanelIndex, 232, 236, 250);
  set(kNightIndex, 30, 30, 80);
}

// Needs at least one palette in the list, since the first is copied. The caller has to note the
// sizes of the picture and sound lists beforehand, because the records count from there.
void add_opening_media(std::vector<datakit::PictureSpec>& pictures, std::vector<datakit::SoundSpec>& sounds,
                       std::vector<datakit::PaletteBytes>& palettes) {
  // The logo step shows in colours of its own: the night turns to a deep red.
  datakit::PaletteBytes logoPalette = palettes.front();
  // In the entry's order this is blue 40, green 30, red 140. The night entry is the one place
  // where the copy differs from the first palette.
  logoPalette[kNightIndex] = {40, 30, 140, 0};
  palettes.push_back(logoPalette);
  // Taken after the push, so it is the new palette's own place. It is kept in one byte, which
  // limits the list to 256 palettes.
  const auto logoPaletteIndex = static_cast<std::uint8_t>(palettes.size() - 1);

  // Sized for the whole enum and filled by name, so the drawing below may come in a different
  // order. An enum value without a picture would still hold its place as a default entry.
  std::vector<datakit::PictureSpec> added(kOpeningPictureCount);
  added[kSplashLogo] = full_screen(kNightIndex, "Lumora", "a classroom of our own").picture_spec(false);
  // The picture has to name the new palette itself; the spark that crosses it in the logo
  // animation is given the same one further down.
  added[kSplashLogo].palette = logoPaletteIndex;
  Canvas spark(40, 40, 0);
  spark.circle(20, 20, 16, kYellow);
  added[kLogoSpark] = spark.picture_spec(true);
  added[kLogoSpark].palette = logoPaletteIndex;
  added[kSplashStill] =
      full_screen(kNightIndex, "Pictures", "drawn and voiced for this demo").picture_spec(false);
  added[kSplashClosing] = full_screen(kGreen, "Welcome", "click to go on").picture_spec(false);
  // Above the presenter, who comes in the middle of the screen as the sign-in opens over the title.
  added[kSplashTitle] = full_screen(kSky, "Lumora", "the classroom", 140, 180).picture_spec(false);
  added[kSplashPlaceholder] = labelled_box(200, 50, kPanelIndex, "Loading", 20).picture_spec(false);

  Canvas signIn(640, 480, kSky);
  signIn.text("Who is playing?", 30, 100, 60, kInk);
  signIn.text("Level", 20, 360, 55, kInk);
  signIn.rect(L::kNameLeft, L::kNameTop, L::kNameRight, L::kNameBottom, kInk);
  signIn.rect(L::kNameLeft + 2, L::kNameTop + 2, L::kNameRight - 2, L::kNameBottom - 2, kWhite);
  // The roster's frame lies 2 pixels outside its bounds, unlike the name box, whose frame takes
  // its 2 pixels from the inside. The area within the roster's bounds is thus wholly free for the
  // names.
  signIn.rect(L::kRosterLeft - 2, L::kRosterTop - 2, L::kRosterRight + 2, L::kRosterBottom + 2, kInk);
  signIn.rect(L::kRosterLeft, L::kRosterTop, L::kRosterRight, L::kRosterBottom, kPanelIndex);
  // Drawn last, so it would cover a box that reached below y 330.
  signIn.rect(0, 330, 640, 480, kFloor);
  added[kSignInBackground] = signIn.picture_spec(false);
  added[kOkOff] = labelled_box(L::kOkWidth, L::kOkHeight, kButton, "OK", 24).picture_spec(false);
  added[kOkOn] = labelled_box(L::kOkWidth, L::kOkHeight, kChosen, "OK", 24).picture_spec(false);
  added[kKeyCap] = framed(L::kKeySize, L::kKeySize, kPanelIndex, kInk).picture_spec(false);
  added[kKeyBack] = labelled_box(L::kWideKeyWidth, L::kKeySize, kButton, "<-", 20).picture_spec(false);
  added[kKeySpace] = labelled_box(L::kWideKeyWidth - 6, L::kKeySize, kPanelIndex, "", 20).picture_spec(false);
  Canvas up = framed(L::kScrollSize, L::kScrollSize, kButton, kInk);
  // Builds an arrowhead row by row, growing by a pixel on both sides: row 0 has no width, and row
  // 7 runs from x 5 to 19 at y 14, which makes the broad base at the bottom.
  for (int row = 0; row < 8; ++row) up.rect(12 - row, 7 + row, 12 + row, 8 + row, kInk);
  added[kScrollUpPicture] = up.picture_spec(false);
  Canvas down = framed(L::kScrollSize, L::kScrollSize, kButton, kInk);
  // The same arrowhead counted upwards from y 16: row 7 lies at y 9 and is the broad top, so the
  // point faces down.
  for (int row = 0; row < 8; ++row) down.rect(12 - row, 16 - row, 12 + row, 17 - row, kInk);
  added[kScrollDownPicture] = down.picture_spec(false);
  Canvas star(60, 60, 0);
  star.circle(30, 30, 26, kYellow);
  star.text("Hi!", 20, -1, 38, kInk);
  added[kSignInStar] = star.picture_spec(true);
  added[kPresenterWave] = presenter_wave().picture_spec(true);

  Canvas hub(640, 480, kRoom);
  hub.rect(0, 300, 640, 480, kFloor);
  hub.text("The classroom", 34, -1, 60, kInk);
  hub.text("Open a door", 18, -1, 95, kInk);
  // The lamp at rest; its animation shows it lit over this picture.
  hub.rect(L::kLampX + 17, L::kLampY + 30, L::kLampX + 23, L::kLampY + 70, kInk);
  hub.circle(L::kLampX + 20, L::kLampY + 18, 16, kWood);
  added[kHubBackground] = hub.picture_spec(false);
  added[kExitDoor] = labelled_box(L::kExitWidth, L::kExitHeight, kWood, "Exit", 20).picture_spec(false);
  Canvas exitPointer(24, 24, 0);
  exitPointer.circle(12, 12, 10, kChosen);
  added[kExitDoorPointer] = exitPointer.picture_spec(true);
  // Repeats the lamp of the hub background in coordinates of its own. The numbers must match those
  // above without kLampX and kLampY, or the lamp would jump when its animation starts.
  Canvas lampDark(L::kLampWidth, L::kLampHeight, 0);
  lampDark.rect(17, 30, 23, 70, kInk);
  lampDark.circle(20, 18, 16, kWood);
  added[kLampDark] = lampDark.picture_spec(true);
  // Starts from the dark lamp so that the stand stays the same; the yellow disc has the same
  // centre and radius and covers the dark one fully.
  Canvas lampLit = lampDark;
  lampLit.circle(20, 18, 16, kYellow);
  added[kLampLit] = lampLit.picture_spec(true);
  for (int slot = 1; slot <= 24; ++slot) {
    // The report's door, slot 22, stands out from the rest by its colour.
    const std::uint8_t fill = slot == 22 ? kChosen : kButton;
    // Slots count from 1 and pictures from 0, hence the minus one: slot 22 is picture
    // kFirstDoorPicture + 21. The door records below use the same shift.
    added[static_cast<std::size_t>(kFirstDoorPicture + slot - 1)] =
        labelled_box(L::kDoorWidth, L::kDoorHeight, fill, kSlotNames[slot], 13).picture_spec(false);
  }

  Canvas report(640, 480, kPanelIndex);
  for (int level = 0; level < 3; ++level)
    report.text("Level " + std::to_string(level + 1), 16, L::kReportTableX + level * L::kReportColumnStep, 86,
                kInk);
  added[kReportBackground] = report.picture_spec(false);
  // On paper the rows' buttons are not there: the printed picture names the rows itself.
  Canvas paper = report;
  paper.text("Progress report", 22, 40, 40, kInk);
  // Uses the start and row step that the report's record gives for its buttons, so names on paper
  // stand where the buttons are on the screen.
  for (int group = 0; group < 6; ++group)
    group_name(paper, group, L::kReportButtonX, L::kReportButtonY + group * L::kReportRowStep);
  added[kReportPaper] = paper.picture_spec(false);
  added[kReportBanner] = labelled_box(260, 40, kButton, "Progress report", 22).picture_spec(false);
  added[kPrintOff] = labelled_box(64, L::kSwitchSize, kButton, "Print", 16).picture_spec(false);
  added[kPrintOn] = labelled_box(64, L::kSwitchSize, kChosen, "Print", 16).picture_spec(false);
  added[kSoundSwitchOff] =
      labelled_box(L::kSwitchSize, L::kSwitchSize, kSilverIndex, "Snd", 14).picture_spec(false);
  added[kSoundSwitchOn] =
      labelled_box(L::kSwitchSize, L::kSwitchSize, kGoldIndex, "Snd", 14).picture_spec(false);
  added[kMedalSwitchOff] =
      labelled_box(L::kSwitchSize, L::kSwitchSize, kSilverIndex, "Mdl", 14).picture_spec(false);
  added[kMedalSwitchOn] =
      labelled_box(L::kSwitchSize, L::kSwitchSize, kGoldIndex, "Mdl", 14).picture_spec(false);
  // Bronze, silver and gold stand for the levels 0, 1 and 2, and the report's record lists them in
  // this order.
  added[kMedalLevel0] = medal(kBronzeIndex).picture_spec(true);
  added[kMedalLevel1] = medal(kSilverIndex).picture_spec(true);
  added[kMedalLevel2] = medal(kGoldIndex).picture_spec(true);
  for (int group = 0; group < 6; ++group) {
    Canvas button(L::kReportNameWidth, L::kReportNameHeight, kButton);
    group_name(button, group, 0, 0);
    added[static_cast<std::size_t>(kFirstActivityButton + group)] = button.picture_spec(false);
  }
  const char* const sceneButtons[3] = {"Pictures", "Paint", "Movies"};
  for (int i = 0; i < 3; ++i)
    added[static_cast<std::size_t>(kFirstSceneButton + i)] =
        labelled_box(70, 36, kButton, sceneButtons[i], 14).picture_spec(false);
  Canvas intro(640, 480, kNightIndex);
  intro.text("Goodbye", 56, -1, 120, kWhite);
  intro.text("see you soon", 20, -1, 160, kWhite);
  added[kIntroBackground] = intro.picture_spec(false);
  pictures.insert(pictures.end(), added.begin(), added.end());

  // Works like the picture block: a sound's place is its enum value, counted from the size the
  // list had before.
  std::vector<datakit::SoundSpec> voices(kOpeningSoundCount);
  voices[kReturningLine] = tone(900, 392, 50);
  voices[kWelcomeBackLine] = tone(700, 523, 50);
  voices[kChatterLine] = tone(600, 349, 50);
  voices[kGoodbyeLine] = tone(800, 262, 50);
  voices[kPickSound] = tone(120, 660, 40);
  voices[kFarewellLoop] = tone(1000, 220, 20);
  sounds.insert(sounds.end(), voices.begin(), voices.end());
}

// The two bases must be the list sizes from just before add_opening_media ran, and the presenter
// is passed on as an id to the sign-in and the hub. Several records are filled in stages while
// others are being asked for, so references to them must stay valid until the end.
void add_opening_records(datakit::ScriptFileWriter& script, int picture_base, int sound_base,
                         std::uint16_t presenter) {
  const auto pic = [picture_base](int p) { return opening_picture(picture_base, p); };
  const auto snd = [sound_base](int s) { return opening_sound(sound_base, s); };
  // Writes the same row four times, once for each grade. Rows under one tag are told apart by
  // their order, so dropping one would move the grades behind it.
  const auto per_grade = [](datakit::ScriptRecordBuilder& record, std::int16_t tag, std::int32_t value) {
    for (int grade = 0; grade < 4; ++grade) dc::long_row(record, tag, value);
  };
  const auto per_grade_point = [](datakit::ScriptRecordBuilder& record, std::int16_t tag, dc::Point p) {
    for (int grade = 0; grade < 4; ++grade) dc::point_row(record, tag, p);
  };

  // Splash: an animation step (advancing at its data command 0), a still step, the closing and the title.
  datakit::AnimationRecordBuilder logo(script.record(kLogoAnimation));
  logo.layers(2).data_slots(1);
  logo.frame(1, 300).layer(0, 0, 0, 0).picture(pic(kSplashLogo));
  // Frames 2 to 9 carry the spark along layer 1 from x 160 to 160 + 7 * 40 = 440, over the logo
  // that frame 1 put on layer 0.
  for (std::int16_t i = 0; i < 8; ++i)
    logo.frame(static_cast<std::int16_t>(i + 2), 150)
        .layer(1, 1, static_cast<std::int16_t>(160 + i * 40), 320)
        .picture(pic(kLogoSpark));
  logo.data_command(0).frame(20, 400);
  datakit::AnimationRecordBuilder title(script.record(kTitleAnimation));
  title.layers(1).data_slots(1);
  // Six frames take the spark from x 120 to 120 + 5 * 70 = 470. The logo is not drawn here; this
  // animation runs over the title picture given with it in the title's record.
  for (std::int16_t i = 0; i < 6; ++i)
    title.frame(static_cast<std::int16_t>(i + 1), 200)
        .layer(0, 1, static_cast<std::int16_t>(120 + i * 70), 330)
        .picture(pic(kLogoSpark));
  title.data_command(0).frame(10, 200);
  auto& splash = script.record(3351);
  dc::long_row(splash, 0, kSplashClosingRecord);
  dc::long_row(splash, 1, kSplashTitleRecord);
  dc::long_row(splash, 2, kLogoAnimation);
  // Two rows under one tag, in the order of the steps: first the animated logo, then the still
  // picture.
  dc::long_row(splash, 3, kSplashStepAnimation);
  dc::long_row(splash, 3, kSplashStillStep);
  per_grade_point(splash, 4, {320, 240});
  per_grade(splash, 5, pic(kSplashPlaceholder));
  per_grade_point(splash, 6, {220, 400});
  auto& stepAnimation = script.record(kSplashStepAnimation);
  // This step has 1 here and names an animation under tag 4. The still step has 0 and gives a time
  // under tag 2 and its pictures under tag 3. The flag and the rows that go with it must be
  // changed together.
  dc::short_row(stepAnimation, 0, 1);
  dc::short_row(stepAnimation, 1, 0);
  per_grade(stepAnimation, 4, kLogoAnimation);
  dc::long_row(stepAnimation, 5, pic(kSplashLogo));
  auto& stepStill = script.record(kSplashStillStep);
  dc::short_row(stepStill, 0, 0);
  dc::long_row(stepStill, 2, kSplashStillMs);
  per_grade(stepStill, 3, pic(kSplashStill));
  dc::long_row(stepStill, 5, pic(kSplashStill));
  auto& closing = script.record(kSplashClosingRecord);
  dc::long_row(closing, 2, kSplashClosingMs);
  per_grade(closing, 3, pic(kSplashClosing));
  dc::long_row(closing, 5, pic(kSplashClosing));
  auto& titleRecord = script.record(kSplashTitleRecord);
  dc::short_row(titleRecord, 1, 1);
  per_grade(titleRecord, 3, pic(kSplashTitle));
  per_grade(titleRecord, 4, kTitleAnimation);

  // Intro: the host waves goodbye, two sparks take turns beside it.
  datakit::AnimationRecordBuilder farewell(script.record(kFarewellAnimation));
  farewell.layers(1);
  // The eight frames show one and the same picture, so they simply hold the raised arm for 8 x 250
  // = 2000 of frame time.
  for (std::int16_t i = 0; i < 8; ++i)
    farewell.frame(static_cast<std::int16_t>(i + 1), 250).layer(0, 0, 291, 193).picture(pic(kPresenterWave));
  for (const int id : {kSideAnimationA, kSideAnimationB}) {
    datakit::AnimationRecordBuilder side(script.record(id));
    // The two animations differ in x alone, 150 for A and 450 for B, on either side of the
    // presenter's picture at 291. Frame 2 gives no picture to the layer.
    side.layers(1)
        .frame(1, 300)
        .layer(0, 2, id == kSideAnimationA ? 150 : 450, 120)
        .picture(pic(kLogoSpark))
        .frame(2, 300);
  }
  auto& intro = script.record(3345);
  per_grade(intro, 0, kFarewellAnimation);
  dc::long_row(intro, 1, kSideAnimationA);
  dc::long_row(intro, 1, kSideAnimationB);
  per_grade(intro, 2, pic(kIntroBackground));
  per_grade_point(intro, 3, {0, 0});

  // The host's wave: a new player's welcome, the lines before a door, a click on the host.
  wave(script.record(kWaveAnimation), picture_base, 4);
  wave(script.record(kDoorLineAnimation), picture_base, 3);

  // Sign-in.
  dc::id_list(script.record(1496), {kSignInData, kSignInData, kSignInData, kSignInData});
  // The list before this names the record four times, so the grades share one sign-in screen and a
  // change here reaches them all; the hub is set up in the same way.
  auto& data = script.record(kSignInData);
  dc::long_row(data, 0, pic(kSignInBackground));
  dc::long_row(data, 1, snd(kPickSound));
  dc::long_row(data, 2, kOkButton);
  dc::long_row(data, 3, kRosterList);
  dc::long_row(data, 4, kNameEntry);
  dc::long_row(data, 5, kKeyboard);
  // The row holds 16 bits, so the period must not exceed 32767 or the cast would change it.
  dc::short_row(data, 7, static_cast<std::int16_t>(kReminderPeriodMs));
  dc::long_row(data, 8, presenter);
  dc::long_row(data, 9, sound_id(kGreetingSound));
  dc::long_row(data, 10, sound_id(kShortVoice));
  dc::long_row(data, 11, snd(kChatterLine));
  dc::long_row(data, 12, kWaveAnimation);
  dc::long_row(data, 13, snd(kReturningLine));
  dc::ButtonSpec ok;
  ok.off = pic(kOkOff);
  ok.on = pic(kOkOn);
  ok.position = {L::kOkX, L::kOkY};
  ok.layer = 60;
  dc::button_record(script.record(kOkButton), ok);
  auto& rosterList = script.record(kRosterList);
  dc::rect_row(rosterList, 0, L::kRosterLeft, L::kRosterTop, L::kRosterRight, L::kRosterBottom);
  dc::long_row(rosterList, 1, kScrollUp);
  dc::long_row(rosterList, 2, kScrollDown);
  dc::short_row(rosterList, 3, L::kRosterRows);
  dc::short_row(rosterList, 4, kInk);
  dc::short_row(rosterList, 5, kButton);
  dc::short_row(rosterList, 6, 40);
  for (const auto& [id, picture, y] : {std::tuple{kScrollUp, kScrollUpPicture, L::kScrollUpY},
                                       std::tuple{kScrollDown, kScrollDownPicture, L::kScrollDownY}}) {
    dc::ButtonSpec button;
    // Off and on share one picture, so a scroll button looks the same in both states.
    button.off = pic(picture);
    button.on = pic(picture);
    button.position = {L::kScrollX, static_cast<std::int16_t>(y)};
    button.layer = 60;
    dc::button_record(script.record(id), button);
  }
  auto& nameEntry = script.record(kNameEntry);
  // The text starts 8 pixels inside the name box, and the width in the next row is 16 less than
  // the box, which leaves 8 on the right too.
  dc::point_row(nameEntry, 0, {L::kNameLeft + 8, L::kNameTop + 10});
  dc::short_row(nameEntry, 1, L::kNameRight - L::kNameLeft - 16);
  dc::short_row(nameEntry, 2, kInk);
  dc::short_row(nameEntry, 3, kInk);
  auto& keyboard = script.record(kKeyboard);
  dc::long_row(keyboard, 0, 69);
  dc::short_row(keyboard, 2, 22);
  struct KeyRow {
    int picture;
    dc::Point origin;
    std::int16_t code;
    std::int16_t count;
  };
  // A row of keys is a starting code and a count: 'A' with 13 gives A to M, 'N' with 13 gives N to
  // Z, and code 8, the backspace, stands alone. key_centre repeats these ranges and origins, so a
  // key moved here must be moved there.
  const KeyRow rows[5] = {{kKeyCap, {L::kKeyX, L::kKeyY}, 'A', 13},
                          {kKeyCap, {L::kKeyX, L::kKeyY + L::kKeyStep}, 'N', 13},
                          {kKeyCap, {L::kKeyX, L::kKeyY + 2 * L::kKeyStep}, '0', 10},
                          {kKeyBack, {L::kBackKeyX, L::kBackKeyY}, 8, 1},
                          {kKeySpace, {L::kSpaceKeyX, L::kSpaceKeyY}, ' ', 1}};
  for (int i = 0; i < 5; ++i) {
    auto& row = script.record(kKeyRows + i);
    dc::long_row(row, 0, pic(rows[i].picture));
    dc::point_row(row, 1, rows[i].origin);
    dc::short_row(row, 2, rows[i].code);
    // The distance from one key to the next, to the right and not down. It has no bearing on the
    // two rows that hold a single key.
    dc::point_row(row, 3, {L::kKeyStep, 0});
    dc::short_row(row, 4, 70);
    dc::short_row(row, 5, rows[i].count);
    dc::long_row(keyboard, 4, kKeyRows + i);
  }
  dc::script_item(script.record(kSignInStarItem), pic(kSignInStar), {560, 222}, 30);

  // Hub.
  dc::id_list(script.record(1214), {kHubRecord, kHubRecord, kHubRecord, kHubRecord});
  auto& hubRecord = script.record(kHubRecord);
  dc::long_row(hubRecord, 0, kExitItem);
  dc::long_row(hubRecord, 1, pic(kHubBackground));
  dc::long_row(hubRecord, 4, kHostLines);
  dc::long_row(hubRecord, 5, kHostAnimations);
  dc::long_row(hubRecord, 6, 5000);
  dc::long_row(hubRecord, 7, 15000);
  dc::long_row(hubRecord, 8, presenter);
  dc::long_row(hubRecord, 9, kWaveAnimation);
  dc::long_row(hubRecord, 11, kRoomObjects);
  // One entry for each slot number from 0 to 24, so a line can be found by its slot without a
  // shift, even though slot 0 has no door.
  std::vector<std::int32_t> lines(25, kDoorLineAnimation);
  dc::id_list(script.record(kHostLines), lines);
  dc::id_list(script.record(kHostAnimations), {kWaveAnimation});
  dc::id_list(script.record(kRoomObjects), {kLampObject});
  auto& lamp = script.record(kLampObject);
  dc::long_row(lamp, 0, kLampAnimation);
  dc::rect_row(lamp, 1, L::kLampX, L::kLampY, L::kLampX + L::kLampWidth, L::kLampY + L::kLampHeight);
  datakit::AnimationRecordBuilder lampAnimation(script.record(kLampAnimation));
  // Two slots go with the command numbered 1 below, as the splash animations have one slot for
  // their command 0.
  lampAnimation.layers(1).data_slots(2);
  lampAnimation.frame(1, 100).layer(0, 0, L::kLampX, L::kLampY).picture(pic(kLampDark));
  // Frames 2 to 5 go lit, dark, lit, dark. Ending dark matters, because the hub background shows
  // the lamp that way once the animation is over.
  for (std::int16_t i = 0; i < 4; ++i)
    lampAnimation.frame(static_cast<std::int16_t>(i + 2), 200)
        .layer(0, 0, L::kLampX, L::kLampY)
        .picture(pic(i % 2 == 0 ? kLampLit : kLampDark));
  lampAnimation.data_command(1).frame(10, 100);
  // The exit and the doors share this form, so they differ in picture and place but have the same
  // hand, the same offset of 12 by 12 and layer 50.
  const auto pointer_item = [&](int id, std::uint16_t picture, int x, int y) {
    auto& item = script.record(id);
    dc::long_row(item, 0, picture);
    dc::long_row(item, 1, picture_id(kPointerHand));
    dc::point_row(item, 2, {12, 12});
    dc::point_row(item, 3, {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    dc::short_row(item, 4, 50);
  };
  pointer_item(kExitItem, pic(kExitDoor), L::kExitX, L::kExitY);
  // Ties a door's picture, pointer item and record together by slot: slot 22 gets item 3696 and
  // record 3671, and the record keeps the unshifted 22. The item block ends at 3698, just short of
  // the report's first record at 3700.
  for (int slot = 1; slot <= 24; ++slot) {
    pointer_item(kDoorItems + slot - 1, pic(kFirstDoorPicture + slot - 1), door_x(slot), door_y(slot));
    auto& door = script.record(kDoorRecords + slot - 1);
    dc::long_row(door, 0, kDoorItems + slot - 1);
    dc::long_row(door, 1, slot);
    dc::long_row(hubRecord, 12, kDoorRecords + slot - 1);
  }
  dc::id_list(script.record(1201), {snd(kChatterLine)});
  dc::id_list(script.record(1215), {snd(kGoodbyeLine)});
  dc::id_list(script.record(1216), {snd(kWelcomeBackLine)});

  // Progress report (grade index 3).
  auto& report = script.record(643);
  dc::long_row(report, 0, kReportBackgroundItem);
  dc::long_row(report, 1, 7);  // the home button
  dc::long_row(report, 2, kPrintButton);
  dc::long_row(report, 3, kReportBannerItem);
  dc::point_row(report, 4, {300, 40});
  dc::point_row(report, 5, {L::kReportButtonX, L::kReportButtonY});
  dc::long_row(report, 6, sound_id(kShortVoice));
  dc::point_row(report, 7, {L::kReportTableX, 100});
  // The table's place is split in two: a point at y 100 and an offset of kReportTableY - 100,
  // which add up to kReportTableY. The 100 must be changed in both rows or the table moves.
  dc::point_row(report, 8, {0, L::kReportTableY - 100});
  dc::short_row(report, 9, L::kReportColumnStep);
  dc::short_row(report, 10, L::kReportRowStep);
  dc::short_row(report, 11, L::kPercentDrop);
  dc::short_row(report, 12, L::kMedalStep);
  dc::short_row(report, 13, L::kMedalDrop);
  dc::long_row(report, 14, kSoundSwitch);
  dc::long_row(report, 15, kMedalSwitch);
  for (int i = 0; i < 6; ++i) {
    dc::long_row(report, 16, kActivityRecords + i);
    auto& activity = script.record(kActivityRecords + i);
    dc::long_row(activity, 0, kActivityButtons + i);
    dc::long_row(activity, 1, kGroupSlots[i]);
    // These buttons get no position, unlike the scene buttons below; the report's own record holds
    // the start of the column and the row step.
    dc::ButtonSpec button;
    button.off = pic(kFirstActivityButton + i);
    button.on = pic(kFirstActivityButton + i);
    button.layer = 60;
    dc::button_record(script.record(kActivityButtons + i), button);
  }
  // The order of the rows is the level, from bronze for the first to gold for the third.
  dc::long_row(report, 17, pic(kMedalLevel0));
  dc::long_row(report, 17, pic(kMedalLevel1));
  dc::long_row(report, 17, pic(kMedalLevel2));
  for (int i = 0; i < 3; ++i) {
    dc::long_row(report, 18, kSceneButtons + i);
    dc::ButtonSpec button;
    button.off = pic(kFirstSceneButton + i);
    button.on = pic(kFirstSceneButton + i);
    // The buttons are 70 wide and start at x 20, 100 and 180, which leaves gaps of 10.
    button.position = {static_cast<std::int16_t>(20 + i * 80), L::kSceneButtonY};
    button.layer = 60;
    dc::button_record(script.record(kSceneButtons + i), button);
  }
  dc::script_item(script.record(kReportBackgroundItem), pic(kReportBackground), {0, 0}, 1);
  dc::script_item(script.record(kReportBannerItem), pic(kReportBanner), {20, 12}, 20);
  dc::ButtonSpec print;
  print.off = pic(kPrintOff);
  print.on = pic(kPrintOn);
  print.position = {L::kPrintX, L::kPrintY};
  print.layer = 60;
  dc::button_record(script.record(kPrintButton), print);
  for (const auto& [id, off, on, x] :
       {std::tuple{kSoundSwitch, kSoundSwitchOff, kSoundSwitchOn, L::kSoundSwitchX},
        std::tuple{kMedalSwitch, kMedalSwitchOff, kMedalSwitchOn, L::kMedalSwitchX}}) {
    auto& record = script.record(id);
    dc::point_row(record, 0, {static_cast<std::int16_t>(x), L::kSwitchY});
    dc::short_row(record, 1, 60);
    // The switches do not use the button form; their two states are two rows under one tag, with
    // off first. Swapped rows would show the opposite state.
    dc::long_row(record, 2, pic(off));
    dc::long_row(record, 2, pic(on));
  }

  // The report on paper: positions in thousandths of the printed report picture.
  auto& paper = script.record(kPrintRecord);
  // The printed picture is 640 by 480, so {470, 70} falls near (301, 34). These numbers are not
  // derived from the layout constants and have to be adjusted by hand when the report's columns or
  // rows move.
  dc::point_row(paper, 0, {470, 70});
  dc::short_row(paper, 1, 160);
  dc::point_row(paper, 2, {265, 225});
  dc::point_row(paper, 3, {234, 108});
  dc::short_row(paper, 4, 30);
  dc::long_row(paper, 5, OpeningStrings::kPrintSample);
  dc::short_row(paper, 6, 90);
  dc::long_row(paper, 7, OpeningStrings::kReportDocument);
  dc::long_row(paper, 8, 75);
  dc::long_row(paper, 9, OpeningStrings::kOneGame);
  dc::long_row(paper, 10, OpeningStrings::kGames);
  dc::long_row(paper, 11, OpeningStrings::kPercent);
  dc::long_row(paper, 12, OpeningStrings::kOneMedal);
  dc::long_row(paper, 13, OpeningStrings::kMedals);
  dc::long_row(paper, 14, OpeningStrings::kPrintFace);
  per_grade(paper, 16, pic(kReportPaper));

  // The hub's quit question: leave (the goodbye) or stay.
  const int activityBase = picture_base - kActivityPictureCount;
  using A = ActivityLayout;
  // Makes a button from the activity layer's pictures. Their block ends where the opening's
  // begins, so it starts kActivityPictureCount, that is 23, before picture_base; with a base of
  // 123 it starts at 100 and the OK picture is index 117.
  const auto toggle = [&](int id, int off, int on, int x, std::int32_t code, std::int16_t value) {
    auto& record = script.record(id);
    dc::ButtonSpec button_spec;
    button_spec.off = activity_picture(activityBase, off);
    button_spec.on = activity_picture(activityBase, on);
    button_spec.position = {static_cast<std::int16_t>(x), A::kYesNoY};
    button_spec.layer = 20;
    dc::button_record(record, button_spec);
    dc::long_row(record, 9, code);
    dc::short_row(record, 10, value);
  };
  toggle(kLeaveButton, kOkButtonOff, kOkButtonOn, A::kYesX, 15, 0);
  // Staying carries the same code and value as the No button of the activities' quit message, and
  // it shows the same pictures.
  toggle(kStayButton, kCloseButtonOff, kCloseButtonOn, A::kNoX, 255, -1);
  auto& quit = script.record(1014);
  dc::long_row(quit, 0, activity_picture(activityBase, kMessageBoard));
  dc::point_row(quit, 1, {A::kMessageX, A::kMessageY});
  // The same inset as in the activity layer's messages, because it is the same board of 400 by
  // 200: the text stays 20 from the sides and ends above the buttons at y 270.
  dc::rect_row(quit, 3, A::kMessageX + 20, A::kMessageY + 20, A::kMessageX + 380, A::kMessageY + 110);
  dc::long_row(quit, 4, kLeaveButton);
  dc::long_row(quit, 4, kStayButton);
}

void add_opening_strings(std::vector<std::string>& strings) {
  // Lengthens a short list and leaves a longer one alone, so the layers can set their strings in
  // either order. An index added to the table must be below kCount.
  if (strings.size() < OpeningStrings::kCount) strings.resize(OpeningStrings::kCount);
  // Filled from a table: gcc 12 warns falsely (-Wrestrict) on some short literals assigned one by one.
  const std::pair<std::size_t, std::string_view> texts[] = {
      {47, "Do you want to leave the classroom?"},
      {69, "Times"},
      {75, "-"},
      {OpeningStrings::kReportDocument, "Progress report"},
      {OpeningStrings::kOneGame, "game"},
      {OpeningStrings::kGames, "games"},
      {OpeningStrings::kPercent, "%"},
      {OpeningStrings::kOneMedal, "medal"},
      {OpeningStrings::kMedals, "medals"},
      {OpeningStrings::kPrintFace, "Times"},
      {OpeningStrings::kPrintSample, "12 games"},
  };
  // Overwrites what stood at these places. Index 69 is also set by the activity layer, to the same
  // text, so the order of the two calls makes no difference there.
  for (const auto& [index, text] : texts) strings[index] = text;
}

// Writes the walk as text, one action to a line with its time in milliseconds in front, and
// returns it with its file name. The waits between lines leave room for the screens to open, so an
// earlier time could make a click land on the screen before.
std::vector<std::pair<std::string, std::string>> opening_tours() {
  std::string hub;
  const auto line = [&hub](int ms, const std::string& what) {
    hub += std::to_string(ms) + " " + what + "\n";
  };
  const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  hub += "# Sign a new child in, look at the progress report, leave through the exit door.\n";
  line(500, "click 320 240  # the splash: to its closing picture");
  line(1000, "click 320 240  # the closing picture: to the title");
  line(3000, "click 320 240  # the title: to the sign-in");
  line(5500, "screenshot sign-in");
  // Two letters are clicked and the rest typed, so both ways of entering a name are tried in one
  // walk.
  const auto [ax, ay] = key_centre('A');
  const auto [bx, by] = key_centre('B');
  line(6000, "click " + at(ax, ay) + "  # the on-screen keyboard");
  line(6300, "click " + at(bx, by));
  // The x is there to be taken away again: A and B from the clicks, c and x typed, x removed by
  // the backspace and d added give the name ABCD.
  line(6600, "text \"cx\"  # the keyboard");
  line(6900, "key backspace");
  line(7200, "text \"d\"");
  line(7500, "screenshot name-typed");
  line(7800, "key return  # signs in: ABCD");
  line(10500, "screenshot hub");
  line(11000, "click " + at(door_x(22) + L::kDoorWidth / 2, door_y(22) + L::kDoorHeight / 2) +
                  "  # the report's door");
  line(13500, "screenshot report");
  line(14000, "click 592 432  # home");
  line(16000,
       "click " + at(L::kExitX + L::kExitWidth / 2, L::kExitY + L::kExitHeight / 2) + "  # the exit door");
  line(16500, "screenshot quit-question");
  // Half of the button's 120 by 50 is added to reach its middle, (240, 295). The leave button was
  // placed at kYesX by add_opening_records, so the activity layout is the right one to ask.
  line(17000, "click " + at(ActivityLayout::kYesX + 60, ActivityLayout::kYesNoY + 25) + "  # leave");
  line(18500, "screenshot farewell");
  line(20000, "click 320 240  # the farewell: the program ends");
  return {{"00-hub.script", with_pointer_moves(hub)}};
}

}  // namespace demo::lumora
