// The picture printing room: the child chooses one of four page layouts, then a category of pictures for it,
// browses the category's previews and prints. A category prints every one of its pages in one document;
// the label-sheet category prints only the sheet whose preview is shown, placed by the paper's own corner.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classroom/shell/scenes/title_scene.h"
#include "framework/util/mm_rect.h"

class MMArtistApplicator;
class PrintCategoryItem;

class PrintPictureScene : public TitleScene {
 public:
  static constexpr std::uint16_t kBaseRecord = 3095;
  static constexpr std::uint16_t kIntroAnimation = 897;
  static constexpr int kLayoutCount = 4;
  static constexpr std::int16_t kLabelSheetCategory = 4;
  static constexpr std::int16_t kFrameLayer = 101;
  static constexpr std::int16_t kIntroLayer = 50;
  static constexpr std::int16_t kPictureLayer = 1;
  static constexpr std::int16_t kClickAreaLayer = 10000;
  static constexpr const char* kDocumentName = "Tamsel Picture";
  static constexpr const char* kLabelDocumentName = "Tamsel Zemby Picture";

  // Events of the room's buttons and items.
  static constexpr std::uint8_t kLeaveEvent = 2;
  static constexpr std::uint8_t kLayoutEvent = 6;
  static constexpr std::uint8_t kPrintEvent = 23;
  static constexpr std::uint8_t kCategoryEvent = 24;
  static constexpr std::uint8_t kNextCategoryEvent = 37;
  static constexpr std::uint8_t kPreviousCategoryEvent = 38;
  static constexpr std::uint8_t kNextPictureEvent = 39;
  static constexpr std::uint8_t kHoverLineDoneEvent = 45;
  static constexpr std::uint8_t kLeftEvent = 59;
  static constexpr std::uint8_t kSpeakEvent = 65;

  PrintPictureScene();
  ~PrintPictureScene() override;

  void Enter() override;
  void Exit() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  void SelectLayout(int n);
  void TurnCategory(bool forward);
  void NextPicture();
  void Print();
  // The print result: 0 printed, 1 dialog refused, 3 printing error, 4 no printer, 5 nothing went out.
  int PrintPicture();
  void HoverLineDone(int i);

  std::int16_t LayoutIndex() const { return layoutIndex_; }
  std::int16_t CategoryIndex() const { return categoryIndex_; }
  std::int16_t PictureIndex() const { return pictureIndex_; }
  std::int16_t PictureCount() const { return pictureCount_; }
  bool Printed() const { return printed_ != 0; }
  bool Leaving() const { return leaving_; }
  const std::vector<PrintCategoryItem*>& CategoryItems() const { return categoryItems_; }
  const std::vector<MMArtistApplicator*>& PictureArtists() const { return pictureArtists_; }
  MMArtistApplicator* SelectionFrame() const { return selectionFrame_; }
  MMArtistApplicator* IntroPicture() const { return introPicture_; }
  MMArtistApplicator* CategoryBackdrop() const { return categoryBackdrop_; }
  MMArtistApplicator* LayoutPreview(int n) const { return layoutPreviews_[static_cast<std::size_t>(n)]; }
  ScriptStateButton* NextPictureButton() const { return nextPictureButton_; }
  ScriptStateButton* NextCategoryButton() const { return nextCategoryButton_; }
  ScriptStateButton* PreviousCategoryButton() const { return previousCategoryButton_; }
  static bool IsShown(const ScriptStateButton* button);

 private:
  void BuildButtons();
  void ShowLayout();
  void BuildCategories();
  void RebuildPictures();
  void RemoveCategoryItems();
  void RemovePictures();
  void Leave();
  void StopPresenter();
  void ShowBrowsingButtons();
  // The category record of the chosen layout and category for this grade; 0xFFFF when a link is missing.
  std::uint16_t CategoryRecord() const;

  std::uint16_t baseRecord_ = kBaseRecord;
  MMArtistApplicator* introPicture_ = nullptr;
  MMArtistApplicator* categoryBackdrop_ = nullptr;
  MMArtistApplicator* selectionFrame_ = nullptr;
  std::array<MMArtistApplicator*, kLayoutCount> layoutPreviews_{};
  ScriptStateButton* nextPictureButton_ = nullptr;
  ScriptStateButton* nextCategoryButton_ = nullptr;
  ScriptStateButton* previousCategoryButton_ = nullptr;
  std::vector<PrintCategoryItem*> categoryItems_;
  std::vector<MMArtistApplicator*> pictureArtists_;
  std::int32_t printed_ = 0;
  std::int32_t firstLayoutChoice_ = 1;
  std::int16_t layoutIndex_ = -1;
  std::int16_t categoryIndex_ = -1;
  std::int16_t pictureIndex_ = -1;
  std::int16_t pictureCount_ = 0;
  std::array<MMPoint, kLayoutCount> framePositions_{};
  // The goodbye's end and a click during it both lead to the hub: the room is left once.
  bool leaving_ = false;
  bool hubRequested_ = false;
};

extern PrintPictureScene* ThePrintPictureScene;
