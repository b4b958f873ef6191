/*
 * Cuts, checks and reshapes asset names purely as text, without touching a file. plain_asset_name
 * is the gate: loose_asset_name builds its path only from what passed it, while the two key
 * functions take the name as it comes and do not check it.
 */
#include "preschool/runtime/assets/asset_name.h"

#include <cctype>

namespace pebbrin {

namespace {

bool plain_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::string_view asset_base_name(std::string_view name) {
  const std::size_t cut = name.find_last_of("\\/");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

std::optional<std::string> plain_asset_name(std::string_view name) {
  std::string out;
  for (const char c : asset_base_name(name)) {
    if (c == ' ') continue;
    out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  const std::size_t dot = out.find('.');
  // With no dot, dot is npos and the whole name becomes the stem. A second dot lands in the
  // extension and fails all_plain, so "A.B.C" is refused.
  const std::string_view stem = std::string_view(out).substr(0, dot);
  const std::string_view extension =
      dot == std::string::npos ? std::string_view{} : std::string_view(out).substr(dot + 1);
  const auto all_plain = [](std::string_view part) {
    for (const char c : part)
      if (!plain_char(c)) return false;
    return true;
  };
  if (stem.empty() || stem.size() > 8 || !all_plain(stem)) return std::nullopt;
  if (dot != std::string::npos && (extension.empty() || extension.size() > 3 || !all_plain(extension)))
    return std::nullopt;
  return out;
}

std::array<char, 2> asset_container_key(std::string_view name) {
  const std::string_view base = asset_base_name(name);
  std::array<char, 2> key{' ', ' '};
  for (std::size_t i = 0; i < 2 && i < base.size(); ++i)
    key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[i])));
  return key;
}

// For "AB123.WF" the first two characters are skipped, 123 goes to positions 0 to 2, the dot moves
// on to 6 and WF follows there. Letters keep their case, unlike in asset_container_key.
asset_key_text asset_key(std::string_view name) {
  const std::string_view base = asset_base_name(name).substr(0, 12);
  asset_key_text key;
  key.fill(' ');
  std::size_t at = 0;
  for (std::size_t i = 2; i < base.size(); ++i) {
    if (base[i] == '.') {
      at = 6;
      continue;
    }
    if (at < key.size()) key[at] = base[i];
    ++at;
  }
  return key;
}

std::optional<std::string> loose_asset_name(std::string_view name) {
  const std::optional<std::string> plain = plain_asset_name(name);
  if (!plain) return std::nullopt;
  std::string out;
  out.push_back((*plain)[0]);
  out.push_back('\\');
  // A one-character stem gets no second folder: "A.WF" gives "A\A.WF".
  if (plain->size() > 1 && (*plain)[1] != '.') {
    out.push_back((*plain)[1]);
    out.push_back('\\');
  }
  return out + *plain;
}

}  // namespace pebbrin
