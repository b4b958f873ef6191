#include "classroom/shell/text/name_lines.h"

#include <algorithm>
#include <map>

#include "classroom/shell/text/fitted_lines.h"
#include "framework/graphics/canvas.h"

namespace {

// Measures with the face in each size asked for, each font made once. Lines are as tall as the marks of the
// name laid in them reach: a letter with two marks stands above the font's ascent.
class FontLineMeasure : public LineMeasure {
 public:
  FontLineMeasure(const char* face, int weight, MMCanvas* canvas)
      : face_(face != nullptr ? face : ""), weight_(weight), canvas_(canvas) {}

  void SetName(std::string_view name) { name_ = name; }

  int Width(std::string_view line, int size) override {
    if (line.empty()) return 0;
    MMFont& font = FontAt(size);
    const std::string text(line);
    // The ink that stands out past the advances counts too.
    return font.MeasureText(text.c_str(), 0) + font.GetLeftOverhang(static_cast<std::uint8_t>(text.front())) +
           font.GetRightOverhang(static_cast<std::uint8_t>(text.back()));
  }
  int LineHeight(int size) override {
    MMFont& font = Attached(size);
    return font.GetTextAscent(name_.c_str()) + font.GetTextDescent(name_.c_str());
  }
  // From the top of a line to its cap top.
  int CapTopDrop(int size) {
    MMFont& font = Attached(size);
    return font.GetTextAscent(name_.c_str()) - font.GetCapHeight();
  }
  bool DrawsWhole(std::string_view text, int size) {
    return FontAt(size).DrawsWhole(std::string(text).c_str());
  }
  std::unique_ptr<MMFont> Take(int size) {
    FontAt(size);
    return std::move(fonts_[size]);
  }

 private:
  MMFont& FontAt(int size) {
    std::unique_ptr<MMFont>& font = fonts_[size];
    if (!font) font = std::make_unique<MMFont>(face_.c_str(), size, weight_);
    return *font;
  }
  // A font knows its metrics once it has been on a canvas.
  MMFont& Attached(int size) {
    MMFont& font = FontAt(size);
    if (canvas_ != nullptr && font.GetCanvas() == nullptr) {
      font.Attach(canvas_);
      font.Detach();
    }
    return font;
  }

  std::string face_;
  std::string name_;
  int weight_;
  MMCanvas* canvas_;
  std::map<int, std::unique_ptr<MMFont>> fonts_;
};

}  // namespace

NameLines LayNameLines(std::string_view name, std::string_view plain, const char* face, int weight, int size,
                       const NamePlace& place, MMCanvas* canvas) {
  FontLineMeasure measure(face, weight, canvas);
  const int largest = std::max(size, 1);
  if (!measure.DrawsWhole(name, largest)) name = plain;
  measure.SetName(name);
  const MMRect& room = place.room;
  const int width =
      place.centred ? 2 * std::min(place.at.x - room.left, room.right - place.at.x) : room.right - place.at.x;
  // The one line's top and bottom in the size asked for: more lines grow from one of them.
  const int top = place.at.y - measure.CapTopDrop(largest);
  const int bottom = top + measure.LineHeight(largest);
  const int height = place.growsUp ? bottom - room.top : room.bottom - top;
  const FittedLines fitted = FitLines(name, largest, largest / 3, width, height, measure);

  NameLines laid;
  const int step = measure.LineHeight(fitted.size);
  const int drop = measure.CapTopDrop(fitted.size);
  const int count = static_cast<int>(fitted.lines.size());
  const int first = place.growsUp ? bottom - count * step : top;
  for (int i = 0; i < count; ++i)
    laid.places.push_back({place.at.x, static_cast<std::int16_t>(first + i * step + drop)});
  laid.lines = fitted.lines;
  laid.font = measure.Take(fitted.size);
  return laid;
}
