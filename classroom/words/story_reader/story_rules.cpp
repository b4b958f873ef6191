#include "classroom/words/story_reader/story_rules.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace story {

void PageLayout::AddPiece(std::string_view piece, std::int32_t sound) {
  if (piece == "#") {
    NewLine();
    return;
  }
  LayOutPiece(piece, sound);
}

int PageLayout::Right(const LaidLine& line, bool open) const {
  return line.at.x + (open ? metrics_.markerWidth : metrics_.textWidth(line.text));
}

int PageLayout::Bottom(const LaidLine& line, bool open) const {
  return line.at.y + (open ? metrics_.markerHeight : metrics_.lineHeight);
}

void PageLayout::LayOutPiece(std::string_view piece, std::int32_t sound) {
  const bool open = piece == " ";
  if (piece == ".") pen_.x -= kFullStopShift;
  std::string rest(piece);
  // The no-break flag lives for one piece: it reuses the line being placed, never a line of an earlier piece.
  bool noBreak = false;
  bool movedDown = false;
  bool continuation = false;
  LaidLine line;
  while (!rest.empty()) {
    if (noBreak) {
      noBreak = false;
    } else {
      line = LaidLine{};
      line.text = rest;
      line.at = pen_;
      line.sound = continuation ? -1 : sound;
      line.open = open;
    }
    const auto fits = [&] { return Right(line, open) <= box_.right && Bottom(line, open) <= box_.bottom; };
    const auto hasRoom = [&] { return box_.right - line.at.x >= kMinimumRoom; };
    std::deque<std::string> waiting;
    if (!open) {
      while (!fits() && hasRoom() && !noBreak) {
        std::string cut = CutLastWord(line.text, noBreak);
        if (!noBreak) waiting.push_front(std::move(cut));
      }
    }
    const auto place = [&] {
      if (open) line.marker = {line.at.x, line.at.y + kMarkerDrop};
      pen_.x = Right(line, open) + kPieceGap;
      lines_.push_back(line);
    };
    if (!fits() && (open || !hasRoom())) {
      line.at = {kLeftMargin, pen_.y + kLineStep};
      pen_ = line.at;
      place();
      return;
    }
    if (noBreak && !movedDown && line.at.x > kLeftMargin) {
      // A word wider than what is left of the line: the whole rest starts a line of its own, once.
      movedDown = true;
      line.text = rest;
      line.at = {kLeftMargin, pen_.y + kLineStep};
      pen_ = line.at;
      continue;
    }
    if (!waiting.empty()) {
      // The words that fit stay (a word wider than the whole box stands alone); the others go on below.
      line.continues = true;
      lines_.push_back(line);
      rest.clear();
      for (const std::string& word : waiting) rest += (rest.empty() ? "" : " ") + word;
      NewLine();
      continuation = true;
      movedDown = false;
      noBreak = false;
      continue;
    }
    // It fits as it is (or, past the box's bottom or wider than a whole line, it stays where it is).
    place();
    return;
  }
}

std::string CutLastWord(std::string& text, bool& noBreak) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t blank = end;
  while (blank > 0 && text[blank - 1] != ' ') --blank;
  // `blank` is the start of the last word; the blank before it is at blank - 1.
  if (blank <= 1) {
    noBreak = true;
    return {};
  }
  std::string word = text.substr(blank, std::min<std::size_t>(end - blank, kLongestCutWord));
  text.erase(blank - 1);
  return word;
}

bool IsQuestionWord(std::string_view text, std::string_view first, std::string_view second) {
  const auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  return (!first.empty() && same(text, first)) || (!second.empty() && same(text, second));
}

LineRead ReadLineAt(const std::vector<ReaderLine>& lines, int at, bool firstReading,
                    std::int32_t openPlaceSound) {
  LineRead read;
  if (at < 0 || at >= static_cast<int>(lines.size())) {
    read.pastEnd = true;
    read.next = at;
    return read;
  }
  read.first = at;
  read.last = at;
  const ReaderLine& line = lines[static_cast<std::size_t>(at)];
  if (line.open) {
    if (!firstReading) {
      read.stopsAtOpenPlace = true;
      read.next = at;
      return read;
    }
    read.sound = openPlaceSound;
    read.next = at + 1;
    return read;
  }
  read.sound = line.sound;
  read.next = at + 1;
  while (lines[static_cast<std::size_t>(read.last)].continues && read.next < static_cast<int>(lines.size())) {
    read.last = read.next;
    ++read.next;
  }
  return read;
}

PageEnd PageEndAfter(int meterCount, int meterTarget, int levelCounter) {
  if (meterTarget > 0 && meterCount == meterTarget) return PageEnd::Medal;
  if (meterTarget > 0 && meterCount > meterTarget && meterCount % meterTarget == 0) return PageEnd::Milestone;
  if (levelCounter > 0 && levelCounter % 8 == 0) return PageEnd::EighthPage;
  return PageEnd::NextPage;
}

}  // namespace story
