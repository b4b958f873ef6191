// The story reader's rules without a screen: how the pieces of a page's text are laid out in lines (with the
// page's own word wrapping), which lines light up together when one is read, whether a clicked word fits an
// open place, and when a completed page ends its story.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace story {

constexpr int kLeftMargin = 70;
constexpr int kLineStep = 24;
constexpr int kPieceGap = 5;
constexpr int kFullStopShift = 5;
constexpr int kMinimumRoom = 12;
constexpr int kMarkerDrop = 18;
constexpr int kLongestCutWord = 24;

struct Point {
  int x = 0;
  int y = 0;
};

// One laid-out line: its text at its point (left end, top of the capitals), the sound it reads, whether its
// piece goes on in the next line, and for an open place the point of its marker.
struct LaidLine {
  std::string text;
  Point at;
  std::int32_t sound = -1;
  bool continues = false;
  bool open = false;
  Point marker;
};

// What is measured: a text's width, the height of a line, and the size of the open places' marker.
struct Metrics {
  std::function<int(std::string_view)> textWidth;
  int lineHeight = 0;
  int markerWidth = 0;
  int markerHeight = 0;
};

// The text box's right and bottom edges; lines must stay within them.
struct TextBox {
  int right = 0;
  int bottom = 0;
};

class PageLayout {
 public:
  PageLayout(TextBox box, Metrics metrics, Point pen) : box_(box), metrics_(std::move(metrics)), pen_(pen) {}

  // A piece of the page's text: "#" starts a new line, " " is an open place, "." sits close to the word
  // before it, anything else is text that is cut at blanks where it does not fit.
  void AddPiece(std::string_view piece, std::int32_t sound);
  const std::vector<LaidLine>& Lines() const { return lines_; }
  Point Pen() const { return pen_; }

 private:
  void LayOutPiece(std::string_view piece, std::int32_t sound);
  int Right(const LaidLine& line, bool open) const;
  int Bottom(const LaidLine& line, bool open) const;
  void NewLine() { pen_ = {kLeftMargin, pen_.y + kLineStep}; }

  TextBox box_;
  Metrics metrics_;
  Point pen_;
  std::vector<LaidLine> lines_;
};

// From the end: skips blanks, then goes back to the blank before the last word. With one found (not at the
// start) the text is cut there and the word after it is returned (at most 24 characters); otherwise nothing
// is cut and `noBreak` is set.
std::string CutLastWord(std::string& text, bool& noBreak);

// Either of the place's two words, in any letter case.
bool IsQuestionWord(std::string_view text, std::string_view first, std::string_view second);

// How far a label moves right to sit centred over its button picture (halved toward zero).
inline int CentreShift(int pictureWidth, int labelWidth) {
  return (pictureWidth - labelWidth) / 2;
}

// The lines of a page as the reader sees them.
struct ReaderLine {
  bool open = false;
  bool continues = false;
  std::int32_t sound = -1;
};
// One "read the next line" from the line at `at`: the lines that light up (first to last), the sound that
// plays (-1 none), where the reader goes on. An open place plays the open-place sound in the first reading
// and otherwise stops the reading there; past the last line there is nothing to read.
struct LineRead {
  bool pastEnd = false;
  bool stopsAtOpenPlace = false;
  int first = -1;
  int last = -1;
  std::int32_t sound = -1;
  int next = 0;
};
LineRead ReadLineAt(const std::vector<ReaderLine>& lines, int at, bool firstReading,
                    std::int32_t openPlaceSound);

// What follows a completed page, in this order: a medal (the meter reached its target), a milestone (a count
// past the target that it divides), every eighth completed page of the level; the first three replace the
// story.
enum class PageEnd { Medal, Milestone, EighthPage, NextPage };
PageEnd PageEndAfter(int meterCount, int meterTarget, int levelCounter);

}  // namespace story
