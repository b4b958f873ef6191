/*
 * Prepares text for message boxes and gives the base behaviour of Dialogs where a backend does not
 * override it. Wrapping first splits the text at its own line ends, then breaks each line at
 * blanks, or inside a word without splitting a host character. The base way of choosing goes
 * through the backend's own message_box.
 */
#include "platform/dialogs.h"

#include "platform/files/run_folder.h"
#include "platform/screen/code_page.h"

namespace plat {

namespace {

// `cut` moved back to the start of a kept host character it would split (past it when that character starts
// the line, so that every line takes something).
std::size_t cut_between_characters(std::string_view line, std::size_t cut) {
  for (std::size_t pos = 0; pos < cut;) {
    const auto kept = host_character_at(line, pos);
    const std::size_t length = kept ? kept->length : 1;
    // A character of length 4 at position 3 with the cut at 5 moves the cut back to 3; at position
    // 0 with the cut at 2 it moves on to 4, past the limit.
    if (pos + length > cut) return pos == 0 ? length : pos;
    pos += length;
  }
  return cut;
}

}  // namespace

// Empty text gives one empty line, and a line end that closes the text adds an empty last line.
std::vector<std::string> box_text_lines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // "\r\n" is one line end, not two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::string wrap_box_text(std::string_view text, std::size_t columns) {
  // With 0 a forced cut would take nothing and the loop below would never end.
  if (columns == 0) columns = 1;
  std::string out;
  bool first = true;
  for (const std::string& whole : box_text_lines(text)) {
    if (!first) out.push_back('\n');
    first = false;
    std::string_view line = whole;
    while (line.size() > columns) {
      // The last blank that keeps the line within the limit; none: cut the word.
      std::size_t cut = line.rfind(' ', columns);
      // A blank at index columns itself still counts: "hello world" at 5 gives "hello" and
      // "world".
      std::size_t skip = 1;
      // Breaking at a blank in front would give an empty line, so it counts as none.
      if (cut == std::string_view::npos || cut == 0) {
        cut = cut_between_characters(line, columns);
        skip = 0;
      }
      out.append(line.substr(0, cut)).push_back('\n');
      line.remove_prefix(cut + skip);
      while (skip != 0 && !line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
    out.append(line);
  }
  return out;
}

std::string box_text_from_host(std::string_view host_text) {
  return utf8_to_box_text(shown_host_path(host_text));
}

Answer dismissed_answer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::OkCancel:
    case Buttons::RetryCancel:
      return Answer::Cancel;
  }
  // Reached only by a value outside the enumerators.
  return Answer::Cancel;
}

std::optional<int> Dialogs::choose(const std::string& caption, const std::string& prompt,
                                   const std::vector<std::string>& items, int initial) {
  // Keeps the index into items below within range.
  if (items.empty() || initial < 0 || initial >= static_cast<int>(items.size())) return std::nullopt;
  MessageBoxRequest request;
  request.caption = caption;
  request.text = prompt + "\n\n" + items[static_cast<std::size_t>(initial)];
  request.buttons = Buttons::OkCancel;
  request.icon = BoxIcon::Question;
  if (message_box(request) != Answer::Ok) return std::nullopt;
  return initial;
}

bool Dialogs::show_status(const std::string&, const std::string&) {
  return true;
}

}  // namespace plat
