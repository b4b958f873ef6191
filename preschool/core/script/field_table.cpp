/*
 * Holds the constant tables that describe the fields of twelve definition classes, and the
 * searches that work on them. A table serves two uses: find_field turns a keyword into an index,
 * which boolean_mask and set_boolean_field accept for the same table, and read_fields walks the
 * entries in order to decode a compiled definition. Changing a table therefore affects both the
 * words that are recognised and the way the file is read.
 */
#include "preschool/core/script/field_table.h"

#include <algorithm>
#include <array>

#include "preschool/core/text.h"

namespace pebbrin {

namespace {

using fd = field_descriptor;

// Each record pairs a default with the bit the field occupies in a flags word. The nine object
// masks are distinct single bits, so they can share one word: sticky and moveable together give
// 0x0003. Another table may reuse a bit, as kEnvSwap does with 0x0001, as long as its flags live
// in a different word.
constexpr boolean_record kObjMoveable{0, 0x0002};
constexpr boolean_record kObjSticky{0, 0x0001};
constexpr boolean_record kObjGift{0, 0x0008};
constexpr boolean_record kObjBlock{0, 0x0004};
constexpr boolean_record kObjSelection{0, 0x0010};
constexpr boolean_record kObjEnabled{1, 0x0020};
constexpr boolean_record kObjFromOrigin{0, 0x0100};
constexpr boolean_record kObjSparkle{1, 0x0040};
constexpr boolean_record kObjVisible{1, 0x0080};
constexpr boolean_record kEnvSwap{1, 0x0001};
constexpr boolean_record kAmbFromOrigin{0, 0x0001};
constexpr boolean_record kAmbEnabled{1, 0x0001};

// A search returns the value member, not the position in the array, so entries can be reordered
// but their numbers must stay. The text "infront_host" gives 2, because case is ignored.
constexpr std::array kObjectPriorities{keyword_entry{0, "DEFAULT_HOST"}, keyword_entry{1, "BEHIND_HOST"},
                                       keyword_entry{2, "INFRONT_HOST"}};
constexpr std::array kShelfTypes{keyword_entry{0, "NORMAL_SHELF"}, keyword_entry{1, "TOP_OF_HOST_SHELF"},
                                 keyword_entry{2, "GIFT_SHELF"}};
constexpr std::array kAmbientPriorities{
    keyword_entry{0, "ANIM_ONTOPALLBUTHOST"}, keyword_entry{1, "ANIM_BYPRIORITY"},
    keyword_entry{2, "ANIM_ONBOTTOM"}, keyword_entry{3, "ANIM_ONTOPOFALL"}};
// The MOUSE_POSITION entry stores this constant's address, so it has to live as long as the table,
// which namespace scope ensures.
constexpr position kMouseDefault{320, 240, 0};

// Entry order is the order in which values are read from the compiled file. Inserting, removing or
// moving an entry changes how existing files decode, and the caller's destination list has to
// change with it.
const std::array kGoal{
    fd{"OBJECTGOALS", kTypeReferenceList, 1},  fd{"ONTRUE", kTypeReference, 1},
    fd{"WHENSELECTEDPLAY", kTypeReference, 1}, fd{"GOALGROUP", kTypeText, 1},
    fd{"ONELEFT", kTypeReference, 1},          fd{"FIRSTDONE", kTypeReference, 1},
    fd{"CONDITION", kTypeCondition, 0},
};
// OBJECT is plain text here, so its destination is an optional string and not an EXTENDED_CMD like
// those of ONTRUE and ONFALSE.
const std::array kObjectGoal{fd{"OBJECT", kTypeText, 0}, fd{"ONTRUE", kTypeReference, 1},
                             fd{"ONFALSE", kTypeReference, 1}, fd{"CONDITION", kTypeCondition, 0}};
const std::array kCondition{fd{"CONDITION", kTypeCondition, 0}, fd{"ONTRUE", kTypeReference, 1},
                            fd{"ONFALSE", kTypeReference, 1}, fd{"EACHTIME", kTypeReference, 1}};
// Members are initialised by position, so an entry that sets a late member must fill the ones
// before it. DELAY passes nullptr, {} and nullptr for boolean, keywords and default_point so that
// 10 lands in number. A boolean entry needs its record, because boolean_mask gives 0 without one.
const std::array kObject{
    fd{"ASSET", kTypeAssetName, 1},
    fd{"CARRY_ICON_ART", kTypeAssetName, 1},
    fd{"POSITION", kTypePosition, 0},
    fd{"HOTSPOT", kTypeHotSpot, 0},
    fd{"MOVEABLE", kTypeBoolean, 1, &kObjMoveable},
    fd{"STICKY", kTypeBoolean, 1, &kObjSticky},
    fd{"DROPSET", kTypeReference, 1},
    fd{"GETSET", kTypeReference, 1},
    fd{"TIMEOUT", kTypeReference, 1},
    fd{"HITBLOCK", kTypeReference, 1},
    fd{"DELAY", kTypeNumber, 1, nullptr, {}, nullptr, 10},
    fd{"GIFT_OBJECT", kTypeBoolean, 1, &kObjGift},
    fd{"BLOCK_OBJECT", kTypeBoolean, 1, &kObjBlock},
    fd{"SELECTION_OBJECT", kTypeBoolean, 1, &kObjSelection},
    fd{"ENABLED", kTypeBoolean, 1, &kObjEnabled},
    fd{"ENTRANCE_ANIM", kTypeAssetName, 1},
    fd{"EXIT_ANIM", kTypeAssetName, 1},
    fd{"PLAY_FROM_ORIGIN", kTypeBoolean, 1, &kObjFromOrigin},
    fd{"CARRY_HOTSPOT", kTypeHotSpot, 1},
    fd{"OBJECT_PRIORITY", kTypeKeyword, 1, nullptr, kObjectPriorities},
    fd{"SPARKLE", kTypeBoolean, 1, &kObjSparkle},
    fd{"VISIBLE", kTypeBoolean, 1, &kObjVisible},
};
const std::array kHost{
    fd{"POSITION", kTypePosition, 0},
    fd{"HOTSPOT", kTypeHotSpot, 0},
    fd{"ASSET", kTypeAssetName, 1},
    fd{"TIMEOUT", kTypeReference, 1},
    fd{"CLICKEDONSET", kTypeReference, 1},
    fd{"DELAY", kTypeNumber, 1, nullptr, {}, nullptr, 10},
    fd{"LOCATIONLABELS", kTypeLabelledPoints, 1, nullptr, {}, nullptr, 3},
    fd{"PT_MIDLEFT", kTypeAssetName, 0},
    fd{"PT_MIDRIGHT", kTypeAssetName, 0},
    fd{"EYES_HOTSPOT", kTypeHotSpot, 1},
};
const std::array kEnvironment{
    fd{"DELAY", kTypeNumber, 1, nullptr, {}, nullptr, 10},
    fd{"TIMEOUT", kTypeReference, 1},
    fd{"STACKBLOCKS", kTypeReference, 1},
    fd{"BACKGROUNDS", kTypeNameList, 0},
    fd{"CARRYDELAY", kTypeNumber, 1, nullptr, {}, nullptr, 10},
    fd{"CARRYTIMEOUT", kTypeReference, 1},
    fd{"MOUSECLICK", kTypeReference, 1},
    fd{"SWAP", kTypeBoolean, 1, &kEnvSwap},
    fd{"AMBIENT_DELAY", kTypeNumber, 1, nullptr, {}, nullptr, 9},
    fd{"MOUSE_POSITION", kTypePosition, 1, nullptr, {}, &kMouseDefault},
};
const std::array kShelf{fd{"POSITION", kTypePosition, 0}, fd{"WIDTH", kTypeNumber, 0},
                        fd{"DROPSET", kTypeReference, 1}, fd{"REMOVESET", kTypeReference, 1},
                        fd{"SHELFTYPE", kTypeKeyword, 1, nullptr, kShelfTypes}};
const std::array kRegion{fd{"POSITION", kTypePosition, 0}, fd{"WIDTH", kTypeNumber, 0},
                         fd{"HEIGHT", kTypeNumber, 0}, fd{"DROPSET", kTypeReference, 1},
                         fd{"REMOVESET", kTypeReference, 1}};
const std::array kRblock{fd{"AREA", kTypeReference, 0},       fd{"BEFORE_ANIM", kTypeAssetName, 1},
                         fd{"AFTER_ANIM", kTypeAssetName, 1}, fd{"FRAMES", kTypeNameList, 1},
                         fd{"POSITION", kTypePosition, 0},    fd{"SOUND", kTypeAssetName, 1},
                         fd{"OBJECT", kTypeText, 0}};
const std::array kAmbient{
    fd{"FILENAME", kTypeAssetName, 0},
    fd{"REFERENCE", kTypeReference, 1},
    fd{"PLAY_FROM_ORIGIN", kTypeBoolean, 1, &kAmbFromOrigin},
    fd{"ENABLED", kTypeBoolean, 1, &kAmbEnabled},
    fd{"PRIORITY", kTypeKeyword, 1, nullptr, kAmbientPriorities, nullptr, 3},
    fd{"FREQUENCY", kTypeNumber, 1, nullptr, {}, nullptr, 5},
};
// POSITION is a single number for this class, while the shelf and region tables give the same
// keyword three coordinates. A field's type therefore has to be taken from the table its index
// came from.
const std::array kFloor{fd{"POSITION", kTypeNumber, 0}, fd{"DROPSET", kTypeReference, 1},
                        fd{"REMOVESET", kTypeReference, 1}};
const std::array kIntro{fd{"STARTSET", kTypeReference, 1}};

}  // namespace

// These spans give every table the same type whatever its length, and make the file-local arrays
// reachable from elsewhere. They only point at the arrays and copy nothing.
const std::span<const field_descriptor> kGoalFields = kGoal;
const std::span<const field_descriptor> kObjectGoalFields = kObjectGoal;
const std::span<const field_descriptor> kConditionFields = kCondition;
const std::span<const field_descriptor> kObjectFields = kObject;
const std::span<const field_descriptor> kHostFields = kHost;
const std::span<const field_descriptor> kEnvironmentFields = kEnvironment;
const std::span<const field_descriptor> kShelfFields = kShelf;
const std::span<const field_descriptor> kRegionFields = kRegion;
const std::span<const field_descriptor> kRblockFields = kRblock;
const std::span<const field_descriptor> kAmbientFields = kAmbient;
const std::span<const field_descriptor> kFloorFields = kFloor;
const std::span<const field_descriptor> kIntroFields = kIntro;

// On failure index keeps its old value, so callers must test the result before using it.
bool find_field(std::string_view name, std::span<const field_descriptor> table, int count, int& index) {
  // The count can narrow the search but not widen it. With kFloorFields, a count of 2 hides
  // REMOVESET at index 2, a count of 10 is cut to 3, and zero or a negative count finds nothing.
  const int limit = std::min<int>(count, static_cast<int>(table.size()));
  for (int i = 0; i < limit; ++i) {
    if (same_text_ignoring_case(table[i].name, name)) {
      index = i;
      return true;
    }
  }
  return false;
}

namespace {
// Both keyword layouts are searched alike; only the order of their two fields differs.
template <class Entry>
bool find_in_keywords(const char* text, std::span<const Entry> table, std::int32_t& value) {
  // A null text is turned away before any comparison. Here too value is left untouched when
  // nothing matches.
  if (text == nullptr) return false;
  for (const Entry& entry : table) {
    if (same_text_ignoring_case(entry.word, text)) {
      value = entry.value;
      return true;
    }
  }
  return false;
}
}  // namespace

bool find_keyword(const char* text, std::span<const keyword_entry> table, std::int32_t& value) {
  return find_in_keywords(text, table, value);
}

bool find_keyword_long(const char* text, std::span<const keyword_entry_long> table, std::int32_t& value) {
  return find_in_keywords(text, table, value);
}

std::uint32_t boolean_mask(std::span<const field_descriptor> table, int index) {
  // The signed check comes before the indexing, so a negative index cannot wrap round to a huge
  // one.
  if (index < 0 || index >= static_cast<int>(table.size())) return 0;
  const field_descriptor& field = table[index];
  return field.type == kTypeBoolean && field.boolean != nullptr ? field.boolean->mask : 0;
}

// With flags at 0x0003 and the index of STICKY in kObjectFields, which is 5, the text "FALSE"
// clears 0x0001 and leaves 0x0002. For an index that has no boolean field the mask is 0, and both
// branches leave flags as they were.
void set_boolean_field(std::span<const field_descriptor> table, int index, std::string_view text,
                       std::uint32_t& flags) {
  const std::uint32_t mask = boolean_mask(table, index);
  // Field names ignore case but this comparison does not: "true" takes the other branch and clears
  // the bit, as does an empty text.
  if (text == kTrueKeyword) {
    flags |= mask;
  } else {
    // The mask is held in 32 bits, so its complement keeps the upper half of flags intact.
    flags &= ~mask;
  }
}

}  // namespace pebbrin
