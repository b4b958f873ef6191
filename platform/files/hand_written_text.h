// Text a person writes by hand in any editor (a class list, a settings file): how its bytes become lines and
// its lines bytes again. Editors write UTF-8 with or without a byte order mark, code page 1252 ("ANSI"),
// UTF-16 in either byte order after its mark ("Unicode"), and end lines with LF, CR LF or a lone CR; other
// tools write UTF-16 without its mark, or UTF-32; a list put together from two files may hold lines of UTF-8
// and lines of the code page. A class list may also come in code page 1250, as Central European editors save
// it, which its reader may ask to be told from code page 1252 by its words. Every reader of such a file takes
// its lines from here and writes them back in the file's own form, so that the teacher's editor reads the
// file it wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class TextEncoding : std::uint8_t { kUtf8, kCp1252, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be, kCp1250 };
enum class LineEnd : std::uint8_t { kLf, kCrLf, kCr };

// How a file's text is stored.
struct TextForm {
  TextEncoding encoding = TextEncoding::kUtf8;
  // The file began with the UTF-8 byte order mark (UTF-8 text, or code page text after it).
  bool byte_order_mark = false;
  LineEnd line_end = LineEnd::kLf;  // the file's first line end; LF when it has none
  // UTF-16 or UTF-32 that began without its mark (written back so); they are written after it otherwise.
  bool without_mark = false;
  bool operator==(const TextForm&) const = default;
};

struct HandWrittenText {
  // The lines in UTF-8, without their line ends; a last line without one is a whole line. Code page bytes
  // that stand for no character are kept as the control characters of their number, and a UTF-16 unit that
  // pairs with none as its own three bytes, so that a line written back is the line that was read.
  std::vector<std::string> lines;
  TextForm form;
  // For each line, whether it was read in code page 1252 for want of UTF-8 (a file that is neither UTF-8 nor
  // UTF-16 or UTF-32, or a line of one added to a UTF-8 file): its letters are a guess, as its bytes may have
  // been written in another code page. Lines read in a certain encoding are not.
  std::vector<bool> read_in_code_page;
  // No mark and no byte past ASCII: UTF-8 and the code page read it alike, and the writer chooses.
  bool plain_ascii = false;
  // Bytes no editor writes as text (zero bytes that are not UTF-16 or UTF-32: a spreadsheet's own file, a
  // picture): no lines; such a file is never written over as text.
  bool not_text = false;
};

// Whether the bytes are UTF-8 throughout (no overlong form, surrogate or value past Unicode).
bool is_utf8(std::string_view bytes);

// The text of a file's bytes: UTF-32 or UTF-16 after its mark, or recognised without it by its zero bytes;
// else UTF-8 where the bytes (after a UTF-8 mark) are UTF-8 throughout; else, where some line holds UTF-8
// letters, UTF-8 whose lines that are not UTF-8 are read in code page 1252 (the form is then UTF-8 with its
// mark, which every editor reads with all those letters); else code page 1252, or, where `weigh_code_pages`,
// code page 1250 when its words read better so (plat::reads_better_in_cp1250). Lines end at CR LF, at LF and
// at a lone CR alike.
HandWrittenText read_hand_written_text(std::string_view bytes, bool weigh_code_pages = false);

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
