// Fonts of the framework: metrics and measuring for layout, drawing in one colour index at the canvas's
// current text position. Whoever creates a font deletes it; canvases, styles and artists only point to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/util/mm_rect.h"

class MMCanvas;
struct MMCanvasDC;
namespace plat {
class Font;
}

class MMAbstractFont {
 public:
  virtual ~MMAbstractFont() = default;
  virtual void Attach(MMCanvas* canvas) = 0;
  virtual int Detach() = 0;
  virtual std::int16_t GetCapHeight() const = 0;
  virtual std::int16_t GetAscent() const = 0;
  virtual std::int16_t GetDescent() const = 0;
  virtual std::int16_t GetLineHeight() const = 0;
  // `count` 0 means up to the terminating NUL.
  virtual std::int16_t MeasureText(const char* text, int count) const = 0;
  // out[0] = 0 and out[i + 1] = out[i] + advance of character i: count + 1 entries.
  virtual void GetCharPositions(std::int16_t* out, const char* text, int count) const = 0;
  virtual std::int16_t GetLeftOverhang(std::uint8_t character) const = 0;
  virtual std::int16_t GetRightOverhang(std::uint8_t character) const = 0;
  virtual void MoveTo(MMPoint p) = 0;
  virtual MMPoint GetPosition() const = 0;
  virtual void DrawText(std::uint8_t colour, const char* text, int count) = 0;
};

class MMFont : public MMAbstractFont {
 public:
  static constexpr int kMaxFaceName = 31;

  // A face name and the character height in pixels; a face nobody has is substituted. When no font at all can
  // be made the font measures 0 and draws nothing.
  MMFont(const char* face, int height, int weight = 400, bool italic = false, bool underline = false);
  ~MMFont() override;

  void Attach(MMCanvas* canvas) override;
  int Detach() override;
  std::int16_t GetCapHeight() const override { return capHeight_; }
  std::int16_t GetAscent() const override { return ascent_; }
  std::int16_t GetDescent() const override { return descent_; }
  std::int16_t GetLineHeight() const override { return lineHeight_; }
  std::int16_t MeasureText(const char* text, int count) const override;
  // The text's height above and below the baseline: the font's ascent and descent, or more where a letter of
  // the text drawn from another font reaches further (a letter with two marks).
  std::int16_t GetTextAscent(const char* text) const;
  std::int16_t GetTextDescent(const char* text) const;
  // How far a line of the text goes below its place so that its marks stay below the top of a row whose cap
  // top stands `capRoom` pixels under it: 0 for text whose ink stays within the font's ascent.
  std::int16_t GetTextDrop(const char* text, int capRoom) const;
  // Whether each of the text's letters is drawn as itself (a letter of another script no font here has is
  // not).
  bool DrawsWhole(const char* text) const;
  void GetCharPositions(std::int16_t* out, const char* text, int count) const override;
  std::int16_t GetLeftOverhang(std::uint8_t character) const override;
  std::int16_t GetRightOverhang(std::uint8_t character) const override;
  void MoveTo(MMPoint p) override;
  MMPoint GetPosition() const override;
  void DrawText(std::uint8_t colour, const char* text, int count) override;

  const std::string& GetFaceName() const { return faceName_; }
  MMCanvas* GetCanvas() const { return canvas_; }
  bool IsValid() const { return Face() != nullptr; }

 private:
  std::string faceName_;
  MMCanvas* canvas_ = nullptr;
  MMCanvasDC* dc_ = nullptr;
  bool metricsValid_ = false;
  std::int16_t capHeight_ = 0;
  std::int16_t ascent_ = 0;
  std::int16_t descent_ = 0;
  std::int16_t lineHeight_ = 0;
  // The platform font, opened at its first use: a title makes its fonts before it opens its window, and the
  // window need not wait for them (the program may be making them meanwhile, platform/screen/
  // font_preparation.h).
  const plat::Font* Face() const;
  int height_ = 0;
  int weight_ = 400;
  bool italic_ = false;
  bool underline_ = false;
  mutable bool opened_ = false;
  mutable std::unique_ptr<plat::Font> font_;
};
