/*
 * Runs the painting room: Enter builds the palette, its tools, the buttons and the child's page
 * book from one scene record, and Exit takes them down again. Buttons and timers reach the scene
 * as events, which HandleEvent hands to the palette, the book or the leaving steps. A page is
 * saved on turning and on going home, and a failed save leads to a question whose answer either
 * leaves or returns to the page. The flag leaving_ is shared by these paths and holds back
 * painting and a second departure. The books of all children stay in childBooks_ between visits.
 */
#include "classroom/studio/scene/paint_page_scene.h"

#include "classroom/shell/app/save_problem_text.h"
#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/shell/timers/timer.h"
#include "classroom/studio/colour/colour_panel.h"
#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/printing/paint_page_print_job.h"
#include "classroom/studio/scene/paint_page_book.h"
#include "classroom/studio/tools/painting_tools.h"
#include "classroom/studio/tools/sticker_tool.h"
#include "classroom/studio/tools/text_tool.h"
#include "classroom/studio/tools/tool_palette.h"
#include "framework/app/mm_application.h"
#include "framework/scene/mm_applicator.h"
#include "platform/dialogs.h"

namespace {
// Keys of the rows in the scene record. An optional part, such as the background, is left out when
// its row gives kNoId.
enum SceneTag : int {
  kPaletteTag = 0,
  kBackgroundTag = 1,
  kBrushTag = 2,
  kFillTag = 3,
  kEraserTag = 4,
  kTextTag = 5,
  kStickerTag = 6,
  kToolPanelTag = 7,
  kColourPanelTag = 8,
  kPageListTag = 9,
  kFirstIntroTag = 10,
  kLaterIntroTag = 11,
  kChangedLeavingTag = 12,
  kUnchangedLeavingTag = 13,
  kActionButtonTag = 14,
};
// Looked up in a button's own record, not in the scene record, so it does not clash with
// kPageListTag, which is also 9.
constexpr int kButtonEventTag = 9;
constexpr std::int32_t kIntroDelay = 250;
constexpr int kDocumentNameString = 65;

// What the box says when the page cannot be kept: the file and why, then the title's quit question.
std::string PageNotKeptText(const PaintPageBook& book) {
  // Without a page folder there is no path, and the sentence then goes straight on to the reason.
  const std::optional<std::string> file = book.PageFile();
  char question[kTitleTextBufferSize];
  GetTitleString(question, sizeof question, TitleScene::kQuitTextNumber);
  return "The picture could not be kept" + (file ? " in " + plat::box_text_from_host(*file) : std::string()) +
         ": " + UnwrittenReason(book.LastSaveError()) + ".  " + question;
}

// True when the answer is to stop. Without an application no box can be shown: that is answered as Escape
// answers a box, by going on.
bool AskToStop(const std::string& text) {
  if (MMCurrentApplication == nullptr) return false;
  MMFixedString<256> caption;
  MMCurrentApplication->LoadResourceString(MMApplication::kWindowTitleString, caption);
  plat::MessageBoxRequest box;
  box.caption = caption.Text();
  box.text = text;
  box.buttons = plat::Buttons::OkCancel;
  box.icon = plat::BoxIcon::Warning;
  return MMCurrentApplication->Platform().dialogs().message_box(box) == plat::Answer::Ok;
}
}  // namespace

PaintPageScene* ThePaintPageScene = nullptr;

PaintPageScene::PaintPageScene() {
  // The scene leaves through its own action button.
  noHomeButton = 1;
}

PaintPageScene::~PaintPageScene() {
  // The global may already point to another scene, which must not be cleared by this one's end.
  if (ThePaintPageScene == this) ThePaintPageScene = nullptr;
}

void PaintPageScene::Enter() {
  TitleScene::Enter();
  palette_ = nullptr;
  toolPanel_ = nullptr;
  textTool_ = nullptr;
  stickerTool_ = nullptr;
  // The last visit ended with both flags set. Left so, GoHome would return at once and
  // kCoverScreen would never reach the hub.
  leaving_ = 0;
  goingToHub_ = 0;
  // Grades above 3 share the record of grade 3: a GradeIndex of 5 gives kFirstSceneRecord + 3.
  sceneRecord_ = static_cast<std::uint16_t>(kFirstSceneRecord + (GradeIndex <= 3 ? GradeIndex : 3));
  const MMScriptRecord record(sceneRecord_, kKeyedRowWidth);

  // The palette comes first because the colour panel and every tool take a pointer to it.
  palette_ = new ToolPalette(IdRow(record, kPaletteTag), this, ButtonChannel, 1);
  palette_->SetColourPanel(new ColourPanel(IdRow(record, kColourPanelTag), palette_, this));

  if (const std::uint16_t background = IdRow(record, kBackgroundTag); background != kNoId)
    Add(MakeScriptPicture(background));
  if (const std::uint16_t panel = IdRow(record, kToolPanelTag); panel != kNoId) {
    toolPanel_ = new PointerButtonPanel(this, panel, kSelectTool, 0, 0);
    Add(toolPanel_);
  }
  // Rows are numbered from 0 and the first missing number ends the loop.
  for (int n = 0; FindTaggedRow(record, kActionButtonTag, n) >= 0; ++n) {
    const std::uint16_t button = IdRow(record, kActionButtonTag, n);
    const MMScriptRecord buttonRecord(button, kKeyedRowWidth);
    const auto code = static_cast<std::uint8_t>(LongRow(buttonRecord, kButtonEventTag, 0xFF));
    Add(new ScriptStateButton(button, new EventCommand(this, code, -1)));
  }

  palette_->SetTool(new BrushTool(palette_, this, IdRow(record, kBrushTag)), 0);
  palette_->SetTool(new FillTool(palette_, this, IdRow(record, kFillTag)), 1);
  palette_->SetTool(new EraserTool(palette_, this, IdRow(record, kEraserTag)), 2);
  if (const std::uint16_t text = IdRow(record, kTextTag); text != kNoId) {
    textTool_ = new TextTool(palette_, this, text);
    palette_->SetTool(textTool_, ToolPalette::kTextTool);
    // The slot is read back because textTool_ may only point to a tool the palette really holds;
    // otherwise HandleChar would pass keys to one that is not in use. The sticker tool below is
    // checked the same way.
    if (palette_->Tool(ToolPalette::kTextTool) != textTool_) textTool_ = nullptr;
  }
  if (const std::uint16_t sticker = IdRow(record, kStickerTag); sticker != kNoId) {
    stickerTool_ = new StickerTool(palette_, this, sticker);
    palette_->SetTool(stickerTool_, ToolPalette::kStickerTool);
    if (palette_->Tool(ToolPalette::kStickerTool) != stickerTool_) stickerTool_ = nullptr;
  }

  const std::string pageFolder = TheTitleApp != nullptr ? TheTitleApp->PageFolder() : "";
  // Whoever signed in finds their own pages: the templates on their first visit, else as they left them.
  const std::string child = CurrentProgress != nullptr ? CurrentProgress->PlayerName() : "";
  // The map's size is taken before the entry goes in, so the first child gets number 0 and the
  // second 1. For a child already there try_emplace changes nothing, and the number, page index
  // and kept bits of the earlier visit stand. The number goes into the page file names, so it must
  // stay the same for the whole run.
  childBook_ =
      &childBooks_.try_emplace(child, ChildBook{static_cast<int>(childBooks_.size()), 0, {}}).first->second;
  // Pages kept in a page folder the run has lost since (it went with its stick) went with it.
  const int folder = TheTitleApp != nullptr ? TheTitleApp->PageFolderGeneration() : 0;
  if (childBook_->folder != folder) childBook_->kept.reset();
  childBook_->folder = folder;
  // The book works on childBook_->kept by reference, so pages saved in this visit are known as
  // kept in the next one.
  book_ = std::make_unique<PaintPageBook>(*palette_, IdRow(record, kPageListTag), pageFolder,
                                          childBook_->pageIndex, childBook_->kept, childBook_->number);
  if (TheTitleApp != nullptr) book_->SetNoFolderReason(TheTitleApp->PageFolderError());
  book_->SetFolderRenewal([this](plat::FileError& whyNot) -> std::string {
    if (TheTitleApp == nullptr || !TheTitleApp->RenewLostPageFolder()) return {};
    // The new generation is noted at once. Otherwise the next Enter would see a difference and
    // drop the bits of pages saved in the new folder.
    if (childBook_ != nullptr) childBook_->folder = TheTitleApp->PageFolderGeneration();
    // Renewal was tried but gave no folder: setting whyNot is how SavePage tells this from a
    // folder that was not lost.
    if (TheTitleApp->PageFolder().empty()) whyNot = TheTitleApp->PageFolderError();
    return TheTitleApp->PageFolder();
  });
  // Comes after the tools are in their slots, since ShowPage also turns the sticker tool's chooser
  // to the page's stickers.
  book_->ShowPage();
  palette_->SelectTool(0);

  const std::uint16_t intro = MediaRow(record, firstVisit != 0 ? kFirstIntroTag : kLaterIntroTag);
  firstVisit = 0;
  // The sound's id travels in the event's signed value and is cast back in kPlayIntro: 40000 goes
  // as -25536 and comes out as 40000 again.
  auto* timer = new Timer("intro timer", kIntroDelay,
                          new EventCommand(this, kPlayIntro, static_cast<std::int16_t>(intro)));
  workerThread = timer;
  timer->Start();
}

void PaintPageScene::Exit() {
  if (palette_ != nullptr) {
    // The tools' and the colour panel's parts leave the scene before the palette deletes them.
    palette_->SelectTool(ToolPalette::kNoTool);
    if (ColourPanelBase* panel = palette_->ColourPanel(); panel != nullptr) panel->SetHidden(1);
  }
  // Only the page number is noted here, for the next Enter; nothing is written to the page's file.
  if (book_ != nullptr && childBook_ != nullptr)
    childBook_->pageIndex = static_cast<std::int16_t>(book_->PageIndex());
  childBook_ = nullptr;
  // The book holds a reference to the palette, so it goes first.
  book_.reset();
  delete palette_;
  palette_ = nullptr;
  toolPanel_ = nullptr;
  textTool_ = nullptr;
  stickerTool_ = nullptr;
  TitleScene::Exit();
}

MMInteractor* PaintPageScene::ForwardToEnclosure(MMPoint p) {
  if (leaving_ == 0 && palette_ != nullptr) {
    PageView& view = palette_->Page()->View();
    const MMRect box = view.GetBounds();
    // The left and top edges belong to the page, the right and bottom ones do not. While leaving_
    // is set this test is passed over, so the page view is not given the pointer.
    if (p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom) return view.GetInteractor();
  }
  return MMMolecule::ForwardToEnclosure(p);
}

int PaintPageScene::HandleChar(std::uint16_t code) {
  // The text tool is asked first, and a key it takes does not reach the title's own handling.
  if (textTool_ != nullptr && textTool_->HandleChar(code) != 0) return 1;
  return TitleScene::HandleChar(code);
}

int PaintPageScene::HandleKeyCommand(int id) {
  if (textTool_ != nullptr && textTool_->HandleKeyCommand(id) != 0) return 1;
  return TitleScene::HandleKeyCommand(id);
}

void PaintPageScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  // Before Enter and after Exit there is neither palette nor book, and the cases below use both
  // without a check.
  if (palette_ == nullptr) {
    TitleScene::HandleEvent(code, value);
    return;
  }
  switch (code) {
    case SceneEvent::kGoHome:
      GoHome();
      break;
    case kRestoreTemplate:
      palette_->RestoreTemplate(1);
      break;
    case kPrint:
      PrintPage();
      break;
    case kSelectTool:
      // A slot without a tool (its row missing from the scene record) keeps the current tool.
      if (palette_->Tool(value & 0xFF) != nullptr) palette_->SelectTool(value & 0xFF);
      break;
    case kUndo:
      palette_->Undo();
      break;
    case kNextPage:
      ChangePage(+1);
      break;
    case kPreviousPage:
      ChangePage(-1);
      break;
    case kShowPageAgain:
    case kStopLeaving:
    case kGoOn:
      // Opens the page to the pointer again and lets GoHome run, after a message or a question had
      // closed both.
      leaving_ = 0;
      break;
    case SceneEvent::kCoverScreen:
      // The goodbye's end and a click during it both send this event; the second one is dropped so
      // the hub is asked for once.
      if (goingToHub_ != 0) break;
      goingToHub_ = 1;
      ShowOverlayScreen();
      GoToHub();
      break;
    case kPlayIntro:
      if (presenter != nullptr) presenter->PlaySound(static_cast<std::uint16_t>(value), nullptr);
      break;
    default:
      TitleScene::HandleEvent(code, value);
      break;
  }
}

void PaintPageScene::SaveFailed() {
  // Set while the box is up, so that neither the page nor GoHome reacts behind it; going on with
  // the page clears it again.
  leaving_ = 1;
  if (AskToStop(PageNotKeptText(*book_))) {
    // Leaves without another try at saving, so the page's latest changes are given up by the
    // child's own answer.
    LeaveForHub(true);
    return;
  }
  leaving_ = 0;
}

void PaintPageScene::ChangePage(int step) {
  if (book_->ChangePage(step) == 0) SaveFailed();
}

void PaintPageScene::GoHome() {
  if (leaving_ != 0) return;
  palette_->FinishCurrent();
  // Read once and used twice: it decides whether to save and which goodbye is played. An unchanged
  // page is not written again here, unlike in ChangePage, which also saves a page that came from
  // its file.
  const bool changed = palette_->PageChanged() != 0;
  if (changed && book_->SavePage() == 0) {
    SaveFailed();
    return;
  }
  LeaveForHub(changed);
}

void PaintPageScene::LeaveForHub(bool changed) {
  const MMScriptRecord record(sceneRecord_, kKeyedRowWidth);
  // `changed` speaks for the page in hand, ChangedThisVisit for pages the book has already turned
  // away from. Either one picks the goodbye for a changed page.
  const std::uint16_t sound =
      MediaRow(record, changed || book_->ChangedThisVisit() != 0 ? kChangedLeavingTag : kUnchangedLeavingTag);
  // Covers the whole 640 by 480 screen, so a click anywhere cuts the goodbye short. Without a
  // presenter no sound ends, and this click is the way on to the hub.
  Add(MakeClickArea({0, 0, 640, 480}, 10000, new EventCommand(this, SceneEvent::kCoverScreen, -1)));
  leaving_ = 1;
  if (presenter != nullptr) presenter->PlaySound(sound, new EventCommand(this, SceneEvent::kCoverScreen, -1));
}

void PaintPageScene::PrintPage() {
  palette_->FinishCurrent();
  DrawingPage& page = *palette_->Page();
  const MMRect box = page.View().GetBounds();
  const MMPicture picture = page.CropPage({box.left, box.top}, {box.right, box.bottom}, {0, 0}, true);
  const auto pictureId = static_cast<std::uint16_t>(picture.GetId());
  const char* name = CurrentProgress != nullptr ? CurrentProgress->ShownName() : "";
  const char* plainName = CurrentProgress != nullptr ? CurrentProgress->PlayerName() : "";
  char document[kTitleTextBufferSize];
  GetTitleString(document, sizeof document, kDocumentNameString);
  // The builder captures the locals by reference, so it may only be called while PrintPage is
  // still running.
  const int result = PrintTitleJob(
      true,
      [&](MMPrintConfiguration* configuration, const MMPalette* palette) -> std::unique_ptr<MMPrintSession> {
        auto job = std::make_unique<PaintPagePrintJob>(configuration, pictureId, name, palette, plainName);
        job->SetScaleFactor(1.0f);
        return job;
      },
      document);
  // Smaller results are passed over without a message. For a failure leaving_ holds the page still
  // under the overlay until one of the events that clear it arrives.
  if (result >= kFirstPrintFailure) {
    leaving_ = 1;
    Add(new MessageOverlay(this, kPrintMessageRecord, this,
                           static_cast<std::uint16_t>(PrintResultTextNumber(result)), kMessageLayer,
                           PrintFailureDetail(result)));
  }
}
