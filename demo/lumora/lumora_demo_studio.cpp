/*
 * Builds a paint studio as data: palette colours, drawn pictures, generated tones, script records,
 * strings and a timed walk-through that paints in it. Pictures and sounds are appended in enum
 * order, so the bases passed to add_studio_records must be the sizes the two lists had just before
 * add_studio_media ran. Records point to one another by record number and to media by id, and the
 * drawing and record code share one set of constants to stay in step. Colour mixing is decided in
 * studio_mix and written into the records as a table.
 */
#include "demo/lumora/lumora_demo_studio.h"

#include <cmath>

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/lumora_demo_activity.h"
#include "demo/lumora/lumora_demo_drawing.h"
#include "demo/lumora/lumora_demo_opening.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;
using S = StudioLayout;

// Palette indexes, not colour values. kRoom is the same index as kRoomIndex in the disc's header,
// so the two have to change together.
constexpr std::uint8_t kInk = 11, kWhite = 10, kRoom = 22, kButton = 26, kChosen = 27, kWood = 28;

// The studio's own records (the scene records of the grades and the print layout are the title's).
constexpr int kSceneRecord = 1458;  // four, one per grade
constexpr int kPrintLayout = 1356;
constexpr int kToolPalette = 3730;
constexpr int kPageRecord = 3731;
constexpr int kBrushRecord = 3732;
constexpr int kFillRecord = 3733;
constexpr int kEraserRecord = 3734;
constexpr int kSizePanel = 3735;
constexpr int kSizes = 3736;
// A block takes consecutive numbers from its first one, and the loops in add_studio_records add
// the position to it: the pointers use 3737 to 3739, which is why the next constant is 3740.
constexpr int kBrushPointers = 3737;  // three, one per size
constexpr int kFillPointer = 3740;
constexpr int kSizeButtons = 3741;  // three
constexpr int kToolPanel = 3744;
constexpr int kToolButtons = 3745;  // three
constexpr int kColourPanelRecord = 3748;
constexpr int kPotsRecord = 3749;
constexpr int kRollovers = 3750;      // pour, take, empty
constexpr int kSwatchButtons = 3753;  // eight
constexpr int kColourRecords = 3761;  // twelve
constexpr int kPageList = 3773;
constexpr int kBackgroundItem = 3774;
constexpr int kActionButtons = 3775;  // six
constexpr int kLastStudioRecord = 3790;
// Twelve colours from 3761 end exactly where kPageList starts, so a thirteenth stops the build
// here. The other blocks are not checked: more swatches would need kColourRecords and what follows
// moved by hand.
static_assert(kColourRecords + kStudioColourCount <= kPageList &&
              kActionButtons + kActionCount <= kLastStudioRecord);

constexpr int kSizeCount = 3;
// In pixels. Each brush picture is 2r + 1 square, so 5, 11 and 21, which gives it a true centre
// pixel at (r, r); the sizes record stores that same point.
constexpr int kBrushRadius[kSizeCount] = {2, 5, 10};
constexpr int kPotCount = 3;

// Positions within the studio's own pictures, counted from 0; the picture base is added later.
// Each run starts where the one before it ends, so a changed count moves all that follows: the
// brushes start at 3, their pointers at 6 and the bucket pointer is 9.
enum StudioPicture : int {
  kStudioBackground,
  kFirstTemplate,
  kSecondTemplate,
  kFirstBrush,                               // three sizes
  kBrushPointer = kFirstBrush + kSizeCount,  // three sizes
  kFillPointerPicture = kBrushPointer + kSizeCount,
  kFirstSizeOff,  // three, then three chosen
  kFirstSizeOn = kFirstSizeOff + kSizeCount,
  kFirstToolOff = kFirstSizeOn + kSizeCount,  // three, then three chosen
  kFirstToolOn = kFirstToolOff + 3,
  kFirstSwatchOff = kFirstToolOn + 3,  // eight, then eight chosen
  kFirstSwatchOn = kFirstSwatchOff + kSwatchCount,
  kFirstPot = kFirstSwatchOn + kSwatchCount,  // twelve, one per colour
  kEmptyPot = kFirstPot + kStudioColourCount,
  kFirstRollover,                        // pour, take, empty
  kFirstActionOff = kFirstRollover + 3,  // six, then six pressed
  kFirstActionOn = kFirstActionOff + kActionCount,
  kPrintStar = kFirstActionOn + kActionCount,
  kStudioPictureCount
};

// The order is shared by the tool pictures and the tool buttons, both reached by the same index,
// so a reordered name changes the label and not the button's place.
const char* const kToolNames[3] = {"Brush", "Bucket", "Eraser"};
const char* const kActionNames[kActionCount] = {"Undo", "Clear", "Back", "Next", "Print", "Home"};
// Matched to kActionNames by position: Undo carries 35 and Home carries 2. Each value ends up in
// row 9 of its action button's record.
constexpr std::uint8_t kActionEvents[kActionCount] = {35, 21, 38, 37, 23, 2};
const char* const kRolloverNames[3] = {"Pour", "Take", "Empty"};

struct Rgb {
  std::uint8_t r, g, b;
};
// Indexed by colour number, the same numbering studio_mix takes and returns. The first eight have
// swatches; the last four have only pot pictures and are reached by mixing.
constexpr Rgb kPaints[kStudioColourCount] = {
    {220, 40, 40},  {250, 220, 40}, {40, 80, 220},   {255, 255, 255}, {20, 20, 20},    {40, 170, 60},
    {250, 140, 30}, {140, 50, 170}, {250, 160, 190}, {140, 190, 250}, {150, 150, 150}, {150, 220, 120}};

// The single step from colour number to palette index. Palette entries, swatches, pots and colour
// records all go through it, so they move together if kFirstPaintIndex changes.
std::uint8_t paint_index(int colour) {
  return static_cast<std::uint8_t>(kFirstPaintIndex + colour);
}

// A sine at 22050 samples a second in unsigned 8-bit form, where 128 is silence and the swing of
// 40 keeps samples between 88 and 168. A length of 300 ms gives 6615 samples. The product is an
// int, so ms must stay below about 97000.
datakit::SoundSpec tone(int ms, double hz) {
  datakit::SoundSpec sound;
  const int count = 22050 * ms / 1000;
  for (int i = 0; i < count; ++i) {
    const double v = std::sin(2.0 * 3.14159265358979 * hz * i / 22050.0);
    sound.samples8.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(v * 40)));
  }
  return sound;
}

// The whole canvas starts in the frame colour and the middle is painted over it, so the border is
// simply what remains. It needs a canvas larger than twice the border each way.
Canvas framed(int w, int h, std::uint8_t fill, std::uint8_t frame, int border = 2) {
  Canvas c(w, h, frame);
  c.rect(border, border, w - border, h - border, fill);
  return c;
}

Canvas labelled(int w, int h, std::uint8_t fill, std::string_view label, int size) {
  Canvas c = framed(w, h, fill, kInk);
  // The text's y lies a third of its size below mid-height: a tag 22 high with size 13 gets 11 + 4
  // = 15.
  c.text(label, size, -1, h / 2 + size / 3, kInk);
  return c;
}

// An outline `thickness` pixels wide.
void ring(Canvas& c, int cx, int cy, int r, int thickness, std::uint8_t ink, std::uint8_t inside) {
  // The inner circle is painted over the outer one, so anything already drawn within the ring is
  // lost. Draw rings from back to front.
  c.circle(cx, cy, r, ink);
  c.circle(cx, cy, r - thickness, inside);
}
// Draws four bars and leaves the middle untouched, unlike ring, so a frame can go around things
// that are already drawn.
void frame(Canvas& c, int left, int top, int right, int bottom, int thickness, std::uint8_t ink) {
  c.rect(left, top, right, top + thickness, ink);
  c.rect(left, bottom - thickness, right, bottom, ink);
  c.rect(left, top, left + thickness, bottom, ink);
  c.rect(right - thickness, top, right, bottom, ink);
}

// A house under the sun, drawn in outlines for colouring in.
Canvas house_page() {
  Canvas c(S::kPageWidth, S::kPageHeight, kPageWhiteIndex);
  frame(c, 0, 0, S::kPageWidth, S::kPageHeight, 3, kPageInkIndex);
  ring(c, 330, 60, 36, 3, kPageInkIndex, kPageWhiteIndex);
  frame(c, 90, 130, 250, 250, 3, kPageInkIndex);  // the walls
  // Each slope moves 80 pixels sideways over 60 rows. Row 0 sits at x 170; row 59 has moved 59 *
  // 80 / 60 = 78, which brings the slopes to x 90 and 250 just above the walls' corners. The
  // strokes are wider than the one or two pixels moved per row, so the outline has no gaps.
  for (int row = 0; row < 60; ++row) {            // the roof's two slopes
    c.rect(170 - row * 80 / 60 - 2, 70 + row, 170 - row * 80 / 60 + 1, 71 + row, kPageInkIndex);
    c.rect(170 + row * 80 / 60 - 1, 70 + row, 170 + row * 80 / 60 + 2, 71 + row, kPageInkIndex);
  }
  frame(c, 150, 180, 190, 250, 3, kPageInkIndex);         // the door
  frame(c, 105, 150, 140, 180, 3, kPageInkIndex);         // a window
  c.rect(3, 250, S::kPageWidth - 3, 253, kPageInkIndex);  // the ground
  return c;
}

// A flower in a pot.
Canvas flower_page() {
  Canvas c(S::kPageWidth, S::kPageHeight, kPageWhiteIndex);
  frame(c, 0, 0, S::kPageWidth, S::kPageHeight, 3, kPageInkIndex);
  // Petal centres lie 44 from the middle and 44 from each other, less than two radii of 26, so
  // neighbours overlap and each petal covers part of the one before. The centre ring comes last to
  // cover their inner ends.
  for (int petal = 0; petal < 6; ++petal) {
    const double angle = petal * 3.14159265358979 / 3.0;
    ring(c, 200 + static_cast<int>(44 * std::cos(angle)), 100 + static_cast<int>(44 * std::sin(angle)), 26, 3,
         kPageInkIndex, kPageWhiteIndex);
  }
  ring(c, 200, 100, 24, 3, kPageInkIndex, kPageWhiteIndex);
  c.rect(198, 170, 203, 220, kPageInkIndex);
  frame(c, 160, 215, 240, 270, 3, kPageInkIndex);
  return c;
}

Canvas background() {
  Canvas c(640, 480, kRoom);
  c.rect(0, 400, 640, 480, kWood);
  c.text("Paint studio", 22, 8, 34, kInk);
  // The frame lies wholly outside the page area, so a page picture placed at kPageX, kPageY leaves
  // it visible.
  frame(c, S::kPageX - 4, S::kPageY - 4, S::kPageX + S::kPageWidth + 4, S::kPageY + S::kPageHeight + 4, 4,
        kInk);
  c.text("Size", 18, S::kSizeX + 24, S::kSizeY - 8, kInk);
  // The current colour shows through the key index.
  frame(c, S::kColourBoxLeft - 3, S::kColourBoxTop - 3, S::kColourBoxRight + 3, S::kColourBoxBottom + 3, 3,
        kInk);
  c.rect(S::kColourBoxLeft, S::kColourBoxTop, S::kColourBoxRight, S::kColourBoxBottom, kStudioKeyIndex);
  c.text("Colour", 16, S::kColourBoxLeft + 16, S::kColourBoxTop - 8, kInk);
  return c;
}

Canvas pot(std::uint8_t paint) {
  Canvas c(S::kPotSize, S::kPotSize, 0);
  c.rect(6, 8, S::kPotSize - 6, S::kPotSize - 2, kInk);
  c.rect(9, 11, S::kPotSize - 9, S::kPotSize - 5, paint);
  c.rect(4, 4, S::kPotSize - 4, 9, kInk);  // the rim
  return c;
}

}  // namespace

// Answers which colour a pot holding `colour` turns into when `added` goes in. Pairs tested with
// `either` work in both orders. A pair with no rule leaves the pot as it was: red added to orange
// stays orange.
int studio_mix(int colour, int added) {
  const auto either = [&](int a, int b) {
    return (colour == a && added == b) || (colour == b && added == a);
  };
  if (either(kRedPaint, kYellowPaint)) return kOrangePaint;
  if (either(kYellowPaint, kBluePaint)) return kGreenPaint;
  if (either(kRedPaint, kBluePaint)) return kPurplePaint;
  if (either(kRedPaint, kWhitePaint)) return kPinkPaint;
  if (either(kBluePaint, kWhitePaint)) return kSkyPaint;
  if (either(kBlackPaint, kWhitePaint)) return kGreyPaint;
  // Yellow is tested one way only: a green pot given yellow turns to leaf, while a yellow pot
  // given green falls through and stays yellow.
  if (either(kGreenPaint, kWhitePaint) || (colour == kGreenPaint && added == kYellowPaint)) return kLeafPaint;
  return colour;
}

void add_studio_colours(datakit::PaletteBytes& palette) {
  // Palette entries are stored blue, green, red and then a zero, the reverse of the order in
  // kPaints.
  for (int c = 0; c < kStudioColourCount; ++c)
    palette[paint_index(c)] = {kPaints[c].b, kPaints[c].g, kPaints[c].r, 0};
  // The key index starts as red to agree with the colour panel, whose row 0 is kRedPaint. The
  // colour box in the background is filled with this index, so it shows red from the start.
  palette[kStudioKeyIndex] = {kPaints[kRedPaint].b, kPaints[kRedPaint].g, kPaints[kRedPaint].r, 0};
}

// Fills vectors sized by the enums by index and then appends them whole, so the order of the code
// here does not matter. A slot nobody assigns stays a default spec, so a new enum entry needs its
// picture or tone here too.
void add_studio_media(std::vector<datakit::PictureSpec>& pictures, std::vector<datakit::SoundSpec>& sounds) {
  std::vector<datakit::PictureSpec> added(kStudioPictureCount);
  added[kStudioBackground] = background().picture_spec(false);
  added[kFirstTemplate] = house_page().picture_spec(false);
  added[kSecondTemplate] = flower_page().picture_spec(false);
  for (int size = 0; size < kSizeCount; ++size) {
    const int r = kBrushRadius[size];
    Canvas brush(2 * r + 1, 2 * r + 1, 0);
    // Index 1 on a ground of 0 marks only the shape. There is one brush picture per size, not per
    // colour, and the eraser's record uses the same ones.
    brush.circle(r, r, r, 1);
    added[static_cast<std::size_t>(kFirstBrush + size)] = brush.picture_spec(true);
    // The pointer's ring has radius r + 2 and is one pixel wide, so it encloses the brush's mark
    // without covering it. For r = 10 the picture is 25 square with its centre at 12.
    Canvas pointer(2 * r + 5, 2 * r + 5, 0);
    ring(pointer, r + 2, r + 2, r + 2, 1, kInk, 0);
    added[static_cast<std::size_t>(kBrushPointer + size)] = pointer.picture_spec(true);
    for (const bool chosen : {false, true}) {
      Canvas button = framed(S::kSizeWidth, S::kSizeHeight, chosen ? kChosen : kButton, kInk);
      button.circle(S::kSizeWidth / 2, S::kSizeHeight / 2, r + 1, kInk);
      added[static_cast<std::size_t>((chosen ? kFirstSizeOn : kFirstSizeOff) + size)] =
          button.picture_spec(false);
    }
  }
  Canvas bucket(20, 20, 0);
  bucket.rect(3, 6, 17, 19, kInk);
  bucket.rect(5, 8, 15, 17, kWhite);
  bucket.rect(0, 0, 3, 3, kInk);  // the drip the pointer's tip is at
  added[kFillPointerPicture] = bucket.picture_spec(true);
  for (int tool = 0; tool < 3; ++tool) {
    added[static_cast<std::size_t>(kFirstToolOff + tool)] =
        labelled(S::kToolWidth, S::kToolHeight, kButton, kToolNames[tool], 16).picture_spec(false);
    added[static_cast<std::size_t>(kFirstToolOn + tool)] =
        labelled(S::kToolWidth, S::kToolHeight, kChosen, kToolNames[tool], 16).picture_spec(false);
  }
  for (int swatch = 0; swatch < kSwatchCount; ++swatch) {
    added[static_cast<std::size_t>(kFirstSwatchOff + swatch)] =
        framed(S::kSwatchSize, S::kSwatchSize, paint_index(swatch), kInk).picture_spec(false);
    // A swatch's fill has to keep showing its paint, so the chosen state is told by a thicker
    // frame of 5 pixels in kChosen, not by the fill as on the other buttons.
    added[static_cast<std::size_t>(kFirstSwatchOn + swatch)] =
        framed(S::kSwatchSize, S::kSwatchSize, paint_index(swatch), kChosen, 5).picture_spec(false);
  }
  for (int colour = 0; colour < kStudioColourCount; ++colour)
    added[static_cast<std::size_t>(kFirstPot + colour)] = pot(paint_index(colour)).picture_spec(true);
  added[kEmptyPot] = pot(kWhite).picture_spec(true);
  for (int r = 0; r < 3; ++r)
    added[static_cast<std::size_t>(kFirstRollover + r)] =
        labelled(56, 22, kWhite, kRolloverNames[r], 13).picture_spec(false);
  for (int action = 0; action < kActionCount; ++action) {
    added[static_cast<std::size_t>(kFirstActionOff + action)] =
        labelled(S::kActionWidth, S::kActionHeight, kButton, kActionNames[action], 18).picture_spec(false);
    added[static_cast<std::size_t>(kFirstActionOn + action)] =
        labelled(S::kActionWidth, S::kActionHeight, kChosen, kActionNames[action], 18).picture_spec(false);
  }
  Canvas star(60, 60, 0);
  star.circle(30, 30, 26, 30);
  star.circle(30, 30, 12, kWhite);
  added[kPrintStar] = star.picture_spec(true);
  pictures.insert(pictures.end(), added.begin(), added.end());

  std::vector<datakit::SoundSpec> tones(kStudioSoundCount);
  tones[kBrushLoop] = tone(300, 180.0);
  tones[kFillSplash] = tone(200, 520.0);
  tones[kPourSound] = tone(150, 330.0);
  tones[kTakeSound] = tone(150, 440.0);
  tones[kEmptySound] = tone(150, 220.0);
  tones[kIntroLine] = tone(600, 392.0);
  tones[kChangedLine] = tone(700, 494.0);
  tones[kUnchangedLine] = tone(400, 294.0);
  sounds.insert(sounds.end(), tones.begin(), tones.end());
}

void add_studio_records(datakit::ScriptFileWriter& script, int picture_base, int sound_base) {
  // The base and position are joined to the marker bit with OR, which equals addition only while
  // the index stays below 0x4000, or 0x8000 for sounds. With a base of 21 the house page, position
  // 1, becomes 0x4016.
  const auto pic = [picture_base](int p) -> std::int32_t { return 0x4000 | (picture_base + p); };
  const auto snd = [sound_base](int s) -> std::int32_t { return 0x8000 | (sound_base + s); };
  // Writes a whole button record and returns its builder, so that a caller can add rows of its
  // own, as the action buttons do with row 9.
  const auto button = [&](int record, int off, int on, int x, int y,
                          std::int16_t layer) -> datakit::ScriptRecordBuilder& {
    dc::ButtonSpec button_spec;
    button_spec.off = static_cast<std::uint16_t>(pic(off));
    button_spec.on = static_cast<std::uint16_t>(pic(on));
    button_spec.position = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    button_spec.layer = layer;
    auto& builder = script.record(record);
    dc::button_record(builder, button_spec);
    return builder;
  };

  // The palette: its page, 8 undo slots, the key index, five tool slots (sticker and text to come), layers.
  auto& palette = script.record(kToolPalette);
  dc::long_row(palette, 0, kPageRecord);
  dc::short_row(palette, 1, 8);
  dc::short_row(palette, 2, kStudioKeyIndex);
  dc::short_row(palette, 3, 5);
  dc::short_row(palette, 5, 500);
  dc::short_row(palette, 6, 300);
  auto& page = script.record(kPageRecord);
  // The studio opens on the house page, which is also the first entry of kPageList; keep the two
  // the same.
  dc::long_row(page, 0, pic(kFirstTemplate));
  dc::point_row(page, 1, {S::kPageX, S::kPageY});
  dc::short_row(page, 2, 5);

  // Brush and eraser share the size buttons and the sizes.
  std::vector<std::int32_t> sizeButtons;
  for (int size = 0; size < kSizeCount; ++size) {
    button(kSizeButtons + size, kFirstSizeOff + size, kFirstSizeOn + size, S::kSizeX,
           S::kSizeY + size * S::kSizeStep, 40);
    sizeButtons.push_back(kSizeButtons + size);
  }
  dc::id_list(script.record(kSizePanel), sizeButtons);
  auto& sizes = script.record(kSizes);
  // Three parallel rows: the nth entry of each belongs to the nth size, giving its picture, its
  // centre and a number from 1 to 3. A new size needs an entry in all of them.
  for (int size = 0; size < kSizeCount; ++size) dc::long_row(sizes, 0, pic(kFirstBrush + size));
  for (int size = 0; size < kSizeCount; ++size)
    dc::point_row(
        sizes, 1,
        {static_cast<std::int16_t>(kBrushRadius[size]), static_cast<std::int16_t>(kBrushRadius[size])});
  for (int size = 0; size < kSizeCount; ++size) dc::short_row(sizes, 2, static_cast<std::int16_t>(1 + size));
  for (int size = 0; size < kSizeCount; ++size) {
    auto& pointer = script.record(kBrushPointers + size);
    dc::long_row(pointer, 0, pic(kBrushPointer + size));
    // The pointer picture has a margin of two pixels around the brush's radius, so its centre is
    // at r + 2 and matches the ring drawn in add_studio_media.
    const auto centre = static_cast<std::int16_t>(kBrushRadius[size] + 2);
    dc::point_row(pointer, 1, {centre, centre});
  }
  for (const int tool : {kBrushRecord, kEraserRecord}) {
    auto& record = script.record(tool);
    dc::long_row(record, 0, snd(kBrushLoop));
    dc::long_row(record, 1, kSizePanel);
    dc::long_row(record, 2, kSizes);
    for (int size = 0; size < kSizeCount; ++size) dc::long_row(record, 3, kBrushPointers + size);
  }
  auto& fill = script.record(kFillRecord);
  dc::long_row(fill, 0, snd(kFillSplash));
  dc::long_row(fill, 1, kFillPointer);
  auto& fillPointer = script.record(kFillPointer);
  dc::long_row(fillPointer, 0, pic(kFillPointerPicture));
  // The middle of the 3 x 3 drip in the corner of the bucket picture; move both together.
  dc::point_row(fillPointer, 1, {1, 1});

  std::vector<std::int32_t> toolButtons;
  // Brush, bucket, eraser: the same order as the tool records in rows 2, 3 and 4 of each scene.
  for (int tool = 0; tool < 3; ++tool) {
    button(kToolButtons + tool, kFirstToolOff + tool, kFirstToolOn + tool, S::kToolX,
           S::kToolY + tool * S::kToolStep, 40);
    toolButtons.push_back(kToolButtons + tool);
  }
  dc::id_list(script.record(kToolPanel), toolButtons);

  // The colour panel: red to start with, the swatches of the eight base colours, three pots.
  auto& panel = script.record(kColourPanelRecord);
  // The panel is written to again after button() has opened other records in the loop below, so
  // this code relies on a builder reference staying valid while records are added.
  dc::long_row(panel, 0, kRedPaint);
  dc::long_row(panel, 1, kPotsRecord);
  for (int swatch = 0; swatch < kSwatchCount; ++swatch) {
    button(kSwatchButtons + swatch, kFirstSwatchOff + swatch, kFirstSwatchOn + swatch,
           S::kSwatchX + swatch * S::kSwatchStep, S::kSwatchY, 40);
    dc::long_row(panel, 2, kSwatchButtons + swatch);
  }
  // Runs parallel to the buttons in row 2: swatch n stands for colour n. This holds only while the
  // swatch colours come first in kPaints.
  for (int swatch = 0; swatch < kSwatchCount; ++swatch) dc::long_row(panel, 3, swatch);
  auto& pots = script.record(kPotsRecord);
  dc::short_row(pots, 0, 40);
  dc::short_row(pots, 1, 450);
  dc::long_row(pots, 2, pic(kEmptyPot));
  for (int r = 0; r < 3; ++r) dc::long_row(pots, static_cast<std::int16_t>(3 + r), kRollovers + r);
  dc::long_row(pots, 6, snd(kPourSound));
  dc::long_row(pots, 7, snd(kTakeSound));
  dc::long_row(pots, 8, snd(kEmptySound));
  for (int colour = 0; colour < kStudioColourCount; ++colour) dc::long_row(pots, 10, kColourRecords + colour);
  for (int p = 0; p < kPotCount; ++p)
    dc::point_row(pots, 11, {static_cast<std::int16_t>(S::kPotX + p * S::kPotStep), S::kPotY});
  for (int r = 0; r < 3; ++r) {
    auto& rollover = script.record(kRollovers + r);
    dc::long_row(rollover, 0, pic(kFirstRollover + r));
    // The label is 56 x 22, so -28 is half its width and -26 is its height plus 4. Taken as an
    // offset, this centres the label above a point with a gap of four pixels.
    dc::point_row(rollover, 1, {-28, -26});
  }
  for (int colour = 0; colour < kStudioColourCount; ++colour) {
    auto& record = script.record(kColourRecords + colour);
    dc::long_row(record, 0, pic(kFirstPot + colour));
    dc::short_row(record, 1, paint_index(colour));
    // One row of the mixing table: entry n is the result of adding swatch n to this colour. For
    // red, the entries for yellow, blue and white are orange, purple and pink, and the rest stay
    // red. Mixed colours without a swatch can be in a pot but are never the one added.
    for (int added = 0; added < kSwatchCount; ++added) dc::long_row(record, 2, studio_mix(colour, added));
  }

  auto& pages = script.record(kPageList);
  dc::long_row(pages, 0, pic(kFirstTemplate));
  dc::long_row(pages, 0, pic(kSecondTemplate));
  // One entry for each page in row 0; a third page would need one here as well.
  dc::short_row(pages, 1, 0);
  dc::short_row(pages, 1, 0);
  dc::script_item(script.record(kBackgroundItem), static_cast<std::uint16_t>(pic(kStudioBackground)), {0, 0},
                  1);
  for (int action = 0; action < kActionCount; ++action) {
    auto& record = button(kActionButtons + action, kFirstActionOff + action, kFirstActionOn + action,
                          action_x(action), S::kActionY, 40);
    dc::long_row(record, 9, kActionEvents[action]);
  }

  // The four grades' scenes get identical rows and share every record they point to, so a change
  // to a tool or button reaches all four.
  for (int grade = 0; grade < 4; ++grade) {
    auto& scene = script.record(kSceneRecord + grade);
    dc::long_row(scene, 0, kToolPalette);
    dc::long_row(scene, 1, kBackgroundItem);
    dc::long_row(scene, 2, kBrushRecord);
    dc::long_row(scene, 3, kFillRecord);
    dc::long_row(scene, 4, kEraserRecord);
    dc::long_row(scene, 7, kToolPanel);
    dc::long_row(scene, 8, kColourPanelRecord);
    dc::long_row(scene, 9, kPageList);
    dc::long_row(scene, 10, snd(kIntroLine));
    dc::long_row(scene, 11, snd(kIntroLine));
    dc::long_row(scene, 12, snd(kChangedLine));
    dc::long_row(scene, 13, snd(kUnchangedLine));
    for (int action = 0; action < kActionCount; ++action) dc::long_row(scene, 14, kActionButtons + action);
  }

  // The printed page: the caption low on the left, a star low on the right, the page at its own size.
  auto& layout = script.record(kPrintLayout);
  dc::point_row(layout, 0, {5, 88});
  dc::rect_row(layout, 1, 86, 88, 96, 99);
  dc::short_row(layout, 2, 60);
  dc::long_row(layout, 3, StudioStrings::kCaptionSample);
  dc::long_row(layout, 4, pic(kPrintStar));
  dc::short_row(layout, 5, 75);
}

void add_studio_strings(std::vector<std::string>& strings) {
  // Grows the list when it is too short and never shrinks it. Other entries keep their text; the
  // three below are overwritten.
  if (strings.size() < StudioStrings::kCount) strings.resize(StudioStrings::kCount);
  strings[StudioStrings::kCaption] = "Painted by";
  strings[StudioStrings::kDocument] = "Paint page";
  strings[StudioStrings::kCaptionSample] = "Painted by Maximilian";
}

}  // namespace demo::lumora

namespace demo::lumora {

// Returns the script's file name and its text. Times are milliseconds on one running clock, not
// pauses between steps, so making a step later means moving all that follow it. Positions come
// from the layout constants, so the walk follows a moved button.
std::pair<std::string, std::string> studio_tour() {
  using L = OpeningLayout;
  std::string tour;
  const auto line = [&tour](int ms, const std::string& what) {
    tour += std::to_string(ms) + " " + what + "\n";
  };
  const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  tour += "# Sign a new child in, paint a stroke in the studio, go home, leave through the exit door.\n";
  line(500, "click 320 240  # the splash: to its closing picture");
  line(1000, "click 320 240  # the closing picture: to the title");
  line(3000, "click 320 240  # the title: to the sign-in");
  const auto [px, py] = key_centre('P');
  const auto [ax, ay] = key_centre('A');
  line(6000, "click " + at(px, py) + "  # the on-screen keyboard: PAM");
  line(6300, "click " + at(ax, ay));
  // P and A are clicked on the on-screen keyboard and the last letter is typed, so both ways of
  // entering a name are used.
  line(6600, "text \"m\"");
  line(7000, "key return  # signs in");
  // The door's number is fixed here: if the studio moves to another door, the rest of the walk
  // lands in the wrong scene.
  line(10000, "click " + at(door_x(14) + L::kDoorWidth / 2, door_y(14) + L::kDoorHeight / 2) +
                  "  # the studio's door");
  line(12500, "screenshot studio");
  line(13000, "click " +
                  at(S::kSizeX + S::kSizeWidth / 2, S::kSizeY + 2 * S::kSizeStep + S::kSizeHeight / 2) +
                  "  # the largest brush");
  // Swatch n holds colour n, so the colour number serves as the column too. The 10 pixels added
  // bring the click inside the swatch, past its frame.
  line(13300, "click " + at(S::kSwatchX + kBluePaint * S::kSwatchStep + 10, S::kSwatchY + 10) + "  # blue");
  line(13600, "press " + at(S::kPageX + 60, S::kPageY + 40) + "  # a stroke across the page");
  // Eight moves, 50 ms apart, each 30 right and 10 down. The last is at 14000 ms and lands on page
  // point 60 + 240 = 300, 40 + 80 = 120, which is where the release follows, so letting go adds no
  // further stretch.
  for (int step = 1; step <= 8; ++step)
    line(13600 + step * 50, "move " + at(S::kPageX + 60 + step * 30, S::kPageY + 40 + step * 10));
  line(14100, "release " + at(S::kPageX + 300, S::kPageY + 120));
  line(14500, "screenshot painted");
  line(15000, "click " + at(action_x(kHomeAction) + S::kActionWidth / 2, S::kActionY + S::kActionHeight / 2) +
                  "  # home: the leaving line, the cover, the hub");
  line(19000, "screenshot hub-again");
  line(19500,
       "click " + at(L::kExitX + L::kExitWidth / 2, L::kExitY + L::kExitHeight / 2) + "  # the exit door");
  line(20500, "click " + at(ActivityLayout::kYesX + 60, ActivityLayout::kYesNoY + 25) + "  # leave");
  line(22500, "click 320 240  # the farewell: the program ends");
  return {"14-studio.script", tour};
}

}  // namespace demo::lumora
