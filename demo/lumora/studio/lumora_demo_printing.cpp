/*
 * Draws the pictures of a printing room and writes the records that place them, with a
 * walk-through to try it. What a page shows follows from the layout's cells and the category's
 * number of figures; the page count, the figure in each cell and the picture numbers are all
 * computed from those two tables. add_printing_data draws everything into a block of its own,
 * appends the block to the caller's list and then writes records that name pictures by their place
 * in that list. Pictures put in front of the block later would therefore make the records point to
 * the wrong ones.
 */
#include "demo/lumora/studio/lumora_demo_printing.h"

#include <algorithm>
#include <string_view>

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;
using L = PrintingLayout;
using R = PrintingRecords;

constexpr std::uint8_t kInk = 11, kPaper = 10, kButton = 26, kChosen = 27, kPanel = 35;
// Some rows are repeated once per grade; the demo gives each grade the same picture and
// categories.
constexpr int kGrades = 4;
// The demo's own records.
constexpr int kBackgroundItem = 3900;
constexpr int kFrame = 3901;
constexpr int kIntro = 3902;
constexpr int kLeaveButton = 3903;
constexpr int kPrintButton = 3904;
constexpr int kNextCategoryButton = 3905;
constexpr int kPreviousCategoryButton = 3906;
constexpr int kNextPictureButton = 3907;
constexpr int kFirstChoiceSounds = 3908;
constexpr int kGoodbyes = 3909;
// The layouts, their buttons and their previews take runs of four records: 3910 to 3913, 3914 to
// 3917 and 3918 to 3921. A fifth layout would run into the next group.
constexpr int kFirstLayout = 3910;
constexpr int kFirstLayoutButton = 3914;
constexpr int kFirstPreviewItem = 3918;
constexpr int kBackdropItem = 3922;
constexpr int kDecorationItem = 3923;
constexpr int kPresenterX = 548, kPresenterY = 300;

const char* const kLayoutNames[L::kLayoutCount] = {"Big picture", "Half page", "Cards", "Posters"};
const char* const kCategoryNames[L::kCategoryCount] = {"Animals", "Shapes", "Letters", "Numbers", "Labels"};
// Indexed by category and figure. The number of names filled in must match kPrintingFigures, since
// the figure number is taken modulo that count.
const char* const kPageNames[L::kCategoryCount][3] = {
    {"Cat", "Dog", "Fish"}, {"Square", "", ""}, {"A", "B", ""}, {"1 2 3", "", ""}, {"Names", "Stars", ""}};
const std::uint8_t kPageColours[3] = {23, 25, 21};

// What a page of each layout holds: the category's figures, so many across and down (a poster is one figure
// under a banner with its name); the label sheets are whole sheets in every layout.
struct PageShape {
  int across;
  int down;
  bool banner;
};
constexpr PageShape kPageShapes[L::kLayoutCount] = {
    {1, 1, false}, {1, 2, false}, {2, 2, false}, {1, 1, true}};
// The figures of each category (the label category's: its sheets).
constexpr int kPrintingFigures[L::kCategoryCount] = {3, 1, 2, 1, 2};

// The pages a category prints in a layout, each shown as one preview: its figures in order, as many to a page
// as the layout holds, the last page filled up from the first figures again.
int printing_pages(int layout, int category) {
  // A label sheet is a page by itself, so the layout plays no part.
  if (category == L::kLabelCategory) return kPrintingFigures[category];
  const PageShape shape = kPageShapes[layout];
  const int per_page = shape.across * shape.down;
  // Rounds up, so a part-filled page still counts. Three animals give 3 pages at one to a page, (3
  // + 1) / 2 = 2 at two to a page, and (3 + 3) / 4 = 1 at four to a page.
  return (kPrintingFigures[category] + per_page - 1) / per_page;
}

// The figure in `slot` (across, then down) of page `page`.
int printing_figure(int layout, int category, int page, int slot) {
  const PageShape shape = kPageShapes[layout];
  // Counts the cells before this one and wraps round the category's figures. With two to a page,
  // page 1 of the animals holds (2 + 0) % 3 = 2, the fish, and (2 + 1) % 3 = 0, the cat again.
  return (page * shape.across * shape.down + slot) % kPrintingFigures[category];
}

// The colour of a figure on the paper (palette index).
std::uint8_t printing_figure_colour(int figure) {
  return kPageColours[figure % 3];
}

// Places within the room's own block of pictures, counted from 0. Each single button's On must
// directly follow its Off, because the drawing code stores the chosen look at off + 1. Layouts and
// categories instead keep a run of Offs followed by a run of Ons. The pages come last, as their
// number depends on the tables.
enum PrintingPicture : int {
  kBackground,
  kFramePicture,
  kIntroPicture,
  kBackdrop,
  kDecoration,
  kLeaveOff,
  kLeaveOn,
  kPrintingPrintOff,
  kPrintingPrintOn,
  kNextCategoryOff,
  kNextCategoryOn,
  kPreviousCategoryOff,
  kPreviousCategoryOn,
  kNextPictureOff,
  kNextPictureOn,
  kFirstLayoutOff,
  kFirstLayoutOn = kFirstLayoutOff + L::kLayoutCount,
  kFirstPreview = kFirstLayoutOn + L::kLayoutCount,
  kFirstCategoryOff = kFirstPreview + L::kLayoutCount,
  kFirstCategoryOn = kFirstCategoryOff + L::kCategoryCount,
  kFirstLabelSheet = kFirstCategoryOn + L::kCategoryCount,
  kFirstPage = kFirstLabelSheet + kPrintingFigures[L::kLabelCategory],
};

// The pages of every layout's categories after the label sheets, which every layout shares; past the last
// layout, the number of pictures.
int page_picture(int layout, int category, int page) {
  if (category == L::kLabelCategory) return kFirstLabelSheet + page;
  // Walks the pages in the order layout, then category, adding up the page counts until it meets
  // the wanted pair. Layout 0 has 3 + 1 + 2 + 1 = 7 pages, so layout 1 starts at kFirstPage + 7.
  int index = kFirstPage;
  for (int l = 0; l < L::kLayoutCount; ++l)
    for (int c = 0; c < L::kCategoryCount; ++c) {
      if (l == layout && c == category) return index + page;
      // Label sheets have their own places before kFirstPage; counting them here would leave gaps
      // for each layout.
      if (c != L::kLabelCategory) index += printing_pages(l, c);
    }
  // Reached when no layout matches. The layouts have 7, 5, 4 and 7 pages, so this is kFirstPage +
  // 23.
  return index;
}

Canvas box(int w, int h, std::uint8_t fill, std::string_view label) {
  Canvas c(w, h, kInk);
  c.rect(2, 2, w - 2, h - 2, fill);
  c.text(label, 16, -1, h / 2 + 6, kInk);
  return c;
}

Canvas frame_ring(int w, int h, int thickness, std::uint8_t colour) {
  Canvas c(w, h, colour);
  // The middle is set to colour 0, and the callers ask for a transparent picture, so what lies
  // behind the ring shows through.
  c.rect(thickness, thickness, w - thickness, h - thickness, 0);
  return c;
}

// A small drawing of a layout: where the pictures go on the page (a sheet shaped as a letter page), and the
// layout's name under it, clear of the sheet and whole within the preview.
Canvas layout_preview(int layout) {
  constexpr int kSheetTop = 8, kSheetBottom = 112, kNameSize = 14, kNameBaseline = 128;
  Canvas c(L::kPictureWidth, L::kPreviewHeight, kPanel);
  c.rect(50, kSheetTop, 130, kSheetBottom, kPaper);
  const PageShape shape = kPageShapes[layout];
  // The banner, then the cells below it, 6 pixels apart.
  if (shape.banner) c.rect(56, 14, 124, 30, kChosen);
  // Without a banner the cells start at 14 and share a height of 99; with one they start at 36 and
  // share 77. Each cell ends 6 pixels before the next one starts: two cells down run from 14 to 57
  // and from 63 to 107, and two across from 56 to 87 and from 93 to 124. Multiplying before
  // dividing keeps rounding from adding up.
  const int top = shape.banner ? 36 : 14, height = kSheetBottom + 1 - top;
  for (int x = 0; x < shape.across; ++x)
    for (int y = 0; y < shape.down; ++y)
      c.rect(56 + x * 74 / shape.across, top + y * height / shape.down, 50 + (x + 1) * 74 / shape.across,
             top + (y + 1) * height / shape.down - 6, 29);
  c.text(kLayoutNames[layout], kNameSize, -1, kNameBaseline, kInk);
  return c;
}

void centred_text(Canvas& c, std::string_view words, int size, int left, int width, int baseline,
                  std::uint8_t colour) {
  // Without a font of this size nothing is drawn. Words wider than the space start left of it, as
  // the difference turns negative.
  if (const plat::Font* font = demo_font(size))
    c.text(words, size, left + (width - font->text_width(words)) / 2, baseline, colour);
}

// A figure of the category in a cell of the page, with its name under it unless a banner carries the name.
void figure(Canvas& c, int category, int n, int left, int top, int width, int height, bool named) {
  const std::uint8_t colour = printing_figure_colour(n);
  // The radius is three tenths of the shorter side, so the figure fits narrow and flat cells
  // alike.
  const int r = std::min(width, height) * 3 / 10;
  // A named figure sits higher, at 42 percent of the cell, to make room for the name at 88
  // percent. In a cell 120 high the centre is 50 below the top and the name's baseline 105.
  const int cx = left + width / 2, cy = top + height * (named ? 42 : 50) / 100;
  if (category == 1) {
    c.rect(cx - r, cy - r, cx + r, cy + r, colour);
  } else {
    c.circle(cx, cy, r, colour);
    // The animals are discs with two eyes, placed and sized in hundredths of the radius so that
    // they shrink with it.
    if (category == 0) {
      c.circle(cx - r * 36 / 100, cy - r * 27 / 100, r * 15 / 100, kInk);
      c.circle(cx + r * 36 / 100, cy - r * 27 / 100, r * 15 / 100, kInk);
    }
  }
  if (named)
    centred_text(c, kPageNames[category][n], height * 7 / 60, left, width, top + height * 88 / 100, kInk);
}

// A sheet of labels, two columns of five, inside a cutting frame that keeps off the paper's edge (no printer
// prints there).
Canvas label_sheet(int n) {
  Canvas c(L::kPictureWidth, L::kPictureHeight, kPaper);
  c.rect(6, 6, L::kPictureWidth - 6, L::kPictureHeight - 6, kInk);
  c.rect(8, 8, L::kPictureWidth - 8, L::kPictureHeight - 8, kPaper);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 2; ++column) {
      // The columns start at 12 and 92 and the rows at 12 to 188, each label 76 by 40 with 4
      // pixels between. These numbers do not follow the picture size, so a smaller page would need
      // them changed.
      const int left = 12 + column * 80, top = 12 + row * 44;
      c.rect(left, top, left + 76, top + 40, n == 0 ? 26 : 30);
      // Only the second sheet has a disc on its labels; the first is left plain.
      if (n == 1) c.circle(left + 38, top + 20, 12, printing_figure_colour(n));
    }
  return c;
}

// A printed page of a layout: its figures in cells parted by cutting lines, on white paper inside a frame.
Canvas page(int layout, int category, int n) {
  constexpr int kEdge = 3;
  // Starts as ink; the paper drawn 3 pixels inside leaves the frame.
  Canvas c(L::kPictureWidth, L::kPictureHeight, kInk);
  c.rect(kEdge, kEdge, L::kPictureWidth - kEdge, L::kPictureHeight - kEdge, kPaper);
  const PageShape shape = kPageShapes[layout];
  int top = kEdge;
  const int width = L::kPictureWidth - 2 * kEdge;
  if (shape.banner) {
    constexpr int kBanner = 56;
    // A layout with a banner has a single cell, so slot 0 is the page's only figure. The banner
    // takes that figure's colour and name, and the figure below is drawn without one.
    const int figure_n = printing_figure(layout, category, n, 0);
    c.rect(kEdge, kEdge, L::kPictureWidth - kEdge, kBanner, printing_figure_colour(figure_n));
    centred_text(c, kPageNames[category][figure_n], 32, kEdge, width, 42, kPaper);
    top = kBanner;
  }
  // The height is what remains between the banner, or the frame, and the bottom frame. Division
  // drops the remainder, so a few pixels may stay free at the right and bottom.
  const int cell_width = width / shape.across, cell_height = (L::kPictureHeight - kEdge - top) / shape.down;
  for (int y = 0; y < shape.down; ++y)
    for (int x = 0; x < shape.across; ++x) {
      const int left = kEdge + x * cell_width, cell_top = top + y * cell_height;
      // Lines are drawn on a cell's left and upper side, and only where another cell lies there,
      // so the outer edge keeps just the frame.
      if (x > 0) c.rect(left - 1, cell_top, left + 1, cell_top + cell_height, kInk);
      if (y > 0) c.rect(left, cell_top - 1, left + cell_width, cell_top + 1, kInk);
      // The slot counts along a row first: with two across, the cell at x 1, y 1 is slot 3.
      figure(c, category, printing_figure(layout, category, n, y * shape.across + x), left, cell_top,
             cell_width, cell_height, !shape.banner);
    }
  return c;
}

std::uint16_t id(int base, int p) {
  // The bit 0x4000 is joined to the picture's place in the whole list, so place 105 becomes
  // 0x4069. The place must stay below 0x4000, or its bits would mix with the mark.
  return static_cast<std::uint16_t>(0x4000 | (base + p));
}

void button(datakit::ScriptFileWriter& script, int record, std::uint16_t off, std::uint16_t on, int x, int y,
            std::int32_t code) {
  dc::ButtonSpec look;
  look.off = off;
  look.on = on;
  look.position = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  look.layer = 150;
  auto& rows = script.record(record);
  dc::button_record(rows, look);
  // The code goes into row 9, apart from the look; the category buttons below use the same row for
  // theirs.
  dc::long_row(rows, 9, code);
}

// The presenter at the room's corner, its mouth moving a few times; it ends by itself.
void intro_animation(datakit::ScriptRecordBuilder& record) {
  datakit::AnimationRecordBuilder a(record);
  a.layers(1);
  // Even steps show the talking picture and odd ones the idle picture, so the mouth opens three
  // times. Frames are numbered from 1, hence i + 1.
  for (std::int16_t i = 0; i < 6; ++i) {
    a.frame(static_cast<std::int16_t>(i + 1), 200)
        .layer(0, 0, kPresenterX, kPresenterY)
        .picture(picture_id(i % 2 == 0 ? kTalkShortA : kPresenterIdle));
  }
  // The last frame is idle too, so the presenter ends with its mouth at rest.
  a.frame(7, 200).layer(0, 0, kPresenterX, kPresenterY).picture(picture_id(kPresenterIdle));
}

}  // namespace

// The two goodbyes differ by whether something was printed. The goodbye record is filled through
// this function, so callers get the ids the script holds.
std::uint16_t printing_goodbye_sound(bool printed) {
  return sound_id(printed ? kGreetingSound : kShortVoice);
}
std::uint16_t printing_first_choice_sound() {
  return sound_id(kShortVoice);
}
std::uint16_t printing_hover_sound() {
  return sound_id(kShortVoice);
}

void add_printing_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  // Read before the block is appended: it is the place where the block will start, and the
  // records' picture ids are built on it.
  const int b = static_cast<int>(pictures.size());
  // Asking for the layout past the last gives the total, 62 with four layouts and five categories.
  // The category passed must not be the label one, which returns early with a sheet's place.
  std::vector<datakit::PictureSpec> added(static_cast<std::size_t>(page_picture(L::kLayoutCount, 0, 0)));
  Canvas background(640, 480, kSkyIndex);
  background.text("Print a picture", 30, -1, 44, kInk);
  added[kBackground] = background.picture_spec(false);
  // The ring is 10 pixels larger each way than a layout button; the frame's points below lie 5
  // pixels up and left, so it surrounds the button evenly.
  added[kFramePicture] =
      frame_ring(L::kLayoutWidth + 10, L::kLayoutHeight + 10, 4, kChosen).picture_spec(true);
  Canvas intro(340, 200, kPanel);
  intro.text("Choose a layout,", 24, -1, 80, kInk);
  intro.text("then a kind of picture", 24, -1, 120, kInk);
  added[kIntroPicture] = intro.picture_spec(false);
  added[kBackdrop] = frame_ring(L::kPictureWidth + 20, L::kPictureHeight + 20, 6, kPanel).picture_spec(true);
  Canvas printer(60, 50, 0);
  printer.rect(4, 18, 56, 42, 28);
  printer.rect(14, 2, 46, 20, kPaper);
  printer.rect(14, 34, 46, 50, kPaper);
  added[kDecoration] = printer.picture_spec(true);
  // Lists only the Off places; the loop writes the chosen look one place after each.
  const struct {
    int off;
    const char* label;
  } buttons[] = {{kLeaveOff, "Goodbye"},
                 {kPrintingPrintOff, "Print"},
                 {kNextCategoryOff, "Kinds >"},
                 {kPreviousCategoryOff, "< Kinds"},
                 {kNextPictureOff, "Next picture"}};
  for (const auto& [off, label] : buttons) {
    added[static_cast<std::size_t>(off)] =
        box(L::kButtonWidth, L::kButtonHeight, kButton, label).picture_spec(false);
    added[static_cast<std::size_t>(off + 1)] =
        box(L::kButtonWidth, L::kButtonHeight, kChosen, label).picture_spec(false);
  }
  for (int n = 0; n < L::kLayoutCount; ++n) {
    added[static_cast<std::size_t>(kFirstLayoutOff + n)] =
        box(L::kLayoutWidth, L::kLayoutHeight, kButton, kLayoutNames[n]).picture_spec(false);
    added[static_cast<std::size_t>(kFirstLayoutOn + n)] =
        box(L::kLayoutWidth, L::kLayoutHeight, kChosen, kLayoutNames[n]).picture_spec(false);
    added[static_cast<std::size_t>(kFirstPreview + n)] = layout_preview(n).picture_spec(false);
  }
  for (int c = 0; c < L::kCategoryCount; ++c) {
    added[static_cast<std::size_t>(kFirstCategoryOff + c)] =
        box(L::kCategoryWidth, L::kCategoryHeight, kButton, kCategoryNames[c]).picture_spec(false);
    added[static_cast<std::size_t>(kFirstCategoryOn + c)] =
        box(L::kCategoryWidth, L::kCategoryHeight, kChosen, kCategoryNames[c]).picture_spec(false);
  }
  // The layout passed here has no effect, since the sheets are shared by the layouts.
  for (int n = 0; n < kPrintingFigures[L::kLabelCategory]; ++n)
    added[static_cast<std::size_t>(page_picture(0, L::kLabelCategory, n))] =
        label_sheet(n).picture_spec(false);
  for (int layout = 0; layout < L::kLayoutCount; ++layout)
    for (int c = 0; c < L::kCategoryCount; ++c) {
      // The sheets are drawn already; without this they would be drawn over by page(), once for
      // each layout.
      if (c == L::kLabelCategory) continue;
      for (int n = 0; n < printing_pages(layout, c); ++n)
        added[static_cast<std::size_t>(page_picture(layout, c, n))] = page(layout, c, n).picture_spec(false);
    }
  // From here on, place p of the block is place b + p of the caller's list, as id() assumes.
  pictures.insert(pictures.end(), added.begin(), added.end());

  // The room's root record: each tag leads to one kind of child record, and rows sharing a tag
  // form a list, in the order they are added.
  auto& base = script.record(R::kBase);
  dc::long_row(base, 0, kBackgroundItem);
  dc::long_row(base, 1, kFrame);
  dc::long_row(base, 2, kIntro);
  for (int record :
       {kLeaveButton, kPrintButton, kNextCategoryButton, kPreviousCategoryButton, kNextPictureButton})
    dc::long_row(base, 3, record);
  for (int n = 0; n < L::kLayoutCount; ++n) dc::long_row(base, 4, kFirstLayout + n);
  for (int n = 0; n < L::kLayoutCount; ++n) dc::long_row(base, 5, kFirstPreviewItem + n);
  dc::long_row(base, 6, kBackdropItem);
  dc::long_row(base, 7, kDecorationItem);
  dc::long_row(base, 8, kFirstChoiceSounds);
  dc::long_row(base, 9, kGoodbyes);

  dc::script_item(script.record(kBackgroundItem), id(b, kBackground), {0, 0}, 0);
  auto& frame = script.record(kFrame);
  dc::long_row(frame, 0, id(b, kFramePicture));
  // One point for each layout, in the order of the layouts, so the rows must keep that order.
  for (int n = 0; n < L::kLayoutCount; ++n)
    dc::point_row(frame, 1,
                  {L::kLayoutX - 5, static_cast<std::int16_t>(L::kLayoutY + n * L::kLayoutStep - 5)});
  auto& intro_record = script.record(kIntro);
  dc::point_row(intro_record, 0, {L::kCategoryX, 110});
  for (int g = 0; g < kGrades; ++g) dc::long_row(intro_record, 1, id(b, kIntroPicture));
  button(script, kLeaveButton, id(b, kLeaveOff), id(b, kLeaveOn), L::kLeaveX, L::kLeaveY, 2);
  button(script, kPrintButton, id(b, kPrintingPrintOff), id(b, kPrintingPrintOn), L::kPrintX, L::kPrintY, 23);
  button(script, kNextCategoryButton, id(b, kNextCategoryOff), id(b, kNextCategoryOn), L::kNextCategoryX,
         L::kNextCategoryY, 37);
  button(script, kPreviousCategoryButton, id(b, kPreviousCategoryOff), id(b, kPreviousCategoryOn),
         L::kPreviousCategoryX, L::kPreviousCategoryY, 38);
  button(script, kNextPictureButton, id(b, kNextPictureOff), id(b, kNextPictureOn), L::kNextPictureX,
         L::kNextPictureY, 39);
  for (int n = 0; n < L::kLayoutCount; ++n) {
    auto& layout = script.record(kFirstLayout + n);
    dc::long_row(layout, 0, kFirstLayoutButton + n);
    dc::short_row(layout, 1, static_cast<std::int16_t>(n));
    // The same categories record for each grade, but a different one for each layout, because
    // their pages differ.
    for (int g = 0; g < kGrades; ++g) dc::long_row(layout, 2, R::kFirstCategories + n);
    // The layout buttons all carry code 6, so the code alone does not tell them apart; the
    // layout's own record links its button to its number.
    button(script, kFirstLayoutButton + n, id(b, kFirstLayoutOff + n), id(b, kFirstLayoutOn + n), L::kLayoutX,
           L::kLayoutY + n * L::kLayoutStep, 6);
    dc::script_item(script.record(kFirstPreviewItem + n), id(b, kFirstPreview + n),
                    {L::kPictureX, L::kPictureY}, 5);
  }
  // 10 pixels up and left of the picture, matching a ring drawn 20 pixels larger each way.
  dc::script_item(script.record(kBackdropItem), id(b, kBackdrop), {L::kPictureX - 10, L::kPictureY - 10}, 2);
  dc::script_item(script.record(kDecorationItem), id(b, kDecoration), {560, 15}, 5);
  for (int row = 0; row < 3; ++row)
    dc::long_row(script.record(kFirstChoiceSounds), 0, printing_first_choice_sound());
  // The goodbye after printing is the first row and the one without printing the second.
  dc::long_row(script.record(kGoodbyes), 0, printing_goodbye_sound(true));
  dc::long_row(script.record(kGoodbyes), 0, printing_goodbye_sound(false));

  for (int c = 0; c < L::kCategoryCount; ++c) {
    dc::ButtonSpec look;
    look.off = id(b, kFirstCategoryOff + c);
    look.on = id(b, kFirstCategoryOn + c);
    look.position = {L::kCategoryX, static_cast<std::int16_t>(L::kCategoryY + c * L::kCategoryStep)};
    look.layer = 150;
    auto& item = script.record(R::kFirstCategoryButton + c);
    dc::button_record(item, look);
    // Row 8 holds the hover sound, which button() does not write, so these buttons are built here
    // step by step.
    dc::long_row(item, 8, printing_hover_sound());
    dc::long_row(item, 9, 24);
  }
  // Each layout's categories: the same buttons, its own pages, each page its own preview.
  for (int layout = 0; layout < L::kLayoutCount; ++layout) {
    auto& categories = script.record(R::kFirstCategories + layout);
    for (int c = 0; c < L::kCategoryCount; ++c) {
      // One record for each pair of layout and category: layout 2, category 3 is 2 * 5 + 3 = 13
      // after the first.
      const int record = R::kFirstCategory + layout * L::kCategoryCount + c;
      dc::long_row(categories, 0, R::kFirstCategoryButton + c);
      // Categories are numbered from 1 in this row, while the layouts' numbers above start at 0.
      dc::short_row(categories, 1, static_cast<std::int16_t>(c + 1));
      dc::long_row(categories, 3, record);
      auto& category = script.record(record);
      dc::point_row(category, 0, {L::kPictureX, L::kPictureY});
      // Tags 1 and 2 get the same pictures in the same order, so preview n and page n stay
      // together; both lists must keep equal length.
      for (int tag : {1, 2})
        for (int n = 0; n < printing_pages(layout, c); ++n)
          dc::long_row(category, tag, id(b, page_picture(layout, c, n)));
    }
  }
  intro_animation(script.record(R::kIntroAnimation));
}

std::pair<std::string, std::string> printing_tour() {
  TourScript tour("Sign a child in, print a category of pictures and a label sheet, go home and leave.");
  const auto click = TourScript::click;
  tour.sign_in_and_open_door('P', 17);
  tour.line(11400, click(320, 240), "cuts the door line short");
  // The second layout puts two figures on a page, which gives the animals the second page that the
  // later click moves on to.
  tour.line(12500, click(L::kLayoutX + 40, L::kLayoutY + L::kLayoutStep + 20), "the second layout");
  tour.line(13000, "screenshot printing-layout");
  tour.line(13500, click(L::kCategoryX + 40, L::kCategoryY + 20), "the animals");
  tour.line(14000, click(L::kNextPictureX + 40, L::kNextPictureY + 20), "the next page of animals");
  tour.line(14300, "screenshot printing-category");
  tour.line(14500, click(L::kPrintX + 40, L::kPrintY + 20), "prints the animals, two to a page");
  // The printer's status box takes the clicks made while it prints.
  for (int turn = 0; turn < 4; ++turn)
    tour.line(15600 + turn * 300, click(L::kNextCategoryX + 40, L::kNextCategoryY + 20), "the next kind");
  // The four clicks before this go from category 0, the animals, to category 4, the labels;
  // another category added between them would need another click.
  tour.line(17000, click(L::kPrintX + 40, L::kPrintY + 20), "prints the first label sheet");
  tour.line(17300, "screenshot printing-labels");
  tour.line(17800, click(L::kLeaveX + 40, L::kLeaveY + 20), "goodbye");
  tour.line(18100, click(320, 240), "cuts the goodbye short");
  tour.leave_from_hub(20000);
  return tour.named("17-printing.script");
}

}  // namespace demo::lumora
