/*
 * Shows one amount with three separate parts, two labels and a cent sign, whose visibility and
 * spacing depend on the amount. SetAmount chooses the parts to show, Place returns them to their
 * home position, and Follow moves them along with a point. AddTo and RemoveFrom keep track of
 * whether the parts are in a scene.
 */
#include "classroom/numbers/coins/amount_display.h"

#include "classroom/numbers/coins/coin_rules.h"
#include "classroom/numbers/coins/coin_tray.h"
#include "classroom/shell/activity/activity_scene.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"

namespace {
constexpr int kCentSignPicture = 11;
constexpr int kCentSignOffset = 12;

MMPoint Plus(MMPoint p, int dx, int dy) {
  return {static_cast<std::int16_t>(p.x + dx), static_cast<std::int16_t>(p.y + dy)};
}
}  // namespace

AmountDisplay::AmountDisplay(std::uint16_t record, int amount)
    : record_(record),
      dollar_(new LabelledPicture(record, nullptr)),
      cents_(new LabelledPicture(record, nullptr)),
      centSign_(new MMArtistApplicator(KeyedRows(coins::kActivityRecord).Resource(kCentSignPicture),
                                       MMPoint{0, 0}, KeyedRows(record).Short(1))) {
  dollar_->SetEnabled(0);
  cents_->SetEnabled(0);
  Place();
  SetAmount(amount);
}

MMArtist* AmountDisplay::CentSign() const {
  return centSign_->GetArtist();
}

// Only deletes the parts. RemoveFrom must have been called before if they were added to a scene.
AmountDisplay::~AmountDisplay() {
  delete dollar_;
  delete cents_;
  delete centSign_;
}

// The flag lets this be called for every problem without adding the parts twice.
void AmountDisplay::AddTo(ActivityScene* scene) {
  if (added_) return;
  scene->Add(dollar_);
  scene->Add(cents_);
  scene->Add(centSign_);
  added_ = true;
}

void AmountDisplay::RemoveFrom(ActivityScene* scene) {
  if (!added_) return;
  scene->Remove(dollar_);
  scene->Remove(cents_);
  scene->Remove(centSign_);
  added_ = false;
}

// Ends with SetAmount, which shows the cents again, so a caller that wants the display hidden must
// hide it afterwards.
void AmountDisplay::Place() {
  const MMPoint at = KeyedRows(record_).Point(4);
  dollar_->MoveTo(Plus(at, 10, 0));
  centsBase_ = Plus(at, 25, 0);
  const MMPoint offset = KeyedRows(coins::kActivityRecord).Point(kCentSignOffset);
  CentSign()->MoveTo(Plus(at, offset.x, offset.y));
  SetHidden(1);
  SetAmount(amount_);
}

void AmountDisplay::SetHidden(int hidden) {
  dollar_->SetHidden(hidden);
  cents_->SetHidden(hidden);
  CentSign()->SetHidden(hidden);
}

// 75 shows "75" two pixels left of the base with the cent sign; 125 shows "$1." and "25" five
// pixels right of it.
void AmountDisplay::SetAmount(int amount) {
  amount_ = amount;
  const coins::AmountText text = coins::FormatAmount(amount);
  dollar_->SetHidden(text.showDollar ? 0 : 1);
  if (text.showDollar) dollar_->SetText(text.dollar.c_str());
  CentSign()->SetHidden(text.showCentSign ? 0 : 1);
  cents_->SetText(text.cents.c_str());
  cents_->MoveTo(Plus(centsBase_, text.centsShiftX, 0));
  cents_->SetHidden(0);
}

// The cents keep the 7 pixels between both forms (64 - 57, like 5 - -2). centsBase_ stays, so a
// later SetAmount takes the cents label back home.
void AmountDisplay::Follow(MMPoint p) {
  dollar_->MoveTo(Plus(p, 44, 9));
  CentSign()->MoveTo(Plus(p, 67, 4));
  cents_->MoveTo(Plus(p, amount_ > 99 ? 64 : 57, 9));
}
