// Text a person writes by hand in any editor (a class list, a settings file): how its bytes become lines and
// its lines bytes again. Editors write UTF-8 with or without a byte order mark, code page 1252 ("ANSI"),
// UTF-16 in either byte order after its mark ("Unicode"), and end lines with LF, CR LF or a lone CR; other
// tools write UTF-16 without its mark, or UTF-32; a list put together from two files may hold lines of UTF-8
// and lines of the code page. A class list may come in any code page a spreadsheet saves in (the computer's
// own: 1250 to 1257, 874, Shift-JIS, GBK, Mac Roman, ...), which its reader asks to be found from its bytes
// (platform/text/code_page_choice.h). Every reader of such a file takes its lines from here and writes them
// back in the file's own form, so that the teacher's editor reads the file it wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// kCodePage: the code page TextForm::code_page names (as ICU names it: "windows-1251", "Shift_JIS").
enum class TextEncoding : std::uint8_t { kUtf8, kCp1252, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be, kCodePage };
enum class LineEnd : std::uint8_t { kLf, kCrLf, kCr };

// How a file's text is stored.
struct TextForm {
  TextEncoding encoding = TextEncoding::kUtf8;
  // The file began with the UTF-8 byte order mark (UTF-8 text, or code page text after it).
  bool byte_order_mark = false;
  LineEnd line_end = LineEnd::kLf;  // the file's first line end; LF when it has none
  // UTF-16 or UTF-32 that began without its mark (written back so); they are written after it otherwise.
  bool without_mark = false;
  std::string code_page;  // for kCodePage
  bool operator==(const TextForm&) const = default;
};

struct HandWrittenText {
  // The lines in UTF-8, without their line ends; a last line without one is a whole line. Code page bytes
  // that stand for no character are kept as the control characters of their number, and a UTF-16 unit that
  // pairs with none as its own three bytes, so that a line written back is the line that was read.
  std::vector<std::string> lines;
  TextForm form;
  // For each line, whether it was read in a code page for want of UTF-8 (a file that is neither UTF-8 nor
  // UTF-16 or UTF-32, or a line of one added to a UTF-8 file): its letters are a guess, as its bytes may have
  // been written in another code page. Lines read in a certain encoding are not.
  std::vector<bool> read_in_code_page;
  // No mark and no byte past ASCII: UTF-8 and the code page read it alike, and the writer chooses.
  bool plain_ascii = false;
  // Bytes no editor writes as text (zero bytes that are not UTF-16 or UTF-32 on many of its lines: a
  // spreadsheet's own file, a picture): no lines; such a file is never written over as text. Zero bytes at
  // the end (what a pulled stick or a power cut leaves) and a stray one inside are no text of their own.
  bool not_text = false;
};

// UTF-16 or UTF-32, whose characters are two or four bytes.
bool is_wide(TextEncoding encoding);

// Whether the bytes are UTF-8 throughout (no overlong form, surrogate or value past Unicode).
bool is_utf8(std::string_view bytes);

// The text of a file's bytes: UTF-32 or UTF-16 after its mark, or recognised without it by its zero bytes;
// else UTF-8 where the bytes (after a UTF-8 mark) are UTF-8 throughout; else the code page: 1252, or, where
// `weigh_code_pages`, the one its bytes read best in (platform/text/code_page_choice.h, the computer's
// language as a hint). A line of UTF-8 letters among them (added by another editor) is read as UTF-8, unless
// its bytes read better in the code page (RŮŽENA in code page 1250 happens to be UTF-8); the form is then
// UTF-8 with its mark, which every editor reads with all those letters. Lines end at CR LF, at LF and at a
// lone CR alike.
HandWrittenText read_hand_written_text(std::string_view bytes, bool weigh_code_pages = false);

// Whether one line's bytes, UTF-8 throughout, are read as UTF-8 in a file of `code_page` (an ICU name).
bool line_reads_as_utf8(std::string_view line, std::string_view code_page);

// A line read in code page 1252 for want of UTF-8 (a settings value) as the other code pages of Europe's
// editors read its bytes (code page 1250's "Łucji" for 1252's "£ucji"), each where it reads otherwise; none
// for a line of plain ASCII or one holding a character no code page 1252 byte gives.
struct CodePageReading {
  std::string code_page;  // "1250", ...
  std::string text;       // UTF-8
};
std::vector<CodePageReading> other_code_page_readings(std::string_view line);

// The file's bytes: the lines in `form`, each followed by its line end. nullopt when a line holds a character
// the form's code page has not, or when a line's code page bytes would be read back as UTF-8 (other letters).
std::optional<std::string> write_hand_written_text(const std::vector<std::string>& lines,
                                                   const TextForm& form);

// The file's bytes in `form` where that form reads back as these lines, else in UTF-8 with its mark, which
// the editors read with every letter (a line may hold a letter the code page has not, having come from
// elsewhere).
std::string write_hand_written_text_keeping_letters(const std::vector<std::string>& lines,
                                                    const TextForm& form);

}  // namespace plat
