#include "classroom/shell/text/split_text.h"

#include <cstring>
#include <string_view>

#include "framework/scene/mm_enclosure.h"
#include "framework/scene/artists/mm_string_artist.h"

namespace {

int MeasureWidth(std::string_view text, MMEnclosure* container, MMFont* font) {
  const std::string copy(text);
  MMStringArtist artist(copy.c_str(), 100);
  artist.SetFontAndStyle(font, 11, 0, 0);
  container->AddArtist(&artist);
  const MMRect box = artist.MeasuredBox();
  container->RemoveArtist(&artist);
  return box.right - box.left;
}

}  // namespace

void SplitTextInTwo(const char* text, std::string& firstLine, std::string& secondLine, MMEnclosure* container,
                    MMFont* font, int widthLimit) {
  const std::string_view all(text != nullptr ? text : "");
  firstLine.assign(all);
  secondLine.clear();
  if (container == nullptr || MeasureWidth(all, container, font) < widthLimit) return;

  const std::size_t length = all.size();
  const std::size_t middle = length / 2;
  std::size_t forward = all.find(' ', middle);
  if (forward == std::string_view::npos) forward = middle;
  firstLine.assign(all.substr(0, forward));
  secondLine.assign(all.substr(forward));
  const int forwardWidth = MeasureWidth(firstLine, container, font);
  if (forwardWidth < widthLimit) return;

  std::size_t backward = 0;
  for (std::size_t at = middle; at >= 1; --at) {
    if (all[at] == ' ') {
      backward = at;
      break;
    }
  }
  if (backward == 0) return;
  const int forwardOverflow = forwardWidth - widthLimit;
  const int backwardOverflow = MeasureWidth(all.substr(backward), container, font) - widthLimit;
  if (backwardOverflow <= forwardOverflow) {
    firstLine.assign(all.substr(0, backward));
    secondLine.assign(all.substr(backward));
  }
}
