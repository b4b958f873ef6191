/*
 * Turns a picture record and a shape's attributes into the look its MarkedPicture base is built
 * from, then keeps the attributes and the verdict.
 */
#include "classroom/numbers/shape_rule/rule_shape.h"

#include "classroom/shell/records/keyed_rows.h"

namespace {

MarkedPicture::Look ShapeLook(std::uint16_t pictureRecord, const shape_rule::Attributes& attributes) {
  const KeyedRows record(pictureRecord);
  MarkedPicture::Look look;
  look.picture = record.Resource(0);
  look.mark = record.Has(1) ? record.Resource(1) : look.picture;
  // Colour alone is taken from the attributes; the caller has already used shape and variant to
  // choose `pictureRecord`.
  look.colourSet = attributes.colour;
  look.layer = RuleShape::kLayer;
  look.markLayer = RuleShape::kLayer + 1;
  look.centreMark = true;
  return look;
}
}  // namespace

RuleShape::RuleShape(std::uint16_t pictureRecord, const shape_rule::Attributes& attributes, bool followsRule,
                     MMCommand* command)
    : MarkedPicture(ShapeLook(pictureRecord, attributes), command),
      attributes_(attributes),
      follows_(followsRule) {}
