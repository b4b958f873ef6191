/*
 * Builds the shared pieces of a full-screen overlay: its centred text lines, its buttons and the
 * command that removes it. The Add functions read a rectangle or a script record and add finished
 * items straight to the overlay, so they keep no state between calls. A button press travels as an
 * EventCommand to the target. MakeCloseOverlayCommand ties the later removal to a lifetime token,
 * because the overlay may be deleted before the command runs.
 */
#include "classroom/shell/overlays/overlay_parts.h"

#include <string>
#include <vector>

#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/controls/toggle_control.h"
#include "classroom/shell/events/event_command.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/split_text.h"
#include "framework/app/mm_application.h"
#include "framework/graphics/font.h"
#include "framework/memory/mm_heap.h"
#include "framework/resources/script_record.h"
#include "framework/scene/mm_canvas_root.h"
#include "framework/scene/mm_container_molecule.h"

namespace {
constexpr std::uint16_t kTextColour = 11;
constexpr std::int16_t kTextLayer = 10000;

// Holds plain pointers, which say nothing about whether the overlay still exists, so Perform asks
// the weak token first. The token must expire with the overlay. Clones share it, so once the
// overlay is gone every copy does nothing.
class CloseOverlayCommand : public MMCommand {
 public:
  CloseOverlayCommand(MMContainerMolecule* overlay, MMMolecule* owner, std::weak_ptr<char> alive)
      : MMCommand("Destroy container molecule"), overlay_(overlay), owner_(owner), alive_(std::move(alive)) {}
  MMCommand* Clone() const override { return new (MMDefaultHeap) CloseOverlayCommand(*this); }
  void Perform() override {
    if (!alive_.expired()) MMDestroyContainer(overlay_, owner_);
  }

 private:
  MMContainerMolecule* overlay_;
  MMMolecule* owner_;
  std::weak_ptr<char> alive_;
};
}  // namespace

MMCommand* MakeCloseOverlayCommand(MMContainerMolecule* overlay, MMMolecule* owner,
                                   std::weak_ptr<char> alive) {
  return new (MMDefaultHeap) CloseOverlayCommand(overlay, owner, std::move(alive));
}

// With a rectangle from 100 to 200 in height, two lines go at y 100 and 150, and a single line at
// 125.
void AddMessageText(MMMolecule* overlay, const char* text, const MMRect& rect, MMFont* font) {
  std::string first;
  std::string second;
  MMEnclosure* root = MMCurrentApplication != nullptr ? MMCurrentApplication->GetCanvasRoot() : nullptr;
  SplitTextInTwo(text, first, second, root, font, rect.right - rect.left);
  const auto x = static_cast<std::int16_t>((rect.left + rect.right) / 2);
  const auto item = [&](const std::string& line, int y) {
    overlay->Add(
        new TextItem(line.c_str(), {x, static_cast<std::int16_t>(y)}, kTextColour, kTextLayer, font, 2, 1));
  };
  if (!second.empty()) {
    item(first, rect.top);
    item(second, (rect.top + rect.bottom) / 2);
  } else {
    item(first, rect.top + (rect.bottom - rect.top) / 4);
  }
}

void AddMessageTextAndDetail(MMMolecule* overlay, const char* text, const std::string& detail,
                             const MMRect& rect, MMFont* font, MMFont* detailFont) {
  MMEnclosure* root = MMCurrentApplication != nullptr ? MMCurrentApplication->GetCanvasRoot() : nullptr;
  const auto x = static_cast<std::int16_t>((rect.left + rect.right) / 2);
  int y = rect.top;
  // The lambda moves the captured y on after each line it adds, so the second call carries on
  // where the first stopped. With a top of 100 and a line height of 20, a one-line text puts the
  // detail at 120.
  const auto lines = [&](const std::vector<std::string>& shown, MMFont* lineFont) {
    for (const std::string& line : shown) {
      // An empty second half is skipped before y moves, so it leaves no gap above the detail.
      if (line.empty()) continue;
      overlay->Add(new TextItem(line.c_str(), {x, static_cast<std::int16_t>(y)}, kTextColour, kTextLayer,
                                lineFont, 2, 1));
      y += lineFont->GetLineHeight();
    }
  };
  const int width = rect.right - rect.left;
  std::string first;
  std::string second;
  SplitTextInTwo(text, first, second, root, font, width);
  lines({first, second}, font);
  // The detail names a folder, which may be longer than two lines take: it runs on over as many as it needs.
  lines(SplitTextToWidth(detail, root, detailFont, width), detailFont);
}

void AddOverlayButtons(MMMolecule* overlay, const MMScriptRecord& record, int tag, EventTarget* target,
                       MMSoundChannel* channel) {
  const std::int32_t count = CountTaggedRows(record, tag);
  for (std::int32_t n = 0; n < count; ++n) {
    // n stays below the count of rows with this tag, so the search finds a row and its result
    // needs no check.
    const std::uint16_t buttonRecord = record.GetId(FindTaggedRow(record, tag, static_cast<int>(n)), 2);
    const MMScriptRecord button(buttonRecord, kKeyedRowWidth);
    const std::int32_t codeRow = FindTaggedRow(button, 9);
    // A button record without a tag-9 row sends code 0. Otherwise only the low byte is kept:
    // 0x0112 becomes 0x12.
    const auto code = static_cast<std::uint8_t>(codeRow >= 0 ? button.GetLong(codeRow, 2) & 0xFF : 0);
    const std::int16_t value = ShortRow(button, 10);
    overlay->Add(new ToggleControl(buttonRecord, new EventCommand(target, code, value), channel));
  }
}
