/*
 * Evaluates a list of tests to 1 or 0 against the scene. After read has filled the items, resolve
 * looks up the operands of the rectangle tests ahead of use, and evaluate walks the items in order
 * until a connector settles the answer. An item's kind picks the helper for rectangles, texts or
 * list membership, and its negate flag is applied to whatever came back.
 */
#include "preschool/core/script/conditional_expression.h"

#include <string>

#include "preschool/core/script/compfile.h"
#include "preschool/core/definitions/def_object.h"
#include "preschool/core/engine.h"
#include "preschool/core/definitions/game_component.h"
#include "preschool/core/messages.h"
#include "preschool/core/scene_context.h"
#include "preschool/core/text.h"
#include "preschool/core/variables.h"

namespace pebbrin {

namespace {

// The get_rect calls also resolve both operands, which fills the target and kind that
// kObjectOnShelf reads below. A missing rectangle on either side makes the test false.
bool spatial(scene_context& scene, cond_exp_item& item) {
  if (item.relation >= kInList) return false;
  const std::optional<rect16> a = item.a.get_rect(scene);
  const std::optional<rect16> b = item.b.get_rect(scene);
  if (!a || !b) return false;
  switch (item.relation) {
    case kOnTopOf:
      return a->bottom == b->top;
    case kLeftOf:
      return a->bottom == b->bottom && a->left < b->left;
    case kRightOf:
      return a->bottom == b->bottom && a->left > b->left;
    case kIn:
      // Edges are inclusive, so touching counts: a right of 100 meets a left of 100.
      return a->right >= b->left && a->left <= b->right && a->bottom >= b->top && a->top <= b->bottom;
    case kCenter: {
      const int cx = (a->left + a->right) / 2;
      const int cy = (a->top + a->bottom) / 2;
      return cx >= b->left && cx <= b->right && cy >= b->top && cy <= b->bottom;
    }
    case kObjectOnShelf: {
      object* obj = item.a.kind() == kBitObject ? static_cast<object*>(item.a.target()) : nullptr;
      // Direct contact needs b to be a shelf. Failing that, an object held up by another object is
      // judged by its supporter's bottom, one level down and no further.
      if (obj != nullptr && item.b.kind() == kBitShelf && a->bottom == b->top) return true;
      if (obj == nullptr || obj->support_kind != kSupportObject || obj->support == nullptr) return false;
      return obj->support->get_rect().bottom == b->top;
    }
    default:
      return false;  // ONBOTTOMOF, ABOVE, BELOW and INONLY test nothing
  }
}

// The operand's name with its macros expanded; "NULL" and nothing count as the empty text.
std::string operand_text(scene_context& scene, const EXTENDED_CMD& operand) {
  if (!operand.has_name()) return {};
  return stored_value(expand_macros(scene, operand.name_text()));
}

bool variable(scene_context& scene, cond_exp_item& item) {
  const std::string left = operand_text(scene, item.a);
  const std::string right = operand_text(scene, item.b);
  switch (item.relation) {
    case kIs:
      return left == right;
    case kLessThan:
      // Texts compare character by character here, so "10" is less than "9"; the kNumber relations
      // compare leading_decimal values instead.
      return left < right;
    case kGreaterThan:
      return left > right;
    case kNumberEqual:
      return leading_decimal(left) == leading_decimal(right);
    case kNumberLess:
      return leading_decimal(left) < leading_decimal(right);
    case kNumberGreater:
      return leading_decimal(left) > leading_decimal(right);
    case kInString:
    case kInStringNoCase:
      // An empty search text is found at position 0 of any string, so without this line an empty
      // left would match every right. Two empty texts match; one empty text does not.
      if (left.empty() || right.empty()) return left.empty() && right.empty();
      if (item.relation == kInString) return right.find(left) != std::string::npos;
      return upper_case(right).find(upper_case(left)) != std::string::npos;
    default:
      return false;
  }
}

bool in_list(scene_context& scene, cond_exp_item& item) {
  const std::string left = operand_text(scene, item.a);
  global_data* globals = scene.engine().globals.get();
  // The list name is looked up as written, without the macro expansion the left text gets.
  variable_list* list =
      globals != nullptr && item.b.has_name() ? globals->lists.find(item.b.name_text()) : nullptr;
  if (list == nullptr) {
    trace(1, "WARNING List name doesn't exist");
    return false;
  }
  return item.relation == kInList && list->contains(left);
}

}  // namespace

std::uint16_t cond_exp_item::evaluate(scene_context& scene) {
  bool value = false;
  switch (kind) {
    case kItemSpatial:
      value = spatial(scene, *this);
      break;
    case kItemVariable:
      value = variable(scene, *this);
      break;
    case kItemList:
      value = in_list(scene, *this);
      break;
    default:
      break;
  }
  // Negation also covers failures: a missing list or rectangle gives false, so a negated item
  // yields 1.
  if (negate != 0) value = !value;
  return value ? 1 : 0;
}

void conditional_expression::read(compfile& file) {
  items.clear();
  const std::uint16_t count = file.read_u16();
  // Each item takes at least 20 bytes; a count the file cannot hold is refused before anything is built.
  if (static_cast<std::size_t>(count) * 20 > file.bytes_left()) file.damaged("it ends inside a definition");
  items.resize(count);
  for (cond_exp_item& item : items) {
    item.a.read(file);
    item.b.read(file);
    item.relation = file.read_u32();
    item.kind = file.read_u32();
    item.negate = file.read_u32();
    item.connector = file.read_u32();
  }
}

void conditional_expression::resolve(scene_context& scene) {
  for (cond_exp_item& item : items) {
    if (item.kind != kItemSpatial) continue;
    item.a.resolve(scene, kMaskRectTargets);
    item.b.resolve(scene, kMaskRectTargets);
  }
}

// For "A or B and C", a true A ends the walk with 1 and B and C go untested; for "A and B or C", a
// false A ends it with 0 and C is not tried. An empty list gives 0, and the last item's connector
// cannot change the result.
std::uint16_t conditional_expression::evaluate(scene_context& scene) {
  std::uint16_t value = 0;
  for (cond_exp_item& item : items) {
    value = item.evaluate(scene);
    if (value != 0 && item.connector == kConnectOr) break;
    if (value == 0 && item.connector == kConnectAnd) break;
  }
  return value;
}

}  // namespace pebbrin
