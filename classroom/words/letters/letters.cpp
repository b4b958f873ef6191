#include "classroom/words/letters/letters.h"

#include "classroom/shell/text/title_strings.h"

namespace letters {

char Capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int LetterRow(char c) {
  const char capital = Capital(c);
  return capital >= 'A' && capital <= 'Z' ? capital - 'A' : -1;
}

std::uint16_t LetterSound(char c) {
  const int row = LetterRow(c);
  return row >= 0 ? WordRows(kLetterSoundsRecord).Resource(0, row) : WordRows::kNone;
}

}  // namespace letters

std::int32_t WordRows::Row(int key, int n) const {
  return n < 0 ? -1 : FindTaggedRow(record_, key, n);
}

int WordRows::Count(int key) const {
  return static_cast<int>(CountTaggedRows(record_, key));
}

bool WordRows::Has(int key, int n) const {
  return Row(key, n) >= 0;
}

std::int16_t WordRows::Short(int key, int n) const {
  const std::int32_t row = Row(key, n);
  return row >= 0 ? record_.GetShort(row, 2) : 0;
}

std::uint16_t WordRows::Resource(int key, int n) const {
  const std::int32_t row = Row(key, n);
  return row >= 0 ? static_cast<std::uint16_t>(record_.GetLong(row, 2)) : kNone;
}

std::uint16_t WordRows::Record(int key, int n) const {
  const std::int32_t row = Row(key, n);
  return row >= 0 ? record_.GetId(row, 2) : kNone;
}

MMPoint WordRows::Point(int key, int n) const {
  const std::int32_t row = Row(key, n);
  if (row < 0) return {0, 0};
  MMScriptPoint p;
  record_.GetPoint(p, row, 2);
  return {p.x, p.y};
}

const char* WordRows::Text(int key, int n) const {
  const std::int32_t row = Row(key, n);
  const char* text = row >= 0 ? record_.GetText(row, 2) : nullptr;
  return text != nullptr ? text : "";
}

int WordRows::IndexOfRecord(int key, std::uint16_t id) const {
  const int count = Count(key);
  for (int n = 0; n < count; ++n)
    if (Record(key, n) == id) return n;
  return -1;
}
