// The classroom demo's picture printing room: four layouts, each with five categories of pictures (the fifth
// label sheets) whose pages are laid out as the layout's preview shows, the browsing and print buttons, the
// presenter's lines, and a walk-through that prints.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

// Where things are, for scripted walks: top-left corners and sizes.
struct PrintingLayout {
  static constexpr int kLayoutCount = 4;
  static constexpr int kLayoutX = 20, kLayoutY = 80, kLayoutStep = 80, kLayoutWidth = 130, kLayoutHeight = 60;
  static constexpr int kCategoryCount = 5;
  static constexpr int kCategoryX = 175, kCategoryY = 80, kCategoryStep = 56, kCategoryWidth = 140,
                       kCategoryHeight = 46;
  static constexpr int kPictureX = 345, kPictureY = 80, kPictureWidth = 180, kPictureHeight = 240;
  // A layout's preview (at the pictures' corner): a small sheet with the layout's name under it.
  static constexpr int kPreviewHeight = 135;
  static constexpr int kButtonWidth = 140, kButtonHeight = 44;
  static constexpr int kPreviousCategoryX = 175, kPreviousCategoryY = 370;
  static constexpr int kNextCategoryX = 175, kNextCategoryY = 420;
  static constexpr int kNextPictureX = 345, kNextPictureY = 370;
  static constexpr int kPrintX = 345, kPrintY = 420;
  static constexpr int kLeaveX = 20, kLeaveY = 420;
  // The label sheets' category.
  static constexpr int kLabelCategory = 4;
};

// The base record's and the scene's fixed records, and the demo's own ones.
struct PrintingRecords {
  static constexpr int kBase = 3095;
  static constexpr int kIntroAnimation = 897;
  static constexpr int kFirstCategories = 3872;  // the categories record of each layout
  static constexpr int kFirstCategory = 3876;    // category records, five per layout
  static constexpr int kFirstCategoryButton = 3927;
};

// The goodbye after something was printed, and otherwise; the first layout choice's line.
std::uint16_t printing_goodbye_sound(bool printed);
std::uint16_t printing_first_choice_sound();
std::uint16_t printing_hover_sound();

// The room's pictures (after those already in the list) and records.
void add_printing_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// A walk-through: a child signs in, opens the printing room, chooses a layout and a category, browses, prints
// a category and a label sheet, goes home and leaves the program. (file name, script text)
std::pair<std::string, std::string> printing_tour();

}  // namespace demo::lumora
