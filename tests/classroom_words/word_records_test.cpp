// Word records on the title's script file: the keys of each language, the letter lists, the pairs the data
// forbids, a word whose initial has no letter list, an exhausted word list, and the drawing of a card.
#include "classroom/words/word_picture/word_records.h"

#include <set>
#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/paint/paint_picture.h"
#include "classroom/studio/paint/studio_palette.h"
#include "classroom/words/word_picture/word_card_cache.h"
#include "classroom/words/word_picture/word_chooser.h"
#include "classroom/words/word_picture/word_tile.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/words/lumora_demo_word_picture.h"
#include "framework/pictures/bitmap_picture_heap.h"
#include "tests/classroom/title_run.h"

namespace {

namespace dc = datakit::classroom;
using L = demo::lumora::WordPictureLayout;
using word_picture::kNoWord;

constexpr std::uint16_t kKeyedWord = 4270;     // distinct sounds on every key
constexpr std::uint16_t kSignWord = 4271;      // its text starts with "="
constexpr std::uint16_t kUnlistedWord = 4272;  // not in the activity's word list
constexpr int kEqualsString = 53;

std::uint16_t Word(int n) {
  return static_cast<std::uint16_t>(L::kFirstWord + n);
}
// The demo's words by their English text.
std::uint16_t Named(const std::string& text) {
  for (int n = 0; n < L::kWordCount; ++n)
    if (demo::lumora::word_picture_word(n) == text) return Word(n);
  return kNoWord;
}

class WordRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(demo::lumora::write_disc(
        run_.disc.path(), error,
        [](datakit::ScriptFileWriter& script, auto&) {
          auto& keyed = script.record(kKeyedWord);
          dc::long_row(keyed, 0, 0x4000);
          dc::long_row(keyed, 1, L::kFirstString);
          dc::long_row(keyed, 2, 0x8009);  // not a sound key: language 0's sound is key 8
          dc::long_row(keyed, 3, L::kFirstString + 1);
          dc::long_row(keyed, 4, 0x8002);
          dc::long_row(keyed, 5, L::kFirstString + 2);
          dc::long_row(keyed, 6, 0x8003);
          dc::long_row(keyed, 8, 0x8001);
          dc::long_row(script.record(kSignWord), 1, kEqualsString);
          dc::long_row(script.record(kUnlistedWord), 1, L::kFirstString + 3);
        }))
        << error;
  }
  // Runs `check` inside the running title, once its files are open.
  void InTitle(std::function<void()> check) {
    auto& app = run_.Make("", 1000, /*harness=*/true);
    app.checks = {{100, std::move(check)}};
    EXPECT_EQ(run_.Run(), 1);
  }
  TitleRun run_;
};

TEST_F(WordRecords, EachLanguageHasItsTextAndItsSound) {
  InTitle([] {
    EXPECT_EQ(WordSoundByLanguage(kKeyedWord, 0), 0x8001);
    EXPECT_EQ(WordSoundByLanguage(kKeyedWord, 1), 0x8002);
    EXPECT_EQ(WordSoundByLanguage(kKeyedWord, 2), 0x8003);
    EXPECT_EQ(WordSoundByLanguage(kKeyedWord, 3), 0xFFFF);
    EXPECT_EQ(WordTextByLanguage(kKeyedWord, 0), "CAT");
    EXPECT_EQ(WordTextByLanguage(kKeyedWord, 1), "GATO");
    EXPECT_EQ(WordTextByLanguage(kKeyedWord, 2), "CHAT");
    EXPECT_EQ(WordTextByLanguage(kKeyedWord, 3), "");
    EXPECT_TRUE(WordHasLength(kKeyedWord, 3));
    EXPECT_TRUE(SameInitial(kKeyedWord, Named("CUP")));
    EXPECT_FALSE(SameInitial(kKeyedWord, Named("DOG")));
  });
}

TEST_F(WordRecords, LetterListsOfThreeGiveTheOtherTwoAndForbiddenPairsAreKept) {
  InTitle([] {
    word_picture::ProblemWords none;
    WordChooser chooser(&none, L::kWordList);
    for (int draw = 0; draw < 5; ++draw) {
      EXPECT_EQ(PickSameInitialDistractors(chooser, Named("CAT")),
                (std::pair<std::uint16_t, std::uint16_t>{Named("CAR"), Named("CUP")}));
      EXPECT_EQ(PickSameInitialDistractors(chooser, Named("DUCK")),
                (std::pair<std::uint16_t, std::uint16_t>{Named("DOG"), Named("DRUM")}));
    }
    EXPECT_FALSE(MayPairWords(Named("CAT"), Named("DOG")));
    EXPECT_FALSE(MayPairWords(Named("DOG"), Named("CAT")));
    EXPECT_TRUE(MayPairWords(Named("CAT"), Named("SUN")));
    EXPECT_TRUE(ListContains(L::kWordList, Named("SUN")));
    EXPECT_FALSE(ListContains(L::kWordList, kUnlistedWord));
  });
}

TEST_F(WordRecords, AWordWithoutALetterListAndAnExhaustedListGiveNoWord) {
  InTitle([] {
    word_picture::ProblemWords all;
    for (int n = 0; n < L::kWordCount; ++n) all.targets.push_back(Word(n));
    WordChooser chooser(&all, L::kWordList);
    // No word of the list is free: the draws end.
    EXPECT_EQ(chooser.NextUnused(), kNoWord);
    EXPECT_EQ(chooser.NextByInitial(Named("CAT"), true), kNoWord);
    // "=" has no letter list, and no other word starts with it.
    word_picture::ProblemWords none;
    WordChooser fresh(&none, L::kWordList);
    EXPECT_EQ(PickSameInitialDistractors(fresh, kSignWord),
              (std::pair<std::uint16_t, std::uint16_t>{kNoWord, kNoWord}));
    // Every word of the list comes once before any comes again.
    std::set<std::uint16_t> seen;
    for (int n = 0; n < L::kWordCount; ++n) seen.insert(fresh.NextUnused());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(L::kWordCount));
  });
}

TEST_F(WordRecords, ACardIsTheTileWithTheWordWrittenOnIt) {
  InTitle([] {
    ASSERT_NE(TitleFont, nullptr);
    const MMScriptRecord look(L::kTileLook, kKeyedRowWidth);
    WordTileLook tileLook;
    tileLook.tilePicture = MediaRow(look, 0);
    const MMPoint size = MMPicture(tileLook.tilePicture).GetSize();
    ASSERT_EQ(size, (MMPoint{L::kTileW, L::kTileH}));
    MMBitmapPictureHeap store(2, 0x8000, StudioCanvasPalette());
    ASSERT_TRUE(store.Register());
    auto canvas = PaintPicture::Create({0, 0, size.x, size.y}, StudioCanvasPalette(), nullptr);
    ASSERT_NE(canvas, nullptr);
    tileLook.cardStore = &store;
    tileLook.cardCanvas = canvas.get();
    {
      const MMPicture card = WordTile::DrawCard(
          tileLook, "CAT", {static_cast<std::int16_t>(size.x / 2), static_cast<std::int16_t>(size.y / 2)});
      ASSERT_FALSE(card.IsEmpty());
      EXPECT_EQ(static_cast<std::uint16_t>(card.GetId()) & 0xC000, 0x8000);
      EXPECT_EQ(card.GetSize(), size);
      int text = 0, tile = 0;
      for (std::int16_t y = 0; y < size.y; ++y) {
        for (std::int16_t x = 0; x < size.x; ++x) {
          const std::uint8_t pixel = card.GetPixel({x, y});
          if (pixel == WordTile::kTextColour) ++text;
          if (pixel == L::kTileIndex) ++tile;
        }
      }
      EXPECT_GT(text, 20) << "the word is not written on the card";
      EXPECT_GT(tile, size.x * size.y / 2) << "the tile is not under the word";
      // The text sits in the middle: nothing of it at the card's left and right ends.
      for (std::int16_t y = 0; y < size.y; ++y) {
        EXPECT_NE(card.GetPixel({3, y}), WordTile::kTextColour);
        EXPECT_NE(card.GetPixel({static_cast<std::int16_t>(size.x - 4), y}), WordTile::kTextColour);
      }
    }
    // A tile's card is drawn once per word and language; a word outside the card list gets a card of its own
    // every time and never a cache row.
    tileLook.wordList = L::kWordList;
    WordCardCache::Create(L::kWordCount);
    {
      WordTile listed(Named("SUN"), tileLook);
      WordTile unlisted(kUnlistedWord, tileLook);
      const std::int16_t first = listed.GetCard().GetId();
      EXPECT_EQ(listed.GetCard().GetId(), first);
      EXPECT_EQ(WordCardCache::CardCount(), 1);
      EXPECT_FALSE(unlisted.GetCard().IsEmpty());
      EXPECT_EQ(WordCardCache::CardCount(), 1);
      listed.SetLanguage(2);
      EXPECT_NE(listed.GetCard().GetId(), first);
      EXPECT_EQ(WordCardCache::CardCount(), 2);
    }
    WordCardCache::Free();
    store.Unregister();
  });
}

}  // namespace
