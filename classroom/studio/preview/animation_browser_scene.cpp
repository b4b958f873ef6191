/*
 * Builds a browsing screen from keyed script records and has the presenter play what is picked on
 * it. Enter loads the data record and makes the font, labels, three lists, number field and
 * button; a click in a list stores an index and flags that label. Animate, run by the button or by
 * two key commands, follows the stored indices from record to record to an animation id and a
 * sound id. Exit takes everything down in an order that keeps the font until its users are gone.
 */
#include "classroom/studio/preview/animation_browser_scene.h"

#include <cstdlib>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/preview/preview_widgets.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_focus.h"
#include "framework/tasks/mm_task.h"

AnimationBrowserScene* TheAnimationBrowserScene = nullptr;

namespace {
constexpr int kFontFaceTag = 11;
constexpr int kFontHeightTag = 12;
// Category i has its record id under tag 13 + i, so the twelve categories take tags 13 to 24.
constexpr int kFirstCategoryTag = 13;
constexpr int kFontWeight = 400;
constexpr int kPresenterPositionTag = 1;
// Label records of the lists: 0 rectangle, 1 text, 2 fill colour, 3 layer.
constexpr int kLabelRectTag = 0;
constexpr int kLabelTextTag = 1;
constexpr int kLabelFillTag = 2;
constexpr int kLabelLayerTag = 3;
constexpr std::uint16_t kTextColour = 11;
constexpr std::int16_t kButtonLayer = 1000;
constexpr MMPoint kFieldPosition{470, 40};
constexpr MMPoint kButtonPosition{560, 40};
constexpr std::int16_t kFieldLength = 2;
constexpr std::int16_t kFieldWidth = 20;
constexpr int kReturnCommand = 1011;
constexpr int kEnterCommand = 1012;

using SelectCommand = MMMemberCommand<AnimationBrowserScene, std::int16_t>;
using AnimateCommand = MMMemberCommand<AnimationBrowserScene>;

// A record that has rows; an id of none or an empty record counts as not loaded.
std::unique_ptr<MMScriptRecord> LoadRecord(std::uint16_t id) {
  if (id == kNoId) return nullptr;
  auto record = std::make_unique<MMScriptRecord>(id, kKeyedRowWidth);
  if (record->RowCount() <= 0) return nullptr;
  return record;
}
}  // namespace

AnimationBrowserScene::AnimationBrowserScene() = default;

AnimationBrowserScene::~AnimationBrowserScene() {
  // Only the scene that is registered clears the pointer, so destroying another one leaves it
  // alone.
  if (TheAnimationBrowserScene == this) TheAnimationBrowserScene = nullptr;
}

// The caller owns the font; Enter keeps it in BrowserFont and Exit deletes it.
MMFont* AnimationBrowserScene::MakeFont(const MMScriptRecord& data) {
  return new MMFont(TextRow(data, kFontFaceTag), ShortRow(data, kFontHeightTag), kFontWeight);
}

void AnimationBrowserScene::AddLabel(const MMScriptRecord& data, int textTag) {
  // Labels use tags in pairs, the text under textTag and its position under the next one: the
  // label at tag 2 is placed by tag 3. A missing text row adds no label.
  const std::int32_t row = FindTaggedRow(data, textTag);
  if (row < 0) return;
  Add(new TextLabel(PointRow(data, textTag + 1), data.GetText(row, 2), BrowserFont));
}

RadioGroup* AnimationBrowserScene::BuildList(std::uint16_t listRecord, const char* commandName,
                                             void (AnimationBrowserScene::*select)(std::int16_t)) {
  const MMScriptRecord list(listRecord, kKeyedRowWidth);
  std::vector<FramedLabel*> labels;
  // Each row with tag 0 names the record of one label. Its place i is bound into the label's
  // command, so the order of the rows fixes the index that the select method receives, counted
  // from 0.
  for (int i = 0, count = CountTaggedRows(list, 0); i < count; ++i) {
    const MMScriptRecord label(IdRow(list, 0, i), kKeyedRowWidth);
    labels.push_back(new FramedLabel(
        RectRow(label, kLabelRectTag), TextRow(label, kLabelTextTag),
        static_cast<std::uint16_t>(ShortRow(label, kLabelFillTag)), kTextColour,
        ShortRow(label, kLabelLayerTag),
        new SelectCommand(commandName, this, select, static_cast<std::int16_t>(i)), BrowserFont, 0));
  }
  auto* group = new RadioGroup(std::move(labels));
  Add(group);
  return group;
}

void AnimationBrowserScene::Enter() {
  data_ = LoadRecord(kDataRecord);
  if (data_ != nullptr) {
    // The font has to exist before the labels and lists, which are handed the pointer as they are
    // built.
    BrowserFont = MakeFont(*data_);
    Add(new ArtistElement({0, 0, 640, 480}, 10, 1));
    Add(new MMApplicator(new MMRectArtist({0, 0, 640, 480}, 126, 0)));
    if (BrowserFont != nullptr)
      for (int tag : {2, 4, 6}) AddLabel(*data_, tag);
    AddLabel(*data_, 8);
    lists_[0] = BuildList(kCategoryListRecord, "categoryList Cmd", &AnimationBrowserScene::SelectCategory);
    // The indices leave kUnset here, so Animate can play the first entry of each list before
    // anything has been clicked.
    categoryIndex_ = 0;
    lists_[1] = BuildList(kSizeListRecord, "animSizeList Cmd", &AnimationBrowserScene::SelectSize);
    sizeIndex_ = 0;
    lists_[2] = BuildList(kAnimationListRecord, "animIDList Cmd", &AnimationBrowserScene::SelectAnimation);
    animationIndex_ = 0;
  }
  // Without the browser's data there is no browser font: the field still shows its number, in the title's.
  MMFont* fieldFont = BrowserFont != nullptr ? BrowserFont : TitleFont;
  numberField_ = new DigitField(kFieldLength, kFieldPosition, kFieldWidth, 2, kTextColour, fieldFont, 11);
  Add(numberField_);
  MMTheFocus().SetFocus(numberField_);
  numberField_->SetText("0");
  if (data_ != nullptr) {
    animateButton_ =
        new MMButtonApplicator(kButtonPosition, kButtonOffPicture, kButtonOnPicture,
                               new AnimateCommand("cmdAnimate Cmd", this, &AnimationBrowserScene::Animate),
                               kButtonLayer, StandardCursor());
    Add(animateButton_);
  }

  TitleScene::Enter();
  if (presenter != nullptr) {
    const MMScriptRecord presenterRecord(kPresenterRecord, kKeyedRowWidth);
    presenter->SetPosition(PointRow(presenterRecord, kPresenterPositionTag));
    presenter->SetUp(kPresenterRecord, new EventCommand(this, SceneEvent::kHint, -1));
  }
}

void AnimationBrowserScene::Exit() {
  data_.reset();
  // The focus must let go of the field while it still exists, since the base Exit below does away
  // with it.
  if (numberField_ != nullptr) MMTheFocus().Drop(numberField_);
  ReleaseLoaded();
  // The members (lists, field, button) go with the molecule; the font after them, since their texts use it.
  TitleScene::Exit();
  // These pointers do not own their objects, which are gone by now; clearing them lets the null
  // checks in the select methods and Animate hold after leaving.
  lists_.fill(nullptr);
  numberField_ = nullptr;
  animateButton_ = nullptr;
  delete BrowserFont;
  BrowserFont = nullptr;
}

void AnimationBrowserScene::ReleaseLoaded() {
  categoryRecord_.reset();
  sizeRecord_.reset();
  animationList_.reset();
}

// The index is stored before the list is checked, so the choice counts for Animate even when no
// list was built. The other two select methods work the same way.
void AnimationBrowserScene::SelectCategory(std::int16_t i) {
  categoryIndex_ = static_cast<std::uint8_t>(i);
  if (lists_[0] == nullptr) return;
  lists_[0]->SetFlag(i);
  lists_[0]->SelectFlagged();
}

void AnimationBrowserScene::SelectSize(std::int16_t i) {
  sizeIndex_ = static_cast<std::uint8_t>(i);
  if (lists_[1] == nullptr) return;
  lists_[1]->SetFlag(i);
  lists_[1]->SelectFlagged();
}

void AnimationBrowserScene::SelectAnimation(std::int16_t i) {
  animationIndex_ = static_cast<std::uint8_t>(i);
  if (lists_[2] == nullptr) return;
  lists_[2]->SetFlag(i);
  lists_[2]->SelectFlagged();
}

// With category 2, size 1, animation 0 and "3" in the field, tag 15 of the data names the category
// record, and its second tag 0 row names the size record. That record's first tag 0 row names the
// animation list, whose first row is the animation; its fourth tag 1 row is the sound.
void AnimationBrowserScene::Animate() {
  // The steps below test the records for null to see how far the chain got, so those of an earlier
  // run must go first. An index still at kUnset (255) fails its count check and stops the chain
  // there.
  ReleaseLoaded();
  if (data_ != nullptr && categoryIndex_ < kCategoryCount)
    categoryRecord_ = LoadRecord(IdRow(*data_, kFirstCategoryTag + categoryIndex_));
  if (categoryRecord_ != nullptr && sizeIndex_ < kSizeCount) {
    if (CountTaggedRows(*categoryRecord_, 0) > sizeIndex_) {
      sizeRecord_ = LoadRecord(IdRow(*categoryRecord_, 0, sizeIndex_));
    } else {
      animationId_ = kNoId;
    }
  }
  if (sizeRecord_ != nullptr && animationIndex_ < kAnimationCount) {
    animationList_ = LoadRecord(IdRow(*sizeRecord_, 0));
    if (animationList_ != nullptr) animationId_ = IdRow(*animationList_, 0, animationIndex_);
  }
  if (animationList_ != nullptr) {
    // atoi gives 0 for an empty field, which picks the first line.
    const int n = numberField_ != nullptr ? std::atoi(numberField_->GetText()) : 0;
    // sizeRecord_ cannot be null here, since the animation list is only loaded through it. With 5
    // sound rows the field may say 0 to 4; a 5 gives kNoId, and nothing is played.
    soundId_ = CountTaggedRows(*sizeRecord_, 1) > n ? MediaRow(*sizeRecord_, 1, n) : kNoId;
  }
  if (categoryRecord_ != nullptr && sizeRecord_ != nullptr && animationList_ != nullptr &&
      presenter != nullptr && soundId_ != kNoId)
    presenter->Talk(soundId_, animationId_, nullptr, 1);
}

// Both commands do what the button does and answer 1; for other ids the answer is MMMolecule's.
int AnimationBrowserScene::HandleKeyCommand(int id) {
  if (id == kReturnCommand || id == kEnterCommand) {
    Animate();
    return 1;
  }
  return MMMolecule::HandleKeyCommand(id);
}
