/*
 * Turns a pattern item into the look its MarkedPicture base draws, picture on layer 1000 and mark
 * on 1001, and keeps the item with its choice number.
 */
#include "classroom/numbers/patterns/pattern_item.h"

namespace {

MarkedPicture::Look ItemLook(const patterns::Item& item) {
  MarkedPicture::Look look;
  look.picture = item.picture;
  look.mark = item.mark;
  look.colourSet = item.colour;
  look.layer = PatternItem::kLayer;
  look.markLayer = PatternItem::kLayer + 1;
  look.centreMark = true;
  look.clicksOffHideBox = true;
  return look;
}
}  // namespace

PatternItem::PatternItem(const patterns::Item& item, std::int16_t choice, MMCommand* command)
    : MarkedPicture(ItemLook(item), command), item_(item), choice_(choice) {}
