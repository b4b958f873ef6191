/*
 * Measures text by putting a temporary string artist into a container, and uses those widths to
 * choose where lines end. One splitter weighs a break after the middle against one before it; the
 * other cuts off start after start until nothing is left. A width equal to the limit counts as too
 * wide. A blank at a cut opens the following line, so the lines joined give the text back.
 */
#include "classroom/shell/text/split_text.h"

#include <cstring>
#include <string_view>

#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_enclosure.h"

int MeasureTextWidth(std::string_view text, MMEnclosure* container, MMFont* font) {
  const std::string copy(text);
  MMStringArtist artist(copy.c_str(), 100);
  artist.SetFontAndStyle(font, 11, 0, 0);
  container->AddArtist(&artist);
  const MMRect box = artist.MeasuredBox();
  // The artist lives on this stack frame, so it must leave the container before the return.
  container->RemoveArtist(&artist);
  return box.right - box.left;
}

void SplitTextInTwo(const char* text, std::string& firstLine, std::string& secondLine, MMEnclosure* container,
                    MMFont* font, int widthLimit) {
  const std::string_view all(text != nullptr ? text : "");
  firstLine.assign(all);
  secondLine.clear();
  if (container == nullptr || MeasureTextWidth(all, container, font) < widthLimit) return;

  const std::size_t length = all.size();
  const std::size_t middle = length / 2;
  // In "red big house" the middle is 6 and the blank found is at 7: "red big" and " house". With
  // no blank from the middle on, the cut falls at the middle itself.
  std::size_t forward = all.find(' ', middle);
  if (forward == std::string_view::npos) forward = middle;
  firstLine.assign(all.substr(0, forward));
  secondLine.assign(all.substr(forward));
  const int forwardWidth = MeasureTextWidth(firstLine, container, font);
  if (forwardWidth < widthLimit) return;

  std::size_t backward = 0;
  // Ends at 1, because a cut at 0 would leave the first line empty.
  for (std::size_t at = middle; at >= 1; --at) {
    if (all[at] == ' ') {
      backward = at;
      break;
    }
  }
  if (backward == 0) return;
  // The later cut is judged by its first line, the earlier by its second: at limit 100, widths 130
  // and 120 overflow by 30 and 20, so the earlier cut wins, as it does on a tie.
  const int forwardOverflow = forwardWidth - widthLimit;
  const int backwardOverflow = MeasureTextWidth(all.substr(backward), container, font) - widthLimit;
  if (backwardOverflow <= forwardOverflow) {
    firstLine.assign(all.substr(0, backward));
    secondLine.assign(all.substr(backward));
  }
}

std::vector<std::string> SplitTextToWidth(std::string_view text, MMEnclosure* container, MMFont* font,
                                          int widthLimit) {
  std::vector<std::string> lines;
  const auto fits = [&](std::string_view line) {
    return MeasureTextWidth(line, container, font) < widthLimit;
  };
  std::string_view rest = text;
  while (!rest.empty()) {
    if (container == nullptr || fits(rest)) {
      lines.emplace_back(rest);
      break;
    }
    // The longest start that fits and ends before a blank or after a '/'; else the longest that fits at all,
    // never less than one letter.
    std::size_t cut = 0;
    for (std::size_t at = 1; at < rest.size(); ++at) {
      if (rest[at] != ' ' && rest[at - 1] != '/') continue;
      if (!fits(rest.substr(0, at))) break;
      cut = at;
    }
    if (cut == 0) {
      // Taking one letter even when it is too wide shortens the rest on each pass, so the loop
      // ends.
      cut = 1;
      while (cut + 1 < rest.size() && fits(rest.substr(0, cut + 1))) ++cut;
    }
    lines.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
  return lines;
}
