/*
 * Decodes a definition from the compiled file straight into the caller's variables. After the
 * leading code and name, read_fields pairs table entry i with destination i, and read_one chooses
 * the decoding by the entry's type. No tag is read before a value, so table order alone says what
 * the next bytes mean, and a wrong type would shift everything read after it.
 */
#include "preschool/core/script/field_reader.h"

#include "preschool/core/script/compfile.h"
#include "preschool/core/script/conditional_expression.h"
#include "preschool/core/script/extended_cmd.h"

namespace pebbrin {

namespace {

// The variant must hold exactly a T pointer, and a non-null one; an entry paired with another kind
// of destination ends in fatal. The dereference below relies on fatal not returning.
template <class T>
T* slot(compfile& file, const field_destination& destination) {
  T* const* target = std::get_if<T*>(&destination);
  if (target == nullptr || *target == nullptr) file.fatal(kUnknownValueType);
  return *target;
}

// Separate statements fix the order left, top, right, bottom; as arguments of one function call
// the reads could run in any order.
rect16 read_rect(compfile& file) {
  rect16 r;
  r.left = file.read_i16();
  r.top = file.read_i16();
  r.right = file.read_i16();
  r.bottom = file.read_i16();
  return r;
}

void read_one(compfile& file, const field_descriptor& field, const field_destination& destination) {
  switch (field.type) {
    case kTypeReferenceList: {
      auto* list = slot<std::vector<EXTENDED_CMD>>(file, destination);
      list->clear();
      const std::uint16_t n = file.read_u16();
      for (std::uint16_t i = 0; i < n; ++i) list->emplace_back().read(file);
      break;
    }
    case kTypeNameList: {
      auto* list = slot<std::vector<path>>(file, destination);
      const std::uint16_t n = file.read_u16();
      for (std::uint16_t i = 0; i < n; ++i) {
        const std::optional<std::string> name = file.read_string();
        list->emplace_back().set_name(name ? name->c_str() : nullptr);
      }
      break;
    }
    case kTypeReference:
      slot<EXTENDED_CMD>(file, destination)->read(file);
      break;
    case kTypeText:
      *slot<std::optional<std::string>>(file, destination) = file.read_string();
      break;
    case kTypeCondition:
      slot<conditional_expression>(file, destination)->read(file);
      break;
    case kTypeAssetName: {
      const std::optional<std::string> name = file.read_string();
      slot<path>(file, destination)->set_name(name ? name->c_str() : nullptr);
      break;
    }
    case kTypePosition: {
      position* p = slot<position>(file, destination);
      p->x = file.read_i16();
      p->y = file.read_i16();
      p->z = file.read_i16();
      break;
    }
    case kTypeHotSpot:
      read_hot_spot(file, *slot<hot_spot>(file, destination));
      break;
    // A boolean is read as 16 bits although its variable has 32; a keyword is read as the full 32.
    case kTypeBoolean:
      *slot<std::uint32_t>(file, destination) = file.read_u16();
      break;
    case kTypeNumber:
      *slot<std::int16_t>(file, destination) = file.read_i16();
      break;
    case kTypeLabelledPoints: {
      labelled_points* places = slot<labelled_points>(file, destination);
      const std::uint16_t n = file.read_u16();
      // This must come before the loop, since points has three slots and a count of 4 would write
      // past the end.
      if (n > labelled_points::kMaxPoints) file.damaged("a field holds more than 3 labelled points");
      places->count = n;
      for (std::uint16_t i = 0; i < n; ++i) {
        labelled_point& place = places->points[i];
        file.read(place.label.data(), place.label.size());
        place.x = file.read_i16();
        place.y = file.read_i16();
      }
      break;
    }
    case kTypeKeyword:
      *slot<std::uint32_t>(file, destination) = file.read_u32();
      break;
    default:
      file.fatal(kUnknownValueType);
  }
}

}  // namespace

void read_hot_spot(compfile& file, hot_spot& spot) {
  const std::uint16_t count = file.read_u16();
  if (count > hot_spot::kMaxRects) file.damaged("a hot spot holds more than 3 rectangles");
  // Only the used rectangles are in the file: with a count of 1, one rectangle is read and the
  // point follows at once. The other two slots keep what they held.
  spot.count = count;
  for (std::uint16_t i = 0; i < count; ++i) spot.rects[i] = read_rect(file);
  spot.x = file.read_i16();
  spot.y = file.read_i16();
}

void read_fields(compfile& file, std::span<const field_descriptor> table,
                 std::span<const field_destination> destinations) {
  // The loop indexes destinations by table position, so a shorter list would be read past its end.
  if (destinations.size() != table.size()) file.fatal(kUnknownValueType);
  for (std::size_t i = 0; i < table.size(); ++i) read_one(file, table[i], destinations[i]);
}

void read_definition_fields(compfile& file, std::optional<std::string>& name,
                            std::span<const field_descriptor> table,
                            std::span<const field_destination> destinations) {
  file.read_u32();
  name = file.read_string();
  read_fields(file, table, destinations);
}

}  // namespace pebbrin
