// The title's text, drawn from the glyph sheet into any picture.
#include "adventure/game.h"
#include "adventure/media/media_texts.h"
#include "adventure/text/glyph_sheet.h"

namespace vorrit {

namespace {

constexpr const char* kGlyphSheetFile = "tsl400\\text.pcx";

}  // namespace

// The sheet goes into the second half of the decode buffer, which holds a whole 640 x 480 picture.
bool Game::LoadGlyphSheet() {
  // Cleared first, so that a failed load leaves the drawing calls without effect instead of using
  // a half-filled sheet.
  glyph_sheet_loaded_ = false;
  // Both halves must exist, as the sheet starts kScreenBytes into the buffer.
  if (decode_.size() < 2 * kScreenBytes) return false;
  const std::span<std::uint8_t> sheet(decode_.data() + kScreenBytes, kScreenBytes);
  std::fill(sheet.begin(), sheet.end(), 0x80);  // neither ink nor half-size ink
  if (!ReadPcx(kGlyphSheetFile, sheet, false)) {
    ShowError(kGlyphSheetMissing);
    return false;
  }
  glyph_sheet_loaded_ = true;
  return true;
}

bool Game::DrawGlyph(std::uint8_t c, int x, int y, std::uint8_t colour, int row_length,
                     std::span<std::uint8_t> target) {
  const auto origin = GlyphOrigin(c);
  if (!origin) return false;
  // Without a sheet nothing is drawn, but the answer is still true, so DrawText advances as it
  // would with one.
  if (glyph_sheet_loaded_)
    DrawGlyphCell({decode_.data() + kScreenBytes, kScreenBytes}, *origin, x, y, colour, row_length, target,
                  false);
  return true;
}

void Game::DrawText(std::string_view text, int x, int y, std::uint8_t colour, int row_length,
                    std::span<std::uint8_t> target) {
  for (char c : text) {
    // A character without a glyph takes no room: in "a#b" the b stands 16 pixels after the a.
    if (DrawGlyph(static_cast<std::uint8_t>(c), x, y, colour, row_length, target)) x += kGlyphAdvance;
  }
  // x has already moved past the text, so the cursor follows the last glyph, two rows lower.
  if (text_cursor_flag_ == 1) DrawGlyph(kTextCursorChar, x, y + 2, colour, row_length, target);
}

void Game::DrawSmallText(std::string_view text, int x, int y, std::uint8_t colour, int row_length,
                         std::span<std::uint8_t> target) {
  if (!glyph_sheet_loaded_) return;
  for (char c : text) {
    const auto origin = GlyphOrigin(static_cast<std::uint8_t>(c));
    // Skipped without moving x, as in DrawText. No cursor is drawn at this size.
    if (!origin) continue;
    DrawGlyphCell({decode_.data() + kScreenBytes, kScreenBytes}, *origin, x, y, colour, row_length, target,
                  true);
    x += kSmallGlyphAdvance;
  }
}

}  // namespace vorrit
