/*
 * Draws a dialog box into a 24-bit pixel buffer and keeps the state of two dialogs driven by SDL
 * events: a line of typed text and a choice from a list. Both handle methods answer true only when
 * the text or the choice changed, so that the picture needs drawing again. Accepting or cancelling
 * answers false and shows only in the state, which has to be checked after each event. Once a
 * dialog has left its first state it takes no more events.
 */
#include "platform/sdl/prompt_box.h"

#include <algorithm>

#include "platform/screen/raster.h"
#include "platform/sdl/cp1252.h"

namespace plat::sdl {
namespace {

constexpr int kBoxWidth = 360;
constexpr int kPad = 8;
constexpr Rgb kFace{212, 208, 200};
constexpr Rgb kCaption{0, 0, 128};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kShadow{128, 128, 128};

// Clips the rectangle to the surface first, so callers may pass one that reaches over the edge.
// Right and bottom are exclusive.
void fill(const Surface24& s, Rect r, Rgb colour) {
  r = intersect(r, {0, 0, s.width, s.height});
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) s.set(x, y, colour);
  }
}

// Opened on the first call and kept until the program exits. A failed open is not tried again, so
// every caller must cope with null.
const Font* box_font() {
  static const std::unique_ptr<Font> font = Font::open({"Arial", 14, 400, false, false});
  return font.get();
}

const Font* caption_font() {
  static const std::unique_ptr<Font> font = Font::open({"Arial", 14, 700, false, false});
  return font.get();
}

}  // namespace

BoxPicture draw_box(const std::string& caption, const std::vector<std::string>& lines, bool entry,
                    const std::string& entry_text, bool caret_on) {
  const Font* font = box_font();
  const Font* bold = caption_font();
  // Without a font the rows fall back to 16 pixels, so the box keeps a usable layout and merely
  // lacks its text.
  const int line_height = font ? font->metrics().height + 2 : 16;
  const int caption_height = line_height + 4;
  const int entry_height = entry ? line_height + 6 + kPad : 0;
  BoxPicture box;
  box.width = kBoxWidth;
  // With 16-pixel rows, two lines and an entry: 20 caption + 8 + 32 lines + 30 entry + 8 = 98
  // pixels.
  box.height = caption_height + kPad + static_cast<int>(lines.size()) * line_height + entry_height + kPad;
  box.rgb.assign(static_cast<std::size_t>(box.width) * box.height * 3, 0);
  const Surface24 s{box.rgb.data(), box.width, box.height, 3L * box.width};
  const Rect all{0, 0, box.width, box.height};
  // Each fill leaves a one-pixel edge of the one before: shadow stays on the right and bottom,
  // white on the left and top. The order matters.
  fill(s, all, kShadow);
  fill(s, {0, 0, box.width - 1, box.height - 1}, kWhite);
  fill(s, {1, 1, box.width - 1, box.height - 1}, kFace);
  fill(s, {3, 3, box.width - 3, caption_height}, kCaption);
  if (bold) bold->draw(s, all, {kPad, 3 + bold->metrics().ascent + 1}, kWhite, caption);
  int y = caption_height + kPad;
  for (const std::string& line : lines) {
    if (font) font->draw(s, all, {kPad, y + font->metrics().ascent}, kBlack, line);
    y += line_height;
  }
  if (entry) {
    // The field is line_height + 4 high and starts 2 below the lines; the kPad left over from
    // entry_height separates it from the bottom padding.
    const Rect field{kPad, y + 2, box.width - kPad, y + 2 + line_height + 4};
    fill(s, field, kShadow);
    fill(s, {field.left + 1, field.top + 1, field.right, field.bottom}, kWhite);
    const Rect inside{field.left + 3, field.top + 1, field.right - 3, field.bottom - 1};
    // A text wider than the field shows its end, where the caret is.
    const int width = font ? font->text_width(entry_text) : 0;
    // The field's inside is 338 pixels wide, which leaves 335 for text. A text of 400 starts 65 to
    // the left of the inside, putting the caret 3 pixels before its right edge; one of 335 or less
    // starts at the left.
    const int x = inside.left + std::min(0, inside.width() - 3 - width);
    if (font) font->draw(s, inside, {x, field.top + 3 + font->metrics().ascent}, kBlack, entry_text);
    if (caret_on)
      fill(s, intersect({x + width, field.top + 2, x + width + 1, field.bottom - 2}, inside), kBlack);
  }
  return box;
}

// The cut keeps text_ within kMaxLength from the start, so the subtraction for the room left in
// handle cannot wrap below zero.
TextPromptEditor::TextPromptEditor(std::string initial) : text_(std::move(initial)) {
  if (text_.size() > kMaxLength) text_.resize(kMaxLength);
}

bool TextPromptEditor::handle(const SDL_Event& event) {
  if (state_ != State::Editing) return false;
  switch (event.type) {
    case SDL_TEXTINPUT: {
      const std::string typed = utf8_to_cp1252(event.text.text);
      const std::size_t room = kMaxLength - text_.size();
      // Typed text beyond the room left is dropped, not refused as a whole; with no room at all
      // nothing changes and the answer is false.
      text_ += typed.substr(0, room);
      return !typed.empty() && room > 0;
    }
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
          if (text_.empty()) return false;
          // Typed text is stored as one byte per character, so dropping a byte removes a whole
          // character.
          text_.pop_back();
          return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          state_ = State::Accepted;
          return false;
        case SDLK_ESCAPE:
          state_ = State::Cancelled;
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

// An initial choice out of range moves to the nearest item: 9 among three items becomes 2, and -1
// becomes 0. An empty list is refused at once, as there is nothing to choose.
ListChooser::ListChooser(std::vector<std::string> items, int initial)
    : items_(std::move(items)),
      chosen_(std::clamp(initial, 0, std::max(0, static_cast<int>(items_.size()) - 1))) {
  if (items_.empty()) state_ = State::Refused;
}

bool ListChooser::handle(const SDL_Event& event) {
  if (state_ != State::Choosing) return false;
  // Never negative here, since an empty list has already left the Choosing state.
  const int last = static_cast<int>(items_.size()) - 1;
  if (event.type == SDL_KEYDOWN) {
    switch (event.key.keysym.sym) {
      case SDLK_UP:
        // The choice stops at either end of the list instead of wrapping round.
        if (chosen_ == 0) return false;
        --chosen_;
        return true;
      case SDLK_DOWN:
        if (chosen_ == last) return false;
        ++chosen_;
        return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        state_ = State::Accepted;
        return false;
      case SDLK_ESCAPE:
        state_ = State::Refused;
        return false;
      default:
        return false;
    }
  }
  if (event.type == SDL_QUIT ||
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    state_ = State::Refused;
  }
  return false;
}

// Built afresh from the current choice on each call, so rows fetched earlier go stale once handle
// answers true.
std::vector<std::string> ListChooser::lines() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    out.push_back((static_cast<int>(i) == chosen_ ? "> " : "   ") + items_[i]);
  }
  return out;
}

}  // namespace plat::sdl
