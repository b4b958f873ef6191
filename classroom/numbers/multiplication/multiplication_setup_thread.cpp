/*
 * Animates a problem onto the board with pictures and labels that are made once, hidden, in the
 * constructor and reused for later problems. Restart hides them, chooses a layout, places the
 * labels and activates the thread; Body then runs a list of steps that move and reveal them, and
 * creates the answer buttons last. A step returns 0 when termination cut a Sleep short, and Body
 * then gives up at once. The factors come from the scene, so they must be set before Restart, and
 * no older build may still be running.
 */
#include "classroom/numbers/multiplication/multiplication_setup_thread.h"

#include "classroom/numbers/multiplication/answer_choices.h"
#include "classroom/numbers/multiplication/multiplication_records.h"
#include "classroom/numbers/multiplication/multiplication_scene.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"

using namespace multiplication;

namespace {

constexpr std::int16_t kBoardLayer = 9999;

// Hands the applicator to the scene and returns the bare artist, so the thread's arrays point at
// objects it does not delete.
MMPictureArtist* AddHiddenPicture(MultiplicationScene* scene, std::uint16_t picture) {
  auto* artist = new MMPictureArtist(MMPicture(picture), MMPoint{0, 0}, kBoardLayer);
  artist->SetHidden(1);
  scene->Add(new MMApplicator(artist));
  return artist;
}

// Both tables share the index of labels_, so an entry moved in one must move in all three.
constexpr int kLayoutKeyOfLabel[4] = {kFirstFactorAt, kSecondFactorAt, kTimesAt, kEqualsAt};
constexpr int kTextOfLabel[4] = {kFactorText, kFactorText, kTimesText, kEqualsText};

}  // namespace

MultiplicationSetupThread::MultiplicationSetupThread(MultiplicationScene* scene)
    : MMStackThread("Multiplication Setup"),
      scene_(scene),
      gridPictures_(KeyedRows(KeyedRows(kActivityRecord).Record(kGridPictures)).Count(0)),
      columnPictures_(KeyedRows(kActivityRecord).Count(kColumnPictures)) {
  stackWords = 2048;
  const KeyedRows activity(kActivityRecord);
  // The 0xFFFF given here and to the cells is replaced for each problem by BuildColumn and
  // BuildGrid.
  for (auto& item : columnItems_) item = AddHiddenPicture(scene, 0xFFFF);
  for (auto& marker : markers_) marker = AddHiddenPicture(scene, activity.Resource(kMarkerPicture));
  for (auto& flash : flashes_) flash = AddHiddenPicture(scene, activity.Resource(kFlashPicture));
  for (auto& shadow : shadows_) shadow = AddHiddenPicture(scene, activity.Resource(kShadowPicture));
  for (auto& cell : cells_) cell = AddHiddenPicture(scene, 0xFFFF);
  const KeyedRows layout(activity.Record(kLayouts, 0));
  for (int i = 0; i < 4; ++i) {
    auto* label = new LabelledPicture(kSentenceLabelRecord, nullptr);
    label->SetEnabled(0);
    label->SetText(GetTitleString(kTextOfLabel[i]));
    label->MoveTo(layout.Point(kLayoutKeyOfLabel[i]));
    label->SetHidden(1);
    scene->Add(label);
    labels_[static_cast<std::size_t>(i)] = label;
  }
}

MultiplicationSetupThread::~MultiplicationSetupThread() = default;

void MultiplicationSetupThread::HideAll() {
  for (auto* a : columnItems_) a->SetHidden(1);
  for (auto* a : markers_) a->SetHidden(1);
  for (auto* a : flashes_) a->SetHidden(1);
  for (auto* a : shadows_) a->SetHidden(1);
  for (auto* a : cells_) a->SetHidden(1);
  for (auto* label : labels_) label->SetHidden(1);
}

// Hides the buttons but keeps choices_ alive; the next Restart, or a build that stops early, frees
// them.
void MultiplicationSetupThread::ClearBoard() {
  HideAll();
  if (choices_ != nullptr) choices_->HideAll();
}

void MultiplicationSetupThread::Restart() {
  HideAll();
  const KeyedRows activity(kActivityRecord);
  alternativeLayout_ = UsesAlternativeLayout(scene_->Level(), RandomInRange(0, 9));
  layout_ = activity.Record(kLayouts, alternativeLayout_ ? 1 : 0);
  const KeyedRows layout(layout_);
  for (int i = 0; i < 4; ++i)
    labels_[static_cast<std::size_t>(i)]->MoveTo(layout.Point(kLayoutKeyOfLabel[i]));
  scene_->AnswerLabel()->MoveTo(layout.Point(kAnswerAt));
  labels_[3]->SetText(GetTitleString(alternativeLayout_ ? kAlternativeEqualsText : kEqualsText));
  // The old buttons go before activation; Choices() then answers null until Body has finished its
  // steps.
  choices_.reset();
  Activate();
}

// Expects a of at least 1: the positions for a column of a items lie in row a - 1, so a = 3, i = 0
// reads the first point of row 2. ColumnOffset looks up b in the same way.
MMPoint MultiplicationSetupThread::RowPosition(int a, int i) const {
  const KeyedRows activity(kActivityRecord);
  return KeyedRows(activity.Record(kRowPositions, a - 1)).Point(0, i);
}

MMPoint MultiplicationSetupThread::ColumnOffset(int b, int j) const {
  const KeyedRows activity(kActivityRecord);
  return KeyedRows(activity.Record(kColumnOffsets, b - 1)).Point(0, j);
}

int MultiplicationSetupThread::BuildColumn(int a) {
  const KeyedRows activity(kActivityRecord);
  // One picture is drawn for the whole column; a negative draw falls back to row 0.
  const MMPicture picture(activity.Resource(kColumnPictures, std::max(columnPictures_.Next(), 0)));
  for (int i = 0; i < a; ++i) {
    const MMPoint at = RowPosition(a, i);
    markers_[static_cast<std::size_t>(i)]->MoveTo(at);
    MMPictureArtist* item = columnItems_[static_cast<std::size_t>(i)];
    item->MoveTo(at);
    item->SetPicture(picture);
    item->SetHidden(0);
    PlayButtonSound(activity.Resource(kColumnSound));
    if (Sleep(activity.Short(kColumnPause)) == 0) return 0;
  }
  return 1;
}

int MultiplicationSetupThread::BuildGrid(int a, int b) {
  const KeyedRows activity(kActivityRecord);
  const KeyedRows gridList(activity.Record(kGridPictures));
  const MMPicture picture(gridList.Resource(0, std::max(gridPictures_.Next(), 0)));
  const std::uint16_t itemSound = StandardSoundId(StandardSound::kAppear);
  for (int i = 0; i < a; ++i) {
    for (int j = 0; j < b; ++j) {
      const MMPoint row = RowPosition(a, i);
      const MMPoint column = ColumnOffset(b, j);
      // The row point is the same one BuildColumn gave item i, so column and grid both follow the
      // kRowPositions record.
      const Point cell = CellPosition({row.x, row.y}, {column.x, column.y});
      const Point shadow = ShadowPosition(cell);
      const auto index = static_cast<std::size_t>(CellIndex(b, i, j));
      flashes_[index]->MoveTo({static_cast<std::int16_t>(cell.x), static_cast<std::int16_t>(cell.y)});
      flashes_[index]->SetHidden(0);
      PlayButtonSound(itemSound);
      if (Sleep(activity.Short(kFlashTime)) == 0) return 0;
      // The flash holds the cell for kFlashTime, then gives way to shadow and picture, which are
      // moved into place before they are shown. For 2 × 3 this happens six times.
      flashes_[index]->SetHidden(1);
      shadows_[index]->MoveTo({static_cast<std::int16_t>(shadow.x), static_cast<std::int16_t>(shadow.y)});
      shadows_[index]->SetHidden(0);
      cells_[index]->SetPicture(picture);
      cells_[index]->MoveTo({static_cast<std::int16_t>(cell.x), static_cast<std::int16_t>(cell.y)});
      cells_[index]->SetHidden(0);
    }
  }
  return 1;
}

int MultiplicationSetupThread::Say(const std::vector<TalkItem>& items, std::uint16_t talkSet) {
  Presenter* presenter = scene_->GetPresenter();
  // Without a presenter the step still counts as done, so the build goes on without speech rather
  // than stopping.
  if (presenter == nullptr) return 1;
  const KeyedRows set(talkSet);
  const KeyedRows numbers(kNumberSoundsRecord);
  std::vector<std::uint16_t> sounds;
  for (const TalkItem& item : items)
    sounds.push_back(item.kind == TalkItem::kNumber ? numbers.Resource(0, item.n)
                                                    : set.Resource(item.key, item.n));
  presenter->TalkList(sounds.data(), static_cast<int>(sounds.size()), nullptr, 0, nullptr);
  return 1;
}

int MultiplicationSetupThread::ShowLabels(int b) {
  const KeyedRows activity(kActivityRecord);
  labels_[1]->SetNumber(b);
  labels_[1]->SetHidden(0);
  if (Sleep(activity.Short(kLabelPause)) == 0) return 0;
  labels_[3]->SetHidden(0);
  if (Sleep(activity.Short(kLabelPause)) == 0) return 0;
  scene_->AnswerLabel()->SetHidden(0);
  return 1;
}

void MultiplicationSetupThread::Body() {
  const KeyedRows activity(kActivityRecord);
  const auto stop = [this] { choices_.reset(); };
  if (firstRun_) {
    if (Sleep(activity.Short(kFirstBuildDelay)) == 0) return stop();
    // Cleared after the full delay, so a build cut short while waiting here waits again next time.
    firstRun_ = false;
  }
  const int a = scene_->FactorA();
  const int b = scene_->FactorB();
  // A problem the grid cannot hold is never built.
  if (!IsDrawableFactor(a) || !IsDrawableFactor(b)) return stop();
  const KeyedRows talkSets(activity.Record(kTalkSets));
  const std::int16_t pause = activity.Short(kStepPause);
  Presenter* presenter = scene_->GetPresenter();
  // The lambdas capture locals by reference, which holds because they run inside this call. For 3
  // × 4 the steps give three column items, the 3 and the times label, the column talk, twelve
  // cells, the grid talk, then the remaining labels.
  const auto steps = {
      std::function<int()>([&] { return BuildColumn(a); }),
      std::function<int()>([&] {
        labels_[0]->SetNumber(a);
        labels_[0]->SetHidden(0);
        labels_[2]->SetHidden(0);
        return 1;
      }),
      std::function<int()>([&] {
        lastTalkSet_ = PickRandomRow(talkSets.Count(0));
        return lastTalkSet_ < 0 ? 1 : Say(ColumnTalk(a), talkSets.Record(0, lastTalkSet_));
      }),
      std::function<int()>([&] { return BuildGrid(a, b); }),
      std::function<int()>([&] {
        // The column talk may still be playing once the grid is done, so this polls until the
        // presenter is free before starting the second talk.
        while (presenter != nullptr && presenter->IsBusy() != 0)
          if (Sleep(200) == 0) return 0;
        lastTalkSet_ = PickRandomRow(talkSets.Count(0));
        return lastTalkSet_ < 0 ? 1 : Say(GridTalk(a, b), talkSets.Record(0, lastTalkSet_));
      }),
      std::function<int()>([&] {
        labels_[1]->SetNumber(b);
        return ShowLabels(b);
      }),
  };
  for (const auto& step : steps) {
    if (step() == 0) return stop();
    if (Sleep(pause) == 0) return stop();
  }
  // Reached after all steps and their pauses have run to the end, so a half-built board has no
  // answer buttons.
  choices_ = std::make_unique<AnswerChoices>(scene_);
  choices_->Build(a, b);
}
