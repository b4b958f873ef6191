// A text word-wrapped through one or more boxes, each line shown by a string artist in the enclosure the
// block is attached to. Every change lays the text out again (unless updates are held); a disabled box takes
// its share of the text but shows none of it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/scene/mm_object.h"
#include "framework/text/mm_text_flow.h"
#include "framework/util/mm_list.h"

class MMFont;
class MMEnclosure;
class MMStringArtist;

class MMTextBlock : public MMObject, public MMTextFlow {
 public:
  struct BoxEntry {
    const char* start = nullptr;
    const char* end = nullptr;
    bool enabled = true;
  };

  explicit MMTextBlock(std::int16_t boxCount);
  MMTextBlock(std::int16_t boxCount, std::uint16_t colour, MMFont* font, std::int16_t layer, const char* text);
  MMTextBlock(const MMRect& box, std::uint16_t colour, MMFont* font, std::int16_t layer, const char* text);
  ~MMTextBlock() override;

  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  void BeginBox(int box, const char* text) override;
  void EmitLine(int box, const char* text, int length, MMPoint baseline) override;
  void EndBox(int box, const char* text) override;

  void SetText(const char* text);
  void SetBox(int index, const MMRect& box);
  void SetBoxEnabled(int index, bool enabled);
  bool IsBoxEnabled(int index) const;
  void SetFont(MMFont* font);
  void SetColour(std::uint16_t colour);
  void SetLayer(std::int16_t layer);
  // Holds layouts until the matching EndUpdate.
  void BeginUpdate() { ++updateLock; }
  void EndUpdate();

  const char* GetText() const { return text; }
  const BoxEntry& GetBoxEntry(int index) const { return entries[static_cast<std::size_t>(index)]; }
  const MMList& Lines() const { return lines; }

 private:
  void Relayout();
  void DeleteLines();

  std::vector<BoxEntry> entries;
  char* text = nullptr;
  MMFont* font = nullptr;
  std::uint16_t colour = 0;
  std::int16_t layer = 1;
  MMEnclosure* enclosure = nullptr;
  std::int16_t updateLock = 0;
  bool fullLayout = true;
  MMList lines;
};
