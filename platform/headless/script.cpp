/*
 * Parses the text of a headless run's script into timed events, screenshots, dialog answers and
 * prompt inputs. parse_script walks the text line by line, tokenize splits each line into words
 * and quoted strings, and a LineParser made for that line checks the arguments and appends to the
 * shared Script. Helpers report a problem as text, an empty string meaning success, and
 * parse_script adds the line number. The first problem ends the parse and the partly filled Script
 * is dropped.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace plat::headless {
namespace {

// The quoted flag outlives the quotes themselves, so that later steps can tell the word cancel
// from the text "cancel" and refuse a quoted time, verb or key name.
struct Token {
  std::string text;
  bool quoted = false;
};

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits a line into words and quoted strings; a `#` outside quotes at the start of a word ends the line.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Only a # that begins a token gets here; the word loop below takes one in the middle, so
      // a#b stays a single word.
      return true;
    } else if (c == '"') {
      Token token{{}, true};
      ++i;
      // Leaves the loop at the closing quote or with an error. No space is needed after that
      // quote: "a"b yields two tokens.
      for (;;) {
        if (i >= line.size()) {
          error = "missing closing quote";
          return false;
        }
        const char q = line[i++];
        if (q == '"') break;
        if (q != '\\') {
          token.text.push_back(q);
          continue;
        }
        if (i >= line.size()) {
          error = "missing closing quote";
          return false;
        }
        const char e = line[i++];
        if (e == '\\' || e == '"') {
          // Needs exactly two hex digits, so \x41 gives the byte 0x41, the letter A, while \x4
          // followed by the closing quote is an unknown escape. The bounds test guards both reads.
          token.text.push_back(e);
        } else if (e == 'x' && i + 1 < line.size() && hex_digit(line[i]) >= 0 &&
                   hex_digit(line[i + 1]) >= 0) {
          token.text.push_back(static_cast<char>(hex_digit(line[i]) * 16 + hex_digit(line[i + 1])));
          i += 2;
        } else {
          error = "unknown escape in quotes (use \\\\, \\\" or \\xNN)";
          return false;
        }
      }
      tokens.push_back(std::move(token));
    } else {
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      tokens.push_back({std::string(line.substr(start, i - start)), false});
    }
  }
  return true;
}

// Accepts text only if all of it is a decimal number within low and high. It parses as long long,
// so a full 32-bit unsigned value fits and "-1" fails the range test instead of wrapping to a
// large number. "12x", "+5" and an empty string are refused, and out is then left unchanged.
template <typename Int>
bool parse_int(const std::string& text, Int low, Int high, Int& out) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < static_cast<long long>(low) ||
      value > static_cast<long long>(high))
    return false;
  out = static_cast<Int>(value);
  return true;
}

std::optional<Key> key_named(const std::string& name) {
  const std::string n = lower(name);
  // Letter and digit keys take the value of their uppercase ASCII character, so q and Q both give
  // 'Q'.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(n[0] - 'a' + 'A');
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(n[0]);
  struct Named {
    const char* name;
    Key key;
  };
  static const Named names[] = {
      {"return", Key::Return}, {"escape", Key::Escape},
      {"tab", Key::Tab},       {"backspace", Key::Backspace},
      {"delete", Key::Delete}, {"insert", Key::Insert},
      {"home", Key::Home},     {"end", Key::End},
      {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
      {"left", Key::Left},     {"right", Key::Right},
      {"up", Key::Up},         {"down", Key::Down},
      {"space", Key::Space},
  };
  for (const Named& entry : names) {
    if (n == entry.name) return entry.key;
  }
  int f = 0;
  // The length test leaves a lone f to the letter case above. f12 parses as 12 and lands 11 places
  // after F1, which relies on the function keys having consecutive values.
  if (n.size() >= 2 && n[0] == 'f' && parse_int(n.substr(1), 1, 12, f)) {
    return static_cast<Key>(static_cast<int>(Key::F1) + f - 1);
  }
  return std::nullopt;
}

std::optional<Answer> answer_named(const std::string& name) {
  const std::string n = lower(name);
  if (n == "ok") return Answer::Ok;
  if (n == "cancel") return Answer::Cancel;
  if (n == "yes") return Answer::Yes;
  if (n == "no") return Answer::No;
  if (n == "retry") return Answer::Retry;
  return std::nullopt;
}

// The name is joined to the screenshot folder, so separators and the dot names are refused to keep
// the file directly inside it. The null byte is tested because a \x00 escape can put one in a
// quoted name, where it would cut the path short.
bool safe_file_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

// Handles the arguments of one line. It keeps references to the tokens and the Script, so it must
// not outlive either; parse_script uses it within a single expression.
class LineParser {
 public:
  LineParser(std::uint32_t time, const std::vector<Token>& args, Script& script)
      : time_(time), args_(args), script_(script) {}

  // Returns an empty string on success, else what is wrong.
  std::string parse(const std::string& verb) {
    if (verb == "move") return mouse(EventType::MouseMove, false);
    if (verb == "press") return mouse(EventType::MouseDown, true);
    if (verb == "release") return mouse(EventType::MouseUp, true);
    if (verb == "click") {
      std::string problem = mouse(EventType::MouseDown, true);
      if (!problem.empty()) return problem;
      // mouse() has just appended the press, so the last event is the one to copy. The release
      // thus gets the same button, position and time, and follows the press in the list.
      Event up = script_.events.back().event;
      up.type = EventType::MouseUp;
      add(up);
      return {};
    }
    if (verb == "key") return key();
    if (verb == "char") return character();
    if (verb == "text") return text();
    if (verb == "activate") return bare(EventType::Activate);
    if (verb == "deactivate") return bare(EventType::Deactivate);
    if (verb == "close") return bare(EventType::Close);
    if (verb == "answer") return answer();
    if (verb == "input") return input();
    if (verb == "screenshot") return screenshot();
    return "unknown verb '" + verb + "'";
  }

 private:
  void add(const Event& event) { script_.events.push_back({time_, event}); }

  std::string mouse(EventType type, bool has_button) {
    // Index of the X argument: 0 without a button word, 1 after one. "press right 10 20" therefore
    // needs three arguments and "press 10 20" two, with the left button as default. For move, a
    // button word is not looked for and makes the count wrong.
    std::size_t at = 0;
    Event event;
    event.type = type;
    if (has_button) {
      event.button = MouseButton::Left;
      if (!args_.empty() && !args_[0].quoted) {
        const std::string b = lower(args_[0].text);
        if (b == "left" || b == "right") {
          event.button = b == "left" ? MouseButton::Left : MouseButton::Right;
          at = 1;
        }
      }
    }
    if (args_.size() != at + 2) return "expected X Y";
    if (!parse_int(args_[at].text, -32768, 32767, event.pos.x) ||
        !parse_int(args_[at + 1].text, -32768, 32767, event.pos.y))
      return "bad coordinates '" + args_[at].text + " " + args_[at + 1].text + "'";
    add(event);
    return {};
  }

  std::string key() {
    if (args_.empty()) return "expected a key name";
    const std::optional<Key> key = key_named(args_[0].text);
    if (!key || args_[0].quoted) return "unknown key '" + args_[0].text + "'";
    Event event;
    event.type = EventType::KeyDown;
    event.key = *key;
    for (std::size_t i = 1; i < args_.size(); ++i) {
      const std::string m = lower(args_[i].text);
      if (m == "shift")
        event.mods |= kShift;
      else if (m == "ctrl")
        event.mods |= kControl;
      else if (m == "alt")
        event.mods |= kAlt;
      else
        return "unknown modifier '" + args_[i].text + "'";
    }
    // The release carries the same key, modifiers and time as the press. No Char event is made, so
    // a script that wants typed characters uses char or text.
    add(event);
    event.type = EventType::KeyUp;
    add(event);
    return {};
  }

  std::string character() {
    if (args_.size() != 1) return "expected one character or a code 0-255";
    const std::string& c = args_[0].text;
    int code = 0;
    // A single character stands for itself, even a digit: 7 gives code 55, the character '7',
    // whereas 65 is read as a number and gives 'A'. Codes below 10 need a leading zero, as in 07.
    if (c.size() == 1) {
      code = static_cast<unsigned char>(c[0]);
    } else if (!parse_int(c, 0, 255, code)) {
      return "bad character '" + c + "' (one character, or a code of two or three digits)";
    }
    add_char(static_cast<std::uint8_t>(code));
    return {};
  }

  std::string text() {
    if (args_.size() != 1 || !args_[0].quoted) return "expected a quoted text";
    // Adds one Char event per byte, all at the line's time; an empty text is accepted and adds
    // none.
    for (char c : args_[0].text) add_char(static_cast<std::uint8_t>(c));
    return {};
  }

  void add_char(std::uint8_t code) {
    Event event;
    event.type = EventType::Char;
    event.ch = code;
    add(event);
  }

  std::string bare(EventType type) {
    if (!args_.empty()) return "unexpected '" + args_[0].text + "'";
    Event event;
    event.type = type;
    add(event);
    return {};
  }

  std::string answer() {
    const std::optional<Answer> a = args_.size() == 1 ? answer_named(args_[0].text) : std::nullopt;
    if (!a) return "expected ok, cancel, yes, no or retry";
    script_.answers.push_back(*a);
    return {};
  }

  std::string input() {
    if (args_.size() == 1 && args_[0].quoted) {
      // An empty quoted string is stored as an empty answer, which differs from the cancelled
      // prompt stored below.
      script_.inputs.emplace_back(args_[0].text);
    } else if (args_.size() == 1 && lower(args_[0].text) == "cancel") {
      script_.inputs.emplace_back(std::nullopt);
    } else {
      return "expected a quoted text or cancel";
    }
    return {};
  }

  std::string screenshot() {
    if (args_.size() != 1 || !safe_file_name(args_[0].text)) return "expected a file name without folders";
    script_.shots.push_back({time_, args_[0].text});
    return {};
  }

  std::uint32_t time_;
  const std::vector<Token>& args_;
  Script& script_;
};

}  // namespace

std::optional<Script> parse_script(std::string_view text, std::string& error) {
  Script script;
  std::uint32_t last_time = 0;
  int line_number = 0;
  std::size_t start = 0;
  // The <= lets an empty text or the piece after a final newline pass once as an empty line. Since
  // start then becomes size + 1, the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;

    std::string problem;
    std::vector<Token> tokens;
    if (!tokenize(line, tokens, problem)) {
      error = "script line " + std::to_string(line_number) + ": " + problem;
      return std::nullopt;
    }
    // Blank and comment-only lines are skipped after being counted, so reported numbers match the
    // file.
    if (tokens.empty()) continue;
    std::uint32_t time = 0;
    if (tokens[0].quoted || !parse_int(tokens[0].text, 0u, std::numeric_limits<std::uint32_t>::max(), time)) {
      problem = "expected a time in milliseconds, found '" + tokens[0].text + "'";
    } else if (tokens.size() < 2 || tokens[1].quoted) {
      problem = "expected a verb after the time";
    } else {
      const std::string verb = lower(tokens[1].text);
      // Answers and inputs are used in order, not at a time. Their lines must still start with a
      // valid number, but it is neither compared with earlier lines nor remembered.
      const bool timed = verb != "answer" && verb != "input";
      // Equal times are allowed and keep their line order. The comparison is plain, so a script
      // cannot run across a wrap of the 32-bit clock: 10 after 4294967290 is an error.
      if (timed && time < last_time) {
        problem =
            "time " + std::to_string(time) + " is before the previous line's " + std::to_string(last_time);
      } else {
        const std::vector<Token> args(tokens.begin() + 2, tokens.end());
        problem = LineParser(time, args, script).parse(verb);
        if (timed) last_time = time;
      }
    }
    if (!problem.empty()) {
      error = "script line " + std::to_string(line_number) + ": " + problem;
      return std::nullopt;
    }
  }
  return script;
}

}  // namespace plat::headless
