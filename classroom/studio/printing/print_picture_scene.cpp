/*
 * Runs a picture printing room that is built from data records. The child chooses a layout, which
 * builds that layout's category buttons, then a category, which builds its previews, and can then
 * browse and print. Three indices for layout, category and picture hold the state, with -1 for
 * nothing chosen, and a step up the chain discards what was built below it. Buttons, hover lines
 * and the presenter all report through HandleEvent. Category buttons and previews are deleted by
 * the scene itself; the other members are left to the base class.
 */
#include "classroom/studio/printing/print_picture_scene.h"

#include <memory>

#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/printing/picture_print_jobs.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/studio/printing/print_category_item.h"
#include "framework/printing/mm_print_session.h"
#include "framework/resources/resource_user.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_applicator.h"

PrintPictureScene* ThePrintPictureScene = nullptr;

namespace {
enum BaseTag {
  kBackgroundTag = 0,
  kFrameTag = 1,
  kIntroTag = 2,
  kButtonTag = 3,
  kLayoutTag = 4,
  kPreviewTag = 5,
  kBackdropTag = 6,
  kDecorationTag = 7,
  kFirstChoiceSoundTag = 8,
  kGoodbyeTag = 9
};
// This tag is looked up in a button's own record, so it does not clash with the goodbye tag of the
// same number in the base record.
constexpr int kEventCodeTag = 9;
constexpr int kFirstChoiceSoundRow = 2;
constexpr int kGoodbyeAfterPrintRow = 0;
constexpr int kGoodbyeOtherwiseRow = 1;
// Layout records: 0 the button, 1 the value it posts, 2 the categories record per grade.
constexpr int kLayoutButtonTag = 0;
constexpr int kLayoutValueTag = 1;
constexpr int kCategoriesTag = 2;
// Categories records: 0 the buttons, 1 their values.
constexpr int kCategoryButtonTag = 0;
constexpr int kCategoryValueTag = 1;
// Category records: 0 where the previews stand, 1 the previews, 2 the printed pages.
constexpr int kPicturePointTag = 0;
constexpr int kPreviewPictureTag = 1;
constexpr int kPrintedPictureTag = 2;

// Asks for the row first, so that a missing one gives -1 and can be told from a stored value.
std::int16_t ShortAt(const MMScriptRecord& record, int tag, int n = 0) {
  return FindTaggedRow(record, tag, n) >= 0 ? ShortRow(record, tag, n) : static_cast<std::int16_t>(-1);
}

// The overloads accept null, so callers can pass previews and buttons that the data never
// supplied.
void SetShown(MMArtist* artist, bool shown) {
  if (artist != nullptr) artist->SetHidden(shown ? 0 : 1);
}
void SetShown(MMArtistApplicator* applicator, bool shown) {
  if (applicator != nullptr) SetShown(applicator->GetArtist(), shown);
}
void SetShown(ScriptStateButton* button, bool shown) {
  if (button != nullptr) SetShown(button->Artist(), shown);
}
}  // namespace

PrintPictureScene::PrintPictureScene() = default;

// After an Exit both lists are already empty and these calls delete nothing more; they matter when
// the scene is destroyed without one.
PrintPictureScene::~PrintPictureScene() {
  RemovePictures();
  RemoveCategoryItems();
  if (ThePrintPictureScene == this) ThePrintPictureScene = nullptr;
}

bool PrintPictureScene::IsShown(const ScriptStateButton* button) {
  return button != nullptr && button->Artist() != nullptr && button->Artist()->IsHidden() == 0;
}

// Depends on both indices, so a caller must set them before asking for the record.
std::uint16_t PrintPictureScene::CategoryRecord() const {
  if (layoutIndex_ < 0 || categoryIndex_ < 0) return kNoId;
  return PicturePrintJob::FindCategoryList(baseRecord_, layoutIndex_, categoryIndex_);
}

void PrintPictureScene::Enter() {
  layoutIndex_ = -1;
  categoryIndex_ = -1;
  pictureIndex_ = -1;
  pictureCount_ = 0;
  printed_ = 0;
  firstLayoutChoice_ = 1;
  leaving_ = false;
  hubRequested_ = false;
  // The hover state is static and outlives any one visit, so it is reset along with the scene's
  // own fields.
  PrintCategoryItem::ForgetHover();
  TitleScene::Enter();
  SetShown(homeButton, false);

  const MMScriptRecord base(baseRecord_, kKeyedRowWidth);
  const std::uint16_t background = IdRow(base, kBackgroundTag);
  if (background != kNoId) Add(MakeScriptPicture(background));

  const MMScriptRecord frame(IdRow(base, kFrameTag), kKeyedRowWidth);
  // Every layout's frame position is read once here; a later choice only moves the one frame,
  // which stays hidden until then.
  for (int n = 0; n < kLayoutCount; ++n) framePositions_[static_cast<std::size_t>(n)] = PointRow(frame, 1, n);
  selectionFrame_ = new MMArtistApplicator(MediaRow(frame, 0), framePositions_[0], kFrameLayer);
  SetShown(selectionFrame_, false);
  Add(selectionFrame_);

  const MMScriptRecord intro(IdRow(base, kIntroTag), kKeyedRowWidth);
  introPicture_ = new MMArtistApplicator(GradeMediaRow(intro, 1), PointRow(intro, 0), kIntroLayer);
  Add(introPicture_);
  const std::uint16_t decoration = IdRow(base, kDecorationTag);
  if (decoration != kNoId) Add(MakeScriptPicture(decoration));

  BuildButtons();

  for (int n = 0; n < kLayoutCount; ++n) {
    const std::uint16_t preview = IdRow(base, kPreviewTag, n);
    MMArtistApplicator* applicator = preview != kNoId ? MakeScriptPicture(preview) : nullptr;
    layoutPreviews_[static_cast<std::size_t>(n)] = applicator;
    // The slot stays null for a layout without a preview, and ShowLayout passes over it.
    if (applicator == nullptr) continue;
    SetShown(applicator, false);
    Add(applicator);
  }
  const std::uint16_t backdrop = IdRow(base, kBackdropTag);
  if (backdrop != kNoId) {
    categoryBackdrop_ = MakeScriptPicture(backdrop);
    SetShown(categoryBackdrop_, false);
    Add(categoryBackdrop_);
  }

  if (presenter != nullptr) presenter->PlayAnimation(kIntroAnimation, nullptr, 0);
}

// Each button posts the event code stored in its own record, cut to one byte: 258 would become 2.
// A record without a code gives 255, which HandleEvent ignores.
void PrintPictureScene::BuildButtons() {
  const MMScriptRecord base(baseRecord_, kKeyedRowWidth);
  for (int i = 0, count = CountTaggedRows(base, kButtonTag); i < count; ++i) {
    const std::uint16_t record = IdRow(base, kButtonTag, i);
    const MMScriptRecord rows(record, kKeyedRowWidth);
    const auto code = static_cast<std::uint8_t>(LongRow(rows, kEventCodeTag, 255) & 0xFF);
    auto* button = new ScriptStateButton(record, new EventCommand(this, code, -1));
    Add(button);
    // Only the three browsing buttons are remembered, because they are hidden until a category is
    // chosen. The rest belong to the scene and need no pointer here.
    ScriptStateButton** kept = code == kNextPictureEvent        ? &nextPictureButton_
                               : code == kNextCategoryEvent     ? &nextCategoryButton_
                               : code == kPreviousCategoryEvent ? &previousCategoryButton_
                                                                : nullptr;
    if (kept == nullptr) continue;
    *kept = button;
    SetShown(button, false);
  }
  for (int n = 0, count = CountTaggedRows(base, kLayoutTag); n < count; ++n) {
    const MMScriptRecord layout(IdRow(base, kLayoutTag, n), kKeyedRowWidth);
    const std::uint16_t record = IdRow(layout, kLayoutButtonTag);
    if (record == kNoId) continue;
    const MMScriptRecord rows(record, kKeyedRowWidth);
    const auto code = static_cast<std::uint8_t>(LongRow(rows, kEventCodeTag, kLayoutEvent) & 0xFF);
    // The button posts the value from the layout record, not the loop's n, so the data decides
    // which layout a press chooses.
    Add(new ScriptStateButton(record, new EventCommand(this, code, ShortAt(layout, kLayoutValueTag))));
  }
}

void PrintPictureScene::Exit() {
  // The presenter stops first: a name being spoken carries a command aimed at a category button
  // that is about to be deleted.
  StopPresenter();
  // Previews and category buttons are taken out before the base class's Exit, which would
  // otherwise delete members these lists still point to.
  RemovePictures();
  RemoveCategoryItems();
  // The molecule deletes the rest of the room's members.
  layoutPreviews_.fill(nullptr);
  introPicture_ = nullptr;
  categoryBackdrop_ = nullptr;
  selectionFrame_ = nullptr;
  nextPictureButton_ = nullptr;
  nextCategoryButton_ = nullptr;
  previousCategoryButton_ = nullptr;
  TitleScene::Exit();
}

void PrintPictureScene::StopPresenter() {
  if (presenter != nullptr && presenter->IsBusy() != 0) presenter->Stop();
}

// Takes each preview out of the scene only while the scene is in an enclosure, but deletes it
// either way. Setting pictureIndex_ to -1 also turns off printing and NextPicture until new
// previews are built.
void PrintPictureScene::RemovePictures() {
  for (MMArtistApplicator* picture : pictureArtists_) {
    if (GetEnclosure() != nullptr) Remove(picture);
    delete picture;
  }
  pictureArtists_.clear();
  pictureIndex_ = -1;
  pictureCount_ = 0;
}

void PrintPictureScene::RemoveCategoryItems() {
  for (PrintCategoryItem* item : categoryItems_) {
    if (GetEnclosure() != nullptr) Remove(item);
    delete item;
  }
  categoryItems_.clear();
  // A name being spoken was cut short with its button: nothing waits for its end any more.
  PrintCategoryItem::ForgetHover();
}

// Needs a valid layoutIndex_, since it indexes the frame positions; SelectLayout checks and sets
// it before calling.
void PrintPictureScene::ShowLayout() {
  for (int i = 0; i < kLayoutCount; ++i)
    SetShown(layoutPreviews_[static_cast<std::size_t>(i)], i == layoutIndex_);
  if (selectionFrame_ != nullptr && selectionFrame_->GetArtist() != nullptr) {
    selectionFrame_->GetArtist()->MoveTo(framePositions_[static_cast<std::size_t>(layoutIndex_)]);
    SetShown(selectionFrame_, true);
  }
}

void PrintPictureScene::SelectLayout(int n) {
  // The value comes from the data: only the four layouts there are frame positions and previews for.
  if (n < 0 || n >= kLayoutCount) return;
  // This comes before the old buttons are removed, as in Exit, and before the first-choice line,
  // which it would otherwise cut off.
  StopPresenter();
  // The line is played once per visit; Enter sets the flag again.
  if (firstLayoutChoice_ != 0) {
    const MMScriptRecord base(baseRecord_, kKeyedRowWidth);
    const MMScriptRecord sounds(IdRow(base, kFirstChoiceSoundTag), kKeyedRowWidth);
    if (presenter != nullptr) presenter->PlaySound(MediaRow(sounds, 0, kFirstChoiceSoundRow), nullptr);
    firstLayoutChoice_ = 0;
  }
  SetShown(introPicture_, false);
  SetShown(categoryBackdrop_, false);
  layoutIndex_ = static_cast<std::int16_t>(n);
  ShowLayout();
  RemoveCategoryItems();
  RemovePictures();
  // The new buttons are built only after the old ones are gone, because they are appended to the
  // same list. No previews exist yet, so the browsing buttons are hidden again.
  BuildCategories();
  SetShown(nextPictureButton_, false);
  SetShown(nextCategoryButton_, false);
  SetShown(previousCategoryButton_, false);
}

void PrintPictureScene::BuildCategories() {
  const MMScriptRecord base(baseRecord_, kKeyedRowWidth);
  const MMScriptRecord layout(IdRow(base, kLayoutTag, layoutIndex_), kKeyedRowWidth);
  const MMScriptRecord categories(GradeIdRow(layout, kCategoriesTag), kKeyedRowWidth);
  for (int i = 0, count = CountTaggedRows(categories, kCategoryButtonTag); i < count; ++i) {
    const std::uint16_t record = IdRow(categories, kCategoryButtonTag, i);
    if (record == kNoId) continue;
    const MMScriptRecord rows(record, kKeyedRowWidth);
    const auto code = static_cast<std::uint8_t>(LongRow(rows, kEventCodeTag, kCategoryEvent) & 0xFF);
    // The value goes both into the posted event and into the item. HandleEvent and HoverLineDone
    // take 1 off it to get an index, so the first button needs the value 1.
    const std::int16_t value = ShortAt(categories, kCategoryValueTag, i);
    auto* item = new PrintCategoryItem(record, this, new EventCommand(this, code, value), value);
    categoryItems_.push_back(item);
    Add(item);
  }
  categoryIndex_ = 0;
}

// The category buttons are hidden, not deleted, because TurnCategory takes the number of
// categories from their list. The previews all stand at the same point with only the first one
// visible, so browsing is a matter of hiding one and showing another.
void PrintPictureScene::RebuildPictures() {
  for (PrintCategoryItem* item : categoryItems_) SetShown(item->Artist(), false);
  RemovePictures();
  const MMScriptRecord category(CategoryRecord(), kKeyedRowWidth);
  const MMPoint at = PointRow(category, kPicturePointTag);
  for (int i = 0, count = CountTaggedRows(category, kPreviewPictureTag); i < count; ++i) {
    auto* picture = new MMArtistApplicator(MediaRow(category, kPreviewPictureTag, i), at, kPictureLayer);
    SetShown(picture, i == 0);
    pictureArtists_.push_back(picture);
    Add(picture);
  }
  pictureIndex_ = 0;
  // This counts the printed pages, not the previews. It decides whether the next-picture button
  // appears, while NextPicture goes round the previews.
  pictureCount_ = static_cast<std::int16_t>(CountTaggedRows(category, kPrintedPictureTag));
}

void PrintPictureScene::ShowBrowsingButtons() {
  SetShown(nextPictureButton_, pictureCount_ > 1);
  SetShown(nextCategoryButton_, true);
  SetShown(previousCategoryButton_, true);
}

void PrintPictureScene::TurnCategory(bool forward) {
  const auto count = static_cast<std::int16_t>(categoryItems_.size());
  if (categoryIndex_ < 0 || count == 0) return;
  // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from going
  // negative: with 5 categories, back from 0 gives (0 + 4) % 5 = 4, and forward from 4 gives 0.
  categoryIndex_ = static_cast<std::int16_t>((categoryIndex_ + (forward ? 1 : count - 1)) % count);
  RebuildPictures();
  ShowBrowsingButtons();
}

void PrintPictureScene::NextPicture() {
  if (pictureIndex_ < 0 || pictureArtists_.empty()) return;
  const auto count = static_cast<std::int16_t>(pictureArtists_.size());
  SetShown(pictureArtists_[static_cast<std::size_t>(pictureIndex_ % count)], false);
  // The last preview is followed by the first: with 3 previews, index 2 goes to 0.
  pictureIndex_ = static_cast<std::int16_t>((pictureIndex_ + 1) % count);
  SetShown(pictureArtists_[static_cast<std::size_t>(pictureIndex_)], true);
}

// In the label sheet category just the sheet picked by pictureIndex_ is printed. For any other
// category the job is given the layout and category numbers, and the preview on the screen plays
// no part.
int PrintPictureScene::PrintPicture() {
  if (categoryIndex_ == kLabelSheetCategory) {
    const MMScriptRecord category(CategoryRecord(), kKeyedRowWidth);
    const std::uint16_t sheet = MediaRow(category, kPrintedPictureTag, pictureIndex_);
    return PrintTitleJob(
        false,
        [sheet](MMPrintConfiguration* configuration,
                const MMPalette* palette) -> std::unique_ptr<MMPrintSession> {
          return std::make_unique<OffsetPicturePrintJob>(configuration, sheet, palette);
        },
        kLabelDocumentName);
  }
  // The members are copied into locals so that the lambda captures their values; naming the
  // members inside it would capture the scene's pointer instead.
  const std::uint16_t base = baseRecord_;
  const std::int16_t layout = layoutIndex_, categoryNumber = categoryIndex_;
  return PrintTitleJob(
      false,
      [=](MMPrintConfiguration* configuration, const MMPalette* palette) -> std::unique_ptr<MMPrintSession> {
        return std::make_unique<PicturePrintJob>(configuration, base, layout, categoryNumber, palette);
      },
      kDocumentName);
}

void PrintPictureScene::Print() {
  MMResourceUser::PurgeAllUnused();
  const int result = PrintPicture();
  if (result == MMPrintSession::kPrinted) {
    printed_ = 1;
    // After the first label sheet is printed the room moves on to the second, so pressing print
    // again prints that one. From any later sheet it stays where it is.
    if (categoryIndex_ == kLabelSheetCategory && pictureIndex_ == 0) NextPicture();
    return;
  }
  // A category with nothing to print comes back as a failed page: told like any other failure.
  ShowPrintFailureMessage(result, this, this);
}

// Gives the next turn to a button the pointer reached during the last line. The shared fields are
// empty when the pointer rests nowhere new, and then nothing is spoken. A hovered value of 3 means
// item 2.
void PrintPictureScene::HoverLineDone(int) {
  if (PrintCategoryItem::hoveredSound == PrintCategoryItem::kNone ||
      PrintCategoryItem::hoveredValue == PrintCategoryItem::kNone)
    return;
  const int index = PrintCategoryItem::hoveredValue - 1;
  // The value comes from the data: a value naming no button has nobody to speak next.
  if (index < 0 || index >= static_cast<int>(categoryItems_.size())) return;
  // The button gets an ordinary pointer event, so it passes the same checks and waits its 700 ms
  // like any other.
  categoryItems_[static_cast<std::size_t>(index)]->HandleEvent(SceneEvent::kPointerEntered, -1);
}

void PrintPictureScene::Leave() {
  // A second press on the way out must not start the goodbye again or add another click area.
  if (leaving_) return;
  leaving_ = true;
  const MMScriptRecord base(baseRecord_, kKeyedRowWidth);
  const MMScriptRecord goodbyes(IdRow(base, kGoodbyeTag), kKeyedRowWidth);
  const std::uint16_t goodbye =
      MediaRow(goodbyes, 0, printed_ != 0 ? kGoodbyeAfterPrintRow : kGoodbyeOtherwiseRow);
  // The area covers the whole screen, so a click anywhere ends the goodbye early. The click and
  // the end of the line post the same event, and whichever comes first leaves the room.
  Add(MakeClickArea({0, 0, 640, 480}, kClickAreaLayer, new EventCommand(this, kLeftEvent, -1)));
  if (presenter != nullptr) {
    presenter->PlaySound(goodbye, new EventCommand(this, kLeftEvent, -1));
  } else {
    // Without a presenter no end of line will ever come, so the event is sent directly.
    HandleEvent(kLeftEvent, -1);
  }
}

void PrintPictureScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case kLeaveEvent:
      Leave();
      break;
    case kLayoutEvent:
      SelectLayout(value);
      break;
    case kPrintEvent:
      // The index is -1 until a category has been opened, and again after a new layout is chosen,
      // so there is nothing to print then.
      if (pictureIndex_ != -1) Print();
      break;
    case kCategoryEvent:
      StopPresenter();
      SetShown(categoryBackdrop_, true);
      // The order matters here: the index comes first because RebuildPictures finds the category
      // record by it, and the browsing buttons come last because they depend on the page count it
      // sets. A value of 3 opens category 2.
      categoryIndex_ = static_cast<std::int16_t>(value - 1);
      RebuildPictures();
      ShowBrowsingButtons();
      for (MMArtistApplicator* preview : layoutPreviews_) SetShown(preview, false);
      break;
    case kNextCategoryEvent:
      TurnCategory(true);
      break;
    case kPreviousCategoryEvent:
      TurnCategory(false);
      break;
    case kNextPictureEvent:
      NextPicture();
      break;
    case kHoverLineDoneEvent:
      HoverLineDone(value - 1);
      break;
    case kLeftEvent:
      // A click during the goodbye and the line's own end can both arrive; only the first may ask
      // for the hub.
      if (hubRequested_) break;
      hubRequested_ = true;
      ShowOverlayScreen();
      GoToHub();
      break;
    case kSpeakEvent:
      if (presenter != nullptr) presenter->PlaySound(static_cast<std::uint16_t>(value), nullptr);
      break;
    case 9:
    // 255 is also the code a button gets when its record names none, so such a button does nothing
    // and its event does not reach the base class.
    case 255:
      break;
    default:
      TitleScene::HandleEvent(code, value);
      break;
  }
}
