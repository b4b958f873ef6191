// The word cards reader on any file and any set: a set is read exactly when the file holds all of it, and a
// refusal says why and leaves empty words. Every word read is its field's bytes up to the first zero or the
// 15th character, upper-cased, and a set written again by the cards writer reads back to the same words.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adventure/activities/card_file.h"
#include "datakit/adventure/cards_writer.h"
#include "fuzz/fuzz_check.h"

namespace {

// The word at `field` as it must read: its bytes up to a zero or the last character, upper-cased.
void check_word(const std::string& word, std::span<const std::uint8_t> field) {
  FUZZ_CHECK(word.size() <= vorrit::kCardWordChars);
  for (std::size_t i = 0; i < word.size(); ++i) {
    FUZZ_CHECK(field[i] != 0);
    FUZZ_CHECK(static_cast<unsigned char>(word[i]) == std::toupper(field[i]));
  }
  FUZZ_CHECK(word.size() == vorrit::kCardWordChars || field[word.size()] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  for (int set : {-1, 0, 1, 9, 10}) {
    vorrit::CardSet words;
    std::string error;
    const bool ok = vorrit::ReadCardSet(file, set, words, error);
    FUZZ_CHECK(ok == error.empty());
    FUZZ_CHECK(ok == (set >= 0 && (static_cast<std::size_t>(set) + 1) * vorrit::kCardRecordBytes <= size));
    if (!ok) {
      for (const auto& card : words)
        for (const std::string& word : card.word) FUZZ_CHECK(word.empty());
      continue;
    }
    const auto record =
        file.subspan(static_cast<std::size_t>(set) * vorrit::kCardRecordBytes, vorrit::kCardRecordBytes);
    datakit::adv::CardSetSpec written;
    for (std::size_t item = 0; item < words.size(); ++item) {
      for (std::size_t w = 0; w < 3; ++w) {
        const std::string& word = words[item].word[w];
        check_word(word, record.subspan(item * vorrit::kCardItemBytes + w * vorrit::kCardWordBytes,
                                        vorrit::kCardWordBytes));
        written[item][w] = word;
      }
      (void)vorrit::TypeableWord(words[item].word[0]);
    }
    vorrit::CardSet again;
    FUZZ_CHECK(vorrit::ReadCardSet(datakit::adv::write_cards({written}), 0, again, error));
    for (std::size_t item = 0; item < words.size(); ++item) FUZZ_CHECK(again[item].word == words[item].word);
  }
  return 0;
}
