#include "classroom/shell/text/fitted_lines.h"

#include <algorithm>

#include "platform/screen/letter_groups.h"

namespace {

// A word of the text and what joins it to the word before on one line: a blank, or nothing after a hyphen.
struct Piece {
  std::string_view text;
  bool afterBlank = false;
};

std::vector<Piece> PiecesOf(std::string_view text) {
  std::vector<Piece> pieces;
  bool blank = false;
  std::size_t start = std::string_view::npos;
  const auto close = [&](std::size_t end) {
    if (start == std::string_view::npos) return;
    pieces.push_back({text.substr(start, end - start), blank && !pieces.empty()});
    start = std::string_view::npos;
    blank = false;
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == ' ') {
      close(at);
      blank = true;
      continue;
    }
    if (start == std::string_view::npos) start = at;
    if (text[at] == '-') close(at + 1);
  }
  close(text.size());
  return pieces;
}

// The bytes of the letter at `at`: a letter with its marks, or a conjunct, is cut as one.
std::size_t LetterLength(std::string_view text, std::size_t at) {
  return std::max<std::size_t>(1, plat::box_text_letter_length(text, at));
}

// Largest size in [low, high] for which `fits` holds, assuming it holds for every size below one that fits;
// low - 1 when none does.
int LargestFitting(int low, int high, const std::function<bool(int)>& fits) {
  int found = low - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    if (fits(middle)) {
      found = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return found;
}

}  // namespace

std::vector<std::string> BreakIntoLines(std::string_view text, int width,
                                        const std::function<int(std::string_view)>& widthOf) {
  std::vector<std::string> lines;
  std::string line;
  for (const Piece& piece : PiecesOf(text)) {
    if (!line.empty()) {
      const std::string joined = line + (piece.afterBlank ? " " : "") + std::string(piece.text);
      if (widthOf(joined) <= width) {
        line = joined;
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    // The word starts a line; one wider than the line is broken between its letters.
    std::string_view rest = piece.text;
    while (!rest.empty() && widthOf(rest) > width) {
      std::size_t cut = LetterLength(rest, 0);
      while (cut < rest.size()) {
        const std::size_t next = cut + LetterLength(rest, cut);
        if (widthOf(rest.substr(0, next)) > width) break;
        cut = next;
      }
      lines.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
    }
    line.assign(rest);
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

FittedLines FitLines(std::string_view text, int largest, int smallest, int width, int height,
                     LineMeasure& measure) {
  smallest = std::clamp(smallest, 1, std::max(largest, 1));
  const auto oneLine = [&](int size) {
    return measure.Width(text, size) <= width && measure.LineHeight(size) <= height;
  };
  if (oneLine(largest)) return {largest, {std::string(text)}};
  const int nearest = std::max(smallest, largest - largest / 5);
  if (const int size = LargestFitting(nearest, largest - 1, oneLine); size >= nearest)
    return {size, {std::string(text)}};
  const auto linesAt = [&](int size) {
    return BreakIntoLines(text, width, [&](std::string_view line) { return measure.Width(line, size); });
  };
  const auto wrapped = [&](int size) {
    const std::vector<std::string> lines = linesAt(size);
    const bool narrow = std::ranges::all_of(
        lines, [&](const std::string& line) { return measure.Width(line, size) <= width; });
    return narrow && static_cast<int>(lines.size()) * measure.LineHeight(size) <= height;
  };
  int size = LargestFitting(smallest, largest, wrapped);
  if (size < smallest) size = smallest;
  return {size, linesAt(size)};
}
