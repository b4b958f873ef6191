// The word cards reader on any file and any set: a refusal says why and leaves empty words; a set read holds
// words of at most 15 characters without lower-case letters.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <span>

#include "adventure/activities/card_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  for (int set : {-1, 0, 1, 9, 10}) {
    vorrit::CardSet words;
    std::string error;
    const bool ok = vorrit::ReadCardSet(file, set, words, error);
    FUZZ_CHECK(ok == error.empty());
    for (const auto& card : words) {
      for (const std::string& word : card.word) {
        FUZZ_CHECK(ok || word.empty());
        FUZZ_CHECK(word.size() <= vorrit::kCardWordChars);
        for (char c : word) FUZZ_CHECK(c != 0 && std::islower(static_cast<unsigned char>(c)) == 0);
      }
      (void)vorrit::TypeableWord(card.word[0]);
    }
  }
  return 0;
}
