// The tool palette, the brush's mouse handler and the brush, bucket and eraser on a real page: tool
// switching, event sequences with the strokes and sounds they give, the resting brush falling silent, and the
// pixels each tool leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/studio/tools/painting_tools.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/tasks/mm_application_clock.h"
#include "tests/classroom_studio/studio_tools_support.h"

namespace {

using namespace studio_test;

// Gives a point as "x,y", so that {102, 102} reads "102,102", the form the stamp and line entries
// of the expected logs are written in.
std::string At(MMPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Tells every call the palette makes.
class RecordingTool : public PaintTool {
 public:
  // The scene handed to PaintTool is null, as this tool only logs. The log is held by reference,
  // and several tools may share one vector, so that the order of calls across tools can be
  // compared.
  RecordingTool(ToolPalette* palette, int index, std::vector<std::string>& log, int undoes = 0)
      : PaintTool(palette, nullptr), index_(std::to_string(index)), log_(log), undoes_(undoes) {}
  // The code is an 8-bit number, but std::to_string takes it as an int, so it is logged as digits
  // and not as a character: code 43 with value -1 gives "event 1 43:-1".
  void HandleEvent(std::uint8_t code, std::int16_t value) override {
    log_.push_back("event " + index_ + " " + std::to_string(code) + ":" + std::to_string(value));
  }
  void Select() override { log_.push_back("select " + index_); }
  void Deselect() override { log_.push_back("deselect " + index_); }
  void Finish() override { log_.push_back("finish " + index_); }
  // The answer is the number given to the constructor. The undo test relies on it: 0 leaves the
  // undo to the page, 1 keeps the page's picture as it is.
  int Undo() override {
    log_.push_back("undo " + index_);
    return undoes_;
  }
  void SetColour(std::uint8_t colour) override { log_.push_back("colour " + index_ + " " + std::to_string(colour)); }
  // The two enclosure calls are left out of the log, so the expected lists hold only selection,
  // finish, undo, colour and event entries.
  void AttachToEnclosure(MMEnclosure*) override {}
  void DetachFromEnclosure(MMEnclosure*) override {}

 private:
  std::string index_;
  std::vector<std::string>& log_;
  int undoes_;
};

// A brush that tells its strokes, in the same log as the tool sounds.
class LoggingBrush : public BrushTool {
 public:
  // The tests pass the fixture's sound log here, so strokes and sounds land in one list and their
  // order is checked too: a press must give "stamp 102,102" before the loop starts.
  LoggingBrush(ToolPalette* palette, MMMolecule* scene, std::vector<std::string>& log)
      : BrushTool(palette, scene, kBrush), log_(log) {}
  // A stroke whose two ends are the same point is logged as a stamp, the others as a line. The
  // entry is written first and the call then goes on to BrushTool, so the page is still painted.
  void Stroke(MMPoint from, MMPoint to) override {
    log_.push_back(from == to ? "stamp " + At(from) : "line " + At(from) + "-" + At(to));
    BrushTool::Stroke(from, to);
  }

 private:
  std::vector<std::string>& log_;
};

using ToolPaletteTest = StudioToolsTest;

// The template is 8 by 6 and the page sits at (100, 100), hence the far corner (108, 106). No tool
// has been selected yet, so the view has no interactor and the current index is kNoTool. The key
// value 11 is the index that the letter 'K' stands for.
TEST_F(ToolPaletteTest, BuildsThePageFromItsRecords) {
  ToolPalette& tools = MakePalette();
  EXPECT_EQ(tools.Page()->View().GetBounds(), (MMRect{100, 100, 108, 106}));
  EXPECT_EQ(tools.Page()->View().GetLayer(), 3);
  EXPECT_EQ(tools.Page()->View().GetInteractor(), nullptr);
  EXPECT_EQ(tools.Page()->IsPageReady(), 1);
  EXPECT_EQ(PixelRows(*tools.Page()->View().Shown()), PictureRows(pageTemplate));
  EXPECT_EQ(tools.PagePictureId(), Id(pageTemplate));
  EXPECT_EQ(tools.ToolCount(), 5);
  EXPECT_EQ(tools.PointerLayer(), 50);
  EXPECT_EQ(tools.StickerLayer(), 40);
  EXPECT_EQ(tools.KeyValue(), 11);
  EXPECT_EQ(tools.CurrentToolIndex(), ToolPalette::kNoTool);
  ASSERT_NE(tools.PointerArtist(), nullptr);
  EXPECT_TRUE(tools.PointerArtist()->GetPicture().IsEmpty());
  EXPECT_TRUE(tools.InScene(tools.Page()));
}

TEST_F(ToolPaletteTest, SwitchingToolsFinishesAndDeselectsTheOldOne) {
  ToolPalette& tools = MakePalette();
  std::vector<std::string> log;
  tools.SetTool(new RecordingTool(&tools, 0, log), 0);
  tools.SetTool(new RecordingTool(&tools, 1, log, 1), 1);
  tools.SetTool(new RecordingTool(&tools, 9, log), 9);  // past the tool count: refused
  EXPECT_EQ(tools.Tool(9), nullptr);
  // The steps run in order on one palette and each starts from the state the one before it left,
  // so moving or removing a step changes what the later ones must log.
  struct Step {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing: the palette comes in
    // as the argument.
    void (*act)(ToolPalette&);
    std::vector<std::string> log;
  };
  // An empty slot can be selected: the old tool is finished and deselected, and nothing is logged
  // for slot 2. Going back to tool 0 then logs only "select 0", as there is no tool to finish.
  const Step steps[] = {
      {"first selection", [](ToolPalette& t) { t.SelectTool(0); }, {"select 0"}},
      {"the same tool again does nothing", [](ToolPalette& t) { t.SelectTool(0); }, {}},
      {"another tool", [](ToolPalette& t) { t.SelectTool(1); }, {"finish 0", "deselect 0", "select 1"}},
      {"a colour goes to the current tool", [](ToolPalette& t) { t.SetColour(25); }, {"colour 1 25"}},
      {"a new page picture tells the current tool", [](ToolPalette& t) { t.SetPagePicture(0x8001, MMPicture(), 0); },
       {"event 1 43:-1"}},
      {"an empty slot", [](ToolPalette& t) { t.SelectTool(2); }, {"finish 1", "deselect 1"}},
      {"back from the empty slot", [](ToolPalette& t) { t.SelectTool(0); }, {"select 0"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    log.clear();
    step.act(tools);
    EXPECT_EQ(log, step.log);
  }
  // Colour 25 went to the current tool as a call, and the page keeps it as well.
  EXPECT_EQ(tools.Page()->Colour(), 25);
}

TEST_F(ToolPaletteTest, UndoIsTheToolsOwnWhenItTakesItElseThePages) {
  ToolPalette& tools = MakePalette();
  std::vector<std::string> log;
  // The last constructor argument decides who undoes: tool 0 answers 0, tool 1 answers 1.
  tools.SetTool(new RecordingTool(&tools, 0, log, 0), 0);
  tools.SetTool(new RecordingTool(&tools, 1, log, 1), 1);
  PageView& view = tools.Page()->View();
  tools.SelectTool(0);
  tools.BeginStroke();
  EXPECT_EQ(tools.PageChanged(), 1);
  // Pointers are compared, not pixels. Nothing is painted here, so the pictures could look alike;
  // what shows the undo is that the view turns to another picture and, on the second undo, back to
  // this one.
  PaintPicture* before = view.Shown();
  tools.Undo();
  EXPECT_NE(view.Shown(), before);
  tools.Undo();
  EXPECT_EQ(view.Shown(), before);
  tools.SelectTool(1);
  // Tool 1 takes this undo itself, so the view must go on showing the same picture.
  tools.Undo();
  EXPECT_EQ(view.Shown(), before);
  EXPECT_EQ(log.back(), "undo 1");
}

TEST_F(ToolPaletteTest, RestoringTheTemplateDrawsTheOutlinesBackOverThePaint) {
  ToolPalette& tools = MakePalette();
  // This reference is used only for the fill. The checks below ask the view for its shown picture
  // afresh, since an undo changes which picture that is.
  PaintPicture& shown = *tools.Page()->View().Shown();
  shown.FillRect(shown.GetBounds(), Letters().at('r'));
  tools.RestoreTemplate(1);
  EXPECT_EQ(PixelRows(*tools.Page()->View().Shown()), PictureRows(pageTemplate));
  // The undo point was taken first: undo brings the paint back.
  tools.Undo();
  EXPECT_EQ(PixelAt(*tools.Page()->View().Shown(), 0, 0), Letters().at('r'));
}

// Selects a logging brush in slot 0 and feeds its handler events one by one. The brush writes to
// the fixture's sound log, so each event can be compared with the exact strokes and sounds it
// caused.
class BrushEventsTest : public StudioToolsTest {
 protected:
  void SetUp() override {
    StudioToolsTest::SetUp();
    MakePalette();
    brush = new LoggingBrush(palette.get(), &scene, sounds);
    palette->SetTool(brush, 0);
    palette->SelectTool(0);
    // The stroke state is reached through a static function and so outlives a single brush.
    // Without this reset, a stroke left open by one test could carry on into the next.
    BrushInteractor::Shared() = BrushStrokeState{};
  }

  // A fresh press carries both flags. kHeld is the same button without the new press, as during a
  // drag, and kRelease has no button down at all.
  static constexpr std::uint16_t kPress = kMMButtonDown | kMMPressedNow;
  static constexpr std::uint16_t kHeld = kMMButtonDown;
  static constexpr std::uint16_t kRelease = kMMReleasedNow;

  // Hands the event to the brush's handler as the application would and answers what it logged.
  std::vector<std::string> Send(int x, int y, std::uint16_t flags) {
    // Clearing first makes the answer cover this one event; an empty list therefore means that the
    // event gave neither stroke nor sound.
    sounds.clear();
    brush->Interactor().HandleEvent({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), flags});
    return sounds;
  }

  LoggingBrush* brush = nullptr;
};

TEST_F(BrushEventsTest, EventSequences) {
  using Log = std::vector<std::string>;
  const std::string loop = "loop " + std::to_string(kBrushSound);
  struct Step {
    int x, y;
    std::uint16_t flags;
    Log log;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The page covers x 100 to 107 and y 100 to 105. So 107 is still a point to draw to, while 108
  // and 120 are outside, where a held button stops the sound but paints nothing.
  const Case cases[] = {
      {"a press stamps at once, a drag draws lines, a release stops the sound",
       {{102, 102, kPress, {"stamp 102,102", loop}},
        {103, 102, kHeld, {"line 102,102-103,102"}},
        {104, 104, kHeld, {"line 103,102-104,104"}},
        {104, 104, kRelease, {"stop"}},
        {106, 104, 0, {}}}},
      {"leaving and coming back held stamps at the way back in, without a line across",
       {{102, 102, kPress, {"stamp 102,102", loop}},
        {107, 102, kHeld, {"line 102,102-107,102"}},
        {120, 102, kHeld, {"stop"}},
        {130, 90, kHeld, {}},
        {105, 105, kHeld, {"stamp 105,105", loop}},
        {104, 105, kHeld, {"line 105,105-104,105"}}}},
      {"a release off the page makes the next held event a new stroke",
       {{102, 102, kPress, {"stamp 102,102", loop}},
        {120, 102, kHeld, {"stop"}},
        {120, 102, kRelease, {}},
        {101, 101, kHeld, {"stamp 101,101", loop}}}},
      {"the right and bottom edges are off the page",
       {{108, 102, kPress, {}}, {102, 106, kPress, {}}, {99, 102, kPress, {}}, {107, 105, kPress, {"stamp 107,105", loop}}}},
      {"moving with the button up paints nothing", {{102, 102, 0, {}}, {103, 103, 0, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one brush, so both the shared stroke state and the handler are brought back
    // to rest before each of them.
    BrushInteractor::Shared() = BrushStrokeState{};
    brush->Interactor().HandleEvent({0, 0, kRelease});  // off the page, released: a fresh start
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      EXPECT_EQ(Send(step.x, step.y, step.flags), step.log);
    }
  }
}

TEST_F(BrushEventsTest, EveryStrokeBeginsWithAnUndoPointAndMarksThePageChanged) {
  palette->ClearPageChanged();
  Send(50, 50, kPress);
  // The press at (50, 50) was off the page, so the stroke begins only with this held event, and
  // this is where the page must be marked changed.
  Send(101, 101, kHeld);
  EXPECT_EQ(palette->PageChanged(), 1);
  palette->ClearPageChanged();
  // This event continues the same stroke. The flag was cleared just before and must stay 0, which
  // shows that the mark belongs to the start of a stroke and not to each line.
  Send(102, 101, kHeld);
  EXPECT_EQ(palette->PageChanged(), 0);
  Send(102, 101, kRelease);
  Send(103, 103, kPress);
  EXPECT_EQ(palette->PageChanged(), 1);
}

TEST_F(BrushEventsTest, ThePointerPictureFollowsTheMouseAndShowsTheSize) {
  Send(104, 104, 0);
  MMPictureArtist& pointer = *palette->PointerArtist();
  EXPECT_EQ(pointer.GetPicture().GetId(), pointerSmall.GetId());
  // The small pointer is drawn 2 left of and 3 above the mouse: (104, 104) gives (102, 101). For
  // the large one below it is 4 and 5, giving (100, 99).
  EXPECT_EQ(pointer.GetPosition(), (MMPoint{102, 101}));
  EXPECT_EQ(pointer.GetLayer(), 50);
  EXPECT_EQ(brush->Interactor().Active(), 1);
  // A new size changes the brush at once and the pointer on the next way in.
  brush->HandleEvent(BrushTool::kSelectSize, 1);
  EXPECT_EQ(brush->Spacing(), 3);
  EXPECT_EQ(pointer.GetPicture().GetId(), pointerSmall.GetId());
  Send(120, 104, 0);
  EXPECT_TRUE(pointer.GetPicture().IsEmpty());
  EXPECT_EQ(brush->Interactor().Active(), 0);
  // With size 1 the stamp lands one pixel up and left of the mouse, so a press at (104, 104) is
  // logged as 103,103. This press is also the way back in that brings the large pointer.
  EXPECT_EQ(Send(104, 104, kPress), (std::vector<std::string>{"stamp 103,103", "loop " + std::to_string(kBrushSound)}));
  EXPECT_EQ(pointer.GetPicture().GetId(), pointerLarge.GetId());
  EXPECT_EQ(pointer.GetPosition(), (MMPoint{100, 99}));
  // A size the size record has no brush for changes nothing.
  brush->HandleEvent(BrushTool::kSelectSize, 2);
  EXPECT_EQ(brush->CurrentSize(), 1);
  EXPECT_EQ(brush->Spacing(), 3);
}

TEST_F(BrushEventsTest, ARestingBrushFallsSilentAfterManyEventsAndANewSecond) {
  const std::vector<std::string> nothing;
  const std::vector<std::string> stop = {"stop"};
  // Every event held at the same point: the first starts the rest, the ones after it are counted.
  int x = 102;
  // Sends the given number of held events at (x, 102) and gathers all they log. It captures x by
  // reference, so setting x later moves the resting point for the calls that follow.
  auto rest = [&](int events) {
    std::vector<std::string> heard;
    for (int i = 0; i < events; ++i)
      for (const std::string& s : Send(x, 102, kHeld)) heard.push_back(s);
    return heard;
  };
  // Goes to 100 ms past the next whole second: 2345 would become 3100. The events that follow then
  // start early in a second, well clear of its end.
  AdvanceTo((MMApplicationTime() / 1000 + 1) * 1000 + 100);
  Send(102, 102, kPress);
  // One event to start the rest and 600 counted ones go well past the limit of 500, yet the sound
  // must go on because the second is still the same.
  EXPECT_EQ(rest(1 + 600), nothing) << "many events within the same second";
  AdvanceTo(MMApplicationTime() + 1000);
  EXPECT_EQ(rest(1), stop) << "the second has changed";
  EXPECT_EQ(rest(50), nothing) << "silent already";
  EXPECT_EQ(Send(103, 102, kHeld), (std::vector<std::string>{"line 102,102-103,102", "loop " + std::to_string(kBrushSound)}));

  // After a long rest in time, the count still has to pass 500.
  Send(103, 102, kRelease);
  x = 104;
  Send(x, 102, kPress);
  rest(1);
  // Here time has moved far enough and the count has not: 500 counted events stay quiet, and the
  // next one, the 501st, stops the sound. Both conditions are needed together.
  AdvanceTo(MMApplicationTime() + 3000);
  EXPECT_EQ(rest(500), nothing);
  EXPECT_EQ(rest(1), stop);
}

class PaintingToolsTest : public StudioToolsTest {
 protected:
  void SetUp() override {
    StudioToolsTest::SetUp();
    MakePalette();
    BrushInteractor::Shared() = BrushStrokeState{};
    // Slots 0, 1 and 2 hold the real brush, bucket and eraser; the tests below select them by
    // these numbers.
    palette->SetTool(new BrushTool(palette.get(), &scene, kBrush), 0);
    palette->SetTool(new FillTool(palette.get(), &scene, kFill), 1);
    palette->SetTool(new EraserTool(palette.get(), &scene, kEraser), 2);
  }
  void Send(int x, int y, std::uint16_t flags) {
    // The handler is taken from the page's view on each call, so events reach whichever tool is
    // selected and the test also covers that link.
    MMInteractor* interactor = palette->Page()->View().GetInteractor();
    // A failed ASSERT returns from this helper only, not from the test that called it. It needs a
    // function returning void, which is why Send answers nothing.
    ASSERT_NE(interactor, nullptr);
    interactor->HandleEvent({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), flags});
  }
  Rows Page() const { return PixelRows(*palette->Page()->View().Shown()); }
};

TEST_F(PaintingToolsTest, BrushBucketAndEraserOnThePage) {
  constexpr std::uint16_t kPress = kMMButtonDown | kMMPressedNow;
  palette->SelectTool(0);
  EXPECT_TRUE(palette->InScene(static_cast<BrushTool*>(palette->Tool(0))->SizePanel()));
  palette->SetColour(Letters().at('r'));
  Send(100, 100, kPress);
  Send(102, 100, kMMButtonDown);
  Send(102, 100, kMMReleasedNow);
  // Screen points are the page's plus 100, so the drag from 100 to 102 on the top row reddens
  // pixels 0 to 2 and leaves the rest of the outline.
  EXPECT_EQ(Page(), (Rows{"rrrkkkkk", "kKKKKKKk", "kKKKKKKk", "kKKKKKKk", "kKKKKKKk", "kkkkkkkk"}));

  // The bucket fills where it is pressed, and only there: a drag fills nothing more.
  palette->SelectTool(1);
  EXPECT_FALSE(palette->InScene(static_cast<BrushTool*>(palette->Tool(0))->SizePanel()));
  palette->SetColour(Letters().at('g'));
  Send(103, 103, kPress);
  // The colour is changed before the drag, so that a second fill would show up as '#' in the rows
  // compared below.
  palette->SetColour(Letters().at('#'));
  Send(104, 103, kMMButtonDown);
  const Rows filled = {"rrrkkkkk", "kggggggk", "kggggggk", "kggggggk", "kggggggk", "kkkkkkkk"};
  EXPECT_EQ(Page(), filled);

  // The eraser paints the template back whatever the colour; the template's key pixels take the colour.
  palette->SelectTool(2);
  Send(100, 100, kPress);
  Send(103, 100, kMMButtonDown);
  Send(103, 100, kMMReleasedNow);
  EXPECT_EQ(Page(), (Rows{"kkkkkkkk", "kggggggk", "kggggggk", "kggggggk", "kggggggk", "kkkkkkkk"}));
  // Screen (101, 101) is page pixel (1, 1), a key pixel in the template. It takes the current '#',
  // whereas the outline pixels erased above came back as 'k'.
  Send(101, 101, kPress);
  Send(101, 101, kMMReleasedNow);
  EXPECT_EQ(Page()[1], "k#gggggk");
  EXPECT_EQ(palette->Page()->Colour(), Letters().at('#'));

  // A new page picture: the eraser paints the new template.
  const MMPicture plain = pictures.Make({"wwwwwwww", "wwwwwwww", "wwwwwwww", "wwwwwwww", "wwwwwwww", "wwwwwwww"});
  // The drawing itself stays as it was; only what the eraser paints changes. Page pixel (6, 4)
  // turns white and its neighbours keep their green.
  palette->SetPagePicture(static_cast<std::uint16_t>(plain.GetId()), plain, 0);
  Send(106, 104, kPress);
  Send(106, 104, kMMReleasedNow);
  EXPECT_EQ(Page()[4], "kgggggwk");
  // Undo takes the last stroke back.
  palette->Undo();
  EXPECT_EQ(Page()[4], "kggggggk");
}

}  // namespace
