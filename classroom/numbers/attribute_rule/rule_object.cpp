#include "classroom/numbers/attribute_rule/rule_object.h"

#include "classroom/shell/records/keyed_rows.h"

namespace {

// The mark lies over the object's corner at the object's own layer; the 48-pixel click box is there only
// while the object takes clicks.
MarkedPicture::Look ObjectLook(std::uint16_t pictureRecord, const attribute_rule::AttributeSet& attributes,
                               std::int16_t layer) {
  const KeyedRows record(pictureRecord);
  MarkedPicture::Look look;
  look.picture = record.Resource(0);
  look.mark = record.Has(1) ? record.Resource(1) : look.picture;
  look.colourSet = attributes.values[attribute_rule::kColour];
  look.layer = layer;
  look.markLayer = layer;
  look.clickBoxSize = {RuleObject::kHotSpotSize, RuleObject::kHotSpotSize};
  look.boxOnlyWhileClickable = true;
  look.clicksOffHideBox = true;
  return look;
}
}  // namespace

RuleObject::RuleObject(std::uint16_t pictureRecord, const attribute_rule::AttributeSet& attributes,
                       int rightBox, std::int16_t layer, MMCommand* command)
    : MarkedPicture(ObjectLook(pictureRecord, attributes, layer), command),
      attributes_(attributes),
      rightBox_(rightBox) {}
