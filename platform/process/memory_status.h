// The machine's memory figures: what the system reports about physical memory, swap and the address space.
// The real source is /proc/meminfo; tests give fixed figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

// Figures in bytes, with the load in percent of physical memory in use.
struct MemoryFigures {
  std::uint64_t total_physical = 0;
  std::uint64_t available_physical = 0;
  std::uint64_t total_page_file = 0;      // physical memory plus swap
  std::uint64_t available_page_file = 0;  // available physical memory plus free swap
  std::uint64_t total_virtual = 0;        // the address space a process may commit
  std::uint64_t available_virtual = 0;
  std::uint32_t load_percent = 0;
};

class MemoryStatus {
 public:
  virtual ~MemoryStatus() = default;
  // The figures now; nullopt when the system does not tell.
  virtual std::optional<MemoryFigures> query() = 0;
};

// Reads the figures from the text of /proc/meminfo; nullopt when MemTotal is missing.
std::optional<MemoryFigures> parse_meminfo(std::string_view text);

// Reads /proc/meminfo on every query.
class SystemMemoryStatus : public MemoryStatus {
 public:
  std::optional<MemoryFigures> query() override;
};

// Answers what it was given.
class FixedMemoryStatus : public MemoryStatus {
 public:
  explicit FixedMemoryStatus(std::optional<MemoryFigures> figures) : figures_(figures) {}
  void set(std::optional<MemoryFigures> figures) { figures_ = figures; }
  std::optional<MemoryFigures> query() override { return figures_; }

 private:
  std::optional<MemoryFigures> figures_;
};

}  // namespace plat
