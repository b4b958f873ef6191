/*
 * Answers questions about a word by opening its script record afresh and finding a row by key, so
 * no result is kept between calls. The comparisons work on the word's text in language 0. The
 * distractor picks join that text's initial, the letter lists and a chooser's rule for used words.
 */
#include "classroom/words/word_picture/word_records.h"

#include <memory>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/words/word_picture/word_chooser.h"

using namespace word_picture;

std::string WordTextByLanguage(std::uint16_t word, int language) {
  const int key = TextKey(language);
  if (key == kNoKey) return {};
  const MMScriptRecord record(word, kKeyedRowWidth);
  const std::int32_t row = FindTaggedRow(record, key);
  // A missing row gives an empty text, the same answer as an unsupported language.
  if (row < 0) return {};
  char buffer[kTitleTextBufferSize];
  return GetTitleString(buffer, sizeof buffer, static_cast<int>(record.GetLong(row, 2)));
}

std::string WordText(std::uint16_t word) {
  return WordTextByLanguage(word, 0);
}

std::uint16_t WordSoundByLanguage(std::uint16_t word, int language) {
  const int key = SoundKey(language);
  if (key == kNoKey) return kNoSound;
  return MediaRow(MMScriptRecord(word, kKeyedRowWidth), key);
}

std::uint16_t WordPictureId(std::uint16_t word) {
  return MediaRow(MMScriptRecord(word, kKeyedRowWidth), kWordPicture);
}

bool SameInitial(std::uint16_t a, std::uint16_t b) {
  return SameInitialText(WordText(a), WordText(b));
}

bool WordHasLength(std::uint16_t word, std::size_t n) {
  return WordText(word).size() == n;
}

bool ListContains(std::uint16_t list, std::uint16_t word) {
  for (const std::uint16_t id : IdListOf(list))
    if (id == word) return true;
  return false;
}

bool MayPairWords(std::uint16_t a, std::uint16_t b) {
  // With no group list every pair may be used. Otherwise one shared group is enough to refuse it,
  // and a word that is in no group pairs freely.
  const std::uint16_t groups = IdRow(MMScriptRecord(kActivityRecord, kKeyedRowWidth), kGroupList);
  if (groups == kNoId) return true;
  for (const std::uint16_t group : IdListOf(groups))
    if (ListContains(group, a) && ListContains(group, b)) return false;
  return true;
}

std::pair<std::uint16_t, std::uint16_t> PickSameInitialDistractors(WordChooser& chooser, std::uint16_t word) {
  return PickSameInitialDistractors(chooser, word,
                                    [&chooser](std::uint16_t w) { return chooser.IsWordUsed(w); });
}

std::pair<std::uint16_t, std::uint16_t> PickSameInitialDistractors(
    WordChooser& chooser, std::uint16_t word, const std::function<bool(std::uint16_t)>& used) {
  const int letter = LetterRow(WordText(word));
  if (letter < 0) {
    const std::uint16_t first = chooser.NextByInitial(word, true);
    return {first, chooser.NextByInitial(word, true, first)};
  }
  // The letter counts rows from A as 0, so an initial C reads the row at index 2.
  const std::uint16_t listId = IdRow(MMScriptRecord(kLetterListsRecord, kKeyedRowWidth), 0, letter);
  const std::vector<std::uint16_t> list = listId == kNoId ? std::vector<std::uint16_t>{} : IdListOf(listId);
  // A std::function must be copyable, so the order sits behind a shared_ptr: copies of one
  // sequence go on drawing from the same order, while each factory call starts a new one.
  const SequenceFactory sequence = [](int count) {
    auto order = std::make_shared<RandomSequence>(count);
    return std::function<int()>([order] { return order->Next(); });
  };
  return PickFromLetterList(list, word, used, sequence);
}
