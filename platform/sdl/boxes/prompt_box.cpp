/*
 * Draws a box into a memory picture and holds the state behind a text prompt and a list choice.
 * draw lays out caption, lines, entry field and buttons from top to bottom and records their
 * rectangles in the BoxPicture, so that button_at and line_at test clicks against what was really
 * drawn. TextPromptEditor and ListChooser draw nothing: their handle returns true when the text or
 * the rows shown changed, and an answer shows in their state instead. Once answered, they ignore
 * further events.
 */
#include "platform/sdl/boxes/prompt_box.h"

#include <algorithm>
#include <utility>

#include "platform/screen/box_text_drawing.h"
#include "platform/screen/code_page.h"
#include "platform/screen/raster.h"

namespace plat::sdl {
namespace {

constexpr int kBoxWidth = 360;
constexpr int kPad = 8;
constexpr Rgb kFace{212, 208, 200};
constexpr Rgb kCaption{0, 0, 128};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kShadow{128, 128, 128};

void fill(const Surface24& s, Rect r, Rgb colour) {
  // Right and bottom edges are exclusive. Clipping here lets callers pass rectangles that reach
  // past the surface.
  r = intersect(r, {0, 0, s.width, s.height});
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) s.set(x, y, colour);
  }
}

const Font* box_font() {
  // Opened on first use and kept for the process. The result can be null, so the drawing code
  // tests it and still lays out the box without text.
  static const std::unique_ptr<Font> font = Font::open({"Arial", 14, 400, false, false});
  return font.get();
}

const Font* caption_font() {
  static const std::unique_ptr<Font> font = Font::open({"Arial", 14, 700, false, false});
  return font.get();
}

}  // namespace

namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;

void frame(const Surface24& s, Rect r, Rgb colour) {
  fill(s, {r.left, r.top, r.right, r.top + 1}, colour);
  fill(s, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
  fill(s, {r.left, r.top, r.left + 1, r.bottom}, colour);
  fill(s, {r.right - 1, r.top, r.right, r.bottom}, colour);
}

// A raised button with its label centred; the default one has a black frame around it.
void draw_button(const Surface24& s, Rect r, const std::string& label, bool is_default, const Font* font) {
  if (is_default) {
    frame(s, r, kBlack);
    // The black frame uses up the outermost pixel, so the button shrinks by one on each side and
    // stays within its recorded rectangle.
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  // Each fill leaves a strip of the one before: black at the right and bottom, white at the left
  // and top, grey inside the black, and the face in the middle.
  fill(s, r, kBlack);
  fill(s, {r.left, r.top, r.right - 1, r.bottom - 1}, kWhite);
  fill(s, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kShadow);
  fill(s, {r.left + 1, r.top + 1, r.right - 2, r.bottom - 2}, kFace);
  if (!font) return;
  const int x = r.left + (r.width() - font->text_width(label)) / 2;
  // Text is placed by its baseline, hence the ascent. With height 16 and ascent 13 in a 23 pixel
  // button, the text starts 3 below the top and its baseline is at 16.
  const int y = r.top + (r.height() - font->metrics().height) / 2 + font->metrics().ascent;
  font->draw(s, r, {x, y}, kBlack, label);
}

constexpr int kScrollBarWidth = 14;

int line_height_of(const Font* font) {
  return font ? font->metrics().height + 2 : 16;
}

// The height of a box without its lines of text.
int height_without_lines(const BoxContent& content, bool entry) {
  const int line_height = line_height_of(box_font());
  const int caption_height = line_height + 4;
  const int entry_height = entry ? line_height + 6 + kPad : 0;
  const int buttons_height = content.buttons.empty() ? 0 : kButtonHeight + kPad;
  return caption_height + kPad + entry_height + buttons_height + kPad;
}

bool has_scroll_bar(const BoxContent& content) {
  return content.list && content.list->items > content.list->rows;
}

// The scroll bar's track beside the list's rows, and the thumb that stands for the rows shown.
void draw_scroll_bar(const Surface24& s, BoxPicture& box, const ListView& list) {
  // Needs a rectangle for every row of the list; draw checks that before calling.
  const Rect first = box.lines[static_cast<std::size_t>(list.first_line)];
  const Rect last = box.lines[static_cast<std::size_t>(list.first_line + list.rows - 1)];
  box.scroll_track = {box.width - kPad - kScrollBarWidth, first.top, box.width - kPad, last.bottom};
  const Rect& track = box.scroll_track;
  // Multiplying before dividing keeps the fraction. With 20 items, 5 rows, first item 10 and a
  // track 100 high, the thumb runs from 50 to 75.
  const int top = track.top + track.height() * list.first_item / list.items;
  const int bottom = track.top + track.height() * (list.first_item + list.rows) / list.items;
  // A long list would shrink the thumb to nothing: 5 rows of 1000 on a track of 100 give 0 pixels
  // at the top. It gets 8 instead, unless the track ends sooner.
  box.scroll_thumb = {track.left, top, track.right, std::max(bottom, std::min(top + 8, track.bottom))};
  fill(s, track, kShadow);
  fill(s, {track.left + 1, track.top + 1, track.right - 1, track.bottom - 1}, {232, 232, 232});
  draw_button(s, box.scroll_thumb, "", false, nullptr);
  // The rows end before the bar: a click on it is no click on an item.
  for (int i = 0; i < list.rows; ++i)
    box.lines[static_cast<std::size_t>(list.first_line + i)].right = track.left - 2;
}

BoxPicture draw(const BoxContent& content, bool entry, const std::string& entry_text, bool caret_on) {
  const Font* font = box_font();
  const Font* bold = caption_font();
  const int line_height = line_height_of(font);
  const int caption_height = line_height + 4;
  const int entry_height = entry ? line_height + 6 + kPad : 0;
  const int buttons = static_cast<int>(content.buttons.size());
  // Lines are as tall as the marks of their letters reach above and below the font's own.
  int marks_above = 0, marks_below = 0;
  // The largest excess over all lines counts, so every line gets the same height. It is measured
  // before any line is cut.
  for (const std::string& line : content.lines) {
    if (!font) break;
    marks_above = std::max(marks_above, box_text_ink_above(*font, line) - font->metrics().ascent);
    marks_below = std::max(marks_below, box_text_ink_below(*font, line) - font->metrics().descent);
  }
  const int text_line_height = line_height + marks_above + marks_below;
  std::vector<std::string> lines = content.lines;
  if (content.max_height > 0) {
    // With max_height 300, 67 taken by the other parts and lines of 16, 233 / 16 leaves 14 lines.
    // One line stays even when there is no room for it.
    const auto fit = static_cast<std::size_t>(
        std::max(1, (content.max_height - height_without_lines(content, entry)) / text_line_height));
    if (lines.size() > fit) {
      lines.resize(fit);
      // Added before the widths are measured, so the dots count towards the box's width.
      lines.back() += "...";
    }
  }
  const bool scroll_bar = has_scroll_bar(content);
  const int text_margin = 2 * kPad + (scroll_bar ? kScrollBarWidth + kPad : 0);
  int width = kBoxWidth;
  for (const std::string& line : lines) {
    if (font) width = std::max(width, box_text_width(*font, line) + text_margin);
  }
  // Five buttons need 5 * 83 + 16 = 431 pixels, more than the usual 360.
  width = std::max(width, buttons * (kButtonWidth + kButtonGap) + 2 * kPad);
  // A max_width below kBoxWidth has no effect: 200 still gives a box 360 wide.
  width = std::min(width, std::max(kBoxWidth, content.max_width));
  BoxPicture box;
  box.width = width;
  box.height = height_without_lines(content, entry) + static_cast<int>(lines.size()) * text_line_height;
  box.rgb.assign(static_cast<std::size_t>(box.width) * box.height * 3, 0);
  // Points into box.rgb, which must not be resized while s is in use. Rows have no padding, as
  // WindowStage::show expects.
  const Surface24 s{box.rgb.data(), box.width, box.height, 3L * box.width};
  const Rect all{0, 0, box.width, box.height};
  fill(s, all, kShadow);
  fill(s, {0, 0, box.width - 1, box.height - 1}, kWhite);
  fill(s, {1, 1, box.width - 1, box.height - 1}, kFace);
  fill(s, {3, 3, box.width - 3, caption_height}, kCaption);
  if (bold) draw_box_text(*bold, s, all, {kPad, 3 + bold->metrics().ascent + 1}, kWhite, content.caption);
  int y = caption_height + kPad;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    box.lines.push_back({3, y, box.width - 3, y + text_line_height});
    y += text_line_height;
  }
  // Comes after the line rectangles exist and before the text is drawn, because it shortens the
  // rows that the text is drawn into. When max_height cut off some of the list's rows, the bar is
  // left out, since indexing them would run past the end of the lines.
  if (scroll_bar && content.list->first_line + content.list->rows <= static_cast<int>(lines.size()))
    draw_scroll_bar(s, box, *content.list);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Rect& line = box.lines[i];
    if (font)
      draw_box_text(*font, s, line, {kPad, line.top + marks_above + font->metrics().ascent}, kBlack,
                    lines[i]);
  }
  if (entry) {
    const Rect field{kPad, y + 2, box.width - kPad, y + 2 + line_height + 4};
    fill(s, field, kShadow);
    fill(s, {field.left + 1, field.top + 1, field.right, field.bottom}, kWhite);
    const Rect inside{field.left + 3, field.top + 1, field.right - 3, field.bottom - 1};
    // A text wider than the field shows its end, where the caret is.
    const int text_width = font ? font->text_width(entry_text) : 0;
    // Never moves the text right, only left. A field 330 wide inside with text of 400 gives min(0,
    // 327 - 400) = -73, so the text ends at 327 and the last 3 pixels have room for the caret.
    const int x = inside.left + std::min(0, inside.width() - 3 - text_width);
    if (font) font->draw(s, inside, {x, field.top + 3 + font->metrics().ascent}, kBlack, entry_text);
    if (caret_on)
      fill(s, intersect({x + text_width, field.top + 2, x + text_width + 1, field.bottom - 2}, inside),
           kBlack);
    y += entry_height;
  }
  if (buttons > 0) {
    // Two buttons take 2 * 75 + 8 = 158 pixels; in a box of 360 they start at 101 and 184.
    const int row_width = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
    int x = (box.width - row_width) / 2;
    const int top = y + kPad;
    for (int i = 0; i < buttons; ++i) {
      const Rect r{x, top, x + kButtonWidth, top + kButtonHeight};
      // Pushed in the order of content.buttons, so the index button_at returns is also the index
      // of the label.
      box.buttons.push_back(r);
      draw_button(s, r, content.buttons[static_cast<std::size_t>(i)], i == content.default_button, font);
      x += kButtonWidth + kButtonGap;
    }
  }
  // Drawn blue, green, red as the raster surfaces keep it; shown red, green, blue.
  for (std::size_t i = 0; i + 2 < box.rgb.size(); i += 3) std::swap(box.rgb[i], box.rgb[i + 2]);
  return box;
}

// Gives the first rectangle that holds the point, or -1 when none does or the list is empty.
int index_at(const std::vector<Rect>& rects, Point p) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(p)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

BoxPicture draw_box(const std::string& caption, const std::vector<std::string>& lines, bool entry,
                    const std::string& entry_text, bool caret_on) {
  BoxContent content;
  content.caption = caption;
  content.lines = lines;
  // Equal to the least width, so long lines do not widen this kind of box.
  content.max_width = kBoxWidth;
  return draw(content, entry, entry_text, caret_on);
}

BoxPicture draw_box(const BoxContent& content) {
  return draw(content, false, "", false);
}

// Counts the lines already in content as taken and returns how many more fit below them, at least
// 1. With 67 for the other parts, two lines of 16 and max_height 300, (300 - 99) / 16 gives 12.
int lines_that_fit(const BoxContent& content, int max_height) {
  const int line_height = line_height_of(box_font());
  const int used =
      height_without_lines(content, false) + static_cast<int>(content.lines.size()) * line_height;
  return std::max(1, (max_height - used) / line_height);
}

int button_at(const BoxPicture& box, Point p) {
  return index_at(box.buttons, p);
}

int line_at(const BoxPicture& box, Point p) {
  return index_at(box.lines, p);
}

// A click is a press and a release on the same button. Pressed on 1 and let go on 1 returns 1; let
// go on 2 or outside (-1) returns -1. Each release forgets the press.
int ButtonClicks::handle(bool down, int button) {
  if (down) {
    pressed_ = button;
    return -1;
  }
  const int clicked = button >= 0 && button == pressed_ ? button : -1;
  pressed_ = -1;
  return clicked;
}

TextPromptEditor::TextPromptEditor(std::string initial) : text_(std::move(initial)) {
  if (text_.size() > kMaxLength) text_.resize(kMaxLength);
}

bool TextPromptEditor::handle(const SDL_Event& event) {
  if (state_ != State::Editing) return false;
  switch (event.type) {
    case SDL_TEXTINPUT: {
      // SDL delivers UTF-8, but the text is kept with one byte for each character, so cutting it
      // to the room left or removing the last byte never splits a character.
      const std::string typed = utf8_to_cp1252(event.text.text);
      const std::size_t room = kMaxLength - text_.size();
      text_ += typed.substr(0, room);
      return !typed.empty() && room > 0;
    }
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
          if (text_.empty()) return false;
          text_.pop_back();
          return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          // A repeat does not answer, so a key that is merely held down cannot accept the prompt.
          if (event.key.repeat == 0) state_ = State::Accepted;
          return false;
        case SDLK_ESCAPE:
          if (event.key.repeat == 0) state_ = State::Cancelled;
          return false;
        default:
          return false;
      }
    case SDL_QUIT:
      state_ = State::Cancelled;
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) state_ = State::Cancelled;
      return false;
    default:
      return false;
  }
}

// An initial choice or row count out of range is pulled into it. An empty list starts out Refused,
// with chosen_ 0 and rows_ 1. The clamps read items_, as the parameter has been moved from, so
// items_ must be declared before them.
ListChooser::ListChooser(std::vector<std::string> items, int initial, int rows)
    : items_(std::move(items)),
      chosen_(std::clamp(initial, 0, std::max(0, static_cast<int>(items_.size()) - 1))),
      rows_(std::clamp(rows, 1, std::max(1, static_cast<int>(items_.size())))) {
  if (items_.empty()) state_ = State::Refused;
  show_chosen();
}

// Moves the view by the least that brings the chosen item into it: with 5 rows from item 0,
// choosing item 5 makes item 1 the first.
void ListChooser::show_chosen() {
  if (chosen_ < first_) first_ = chosen_;
  if (chosen_ >= first_ + rows_) first_ = chosen_ - rows_ + 1;
}

bool ListChooser::scroll(int rows) {
  // Stops with the last page full: 20 items in 5 rows scroll no further than first item 15. Only
  // the view moves, so the chosen item may leave it until an arrow key changes the choice.
  const int first = std::clamp(first_ + rows, 0, std::max(0, size() - rows_));
  if (first == first_) return false;
  first_ = first;
  return true;
}

bool ListChooser::handle(const SDL_Event& event) {
  if (state_ != State::Choosing) return false;
  const int last = static_cast<int>(items_.size()) - 1;
  if (event.type == SDL_KEYDOWN) {
    switch (event.key.keysym.sym) {
      case SDLK_UP:
        if (chosen_ == 0) return false;
        --chosen_;
        show_chosen();
        return true;
      case SDLK_DOWN:
        if (chosen_ == last) return false;
        ++chosen_;
        show_chosen();
        return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (event.key.repeat == 0) state_ = State::Accepted;
        return false;
      case SDLK_ESCAPE:
        if (event.key.repeat == 0) state_ = State::Refused;
        return false;
      default:
        return false;
    }
  }
  // A notch of the wheel moves three rows; turned away from the person, the list goes up.
  if (event.type == SDL_MOUSEWHEEL) {
    // SDL reports a flipped wheel with its sign reversed, so it is turned back here. One notch up
    // is then 1, which scrolls by -3 rows.
    const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
    return scroll(-3 * notches);
  }
  if (event.type == SDL_QUIT ||
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    state_ = State::Refused;
  }
  return false;
}

// item counts from the start of the whole list, not from the first row shown. False means nothing
// changed, which includes picking the item already chosen.
bool ListChooser::pick(int item) {
  if (state_ != State::Choosing || item < 0 || item >= static_cast<int>(items_.size()) || item == chosen_)
    return false;
  chosen_ = item;
  return true;
}

void ListChooser::accept() {
  // Only an open choice can be accepted, so a refusal stands, including that of an empty list.
  if (state_ == State::Choosing) state_ = State::Accepted;
}

void ListChooser::refuse() {
  if (state_ == State::Choosing) state_ = State::Refused;
}

std::vector<std::string> ListChooser::lines() const {
  std::vector<std::string> out;
  // Line i of the result is item first_ + i, which is how a clicked row leads back to its item. An
  // empty list gives no lines.
  const int end = std::min(size(), first_ + rows_);
  for (int i = first_; i < end; ++i) {
    out.push_back((i == chosen_ ? "> " : "   ") + items_[static_cast<std::size_t>(i)]);
  }
  return out;
}

}  // namespace plat::sdl
