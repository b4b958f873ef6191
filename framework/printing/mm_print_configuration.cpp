#include "framework/printing/mm_print_configuration.h"

#include <algorithm>

void MMPrintConfiguration::GetDefault(plat::Printers* printers) {
  destination.reset();
  if (printers == nullptr && owner != nullptr) printers = owner->printers();
  if (printers == nullptr) return;
  const std::string name = plat::default_destination(*printers);
  if (!name.empty()) destination = name;
}

// The list of destinations with the held one chosen; nullopt when refused. Shared with the job dialog.
std::optional<std::string> MMChooseDestination(plat::Platform& owner, const std::optional<std::string>& held,
                                               const char* caption) {
  plat::Printers* printers = owner.printers();
  if (printers == nullptr) return std::nullopt;
  std::vector<std::string> names;
  for (const plat::PrinterDestination& d : printers->destinations()) names.push_back(d.name);
  if (names.empty()) return std::nullopt;
  const auto at = held ? std::find(names.begin(), names.end(), *held) : names.end();
  const int initial = at != names.end() ? static_cast<int>(at - names.begin()) : 0;
  const std::optional<int> chosen = owner.dialogs().choose(caption, "Printer:", names, initial);
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(names.size())) return std::nullopt;
  return names[static_cast<std::size_t>(*chosen)];
}

int MMPrintConfiguration::Setup() {
  if (owner == nullptr) return 0;
  const std::optional<std::string> chosen = MMChooseDestination(*owner, destination, "Print Setup");
  if (!chosen) return 0;
  destination = chosen;
  return 1;
}
