/*
 * Draws the paint studio's pictures, synthesises its sounds, writes the script records that tie
 * them together, and produces a scripted walk through the room. The media step fills a list by the
 * offsets of the StudioPicture enum and appends it to the caller's list. The records step names
 * the same pictures and sounds by those offsets plus the two base numbers it is given, so bases
 * and lists must agree. Colours travel as small numbers that index the paint table, become palette
 * slots in paint_index and are combined by studio_mix. The walk clicks at places worked out from
 * the layout constants that also position the buttons.
 */
#include "demo/lumora/studio/lumora_demo_studio.h"

#include <algorithm>
#include <cmath>

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_pointer.h"
#include "demo/lumora/shell/lumora_demo_activity.h"
#include "demo/lumora/shell/lumora_demo_opening.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;
using S = StudioLayout;

// Palette slots for the room's own drawing; the paints go through paint_index instead. Canvases
// that start filled with 0 are stored with picture_spec(true), fully covered ones with false.
constexpr std::uint8_t kInk = 11, kWhite = 10, kRoom = 22, kButton = 26, kChosen = 27, kWood = 28;

// The studio's own records (the scene records of the grades and the print layout are the title's).
constexpr int kSceneRecord = 1458;  // four, one per grade
constexpr int kPrintLayout = 1356;
// A constant with a count beside it is the first number of a run, filled as first + i. The brush
// pointers take 3737 to 3739, so the fill pointer can come no earlier than 3740; lengthening a run
// means moving what follows it.
constexpr int kToolPalette = 3730;
constexpr int kPageRecord = 3731;
constexpr int kBrushRecord = 3732;
constexpr int kFillRecord = 3733;
constexpr int kEraserRecord = 3734;
constexpr int kSizePanel = 3735;
constexpr int kSizes = 3736;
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
// These two runs take their length from constants declared elsewhere, so the build checks them.
// Twelve colours from 3761 end at 3772, directly below the page list: a thirteenth would need the
// numbers after it moved.
static_assert(kColourRecords + kStudioColourCount <= kPageList &&
              kActionButtons + kActionCount <= kLastStudioRecord);
// The sticker and text tools' records.
constexpr int kStickerToolRecord = 3850;
// The sticker and text runs are packed without gaps: two sticker pages from 3854 end at 3855, and
// four chooser buttons from 3856 end at 3859, directly below the highlight.
constexpr int kStickerHover = 3851;
constexpr int kChooserLayout = 3852;
constexpr int kStickerPages = 3853;
constexpr int kFirstStickerPage = 3854;  // two
constexpr int kChooserButtons = 3856;    // previous, next, mirror, turn
constexpr int kChooserHighlight = 3860;
constexpr int kChooserBackground = 3861;
constexpr int kTextToolRecord = 3862;
constexpr int kTextMovePointer = 3863;
constexpr int kTextSizes = 3864;
constexpr int kTextPointer = 3865;
constexpr int kTextSizePanel = 3866;
constexpr int kTextSizeButtons = 3867;  // three
constexpr int kMoreToolButtons = 3870;  // the text and sticker tools' buttons
constexpr int kLastStickerRecord = 3899;
// Two more tool buttons from 3870 end at 3871. The printing room's category records start at 3872,
// so a further tool button cannot simply take the next number.
static_assert(kTextSizeButtons + 3 <= kMoreToolButtons && kMoreToolButtons + 2 <= kLastStickerRecord);
// The chooser's panel covers the colour box while the sticker tool is chosen.
constexpr std::int16_t kChooserLeft = 518, kChooserTop = 34, kChooserRight = 638, kChooserBottom = 306;
// The text is typed in the title's serif face (the certificate's).
constexpr int kTextFaceString = 69;

constexpr int kSizeCount = 3;
// Each radius r fixes several sizes that must change together: a brush picture of 2r + 1 pixels a
// side with its centre at r, and a pointer of 2r + 5 with its centre at r + 2. For r = 5 that is
// 11 and 5, then 15 and 7.
constexpr int kBrushRadius[kSizeCount] = {2, 5, 10};
constexpr int kPotCount = 3;

// Offsets into the block that add_studio_media appends; a picture's final number is the base plus
// its offset. Each run starts where the one before it ends, so a new entry shifts the later ones
// by itself. The brushes are 3 to 5, their pointers 6 to 8, the bucket's pointer 9 and the
// unchosen size buttons 10 to 12.
enum StudioPicture : int {
  kStudioBackground,
  kFirstTemplate,
  kSecondTemplate,
  kFirstBrush,                               // three sizes
  kBrushPointer = kFirstBrush + kSizeCount,  // three sizes
  kFillPointerPicture = kBrushPointer + kSizeCount,
  kFirstSizeOff,  // three, then three chosen
  kFirstSizeOn = kFirstSizeOff + kSizeCount,
  kFirstToolOff = kFirstSizeOn + kSizeCount,  // five, then five chosen
  kFirstToolOn = kFirstToolOff + kStudioToolCount,
  kFirstSwatchOff = kFirstToolOn + kStudioToolCount,  // eight, then eight chosen
  kFirstSwatchOn = kFirstSwatchOff + kSwatchCount,
  kFirstPot = kFirstSwatchOn + kSwatchCount,  // twelve, one per colour
  kEmptyPot = kFirstPot + kStudioColourCount,
  kFirstRollover,                        // pour, take, empty
  kFirstActionOff = kFirstRollover + 3,  // six, then six pressed
  kFirstActionOn = kFirstActionOff + kActionCount,
  kPrintStar = kFirstActionOn + kActionCount,
  kFirstSticker,                                                                    // two pages of four
  kFirstThumbnail = kFirstSticker + StickerLayout::kCells * StickerLayout::kPages,  // two, for page 0
  kStickerHoverPointer = kFirstThumbnail + 2,
  kChooserPicture,
  kHighlightPicture,
  kFirstChooserButtonOff,  // previous, next, mirror, turn; then pressed
  kFirstChooserButtonOn = kFirstChooserButtonOff + 4,
  kTextPointerPicture = kFirstChooserButtonOn + 4,
  kTextMovePicture,
  kFirstTextSizeOff,  // three, then three chosen
  kFirstTextSizeOn = kFirstTextSizeOff + 3,
  kStudioPictureCount = kFirstTextSizeOn + 3
};

// The position in this table is the tool's number. It also picks the button's two pictures, its
// record and its place in the tool panel, so reordering the names alone would mislabel the
// buttons.
const char* const kToolNames[kStudioToolCount] = {"Brush", "Bucket", "Eraser", "Text", "Sticker"};
const char* const kChooserButtonNames[4] = {"<", ">", "Mirror", "Turn"};
const char* const kActionNames[kActionCount] = {"Undo", "Clear", "Back", "Next", "Print", "Home"};
// In step with kActionNames: the event at a position goes into row 9 of the button with the same
// position. Undo sends 35 and Home sends 2.
constexpr std::uint8_t kActionEvents[kActionCount] = {35, 21, 38, 37, 23, 2};
const char* const kRolloverNames[3] = {"Pour", "Take", "Empty"};

struct Rgb {
  std::uint8_t r, g, b;
};
// The position is the colour number that studio_mix, the pots and the colour records use, so the
// order must match the paint constants. The first eight are the swatches; the last four, pink,
// sky, grey and leaf green, are reached by mixing.
constexpr Rgb kPaints[kStudioColourCount] = {
    {220, 40, 40},  {250, 220, 40}, {40, 80, 220},   {255, 255, 255}, {20, 20, 20},    {40, 170, 60},
    {250, 140, 30}, {140, 50, 170}, {250, 160, 190}, {140, 190, 250}, {150, 150, 150}, {150, 220, 120}};

// Turns a colour number into its palette slot. The result is one byte, so the first paint slot
// plus the highest colour number must stay within 255.
std::uint8_t paint_index(int colour) {
  return static_cast<std::uint8_t>(kFirstPaintIndex + colour);
}

// Makes a plain sine at 22050 samples a second in unsigned 8-bit form, where 128 is silence. The
// swing of 40 keeps the samples between 88 and 168. A length of 120 ms gives 22050 * 120 / 1000 =
// 2646 samples; there is no fade, so the wave stops wherever the count ends.
datakit::SoundSpec tone(int ms, double hz) {
  datakit::SoundSpec sound;
  const int count = 22050 * ms / 1000;
  for (int i = 0; i < count; ++i) {
    const double v = std::sin(2.0 * 3.14159265358979 * hz * i / 22050.0);
    sound.samples8.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(v * 40)));
  }
  return sound;
}

// Fills the whole canvas with the frame colour and then paints the inside over it, leaving a
// border of the given width. Right and bottom edges are passed as one past the last pixel, as in
// the other rectangles here.
Canvas framed(int w, int h, std::uint8_t fill, std::uint8_t frame, int border = 2) {
  Canvas c(w, h, frame);
  c.rect(border, border, w - border, h - border, fill);
  return c;
}

Canvas labelled(int w, int h, std::uint8_t fill, std::string_view label, int size) {
  Canvas c = framed(w, h, fill, kInk);
  // The text's height is set a third of its size below the middle, to look centred: a button 22
  // high with size 13 gets 11 + 4 = 15.
  c.text(label, size, -1, h / 2 + size / 3, kInk);
  return c;
}

// An outline `thickness` pixels wide.
void ring(Canvas& c, int cx, int cy, int r, int thickness, std::uint8_t ink, std::uint8_t inside) {
  // The ring is a full disc with a smaller one painted over it, so whatever lay under its inside
  // is lost. Rings that overlap therefore have to be drawn from back to front.
  c.circle(cx, cy, r, ink);
  c.circle(cx, cy, r - thickness, inside);
}
// Draws four bars and leaves the inside untouched, unlike framed and ring. This lets it go around
// things that are already drawn.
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
  for (int row = 0; row < 60; ++row) {            // the roof's two slopes
    // Each row moves the slope outwards by 80/60, that is by one or two pixels, and the strokes
    // are three pixels wide, so neighbouring rows touch and the outline has no gap for a bucket
    // fill to run through. In the last row, 59, the shift is 78: the left stroke covers 90 to 92
    // and the right one 247 to 249, which meets the walls below at 90 and 249.
    c.rect(170 - row * 80 / 60 - 2, 70 + row, 170 - row * 80 / 60 + 1, 71 + row, kPageInkIndex);
    c.rect(170 + row * 80 / 60 - 1, 70 + row, 170 + row * 80 / 60 + 2, 71 + row, kPageInkIndex);
  }
  frame(c, 150, 180, 190, 250, 3, kPageInkIndex);         // the door
  frame(c, 105, 150, 140, 180, 3, kPageInkIndex);         // a window
  // The frames of the walls and the door end just above y = 250, so the ground line closes on to
  // them without a gap.
  c.rect(3, 250, S::kPageWidth - 3, 253, kPageInkIndex);  // the ground
  return c;
}

// A flower in a pot.
Canvas flower_page() {
  Canvas c(S::kPageWidth, S::kPageHeight, kPageWhiteIndex);
  frame(c, 0, 0, S::kPageWidth, S::kPageHeight, 3, kPageInkIndex);
  for (int petal = 0; petal < 6; ++petal) {
    const double angle = petal * 3.14159265358979 / 3.0;
    // The petals' centres are 44 from the middle and also 44 from each other, less than two radii
    // of 26. Each petal therefore covers part of the one before it, and the outline drawn last
    // still closes off the areas behind it.
    ring(c, 200 + static_cast<int>(44 * std::cos(angle)), 100 + static_cast<int>(44 * std::sin(angle)), 26, 3,
         kPageInkIndex, kPageWhiteIndex);
  }
  // Comes after the petals, because its disc wipes away the parts of them that reach into the
  // middle.
  ring(c, 200, 100, 24, 3, kPageInkIndex, kPageWhiteIndex);
  c.rect(198, 170, 203, 220, kPageInkIndex);
  frame(c, 160, 215, 240, 270, 3, kPageInkIndex);
  return c;
}

Canvas background() {
  Canvas c(640, 480, kRoom);
  c.rect(0, 400, 640, 480, kWood);
  c.text("Paint studio", 22, 8, 34, kInk);
  // The frame lies wholly outside the page's rectangle, so the page picture placed at kPageX,
  // kPageY does not cover it.
  frame(c, S::kPageX - 4, S::kPageY - 4, S::kPageX + S::kPageWidth + 4, S::kPageY + S::kPageHeight + 4, 4,
        kInk);
  c.text("Size", 18, S::kSizeX + 24, S::kSizeY - 8, kInk);
  // The current colour shows through the key index.
  frame(c, S::kColourBoxLeft - 3, S::kColourBoxTop - 3, S::kColourBoxRight + 3, S::kColourBoxBottom + 3, 3,
        kInk);
  // This box is painted with the key slot, whose number also goes to row 2 of the tool palette's
  // record. add_studio_colours gives the slot red, the colour the panel starts with.
  c.rect(S::kColourBoxLeft, S::kColourBoxTop, S::kColourBoxRight, S::kColourBoxBottom, kStudioKeyIndex);
  c.text("Colour", 16, S::kColourBoxLeft + 16, S::kColourBoxTop - 8, kInk);
  return c;
}

// Painted from back to front: the dark body, the paint inset by three pixels, then the rim across
// the top. The corners stay 0, which is why pots are stored with picture_spec(true).
Canvas pot(std::uint8_t paint) {
  Canvas c(S::kPotSize, S::kPotSize, 0);
  c.rect(6, 8, S::kPotSize - 6, S::kPotSize - 2, kInk);
  c.rect(9, 11, S::kPotSize - 9, S::kPotSize - 5, paint);
  c.rect(4, 4, S::kPotSize - 4, 9, kInk);  // the rim
  return c;
}

// A filled triangle.
void triangle(Canvas& c, int x0, int y0, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Gives twice the signed area of the triangle a, b, p: its sign tells on which side of the line
  // from a to b the point lies, and 0 means on the line.
  const auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  // The box around the corners is cut to the canvas first. The direct write into pixels below has
  // no check of its own and relies on this.
  for (int y = std::max(0, std::min({y0, y1, y2})); y <= std::min(c.height - 1, std::max({y0, y1, y2})); ++y)
    for (int x = std::max(0, std::min({x0, x1, x2})); x <= std::min(c.width - 1, std::max({x0, x1, x2}));
         ++x) {
      const int a = edge(x0, y0, x1, y1, x, y), b = edge(x1, y1, x2, y2, x, y),
                d = edge(x2, y2, x0, y0, x, y);
      // A point is inside when it is on the same side of all three edges. Both signs are accepted,
      // so the corners may be given in either turning direction. For the corners (10,0), (6,5),
      // (14,5) the point (10,3) gives -12, -16 and -12 and is painted. Points on an edge count as
      // inside, so corners are included, unlike the far sides of a rectangle.
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0))
        c.pixels[static_cast<std::size_t>(y * c.width + x)] = colour;
    }
}

// The stickers, drawn on a grid of 54 scaled to `size` at (ox, oy). Most are lopsided on purpose, so that
// mirroring and turning show.
void draw_sticker(Canvas& c, int sticker, int ox, int oy, int size) {
  // Scales a grid length with whole-number division, rounding down; at half size, 27, the value 41
  // becomes 20. Radii use it directly, while X and Y also add the sticker's corner, so one drawing
  // serves both the full sticker and the thumbnail.
  const auto at = [size](int v) { return v * size / 54; };
  const auto X = [&](int v) { return ox + at(v); };
  const auto Y = [&](int v) { return oy + at(v); };
  switch (sticker) {
    case 0:  // a fish swimming right
      // The tail goes first, as the body's disc has to cover its tip.
      triangle(c, X(2), Y(12), X(2), Y(42), X(18), Y(27), paint_index(kOrangePaint));
      c.circle(X(32), Y(27), at(18), kInk);
      c.circle(X(32), Y(27), at(16), paint_index(kOrangePaint));
      c.circle(X(41), Y(22), at(3), kInk);
      break;
    case 1:  // a sailing boat with its sail on the left
      c.rect(X(4), Y(38), X(50), Y(48), paint_index(kBluePaint));
      c.rect(X(30), Y(4), X(33), Y(38), kInk);
      triangle(c, X(29), Y(6), X(29), Y(35), X(8), Y(35), paint_index(kWhitePaint));
      // A thin dark sliver along the sail's slanting edge, drawn after the white sail so that it
      // stays visible.
      triangle(c, X(29), Y(6), X(29), Y(10), X(10), Y(35), kInk);
      break;
    case 2:  // a sun
      for (int ray = 0; ray < 8; ++ray) {
        // The dots are placed on the grid before scaling, with fractions cut off: 22 * cos(45
        // degrees) is 15.6 and becomes 15. Each has radius 4 and stays just clear of the disc of
        // radius 16.
        const double angle = ray * 3.14159265358979 / 4.0;
        c.circle(X(27 + static_cast<int>(22 * std::cos(angle))),
                 Y(27 + static_cast<int>(22 * std::sin(angle))), at(4), paint_index(kOrangePaint));
      }
      c.circle(X(27), Y(27), at(16), paint_index(kYellowPaint));
      break;
    case 3:  // a car driving right
      c.rect(X(4), Y(24), X(50), Y(40), paint_index(kRedPaint));
      c.rect(X(10), Y(12), X(34), Y(24), paint_index(kRedPaint));
      c.rect(X(14), Y(15), X(30), Y(23), paint_index(kSkyPaint));
      c.circle(X(14), Y(42), at(7), kInk);
      c.circle(X(40), Y(42), at(7), kInk);
      break;
    case 4:  // a heart
      c.circle(X(18), Y(20), at(12), paint_index(kPinkPaint));
      c.circle(X(36), Y(20), at(12), paint_index(kPinkPaint));
      triangle(c, X(6), Y(24), X(48), Y(24), X(27), Y(50), paint_index(kPinkPaint));
      break;
    case 5:  // a tree
      c.rect(X(23), Y(34), X(31), Y(52), paint_index(kOrangePaint));
      c.circle(X(27), Y(20), at(18), paint_index(kGreenPaint));
      c.circle(X(36), Y(28), at(10), paint_index(kLeafPaint));
      break;
    case 6:  // a flower leaning left
      c.rect(X(30), Y(26), X(33), Y(52), paint_index(kGreenPaint));
      triangle(c, X(31), Y(44), X(44), Y(36), X(40), Y(46), paint_index(kLeafPaint));
      for (int petal = 0; petal < 5; ++petal) {
        const double angle = petal * 2.0 * 3.14159265358979 / 5.0;
        c.circle(X(20 + static_cast<int>(11 * std::cos(angle))),
                 Y(18 + static_cast<int>(11 * std::sin(angle))), at(7), paint_index(kPurplePaint));
      }
      c.circle(X(20), Y(18), at(6), paint_index(kYellowPaint));
      break;
    // Sticker 7, and also any number without a case of its own. A ninth sticker without a new case
    // would come out as a second rocket.
    default:  // a rocket pointing up
      triangle(c, X(27), Y(2), X(17), Y(18), X(37), Y(18), paint_index(kRedPaint));
      c.rect(X(17), Y(18), X(37), Y(44), paint_index(kGreyPaint));
      c.circle(X(27), Y(28), at(5), paint_index(kSkyPaint));
      triangle(c, X(17), Y(34), X(17), Y(50), X(8), Y(50), paint_index(kRedPaint));
      c.rect(X(21), Y(44), X(33), Y(52), paint_index(kOrangePaint));
      break;
  }
}

// Fills the sticker and text slots of a list that must already have kStudioPictureCount entries,
// since it assigns by offset and does not append.
void add_sticker_and_text_pictures(std::vector<datakit::PictureSpec>& added) {
  using K = StickerLayout;
  for (int sticker = 0; sticker < K::kCells * K::kPages; ++sticker) {
    Canvas c(K::kStickerSize, K::kStickerSize, 0);
    draw_sticker(c, sticker, 0, 0, K::kStickerSize);
    // The offset is page * cells + cell, the same sum add_sticker_and_text_records uses to list a
    // page's stickers.
    added[static_cast<std::size_t>(kFirstSticker + sticker)] = c.picture_spec(true);
  }
  // The first two cells show small versions, in the middle of the cell.
  for (int sticker = 0; sticker < 2; ++sticker) {
    Canvas c(K::kCellSize, K::kCellSize, 0);
    // Half of the space left over on each side puts the thumbnail in the middle; the cell around
    // it stays 0, so the white cell of the chooser picture can show there.
    const int margin = (K::kCellSize - K::kThumbnailSize) / 2;
    draw_sticker(c, sticker, margin, margin, K::kThumbnailSize);
    added[static_cast<std::size_t>(kFirstThumbnail + sticker)] = c.picture_spec(true);
  }
  Canvas hand(21, 21, 0);  // four arrows: the sticker can be picked up
  hand.rect(9, 2, 12, 19, kInk);
  hand.rect(2, 9, 19, 12, kInk);
  triangle(hand, 10, 0, 6, 5, 14, 5, kInk);
  triangle(hand, 10, 20, 6, 15, 14, 15, kInk);
  triangle(hand, 0, 10, 5, 6, 5, 14, kInk);
  triangle(hand, 20, 10, 15, 6, 15, 14, kInk);
  added[kStickerHoverPointer] = hand.picture_spec(true);
  // The same drawing is stored twice, so that the sticker's hover pointer and the text's move
  // pointer can be changed separately. Both records place the pointer's tip at 10, 10, the middle
  // of its 21 pixels.
  added[kTextMovePicture] = hand.picture_spec(true);

  Canvas chooser(kChooserRight - kChooserLeft, kChooserBottom - kChooserTop, kRoom);
  frame(chooser, 0, 0, chooser.width, chooser.height, 3, kInk);
  chooser.text("Stickers", 15, -1, 22, kInk);
  for (int cell = 0; cell < K::kCells; ++cell) {
    // The cell positions are screen coordinates, and this canvas begins at the panel's corner, so
    // the corner is taken off. The records use the uncorrected positions, which keeps the white
    // squares under the real cells.
    const int x = sticker_cell_x(cell) - kChooserLeft, y = sticker_cell_y(cell) - kChooserTop;
    chooser.rect(x, y, x + K::kCellSize, y + K::kCellSize, kWhite);
  }
  added[kChooserPicture] = chooser.picture_spec(false);
  Canvas highlight(K::kCellSize, K::kCellSize, 0);
  frame(highlight, 0, 0, K::kCellSize, K::kCellSize, 3, kChosen);
  added[kHighlightPicture] = highlight.picture_spec(true);
  for (int b = 0; b < 4; ++b) {
    // The first two buttons turn the chooser's pages and the other two mirror and turn the
    // sticker; the two pairs have different sizes.
    const int w = b < 2 ? K::kPageButtonWidth : K::kTurnWidth;
    const int h = b < 2 ? K::kPageButtonHeight : K::kTurnHeight;
    added[static_cast<std::size_t>(kFirstChooserButtonOff + b)] =
        labelled(w, h, kButton, kChooserButtonNames[b], 16).picture_spec(false);
    added[static_cast<std::size_t>(kFirstChooserButtonOn + b)] =
        labelled(w, h, kChosen, kChooserButtonNames[b], 16).picture_spec(false);
  }

  Canvas beam(9, 24, 0);  // the text pointer: its top marks where the letters' tops go
  beam.rect(3, 0, 6, 24, kInk);
  beam.rect(0, 0, 9, 2, kInk);
  beam.rect(0, 22, 9, 24, kInk);
  added[kTextPointerPicture] = beam.picture_spec(true);
  for (int size = 0; size < 3; ++size) {
    for (const bool chosen : {false, true}) {
      Canvas button = framed(S::kSizeWidth, S::kSizeHeight, chosen ? kChosen : kButton, kInk);
      // The sample letters are drawn at the very heights that kTextSizes lists for the tool, so
      // each button shows the size it stands for.
      button.text("Aa", kTextHeights[size], -1, S::kSizeHeight / 2 + kTextHeights[size] / 3, kInk);
      added[static_cast<std::size_t>((chosen ? kFirstTextSizeOn : kFirstTextSizeOff) + size)] =
          button.picture_spec(false);
    }
  }
}

// Writes the records of the two later tools with the three helpers of add_studio_records. They are
// lambdas, whose types have no name, hence the template. The button helper refers to that
// function's locals, so it must not be kept beyond the call.
template <typename Pic, typename Snd, typename Button>
void add_sticker_and_text_records(datakit::ScriptFileWriter& script, Pic pic, Snd snd, Button button) {
  using K = StickerLayout;
  auto& sticker = script.record(kStickerToolRecord);
  dc::long_row(sticker, 0, kStickerHover);
  dc::long_row(sticker, 1, kChooserLayout);
  dc::long_row(sticker, 2, kStickerPages);
  dc::long_row(sticker, 3, snd(kStickerDown));
  dc::long_row(sticker, 4, snd(kStickerUp));
  auto& hover = script.record(kStickerHover);
  dc::long_row(hover, 0, pic(kStickerHoverPointer));
  dc::point_row(hover, 1, {10, 10});

  auto& layout = script.record(kChooserLayout);
  // The rows do not follow the order of the button run, which is previous, next, mirror, turn: row
  // 0 takes next, rows 6 and 7 mirror and turn, and row 9 previous.
  dc::long_row(layout, 0, kChooserButtons + 1);
  dc::short_row(layout, 1, K::kCells);
  dc::long_row(layout, 2, kChooserHighlight);
  dc::point_row(layout, 3, {K::kCellSize, K::kCellSize});
  for (int cell = 0; cell < K::kCells; ++cell)
    dc::point_row(
        layout, 4,
        {static_cast<std::int16_t>(sticker_cell_x(cell)), static_cast<std::int16_t>(sticker_cell_y(cell))});
  dc::short_row(layout, 5, 40);
  dc::long_row(layout, 6, kChooserButtons + 2);
  dc::long_row(layout, 7, kChooserButtons + 3);
  dc::long_row(layout, 8, kChooserBackground);
  dc::long_row(layout, 9, kChooserButtons);
  // Both tables are in the order of the button run. Mirror and turn share a column, so kMirrorX
  // stands there twice and just their heights differ.
  const int buttonX[4] = {K::kPreviousX, K::kNextX, K::kMirrorX, K::kMirrorX};
  const int buttonY[4] = {K::kPageButtonY, K::kPageButtonY, K::kMirrorY, K::kTurnY};
  for (int b = 0; b < 4; ++b)
    button(kChooserButtons + b, kFirstChooserButtonOff + b, kFirstChooserButtonOn + b, buttonX[b], buttonY[b],
           40);
  dc::script_item(script.record(kChooserHighlight), static_cast<std::uint16_t>(pic(kHighlightPicture)),
                  {K::kCellX, K::kCellY}, 42);
  dc::script_item(script.record(kChooserBackground), static_cast<std::uint16_t>(pic(kChooserPicture)),
                  {kChooserLeft, kChooserTop}, 30);

  auto& pages = script.record(kStickerPages);
  // Writing a row number again adds an entry to a list, so the order of calls is the order of the
  // cells. The second page, for example, lists stickers 4 to 7. The pages record is written to
  // again after others have been created, which relies on the writer keeping earlier references
  // valid.
  for (int page = 0; page < K::kPages; ++page) {
    dc::long_row(pages, 0, kFirstStickerPage + page);
    auto& record = script.record(kFirstStickerPage + page);
    for (int cell = 0; cell < K::kCells; ++cell)
      dc::long_row(record, 0, pic(kFirstSticker + page * K::kCells + cell));
    // Thumbnails are drawn for the first two stickers alone, so the second page gets no row 1.
    if (page == 0)
      for (int cell = 0; cell < 2; ++cell) dc::long_row(record, 1, pic(kFirstThumbnail + cell));
  }

  auto& text = script.record(kTextToolRecord);
  dc::long_row(text, 0, kTextMovePointer);
  dc::long_row(text, 1, kTextSizes);
  dc::long_row(text, 3, kTextFaceString);
  dc::long_row(text, 5, snd(kTextDown));
  dc::long_row(text, 6, snd(kTextUp));
  // The list has one entry per grade, and all four name the same pointer record.
  for (int grade = 0; grade < 4; ++grade) dc::long_row(text, 7, kTextPointer);
  auto& move = script.record(kTextMovePointer);
  dc::long_row(move, 0, pic(kTextMovePicture));
  dc::point_row(move, 1, {10, 10});
  auto& beam = script.record(kTextPointer);
  dc::long_row(beam, 0, pic(kTextPointerPicture));
  dc::point_row(beam, 1, {4, 0});
  auto& sizes = script.record(kTextSizes);
  dc::long_row(sizes, 0, kTextSizePanel);
  // The heights are listed in the order of the size buttons below; both lists must keep the same
  // order.
  for (const int height : kTextHeights) dc::short_row(sizes, 1, static_cast<std::int16_t>(height));
  std::vector<std::int32_t> sizeButtons;
  for (int size = 0; size < 3; ++size) {
    // These buttons take the same places as the brush sizes. Each tool's record leads to its own
    // size panel, so the two sets belong to different tools.
    button(kTextSizeButtons + size, kFirstTextSizeOff + size, kFirstTextSizeOn + size, S::kSizeX,
           S::kSizeY + size * S::kSizeStep, 40);
    sizeButtons.push_back(kTextSizeButtons + size);
  }
  dc::id_list(script.record(kTextSizePanel), sizeButtons);
}

}  // namespace

// Gives the colour number that results when `added` goes into a pot holding `colour`. Any pair
// without a rule, the same colour twice included, leaves the pot as it was: purple with white
// stays purple.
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
  // White lightens green whichever came first, but yellow does so just when the pot already holds
  // green. Green added to a yellow pot matches no rule, and the pot stays yellow.
  if (either(kGreenPaint, kWhitePaint) || (colour == kGreenPaint && added == kYellowPaint)) return kLeafPaint;
  return colour;
}

void add_studio_colours(datakit::PaletteBytes& palette) {
  // Palette entries hold blue, green, red and a zero byte, the reverse of the paint table's order,
  // so the members are named one by one.
  for (int c = 0; c < kStudioColourCount; ++c)
    palette[paint_index(c)] = {kPaints[c].b, kPaints[c].g, kPaints[c].r, 0};
  // The key slot starts as red because the colour panel's record starts with kRedPaint; changing
  // the first colour means changing both.
  palette[kStudioKeyIndex] = {kPaints[kRedPaint].b, kPaints[kRedPaint].g, kPaints[kRedPaint].r, 0};
}

// Builds both blocks at their full size and fills them by offset, so a slot nobody assigns would
// still be appended, as an empty picture or sound. The blocks go after whatever the lists already
// hold, and the numbers their first entries get there are the bases add_studio_records needs.
void add_studio_media(std::vector<datakit::PictureSpec>& pictures, std::vector<datakit::SoundSpec>& sounds) {
  std::vector<datakit::PictureSpec> added(kStudioPictureCount);
  added[kStudioBackground] = background().picture_spec(false);
  added[kFirstTemplate] = house_page().picture_spec(false);
  added[kSecondTemplate] = flower_page().picture_spec(false);
  for (int size = 0; size < kSizeCount; ++size) {
    const int r = kBrushRadius[size];
    Canvas brush(2 * r + 1, 2 * r + 1, 0);
    // The shape is drawn with slot 1 on 0 and not with a paint. The same three shapes are listed
    // in kSizes, which brush and eraser share.
    brush.circle(r, r, r, 1);
    added[static_cast<std::size_t>(kFirstBrush + size)] = brush.picture_spec(true);
    Canvas pointer(2 * r + 5, 2 * r + 5, 0);
    // The outline's radius is two more than the brush's, so the circle lies just outside the area
    // the brush covers, and its inside stays 0.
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
  for (int tool = 0; tool < kStudioToolCount; ++tool) {
    added[static_cast<std::size_t>(kFirstToolOff + tool)] =
        labelled(S::kToolWidth, S::kToolHeight, kButton, kToolNames[tool], 16).picture_spec(false);
    added[static_cast<std::size_t>(kFirstToolOn + tool)] =
        labelled(S::kToolWidth, S::kToolHeight, kChosen, kToolNames[tool], 16).picture_spec(false);
  }
  for (int swatch = 0; swatch < kSwatchCount; ++swatch) {
    added[static_cast<std::size_t>(kFirstSwatchOff + swatch)] =
        framed(S::kSwatchSize, S::kSwatchSize, paint_index(swatch), kInk).picture_spec(false);
    // A chosen swatch keeps its paint and gets a wider frame in the chosen colour, 5 pixels for 2.
    // Changing the fill, as the other buttons do, would hide which paint it is.
    added[static_cast<std::size_t>(kFirstSwatchOn + swatch)] =
        framed(S::kSwatchSize, S::kSwatchSize, paint_index(swatch), kChosen, 5).picture_spec(false);
  }
  for (int colour = 0; colour < kStudioColourCount; ++colour)
    added[static_cast<std::size_t>(kFirstPot + colour)] = pot(paint_index(colour)).picture_spec(true);
  // The inside uses the room's white slot, not the slot of the white paint.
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
  // Must come before the insert below, which copies the finished list.
  add_sticker_and_text_pictures(added);
  pictures.insert(pictures.end(), added.begin(), added.end());

  std::vector<datakit::SoundSpec> tones(kStudioSoundCount);
  // 300 ms at 180 Hz is exactly 54 cycles, or 6615 samples, so the end runs smoothly into the
  // start when the tone is repeated. Another length or pitch should also give whole cycles.
  tones[kBrushLoop] = tone(300, 180.0);
  tones[kFillSplash] = tone(200, 520.0);
  tones[kPourSound] = tone(150, 330.0);
  tones[kTakeSound] = tone(150, 440.0);
  tones[kEmptySound] = tone(150, 220.0);
  tones[kIntroLine] = tone(600, 392.0);
  tones[kChangedLine] = tone(700, 494.0);
  tones[kUnchangedLine] = tone(400, 294.0);
  tones[kStickerDown] = tone(120, 660.0);
  tones[kStickerUp] = tone(120, 880.0);
  tones[kTextDown] = tone(100, 600.0);
  tones[kTextUp] = tone(100, 800.0);
  sounds.insert(sounds.end(), tones.begin(), tones.end());
}

// Writes the records of the room. Both bases must be the numbers that the first studio picture and
// the first studio sound received when add_studio_media appended them; with a wrong base, every
// reference would point at a neighbour.
void add_studio_records(datakit::ScriptFileWriter& script, int picture_base, int sound_base) {
  // A reference is the number with a marker bit, 0x4000 for pictures and 0x8000 for sounds. With
  // base 200, offset 3 becomes 0x4000 | 203 = 0x40CB. The sum must stay below 0x4000, or it would
  // run into the marker.
  const auto pic = [picture_base](int p) -> std::int32_t { return 0x4000 | (picture_base + p); };
  // With its top bit set, a sound reference exceeds a signed 16-bit value, so it is written in
  // long rows.
  const auto snd = [sound_base](int s) -> std::int32_t { return 0x8000 | (sound_base + s); };
  // Takes picture offsets, not finished references, and applies pic itself. It returns the record,
  // so that a caller can add rows of its own, as the action buttons do with their event.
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
  dc::short_row(palette, 6, kStickerLayer);
  auto& page = script.record(kPageRecord);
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
  // Rows 0, 1 and 2 are lists in step: the shape, its centre and a number from 1 to 3 for each
  // size. The centre equals the radius because the shape is 2r + 1 pixels wide.
  for (int size = 0; size < kSizeCount; ++size) dc::long_row(sizes, 0, pic(kFirstBrush + size));
  for (int size = 0; size < kSizeCount; ++size)
    dc::point_row(
        sizes, 1,
        {static_cast<std::int16_t>(kBrushRadius[size]), static_cast<std::int16_t>(kBrushRadius[size])});
  for (int size = 0; size < kSizeCount; ++size) dc::short_row(sizes, 2, static_cast<std::int16_t>(1 + size));
  for (int size = 0; size < kSizeCount; ++size) {
    auto& pointer = script.record(kBrushPointers + size);
    dc::long_row(pointer, 0, pic(kBrushPointer + size));
    // The middle of the pointer picture, which add_studio_media draws with the same r + 2.
    const auto centre = static_cast<std::int16_t>(kBrushRadius[size] + 2);
    dc::point_row(pointer, 1, {centre, centre});
  }
  // The two records get the same contents; what makes one the brush and the other the eraser is
  // the scene's row that names it, 2 or 4.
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
  // The pointer's tip is the middle of the three-pixel drip in the picture's corner.
  dc::point_row(fillPointer, 1, {1, 1});

  std::vector<std::int32_t> toolButtons;
  for (int tool = 0; tool < kStudioToolCount; ++tool) {
    // The first three buttons have records 3745 to 3747; text and sticker, tools 3 and 4, continue
    // at 3870 and 3871. The panel's list hides the break and keeps the order of kToolNames.
    const int record = tool < 3 ? kToolButtons + tool : kMoreToolButtons + tool - 3;
    button(record, kFirstToolOff + tool, kFirstToolOn + tool, S::kToolX, tool_y(tool), 40);
    toolButtons.push_back(record);
  }
  dc::id_list(script.record(kToolPanel), toolButtons);

  // The colour panel: red to start with, the swatches of the eight base colours, three pots.
  auto& panel = script.record(kColourPanelRecord);
  // A colour number, not a palette slot; the palette slot stands in the colour's own record.
  dc::long_row(panel, 0, kRedPaint);
  dc::long_row(panel, 1, kPotsRecord);
  for (int swatch = 0; swatch < kSwatchCount; ++swatch) {
    button(kSwatchButtons + swatch, kFirstSwatchOff + swatch, kFirstSwatchOn + swatch,
           S::kSwatchX + swatch * S::kSwatchStep, S::kSwatchY, 40);
    dc::long_row(panel, 2, kSwatchButtons + swatch);
  }
  // In step with the buttons in row 2: it says which colour each swatch gives. The number can be
  // used as it is because the swatches are the first eight colours.
  for (int swatch = 0; swatch < kSwatchCount; ++swatch) dc::long_row(panel, 3, swatch);
  auto& pots = script.record(kPotsRecord);
  dc::short_row(pots, 0, 40);
  dc::short_row(pots, 1, 450);
  dc::long_row(pots, 2, pic(kEmptyPot));
  // Rows 3, 4 and 5 are the pour, take and empty labels, in the order of kRolloverNames; rows 6 to
  // 8 hold the sounds in that same order.
  for (int r = 0; r < 3; ++r) dc::long_row(pots, static_cast<std::int16_t>(3 + r), kRollovers + r);
  dc::long_row(pots, 6, snd(kPourSound));
  dc::long_row(pots, 7, snd(kTakeSound));
  dc::long_row(pots, 8, snd(kEmptySound));
  // The position in this list is the colour number, which is what studio_mix returns, so the order
  // must stay that of the paint table.
  for (int colour = 0; colour < kStudioColourCount; ++colour) dc::long_row(pots, 10, kColourRecords + colour);
  for (int p = 0; p < kPotCount; ++p)
    dc::point_row(pots, 11, {static_cast<std::int16_t>(S::kPotX + p * S::kPotStep), S::kPotY});
  for (int r = 0; r < 3; ++r) {
    auto& rollover = script.record(kRollovers + r);
    dc::long_row(rollover, 0, pic(kFirstRollover + r));
    // Relative to the point the label belongs to: half of its 56 pixels to the left centres it,
    // and 26 up with a height of 22 leaves 4 pixels between them.
    dc::point_row(rollover, 1, {-28, -26});
  }
  for (int colour = 0; colour < kStudioColourCount; ++colour) {
    auto& record = script.record(kColourRecords + colour);
    dc::long_row(record, 0, pic(kFirstPot + colour));
    dc::short_row(record, 1, paint_index(colour));
    // Mixing is worked out in advance: each colour's record lists the result for every swatch, by
    // swatch number. In red's record the entry for yellow is orange, and the entry for red is red
    // again.
    for (int added = 0; added < kSwatchCount; ++added) dc::long_row(record, 2, studio_mix(colour, added));
  }

  auto& pages = script.record(kPageList);
  // The first page is the picture that the page record also starts with.
  dc::long_row(pages, 0, pic(kFirstTemplate));
  dc::long_row(pages, 0, pic(kSecondTemplate));
  dc::short_row(pages, 1, 0);
  dc::short_row(pages, 1, 0);
  dc::script_item(script.record(kBackgroundItem), static_cast<std::uint16_t>(pic(kStudioBackground)), {0, 0},
                  1);
  for (int action = 0; action < kActionCount; ++action) {
    auto& record = button(kActionButtons + action, kFirstActionOff + action, kFirstActionOn + action,
                          action_x(action), S::kActionY, 40);
    // The event is added to the record that the button helper has just filled.
    dc::long_row(record, 9, kActionEvents[action]);
  }

  // The four grades' scenes all name the same records. A change to a tool or panel therefore shows
  // in every grade; to differ, a grade needs records of its own.
  for (int grade = 0; grade < 4; ++grade) {
    auto& scene = script.record(kSceneRecord + grade);
    dc::long_row(scene, 0, kToolPalette);
    dc::long_row(scene, 1, kBackgroundItem);
    dc::long_row(scene, 2, kBrushRecord);
    dc::long_row(scene, 3, kFillRecord);
    dc::long_row(scene, 4, kEraserRecord);
    dc::long_row(scene, 5, kTextToolRecord);
    dc::long_row(scene, 6, kStickerToolRecord);
    dc::long_row(scene, 7, kToolPanel);
    dc::long_row(scene, 8, kColourPanelRecord);
    dc::long_row(scene, 9, kPageList);
    dc::long_row(scene, 10, snd(kIntroLine));
    // Rows 10 and 11 both name the intro line's sound.
    dc::long_row(scene, 11, snd(kIntroLine));
    dc::long_row(scene, 12, snd(kChangedLine));
    dc::long_row(scene, 13, snd(kUnchangedLine));
    for (int action = 0; action < kActionCount; ++action) dc::long_row(scene, 14, kActionButtons + action);
  }

  add_sticker_and_text_records(script, pic, snd, button);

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
  // The list grows when it is too short and is never cut, so strings further on survive. The three
  // slots below are overwritten whatever they held.
  if (strings.size() < StudioStrings::kCount) strings.resize(StudioStrings::kCount);
  strings[StudioStrings::kCaption] = "Painted by";
  strings[StudioStrings::kDocument] = "Paint page";
  strings[StudioStrings::kCaptionSample] = "Painted by Maximilian";
}

}  // namespace demo::lumora

namespace demo::lumora {

// Gives the sticker and text part of a walk, with every time counted from `start`. It expects the
// studio to be open; its last step is at start + 5200, and a caller's next step must come later.
std::string studio_sticker_and_text_lines(int start) {
  using K = StickerLayout;
  std::string lines;
  const auto line = [&lines, start](int ms, const std::string& what) {
    // One step per line: the time in milliseconds, a space, then the command. With start 15000,
    // the step at 300 is written as 15300.
    lines += std::to_string(start + ms) + " " + what + "\n";
  };
  const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  // Clicks aim at the middle of a button or cell, worked out from the layout, so they follow when
  // something is moved there.
  const auto tool = [&at](int t) {
    return at(S::kToolX + S::kToolWidth / 2, tool_y(t) + S::kToolHeight / 2);
  };
  const auto cell = [&at](int c) {
    return at(sticker_cell_x(c) + K::kCellSize / 2, sticker_cell_y(c) + K::kCellSize / 2);
  };
  const StickerWalk w;
  line(0, "click " + tool(kStickerTool) + "  # the sticker tool: its chooser");
  line(300, "click " + cell(0) + "  # the fish");
  line(600, "move " + at(w.firstX, w.firstY) + "  # carried over the page");
  line(900, "click " + at(w.firstX, w.firstY) + "  # put down");
  // Mirroring and turning come after the sticker is put down, and before it is picked up again by
  // a click on the same spot.
  line(1200,
       "click " + at(K::kMirrorX + K::kTurnWidth / 2, K::kMirrorY + K::kTurnHeight / 2) + "  # mirrored");
  line(1500, "click " + at(K::kMirrorX + K::kTurnWidth / 2, K::kTurnY + K::kTurnHeight / 2) + "  # turned");
  line(1800, "screenshot sticker-turned");
  line(2100, "click " + at(w.firstX, w.firstY) + "  # picked up again");
  line(2400, "move " + at(w.secondX, w.secondY));
  line(2700, "click " + at(w.secondX, w.secondY) + "  # put down further on");
  line(3000, "screenshot sticker-moved");
  line(3300, "click " + tool(kTextTool) + "  # the text tool: the sticker is pressed into the page");
  // One step below the first size button is the middle one. The place is shared with the brush
  // sizes, so the text tool must be chosen first.
  line(3600, "click " + at(S::kSizeX + S::kSizeWidth / 2, S::kSizeY + S::kSizeStep + S::kSizeHeight / 2) +
                 "  # the middle size");
  line(3900, "click " + at(w.textX, w.textY) + "  # the text starts here");
  line(4200, "text \"" + std::string(w.firstLine) + "\"");
  line(4500, "key return");
  line(4800, "text \"" + std::string(w.secondLine) + "\"");
  line(5200, "screenshot text-typed");
  return lines;
}

// Returns the file name and the text of a whole visit, from the splash to the farewell. The times
// must keep rising, and the gaps between them leave room for the scenes to change.
std::pair<std::string, std::string> studio_tour() {
  using L = OpeningLayout;
  std::string tour;
  const auto line = [&tour](int ms, const std::string& what) {
    tour += std::to_string(ms) + " " + what + "\n";
  };
  const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  tour +=
      "# Sign a new child in, paint a stroke in the studio, put a sticker on the page, mirror and turn it,\n"
      "# move it, type two lines of text, go home, leave through the exit door.\n";
  line(500, "click 320 240  # the splash: to its closing picture");
  line(1000, "click 320 240  # the closing picture: to the title");
  line(3000, "click 320 240  # the title: to the sign-in");
  const auto [px, py] = key_centre('P');
  const auto [ax, ay] = key_centre('A');
  line(6000, "click " + at(px, py) + "  # the on-screen keyboard: PAM");
  line(6300, "click " + at(ax, ay));
  // The last letter is typed on the real keyboard, so the name goes through both ways of entering
  // it.
  line(6600, "text \"m\"");
  line(7000, "key return  # signs in");
  line(10000, "click " + at(door_x(14) + L::kDoorWidth / 2, door_y(14) + L::kDoorHeight / 2) +
                  "  # the studio's door");
  line(12500, "screenshot studio");
  line(13000, "click " +
                  at(S::kSizeX + S::kSizeWidth / 2, S::kSizeY + 2 * S::kSizeStep + S::kSizeHeight / 2) +
                  "  # the largest brush");
  // The colour number serves as the swatch's position, which holds because the swatches are in
  // colour order. The 10 pixels added put the click inside the swatch, past its frame.
  line(13300, "click " + at(S::kSwatchX + kBluePaint * S::kSwatchStep + 10, S::kSwatchY + 10) + "  # blue");
  line(13600, "press " + at(S::kPageX + 60, S::kPageY + 40) + "  # a stroke across the page");
  // Eight moves, 50 ms apart, each 30 right and 10 down. The last, at 14000, reaches 300, 120 on
  // the page, which is where the button is released at 14100.
  for (int step = 1; step <= 8; ++step)
    line(13600 + step * 50, "move " + at(S::kPageX + 60 + step * 30, S::kPageY + 40 + step * 10));
  line(14100, "release " + at(S::kPageX + 300, S::kPageY + 120));
  line(14500, "screenshot painted");
  // This part ends at 15000 + 5200 = 20200, before the click on Home at 21000. Steps added to it
  // must stay within that gap.
  const std::string tour_stickers = studio_sticker_and_text_lines(15000);
  tour += tour_stickers;
  line(21000, "click " + at(action_x(kHomeAction) + S::kActionWidth / 2, S::kActionY + S::kActionHeight / 2) +
                  "  # home: the text is pressed in, the leaving line, the cover, the hub");
  line(25000, "screenshot hub-again");
  line(25500,
       "click " + at(L::kExitX + L::kExitWidth / 2, L::kExitY + L::kExitHeight / 2) + "  # the exit door");
  line(26500, "click " + at(ActivityLayout::kYesX + 60, ActivityLayout::kYesNoY + 25) + "  # leave");
  line(28500, "click 320 240  # the farewell: the program ends");
  // The pointer moves are put in once the script is complete, so the steps above name just their
  // own clicks and strokes.
  return {"14-studio.script", with_pointer_moves(tour)};
}

}  // namespace demo::lumora
