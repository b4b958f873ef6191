/*
 * Wraps a platform font that is opened when first needed, measures text with it and draws on the
 * canvas it is attached to. Attach borrows the canvas's DC, whose position serves as the pen, and
 * Detach gives it back; moving and drawing do nothing in between attachments. Drawing adds the
 * canvas origin to the pen, clips to its device clip and moves the pen on by the advance. When the
 * platform font cannot be opened, measuring falls back to zero or to the stored metrics.
 */
#include "framework/graphics/font.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "framework/graphics/canvas.h"
#include "platform/screen/box_text_drawing.h"
#include "platform/screen/fonts.h"

namespace {

// A positive count is not checked against the terminator, so the caller must supply that many
// readable bytes. Zero or less takes the whole string.
std::string_view Run(const char* text, int count) {
  if (text == nullptr) return {};
  if (count <= 0) return std::string_view(text);
  return std::string_view(text, static_cast<std::size_t>(count));
}

}  // namespace

MMFont::MMFont(const char* face, int height, int weight, bool italic, bool underline)
    : height_(height), weight_(weight), italic_(italic), underline_(underline) {
  faceName_ = face == nullptr ? "" : std::string(face).substr(0, kMaxFaceName);
}

const plat::Font* MMFont::Face() const {
  if (!opened_) {
    // Set before the attempt, so a failed open is not retried and later calls keep returning null.
    // Const measuring methods can trigger the open.
    opened_ = true;
    plat::FontRequest request;
    request.face = faceName_;
    request.pixel_height = height_;
    request.weight = weight_;
    request.italic = italic_;
    request.underline = underline_;
    font_ = plat::Font::open(request);
  }
  return font_.get();
}

MMFont::~MMFont() {
  // Uses the canvas pointer to return the DC lock, so a canvas must let go of its font before it
  // is destroyed.
  if (canvas_ != nullptr) Detach();
}

// A font serves one canvas at a time, so an earlier attachment gives its DC back first. The canvas
// must not be null.
void MMFont::Attach(MMCanvas* canvas) {
  if (canvas_ != nullptr) Detach();
  canvas_ = canvas;
  dc_ = canvas->GetDC();
  // Measured once: the same font keeps the same metrics on every canvas.
  if (!metricsValid_ && Face() != nullptr) {
    const plat::FontMetrics& m = Face()->metrics();
    ascent_ = static_cast<std::int16_t>(m.ascent);
    descent_ = static_cast<std::int16_t>(m.descent);
    // Internal leading is the room above the capitals: ascent 13 with leading 3 gives cap height
    // 10.
    capHeight_ = static_cast<std::int16_t>(m.ascent - m.internal_leading);
    lineHeight_ = static_cast<std::int16_t>(m.height + m.external_leading);
    metricsValid_ = true;
  }
}

// Does nothing to a font that is not attached. The canvas's own font pointer is cleared by
// MMCanvas::ReleaseFont, not here.
int MMFont::Detach() {
  if (canvas_ != nullptr) canvas_->ReleaseDC();
  canvas_ = nullptr;
  dc_ = nullptr;
  return 0;
}

std::int16_t MMFont::MeasureText(const char* text, int count) const {
  const std::string_view run = Run(text, count);
  if (run.empty() || Face() == nullptr) return 0;
  // A name from a class list may keep letters of another script (box text): they are measured and drawn too.
  return static_cast<std::int16_t>(plat::box_text_width(*Face(), run));
}

// The stored ascent is the lower limit and taller ink raises it. That value is filled in by
// Attach, so ask an attached font.
std::int16_t MMFont::GetTextAscent(const char* text) const {
  if (text == nullptr || Face() == nullptr) return ascent_;
  return static_cast<std::int16_t>(std::max<int>(ascent_, plat::box_text_ink_above(*Face(), text)));
}

std::int16_t MMFont::GetTextDescent(const char* text) const {
  if (text == nullptr || Face() == nullptr) return descent_;
  return static_cast<std::int16_t>(std::max<int>(descent_, plat::box_text_ink_below(*Face(), text)));
}

// Tells how far to move a text down so that its ink fits into the cap height plus capRoom. With
// ascent 13, internal leading 3, ink 16 above the baseline and capRoom 2, the drop is 16 - 10 - 2
// = 4. Ink within the ascent needs none.
std::int16_t MMFont::GetTextDrop(const char* text, int capRoom) const {
  if (text == nullptr || Face() == nullptr) return 0;
  const plat::FontMetrics& m = Face()->metrics();
  const int above = plat::box_text_ink_above(*Face(), text);
  if (above <= m.ascent) return 0;
  const int capHeight = m.ascent - m.internal_leading;
  return static_cast<std::int16_t>(std::max(0, above - capHeight - capRoom));
}

bool MMFont::DrawsWhole(const char* text) const {
  return text == nullptr || Face() == nullptr || plat::box_text_drawn_whole(*Face(), text);
}

// `out` needs one entry more than there are characters: advances 6, 7 and 5 give 0, 6, 13, 18, the
// last being the end of the text. Without a platform font all entries are 0.
void MMFont::GetCharPositions(std::int16_t* out, const char* text, int count) const {
  const std::string_view run = Run(text, count);
  out[0] = 0;
  const plat::Font* font = Face();
  for (std::size_t i = 0; i < run.size(); ++i) {
    const int advance = font == nullptr ? 0 : font->advance(static_cast<std::uint8_t>(run[i]));
    out[i + 1] = static_cast<std::int16_t>(out[i] + advance);
  }
}

std::int16_t MMFont::GetLeftOverhang(std::uint8_t character) const {
  if (Face() == nullptr) return 0;
  // A negative `a` means the glyph starts left of the pen, so -2 is an overhang of 2; a positive
  // one is plain spacing and counts as 0.
  const int a = Face()->abc(character).a;
  return static_cast<std::int16_t>(a < 0 ? -a : 0);
}

std::int16_t MMFont::GetRightOverhang(std::uint8_t character) const {
  if (Face() == nullptr) return 0;
  const int c = Face()->abc(character).c;
  return static_cast<std::int16_t>(c < 0 ? -c : 0);
}

void MMFont::MoveTo(MMPoint p) {
  if (dc_ != nullptr) dc_->position = p;
}

MMPoint MMFont::GetPosition() const {
  return dc_ != nullptr ? dc_->position : MMPoint{};
}

void MMFont::DrawText(std::uint8_t colour, const char* text, int count) {
  const std::string_view run = Run(text, count);
  const plat::Font* font = Face();
  if (canvas_ == nullptr || dc_ == nullptr || font == nullptr || run.empty()) return;
  MMPixelBuffer buffer;
  canvas_->LockPixels(buffer);
  const MMRect clip = canvas_->DeviceClip();
  const MMPoint origin = canvas_->GetOrigin();
  const plat::Rect deviceClip{clip.left, clip.top, clip.right, clip.bottom};
  // The position is kept in local coordinates while the surface and clip are in buffer pixels, so
  // the origin is added here and stays out of the position updated below.
  const plat::Point pen{dc_->position.x + origin.x, dc_->position.y + origin.y};
  int advance = 0;
  if (canvas_->GetBitsPerPixel() == 24) {
    // A 24-bit canvas takes the colour the index names in its colour table.
    const MMPaletteEntry& c = canvas_->GetPalette().entries[colour];
    const plat::Surface24 surface{buffer.base, buffer.width, buffer.height, buffer.stride};
    advance = plat::draw_box_text(*font, surface, deviceClip, pen, plat::Rgb{c.red, c.green, c.blue}, run);
  } else {
    const plat::Surface8 surface{buffer.base, buffer.width, buffer.height, buffer.stride};
    advance = plat::draw_box_text(*font, surface, deviceClip, pen, colour, run);
  }
  // The DC lock taken by Attach is still held, so the access state goes back to kAccessDC here.
  canvas_->UnlockPixels();
  // The text position moves on past the text, as for the next run on the same line.
  dc_->position.x = static_cast<std::int16_t>(dc_->position.x + advance);
}
