// The title's texts: script record 0, stored in the Macintosh character set and read as Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kTitleStringCount = 820;

// Title string n converted to Windows-1252, copied into `buffer` (cut to `size` bytes, terminator included).
// n outside 0..819 gives a shared empty text and leaves the buffer alone; n past the record's strings stores
// an empty text.
const char* GetTitleString(char* buffer, std::size_t size, int n);
// Into TitleTextBuffer.
const char* GetTitleString(int n);
// High-half bytes through the title's Mac Roman table, in place.
void ToAnsiText(char* text);
std::uint8_t ToAnsiByte(std::uint8_t c);
// A to Z become a to z in place; the length.
int LowerCaseString(char* text);
