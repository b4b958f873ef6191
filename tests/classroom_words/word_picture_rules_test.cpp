#include <gtest/gtest.h>

#include "classroom/words/word_picture/word_picture_rules.h"

namespace {
using namespace word_picture;
TEST(WordPictureRules, Placeholder) { EXPECT_EQ(TextKey(0), 1); }
}  // namespace
