/*
 * Runs written addition and subtraction on a board, answered one column at a time with digit
 * buttons. The game thread asks the scene for a new problem and the scene starts a setup worker;
 * the wipe and write animations send data points that clear or draw the board, and their end
 * releases the worker. A click is judged against problem_, the state that the drawing, the buttons
 * and the answers share. A right digit is written, currentColumn moves on, and the setup worker is
 * released unless a carry has to travel first. Workers and game must stop before the board is
 * taken down.
 */
#include "classroom/numbers/columns/add_sub_scene.h"

#include <algorithm>

#include "classroom/numbers/columns/add_sub_threads.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/activity/shared_records.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/animation/mm_animation.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_semaphore.h"
#include "framework/tasks/mm_task_manager.h"
#include "framework/util/mm_random.h"

using namespace addsub;
using columns::ColumnProblem;

namespace {

enum SceneKey : int {
  kBackground = 1,
  kFigureAfterAnimation = 2,
  kFigureAtEnter = 3,
  kColumnSignPlace = 4,
  kColumnLinePlace = 5,
  kRowSignPlace = 6,
  kRowLinePlace = 7,
  kRowCarryPlaces = 10,
  kRowSecondPlaces = 11,
  kRowThirdPlaces = 12,
  kRowAnswerPlaces = 13,
  kColumnRowFour = 14,  // keys 14..18: rows 4..0
  kColumnRowZero = 18,
  kColourSchemes = 19,
};
// Index into both sign tables, so the two layouts must load their pictures in this order.
enum SignEntry : int { kLine = 0, kMinus = 1, kPlus = 2 };
constexpr std::int16_t kMedalLayer = 100;
constexpr std::int16_t kBoardLayer = 90;
constexpr std::int16_t kCrossOutLayer = 91;
constexpr std::int16_t kAnimationLayerOffset = 10000;
constexpr std::int16_t kRemarkRow = 13;
constexpr std::int32_t kLeadingZeroPauseMs = 600;
// The cell lookups return references, so their empty answer has to outlive the call.
const GlyphCell kNoCell{};

// Gives a priority one under the first task's, at most 30000: a first priority of 500 gives 499,
// and 30001 or more gives 30000. Without a task manager 30001 stands in, so the result is 30000.
std::int16_t OneBelowFirstTask() {
  const std::int16_t first = MMTheTaskManager != nullptr ? MMTheTaskManager->FirstPriority() : 30001;
  return static_cast<std::int16_t>(first > 30000 ? 30000 : first - 1);
}

MMPoint Plus(MMPoint p, int dx, int dy) {
  return {static_cast<std::int16_t>(p.x + dx), static_cast<std::int16_t>(p.y + dy)};
}

}  // namespace

// --- the game ---

AddSubGame::AddSubGame(AddSubScene* scene) : GameThread(scene, kGameRecord), addSubScene_(scene) {}

// Here the event carries 30 or 50 and brings the figure back after a talk. The scene uses the same
// code with 0 and 1 for its own animations, so the two meanings depend on the receiver. The event
// goes on to the base class in either case.
void AddSubGame::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == kBoardDataPoint) {
    if (value == 30) addSubScene_->ShowFigure(2);
    if (value == 50) addSubScene_->ShowFigure(3);
    ConsumeSignal();
  }
  GameThread::HandleEvent(code, value);
}

// With no instruction row or no presenter it returns 1 at once and the figure stays in view.
// Otherwise the figure is hidden while the presenter talks, and the command's value 30 makes
// HandleEvent show it again.
int AddSubGame::PlayInstructions() {
  const std::uint16_t instructions =
      GameRowId(addSubScene_->IsFirstVisit() ? kLongInstructionsRow : kShortInstructionsRow);
  Presenter* presenter = GetPresenter();
  if (instructions == 0xFFFF || presenter == nullptr) return 1;
  addSubScene_->HideFigure();
  presenter->PlayAnimation(instructions, new EventCommand(this, kBoardDataPoint, 30), 0);
  return BlockAndWait();
}

// Only starts the setup worker; it does not wait until the board is drawn.
int AddSubGame::SetUpProblem(int) {
  addSubScene_->HandleEvent(kNewProblem, -1);
  return 1;
}

// WriteColumnAnswer raises the leading-zero flag when the last column's digit is not written. The
// flag is cleared before the remark plays, so an interrupted remark does not come back with the
// next problem. A 0 from the remark or the pause ends the praise with 0.
int AddSubGame::PlayPraise() {
  if (leadingZero_) {
    leadingZero_ = false;
    const KeyedRows remarks(kLeadingZeroRemarks);
    RandomSequence order(remarks.Count(0));
    const int pick = order.Next();
    if (pick >= 0) {
      if (PlayAndWait(remarks.Resource(0, pick), 0) == 0) return 0;
      if (Sleep(kLeadingZeroPauseMs) == 0) return 0;
    }
  }
  return GameThread::PlayPraise();
}

int AddSubGame::PlayWrongRemark() {
  const int rows = CountGameRows(kRemarkRow);
  Presenter* presenter = GetPresenter();
  // The turn is taken first in the condition, so it advances even when there is no remark row or
  // presenter to use it.
  if (remarkTurn_.Next() == 0 && rows > 0 && presenter != nullptr)
    presenter->PlayAnimation(GameRowId(kRemarkRow, static_cast<int>(PickRandomRow(rows))), nullptr, 0);
  return 1;
}

// The last right answer leaves the other buttons standing, and they are taken away here, just
// before the praise.
void AddSubGame::BeforePraise() {
  addSubScene_->KeepRightChoice();
}

void AddSubGame::Finish() {
  addSubScene_->HideFigure();
  GameThread::Finish();
}

void AddSubGame::AfterClosingTalk() {
  addSubScene_->ShowFigure(kFigureAtEnter);
}

// --- the scene ---

AddSubScene::AddSubScene() {
  progressIndex = kProgressGroup;
  for (auto* rows : {&operandRows_, &answerRows_, &carryRows_})
    for (auto& row : *rows) row = std::make_unique<DigitRow>(this);
  extraRow_ = std::make_unique<DigitRow>(this);
}

AddSubScene::~AddSubScene() = default;

// A level outside 0 to 2 uses the nearest list: 5 reads the list of level 2.
std::uint16_t AddSubScene::LevelList() const {
  return kLevelLists[static_cast<std::size_t>(std::clamp<int>(level, 0, 2))];
}

// Each digit has its own record, with a picture for each of 5 rows and 3 places. Place 0 is the
// hundreds and place 2 the ones. Position keys run against the rows: row 0, the answer, reads key
// 18 and row 4 reads key 14.
void AddSubScene::LoadColumnGlyphs() {
  const KeyedRows scene(kSceneRecord);
  const KeyedRows digits(kColumnGlyphs);
  for (int v = 0; v < 10; ++v) {
    const KeyedRows glyphs(digits.Record(0, v));
    for (int row = 0; row < 5; ++row)
      for (int place = 0; place < 3; ++place)
        columnGlyphs_[v][row][place] = {glyphs.Resource(row, place),
                                        scene.Point(kColumnRowZero - row, place)};
  }
  const KeyedRows signs(kSigns);
  for (int i = 0; i < 3; ++i) columnSigns_[i] = signs.Resource(0, i);
}

// This layout has two places, 0 for tens and 1 for ones. Row 0 is the answer, 1 and 2 are the
// operands and 3 is the carry; each row has one key for its pictures and another for its
// positions. Here the digit selects the entry under a key, and key 2 holds the signs.
void AddSubScene::LoadRowGlyphs() {
  const KeyedRows scene(kSceneRecord);
  const KeyedRows glyphs(kRowGlyphs);
  constexpr int kPictureKeys[4] = {0, 3, 4, 1};
  constexpr int kPlaceKeys[4] = {kRowAnswerPlaces, kRowSecondPlaces, kRowThirdPlaces, kRowCarryPlaces};
  for (int v = 0; v < 10; ++v)
    for (int row = 0; row < 4; ++row)
      for (int place = 0; place < 2; ++place)
        rowGlyphs_[v][row][place] = {glyphs.Resource(kPictureKeys[row], v),
                                     scene.Point(kPlaceKeys[row], place)};
  for (int i = 0; i < 3; ++i) rowSigns_[i] = glyphs.Resource(2, i);
}

void AddSubScene::LoadBoard() {
  LoadColumnGlyphs();
  LoadRowGlyphs();
  problemCount_ = KeyedRows(LevelList()).Count(0);
}

// A digit or place off the board gives the empty cell instead of reading past the table.
const GlyphCell& AddSubScene::ColumnCell(int digit, int row, int place) const {
  if (digit < 0 || digit > 9 || row < 0 || row > 4 || place < 0 || place > 2) return kNoCell;
  return columnGlyphs_[digit][row][place];
}

const GlyphCell& AddSubScene::RowCell(int digit, int row, int place) const {
  if (digit < 0 || digit > 9 || row < 0 || row > 3 || place < 0 || place > 1) return kNoCell;
  return rowGlyphs_[digit][row][place];
}

// The picture is the row 4 glyph, but the position is the row just above the top operand. Two
// operands fill rows 2 and 1, so the carry stands in row 3; three operands push it up to row 4.
GlyphCell AddSubScene::CarryCell(int digit, int place) const {
  return {ColumnCell(digit, 4, place).picture,
          ColumnCell(0, problem_.operandCount == 3 ? 4 : 3, place).position};
}

void AddSubScene::Enter() {
  progressIndex = kProgressGroup;
  MMRandomSeed(MMApplicationTime());
  ActivityScene::Enter();
  LoadBoard();
  const KeyedRows scene(kSceneRecord);
  const KeyedRows background(scene.Record(kBackground));
  Add(new MMArtistApplicator(background.Resource(0), background.Point(1), background.Short(2)));
  for (auto [record, animation, value] :
       {std::tuple{kWriteRecord, &write_, 1}, std::tuple{kWipeRecord, &wipe_, 0}}) {
    // Without a picture row the pointer stays null, and StartBoardAnimation then changes the board
    // directly.
    if (!KeyedRows(record).Has(0)) continue;
    *animation = new MMAnimation(KeyedRows(record).Resource(0), MMAnimation::kUseWhileAttached);
    (*animation)->SetLayerOffset(kAnimationLayerOffset);
    (*animation)
        ->SetDataCommand(0, new EventCommand(this, kBoardDataPoint, static_cast<std::int16_t>(value)));
    (*animation)->SetEndCommand(new EventCommand(this, kBoardAnimationDone, -1));
    Add(*animation);
  }
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], kMedalLayer,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  // The workers exist before the game starts, because a request for a new problem is dropped while
  // setup_ is null.
  setup_ = new AddSubSetupThread(this);
  carry_ = new AddSubCarryThread(this);
  StartGame(new AddSubGame(this));
  // The hint command is aimed at the game, so this has to come after StartGame.
  if (presenter != nullptr) {
    presenter->SetPosition(KeyedRows(kPresenterRecord).Point(1));
    presenter->SetUp(kPresenterRecord, new EventCommand(Game(), SceneEvent::kHint, -1));
  }
  const KeyedRows figure(scene.Record(kFigureAtEnter));
  figureArtist_ = new MMPictureArtist(MMPicture(figure.Resource(0)), figure.Point(1), figure.Short(2));
  figure_ = new MMArtistApplicator(figureArtist_, figure.Short(2));
  Add(figure_);
}

void AddSubScene::StopWorkers() {
  if (setup_ != nullptr) {
    setup_->SetStop(true);
    if (setup_->GetState() != MMCooperativeThread::kInactive) setup_->Terminate();
  }
  if (carry_ != nullptr) carry_->Stop();
}

void AddSubScene::Exit() {
  // Workers and game first: nothing they run may touch the board being taken down.
  StopWorkers();
  // The pointers are cleared as well as deleted, since ReleaseSetup and the event handler test
  // them for null.
  delete setup_;
  setup_ = nullptr;
  delete carry_;
  carry_ = nullptr;
  StopGame();
  StopAnimations();
  ClearBoard();
  for (auto* rows : {&operandRows_, &answerRows_, &carryRows_})
    for (auto& row : *rows) row->Remove();
  extraRow_->Remove();
  problemOrder_.reset();
  colourOrder_.reset();
  // The molecule deletes the animations and the figure with its other members.
  wipe_ = nullptr;
  write_ = nullptr;
  figure_ = nullptr;
  figureArtist_ = nullptr;
  ActivityScene::Exit();
}

void AddSubScene::StopAnimations() {
  for (MMAnimation* animation : {wipe_, write_})
    if (animation != nullptr && animation->IsRunning() != 0) animation->Stop();
}

// The key selects a row of the scene record. A figure record without a picture or a position
// leaves that part as it was.
void AddSubScene::ShowFigure(int key) {
  if (figureArtist_ == nullptr) return;
  const KeyedRows figure(KeyedRows(kSceneRecord).Record(key));
  if (figure.Has(0)) figureArtist_->SetPicture(MMPicture(figure.Resource(0)));
  if (figure.Has(1)) figureArtist_->MoveTo(figure.Point(1));
  figureArtist_->SetHidden(0);
}

void AddSubScene::HideFigure() {
  if (figureArtist_ != nullptr) figureArtist_->SetHidden(1);
}

// The number comes back as the value of the talk-done event: 0 unblocks the setup worker, 1 the
// carry worker.
MMCommand* AddSubScene::MakeTalkDoneCommand(int worker) {
  return new EventCommand(this, kTalkDone, static_cast<std::int16_t>(worker));
}

void AddSubScene::ReleaseSetup() {
  if (setup_ != nullptr) setup_->Release();
}

// A worker that is still running is not activated again; it goes on with its stop flag cleared and
// its priority renewed.
void AddSubScene::StartSetup() {
  if (setup_ == nullptr) return;
  setup_->Request();
  setup_->SetStop(false);
  setup_->Release();
  setup_->SetPriority(OneBelowFirstTask());
  if (setup_->GetState() == MMCooperativeThread::kInactive) setup_->Activate();
}

// The stop flag is set before the release at the end, so it already stands when the setup worker
// is let go.
void AddSubScene::ResetForLevel() {
  if (setup_ != nullptr) setup_->SetStop(true);
  if (carry_ != nullptr) carry_->Stop();
  ClearBoard();
  StopAnimations();
  ShowFigure(kFigureAfterAnimation);
  ReleaseSetup();
}

// 0 wipes and 1 writes. True means that the animation was started and its data point and end
// command will do the rest. Without an animation the same board change is made here at once, and
// false tells the caller that no end event will follow.
bool AddSubScene::StartBoardAnimation(int which) {
  MMAnimation* animation = which == 0 ? wipe_ : write_;
  if (animation == nullptr) {
    HandleEvent(kBoardDataPoint, static_cast<std::int16_t>(which));
    ShowFigure(kFigureAfterAnimation);
    return false;
  }
  animation->Goto(1);
  return true;
}

// Key 0 of the scheme colours the digits, 1 the sign, 2 the line and 3 the marks; key 3 is also
// the second colour of the digit rows. The sequence is made on first use and kept until Exit.
void AddSubScene::ChooseColours() {
  if (colourOrder_ == nullptr)
    colourOrder_ = std::make_unique<RandomSequence>(KeyedRows(kSceneRecord).Count(kColourSchemes));
  const int pick = colourOrder_->Next();
  const KeyedRows scheme(pick >= 0 ? KeyedRows(kSceneRecord).Record(kColourSchemes, pick) : kNoId);
  const auto colour = [&scheme](int key) { return static_cast<std::uint8_t>(scheme.Short(key)); };
  for (auto* rows : {&operandRows_, &answerRows_, &carryRows_})
    for (auto& row : *rows) row->SetColours(colour(0), colour(3));
  extraRow_->SetColours(colour(0), colour(3));
  signColours_ = columns::MakeColourTable(colour(1));
  lineColours_ = columns::MakeColourTable(colour(2));
  markColours_ = columns::MakeColourTable(colour(3));
}

// Keys 0 and 1 of a problem record are the operands, 2 selects the column layout and 3 addition.
// Key 4 exists only with a third operand: 45 and 27 with 13 under key 4 become 45, 27, 13 and an
// operandCount of 3. The search makes at most one try per problem in the list.
bool AddSubScene::PickProblem() {
  problemCount_ = KeyedRows(LevelList()).Count(0);
  if (problemOrder_ == nullptr || problemOrder_->Count() != problemCount_)
    problemOrder_ = std::make_unique<RandomSequence>(problemCount_);
  // A problem the board cannot show is passed over; a level of nothing but such problems sends the child home
  // rather than leaving a board without buttons.
  for (int tries = 0; tries < std::max(problemCount_, 1); ++tries) {
    const int index = problemOrder_->Next();
    if (index < 0) break;
    const KeyedRows record(KeyedRows(LevelList()).Record(0, index));
    problem_.Reset();
    problem_.operands = {record.Short(0), record.Short(1), 0};
    problem_.addition = record.Short(3) != 0;
    problem_.columnLayout = record.Short(2) != 0;
    // Levels 0 and 1 offer three digits to choose from, level 2 four.
    problem_.choiceCount = level < 2 ? 3 : 4;
    if (record.Has(4)) {
      problem_.operands[2] = record.Short(4);
      problem_.operandCount = 3;
    }
    problem_.ComputeColumns(false);
    if (problem_.IsPlayable()) return true;
  }
  // The last record tried was not playable, so it must not stay behind as the current problem.
  problem_.Reset();
  if (Game() != nullptr) Game()->HandleEvent(SceneEvent::kGoHome, -1);
  return false;
}

MMArtistApplicator* AddSubScene::MakeBoardPicture(std::uint16_t pictureId, MMPoint position,
                                                  const columns::ColourTable& table) {
  auto* artist = new MMPictureArtist(MMPicture(pictureId), position, kBoardLayer, 0, 0, table.data());
  auto* picture = new MMArtistApplicator(artist, kBoardLayer);
  Add(picture);
  return picture;
}

// The reference clears the caller's own pointer, so a second call for the same picture does
// nothing.
void AddSubScene::RemoveBoardPicture(MMArtistApplicator*& picture) {
  if (picture == nullptr) return;
  Remove(picture);
  delete picture;
  picture = nullptr;
}

// The first operand stands on top: with two operands they take glyph rows 2 and 1, and row 0 is
// left for the answer. Leading zeros are not drawn but inner ones are, so 105 puts 1, 0, 5, while
// 45 leaves the hundreds slot alone and 0 puts a single 0 in the ones.
void AddSubScene::DrawColumnProblem() {
  const int n = problem_.operandCount;
  for (int k = 0; k < n; ++k) {
    const int glyphRow = n - k;
    const columns::Digits d = problem_.SplitDigits(k);
    DigitRow& row = OperandRow(k);
    const auto put = [&](int slot, int digit) {
      const GlyphCell& cell = ColumnCell(digit, glyphRow, slot);
      row.SetDigit(slot, digit, cell.picture, cell.position);
    };
    if (d.hundreds != 0) put(0, d.hundreds);
    if (d.hundreds != 0 || d.tens != 0) put(1, d.tens);
    put(2, d.ones);
  }
  const columns::Digits last = problem_.SplitDigits(n - 1);
  MMPoint signAt = KeyedRows(kSceneRecord).Point(kColumnSignPlace);
  // The sign moves next to the last operand. Two digits put it in the hundreds column and one
  // digit in the tens column; with three digits it keeps the place from the record.
  if (last.hundreds == 0) signAt.x = ColumnCell(0, 1, last.tens == 0 ? 1 : 0).position.x;
  // The old pictures go first, because the assignments below would otherwise overwrite the only
  // pointers to them.
  RemoveBoardPicture(sign_);
  RemoveBoardPicture(line_);
  sign_ = MakeBoardPicture(columnSigns_[problem_.addition ? kPlus : kMinus], signAt, signColours_);
  line_ =
      MakeBoardPicture(columnSigns_[kLine], KeyedRows(kSceneRecord).Point(kColumnLinePlace), lineColours_);
}

void AddSubScene::DrawRowProblem() {
  const KeyedRows scene(kSceneRecord);
  RemoveBoardPicture(sign_);
  RemoveBoardPicture(line_);
  line_ = MakeBoardPicture(rowSigns_[kLine], scene.Point(kRowLinePlace), lineColours_);
  // B above A, ones under ones; a one-digit B stands at the tens position.
  const columns::Digits b = problem_.SplitDigits(1);
  // For a B of 7 the ones picture is drawn at the tens position, yet it is stored in slot 2 like
  // any ones digit. Slots in a digit row are one higher than the places of this layout.
  const GlyphCell& bOnes = RowCell(b.ones, 2, b.tens != 0 ? 1 : 0);
  OperandRow(0).SetDigit(2, b.ones, RowCell(b.ones, 2, 1).picture, bOnes.position);
  if (b.tens != 0)
    OperandRow(0).SetDigit(1, b.tens, RowCell(b.tens, 2, 0).picture, RowCell(b.tens, 2, 0).position);
  sign_ = MakeBoardPicture(rowSigns_[problem_.addition ? kPlus : kMinus], scene.Point(kRowSignPlace),
                           signColours_);
  const columns::Digits a = problem_.SplitDigits(0);
  OperandRow(1).SetDigit(2, a.ones, RowCell(a.ones, 1, 1).picture, RowCell(a.ones, 1, 1).position);
  if (a.tens != 0)
    OperandRow(1).SetDigit(1, a.tens, RowCell(a.tens, 1, 0).picture, RowCell(a.tens, 1, 0).position);
}

// This also resets problem_, and the wipe animation's data point calls it. A problem must
// therefore be picked after the wipe, or it would be lost before it is drawn.
void AddSubScene::ClearBoard() {
  RemoveChoices();
  for (auto* rows : {&operandRows_, &answerRows_, &carryRows_})
    for (auto& row : *rows) row->HideAll();
  extraRow_->HideAll();
  RemoveBoardPicture(sign_);
  RemoveBoardPicture(line_);
  for (MMArtistApplicator*& mark : crossOuts_) RemoveBoardPicture(mark);
  crossOuts_.clear();
  problem_.Reset();
}

// Columns count from the right, so place + 1 is the column worked on before, and it goes back to
// its normal colour. Column 0 has none before it. Answer rows are left out.
void AddSubScene::HighlightColumn(int column) {
  const int place = columns::PlaceOfColumn(column);
  for (auto* rows : {&operandRows_, &carryRows_}) {
    for (auto& row : *rows) {
      row->Recolour(place, true);
      if (column > 0) row->Recolour(place + 1, false);
    }
  }
  extraRow_->Recolour(place, true);
  if (column > 0) extraRow_->Recolour(place + 1, false);
}

void AddSubScene::DrawBorrow(int column) {
  // The last argument says whether a digit already stands above the tens, so that the marks of a
  // second borrow can be placed with regard to it.
  const columns::BorrowMarks marks = columns::PlaceBorrow(problem_, column, CarryRow(1).Digit(1) >= 0);
  // The digit borrowed from is crossed out and written lowered above it.
  const auto crossOut = [this](int place, int row, int digit) {
    // Row operandCount is the row of the top operand, the number that is borrowed from.
    const MMPoint crossAt = ColumnCell(0, problem_.operandCount, place).position;
    auto* cross = new MMArtistApplicator(KeyedRows(kCrossOut).Resource(1), crossAt, kCrossOutLayer);
    Add(cross);
    crossOuts_.push_back(cross);
    const GlyphCell lowered = CarryCell(digit, place);
    CarryRow(row).SetDigit(place, digit, lowered.picture, lowered.position);
  };
  crossOut(marks.crossPlace, marks.loweredRow, marks.loweredDigit);
  // A digit of 0 or more here means the borrow also reaches the hundreds, which get a cross and a
  // lowered digit of their own.
  if (marks.throughHundredsDigit >= 0) crossOut(0, 0, marks.throughHundredsDigit);
  const GlyphCell one = CarryCell(1, marks.onePlace);
  DigitRow& row = marks.oneRow == columns::BorrowMarks::kExtraRow ? ExtraRow() : CarryRow(marks.oneRow);
  row.SetDigit(marks.onePlace, 1, one.picture, Plus(one.position, marks.oneShiftX, marks.oneShiftY));
}

void AddSubScene::RemoveChoices() {
  for (MMButtonApplicator*& button : buttons_) {
    if (button == nullptr) continue;
    Remove(button);
    delete button;
    button = nullptr;
  }
  markedWrong_ = {};
  answerable_ = {};
  rightSlot_ = -1;
}

void AddSubScene::MakeChoiceButtons() {
  RemoveChoices();
  if (!problem_.MakeChoices(MMRandomRange)) return;
  const KeyedRows places(problem_.choiceCount == 3 ? kThreeButtonPlaces : kFourButtonPlaces);
  const KeyedRows pictures(kButtonPictures);
  for (int i = 0; i < problem_.choiceCount; ++i) {
    const int value = problem_.choices[static_cast<std::size_t>(i)];
    const std::uint16_t picture = pictures.Resource(value);
    auto* button = new MMButtonApplicator(places.Point(0, i), picture, picture,
                                          new EventCommand(this, kChoice, static_cast<std::int16_t>(i)),
                                          kBoardLayer, StandardCursor());
    Add(button);
    buttons_[static_cast<std::size_t>(i)] = button;
    answerable_[static_cast<std::size_t>(i)] = true;
  }
  rightSlot_ = problem_.RightSlot();
}

// Both pictures are replaced, so the button looks wrong whether pressed or not. It stays on the
// board, and the mark is handed to JudgeChoice if it is clicked again.
void AddSubScene::MarkChoiceWrong(int slot) {
  MMButtonApplicator* button = buttons_[static_cast<std::size_t>(slot)];
  if (button == nullptr) return;
  const MMPicture wrong(
      KeyedRows(kWrongButtonPictures).Resource(problem_.choices[static_cast<std::size_t>(slot)]));
  button->GetArtist()->SetOffPicture(wrong);
  button->GetArtist()->SetOnPicture(wrong);
  markedWrong_[static_cast<std::size_t>(slot)] = true;
}

// No slot takes answers after this, not even the right one, until new buttons are made. The right
// button stays in view; with a rightSlot_ of -1 all of them go.
void AddSubScene::KeepRightChoice() {
  for (int i = 0; i < 4; ++i) {
    MMButtonApplicator*& button = buttons_[static_cast<std::size_t>(i)];
    answerable_[static_cast<std::size_t>(i)] = false;
    if (button == nullptr || i == rightSlot_) continue;
    Remove(button);
    delete button;
    button = nullptr;
  }
}

// Returns true only when the carry worker was started. It reads currentColumn, so callers must
// move that on afterwards. A leading zero is not written; the game is told so that it can speak
// about it before the praise.
bool AddSubScene::WriteColumnAnswer(bool lastColumn) {
  const int column = problem_.currentColumn;
  const columns::AnswerWrite write = columns::PlaceColumnAnswer(problem_.CurrentAnswer(), column, lastColumn);
  if (write.leadingZero) {
    if (Game() != nullptr) Game()->SetLeadingZero();
    return false;
  }
  // Answer places are counted over three columns. The row layout has only two, so place 2, the
  // ones, becomes place 1 there, and its digit slots shift with it.
  const bool twoPlace = !problem_.columnLayout;
  const auto put = [&](int row, int digit, int place) {
    const GlyphCell& cell = twoPlace ? RowCell(digit, 0, place - 1) : ColumnCell(digit, 0, place);
    AnswerRow(row).SetDigit(twoPlace ? place - 1 : place, digit, cell.picture, cell.position);
  };
  if (write.onesDigit >= 0) put(write.onesRow, write.onesDigit, write.onesPlace);
  if (write.tensDigit >= 0) put(write.tensRow, write.tensDigit, write.tensPlace);
  if (!write.carryFollows) return false;
  const GlyphCell carry = twoPlace ? RowCell(write.tensDigit, 3, write.tensPlace - 1)
                                   : CarryCell(write.tensDigit, write.tensPlace);
  carry_->Start(column, twoPlace ? write.tensPlace - 1 : write.tensPlace, write.tensDigit, carry.picture,
                carry.position);
  return true;
}

// The carry was first written as part of the answer. For column 0 it leaves answer row 1 and
// appears in carry row 0.
void AddSubScene::MoveCarry(int column, int slot, int digit, std::uint16_t pictureId, MMPoint position) {
  AnswerRow(column + 1).HideDigit(slot);
  CarryRow(column).SetDigit(slot, digit, pictureId, position);
}

// Clicks on slots that no longer answer are dropped before judging, so a late click cannot count
// for the next column.
void AddSubScene::OnChoice(int slot) {
  if (slot < 0 || slot > 3 || !answerable_[static_cast<std::size_t>(slot)] || Game() == nullptr) return;
  switch (columns::JudgeChoice(problem_, slot, markedWrong_[static_cast<std::size_t>(slot)])) {
    case columns::Choice::kIgnored:
      return;
    case columns::Choice::kWrong:
      // The solved flag is set before the answer event, so the game finds it up to date when it
      // handles the answer.
      Game()->SetSolved(0);
      Game()->HandleEvent(SceneEvent::kAnswer, 0);
      PlayStandardSound(StandardSound::kWrong);
      MarkChoiceWrong(slot);
      return;
    case columns::Choice::kRightLast:
      PlayStandardSound(StandardSound::kRight);
      // No button answers any more: a click before the game takes the answer must not replace it.
      answerable_ = {};
      WriteColumnAnswer(true);
      // The column moves on before the setup worker is released, so the worker does not find the
      // old column still current.
      ++problem_.currentColumn;
      ReleaseSetup();
      Game()->SetSolved(1);
      Game()->HandleEvent(SceneEvent::kAnswer, 1);
      ++LevelCounters()[static_cast<std::size_t>(level)];
      return;
    // A right digit that is not the last sends no answer event, since the problem goes on; the
    // timeout just starts afresh for the next column. The clicked button is the right one, so
    // KeepRightChoice does not delete it during its own click.
    case columns::Choice::kRight: {
      PlayStandardSound(StandardSound::kRight);
      KeepRightChoice();
      Game()->SetSolved(0);
      Game()->RestartTimeout();
      const bool carry = WriteColumnAnswer(false);
      ++problem_.currentColumn;
      // With a carry on its way the setup worker is not released here, so the next column does not
      // begin before the carry has been dealt with.
      if (!carry) ReleaseSetup();
      return;
    }
  }
}

void AddSubScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kQuit:
      if (carry_ != nullptr) carry_->Stop();
      if (presenter != nullptr) presenter->Stop();
      if (Game() == nullptr) return ActivityScene::HandleEvent(code, value);
      Game()->HandleEvent(code, value);
      break;
    case SceneEvent::kSetLevel:
      // The same level again keeps the level's order of problems.
      if (value == level) return;
      // PickProblem only notices a list of a different length. Two levels with equally long lists
      // would share one order without this reset.
      problemOrder_.reset();
      ResetForLevel();
      GameActivityScene::HandleEvent(code, value);
      // Read after the base class has handled the event, because LevelList depends on the current
      // level.
      problemCount_ = KeyedRows(LevelList()).Count(0);
      break;
    case SceneEvent::kGoHome:
      // The stop flag, the animations and the carry come first, so that none of them goes on
      // changing the board while the base class leaves the activity.
      if (Game() != nullptr) {
        if (setup_ != nullptr) setup_->SetStop(true);
        StopAnimations();
        if (carry_ != nullptr) carry_->Stop();
      }
      GameActivityScene::HandleEvent(code, value);
      break;
    case kChoice:
      OnChoice(value);
      break;
    case kNewProblem:
      StartSetup();
      break;
    case kBoardDataPoint:
      if (value == 0) {
        ClearBoard();
      } else if (problem_.columnLayout) {
        DrawColumnProblem();
      } else {
        DrawRowProblem();
      }
      break;
    case kTalkDone:
      if (value == 0 && setup_ != nullptr) setup_->Semaphore()->Unblock();
      if (value == 1 && carry_ != nullptr) carry_->Semaphore()->Unblock();
      break;
    case kBoardAnimationDone:
      ShowFigure(kFigureAfterAnimation);
      ReleaseSetup();
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
