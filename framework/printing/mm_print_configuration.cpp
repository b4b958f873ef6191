#include "framework/printing/mm_print_configuration.h"

#include <algorithm>

void MMPrintConfiguration::GetDefault(plat::Printers* printers) {
  destination.reset();
  chosen = false;
  if (printers == nullptr && owner != nullptr) printers = owner->printers();
  if (printers == nullptr) return;
  const std::string name = plat::default_destination(*printers);
  if (!name.empty()) destination = name;
}

// The list of destinations; nullopt when refused. Shared with the job dialog. A destination the person picked
// is preselected while it is listed; otherwise the system's default as listed now, which the held one may not
// be when the printing service answered late as the configuration was made.
std::optional<std::string> MMChooseDestination(const MMPrintConfiguration& configuration,
                                               const char* caption) {
  if (configuration.owner == nullptr) return std::nullopt;
  plat::Platform& owner = *configuration.owner;
  plat::Printers* printers = owner.printers();
  if (printers == nullptr) return std::nullopt;
  std::vector<std::string> names;
  std::optional<int> systemDefault;
  for (const plat::PrinterDestination& d : printers->destinations()) {
    if (d.is_default && !systemDefault) systemDefault = static_cast<int>(names.size());
    names.push_back(d.name);
  }
  if (names.empty()) return std::nullopt;
  const std::optional<std::string>& held = configuration.destination;
  const auto at = held ? std::find(names.begin(), names.end(), *held) : names.end();
  const std::optional<int> heldIndex =
      at != names.end() ? std::optional<int>(static_cast<int>(at - names.begin())) : std::nullopt;
  const int initial =
      configuration.chosen && heldIndex ? *heldIndex : systemDefault.value_or(heldIndex.value_or(0));
  const std::optional<int> picked = owner.dialogs().choose(caption, "Printer:", names, initial);
  if (!picked || *picked < 0 || *picked >= static_cast<int>(names.size())) return std::nullopt;
  return names[static_cast<std::size_t>(*picked)];
}

int MMPrintConfiguration::Setup() {
  if (owner == nullptr) return 0;
  const std::optional<std::string> picked = MMChooseDestination(*this, "Print Setup");
  if (!picked) return 0;
  destination = picked;
  chosen = true;
  return 1;
}
