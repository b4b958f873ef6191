/*
 * Writes record 32 as a list of six records, 3980 to 3985, with five palette indexes apiece; their
 * order must stay, since a row's place decides which of the indexes 16 to 20 it replaces.
 */
#include "demo/lumora/shell/lumora_demo_colour_sets.h"

#include "datakit/classroom/classroom_records.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

void add_colour_sets(datakit::ScriptFileWriter& script) {
  using L = ColourSetLayout;
  auto& list = script.record(L::kListRecord);
  for (int set = 0; set < L::kSets; ++set) {
    const auto id = static_cast<std::uint16_t>(L::kFirstSetRecord + set);
    dc::long_row(list, 0, id);
    auto& colours = script.record(id);
    // Indexes 16 to 18 take the body colour, 19 the dark outline and 20 white.
    for (const std::uint8_t index :
         {L::kBody[set], L::kBody[set], L::kBody[set], std::uint8_t{11}, std::uint8_t{10}})
      dc::long_row(colours, 0, index);
  }
}

}  // namespace demo::lumora
