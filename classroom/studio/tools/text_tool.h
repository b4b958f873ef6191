// The text tool of the paint page: a press on the drawing starts a block of text there, the child types
// (on the real keyboard, or for the youngest grades on the keyboard on the screen), a press on the block
// picks it up and the next press drops it; the text is pressed into the page by a press elsewhere, a tool
// change, a page change or the scene's end.
#pragma once

#include <cstdint>
#include <memory>

#include "classroom/studio/tools/paint_tool.h"

class ButtonPanel;
class MMFont;
class OnScreenKeyboard;
class PaintTextEntry;
class TextTool;

class TextInteractor : public CanvasInteractor {
 public:
  enum Mode : std::uint8_t { kNoText = 0, kTyping = 1, kCarrying = 2 };

  TextInteractor(TextTool* tool, std::uint16_t placeSound, std::uint16_t pickUpSound);
  int HandleEvent(const MMInputEvent& event) override;
  void Activate() override;
  void Deactivate() override;

  Mode GetMode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }
  // Where the block was when it was picked up.
  MMPoint Anchor() const { return anchor_; }

 private:
  TextTool& Text() const;

  MMPoint anchor_;
  MMPoint dragOffset_;
  Mode mode_ = kNoText;
};

class TextTool : public PaintTool {
 public:
  static constexpr std::uint8_t kSelectSize = 19;
  static constexpr std::uint8_t kKey = 44;
  static constexpr std::uint16_t kYoungKeyboardRecord = 1385;
  static constexpr std::int16_t kMaximumLine = 200;
  // The on-screen keyboard's Backspace and Return keys.
  static constexpr std::int16_t kBackKey = 8;
  static constexpr std::int16_t kNewLineKey = 14;

  TextTool(ToolPalette* palette, MMMolecule* scene, std::uint16_t recordId);
  ~TextTool() override;

  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  // 0: the text pointer of the grade; 1: the pointer shown over the block, to move it.
  void ShowPointer(int variant) override;
  void Select() override;
  void Deselect() override;
  void Finish() override;
  // A press on the drawing away from the block: the old text is pressed in, a new one starts at `to`.
  void Stroke(MMPoint from, MMPoint to) override;
  int Undo() override;
  void SetColour(std::uint8_t paletteIndex) override;
  // The size panel and the keyboard are in the scene only while the tool is selected.
  void AttachToEnclosure(MMEnclosure*) override {}
  void DetachFromEnclosure(MMEnclosure*) override {}

  // Typed input the scene passes on: 0 when there is no text to take it; taken and dropped while the block
  // is carried.
  int HandleChar(std::uint16_t code);
  int HandleKeyCommand(int command);

  // A size in which the text shown would not fit on the page is refused.
  void SetSize(int size);
  void TypeKey(std::int16_t code);
  void StartText(MMPoint point);
  // Draws every line into the page, with an undo point first when `undoCopy`.
  void Commit(int undoCopy);
  void Reset();

  PaintTextEntry* Entry() const { return entry_.get(); }
  TextInteractor& Interactor() { return *interactor_; }
  ButtonPanel* SizePanel() const { return sizePanel_; }
  OnScreenKeyboard* Keyboard() const { return keyboard_; }
  MMFont* Font() const { return font_.get(); }
  int Typing() const { return typing_; }
  int TextShown() const { return textShown_; }
  int Visible() const { return visible_; }
  void SetTyping(int typing) { typing_ = typing != 0 ? 1 : 0; }
  std::uint16_t Colour() const { return colour_; }

 private:
  void Build();
  std::unique_ptr<MMFont> MakeFont(int size) const;
  static bool Young();

  std::unique_ptr<PaintTextEntry> entry_;
  ButtonPanel* sizePanel_ = nullptr;
  OnScreenKeyboard* keyboard_ = nullptr;
  std::unique_ptr<TextInteractor> interactor_;
  std::unique_ptr<MMFont> font_;
  std::uint16_t recordId_;
  std::int32_t typing_ = 0;
  std::int32_t textShown_ = 0;
  std::int32_t visible_ = 0;
  std::int16_t layer_ = 0;
  std::uint16_t colour_ = 11;
  // The size chosen on the panel that the font is of.
  int size_ = 0;
};
