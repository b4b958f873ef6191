/*
 * Keeps a private copy of a text and turns it into one string artist per visible line. Setters
 * that affect the layout store their value and end in Relayout, which discards the old artists,
 * has the flow engine measure the text on the enclosure's canvas, and adds the artists that
 * EmitLine collected. Through BeginBox each box remembers where its share starts, as a pointer
 * into the copied text. Nothing is laid out until the block is attached to an enclosure.
 */
#include "framework/text/mm_text_block.h"

#include <cstring>

#include "framework/graphics/canvas.h"
#include "framework/memory/mm_safe_heap.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/artists/mm_string_artist.h"

namespace {

template <typename Visit>
void ForEachLine(const MMList& lines, Visit visit) {
  for (MMListIterator it(lines); it.IsValid(); it.Next()) visit(static_cast<MMStringArtist*>(lines.At(it)));
}

}  // namespace

MMTextBlock::MMTextBlock(std::int16_t boxCount) : MMTextFlow(boxCount) {
  entries.assign(static_cast<std::size_t>(this->boxCount), BoxEntry{});
}

MMTextBlock::MMTextBlock(std::int16_t boxCount, std::uint16_t colour, MMFont* font, std::int16_t layer,
                         const char* text)
    : MMTextBlock(boxCount) {
  this->colour = colour;
  this->font = font;
  this->layer = layer;
  SetText(text);
}

MMTextBlock::MMTextBlock(const MMRect& box, std::uint16_t colour, MMFont* font, std::int16_t layer,
                         const char* text)
    : MMTextBlock(1, colour, font, layer, text) {
  SetBox(0, box);
}

MMTextBlock::~MMTextBlock() {
  if (enclosure != nullptr) DetachFromEnclosure(enclosure);
  DeleteLines();
  MMFreeTagged(text);
}

void MMTextBlock::AttachToEnclosure(MMEnclosure* e) {
  enclosure = e;
  fullLayout = true;
  Relayout();
}

void MMTextBlock::DetachFromEnclosure(MMEnclosure* e) {
  // The artists leave the enclosure before they are deleted, so it is not left holding dead ones.
  ForEachLine(lines, [&](MMStringArtist* line) { e->RemoveArtist(line); });
  DeleteLines();
  enclosure = nullptr;
}

void MMTextBlock::BeginBox(int box, const char* start) { entries[static_cast<std::size_t>(box)].start = start; }

void MMTextBlock::EndBox(int box, const char* end) { entries[static_cast<std::size_t>(box)].end = end; }

void MMTextBlock::EmitLine(int box, const char* line, int length, MMPoint baseline) {
  // A disabled box or an empty line yields no artist, but the flow engine still moves past the
  // text and down a line, so later lines keep their place.
  if (!entries[static_cast<std::size_t>(box)].enabled || length <= 0) return;
  auto* artist = new (MMDefaultHeap) MMStringArtist(baseline, line, length);
  if (artist == nullptr) return;
  artist->SetFontAndStyle(font, colour, 0, 0);
  artist->SetLayer(layer);
  lines.Append(artist);
}

void MMTextBlock::SetText(const char* newText) {
  MMFreeTagged(text);
  text = nullptr;
  if (newText != nullptr) {
    const std::size_t n = std::strlen(newText);
    text = MMAllocateArray<char>(MMDefaultHeap, n + 1);
    if (text != nullptr) std::memcpy(text, newText, n + 1);
  }
  // The stored box starts point into the freed copy, so the partial layout must not use them.
  fullLayout = true;
  Relayout();
}

void MMTextBlock::SetBox(int index, const MMRect& box) {
  MMTextFlow::SetBox(index, box);
  fullLayout = true;
  Relayout();
}

void MMTextBlock::SetBoxEnabled(int index, bool enabled) {
  if (index < 0 || index >= boxCount) return;
  entries[static_cast<std::size_t>(index)].enabled = enabled;
  // fullLayout is left alone: switching a box changes no box's share of the text, so the stored
  // starts still hold.
  Relayout();
}

bool MMTextBlock::IsBoxEnabled(int index) const {
  return index >= 0 && index < boxCount && entries[static_cast<std::size_t>(index)].enabled;
}

void MMTextBlock::SetFont(MMFont* newFont) {
  font = newFont;
  fullLayout = true;
  Relayout();
}

void MMTextBlock::SetColour(std::uint16_t newColour) {
  colour = newColour;
  // Colour does not change widths, so the existing artists are restyled without a new layout.
  ForEachLine(lines, [&](MMStringArtist* artist) {
    MMTextStyle style = artist->GetStyle();
    style.colour = colour;
    artist->SetStyle(style);
  });
}

void MMTextBlock::SetLayer(std::int16_t newLayer) {
  layer = newLayer;
  ForEachLine(lines, [&](MMStringArtist* line) { line->SetLayer(layer); });
}

void MMTextBlock::EndUpdate() {
  // With two holds open, the first call goes from 2 to 1 and Relayout returns at once; the second
  // lays out.
  if (updateLock > 0) --updateLock;
  Relayout();
}

void MMTextBlock::DeleteLines() {
  ForEachLine(lines, [&](MMStringArtist* line) { delete line; });
  lines.RemoveAll();
}

void MMTextBlock::Relayout() {
  if (updateLock > 0 || enclosure == nullptr) return;
  ForEachLine(lines, [&](MMStringArtist* line) { enclosure->RemoveArtist(line); });
  DeleteLines();
  MMCanvas* canvas = enclosure->GetCanvas();
  if (text != nullptr && canvas != nullptr) {
    canvas->SetFont(font);
    if (fullLayout) {
      fullLayout = false;
      // Boxes the text no longer reaches keep a null start, by which the partial layout skips
      // them.
      for (BoxEntry& entry : entries) entry.start = entry.end = nullptr;
      Layout(*canvas, text);
    } else {
      for (int i = 0; i < boxCount; ++i) {
        const BoxEntry& entry = entries[static_cast<std::size_t>(i)];
        if (entry.enabled && entry.start != nullptr) LayoutBox(i, *canvas, entry.start);
      }
    }
    canvas->ReleaseFont();
  }
  ForEachLine(lines, [&](MMStringArtist* line) { enclosure->AddArtist(line); });
}
