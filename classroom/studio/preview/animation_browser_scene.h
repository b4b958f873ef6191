// A preview tool for the presenter's talking animations: three lists choose a category, a size and one of
// three animations, a field takes a line number, and Animate has the presenter play the chosen animation
// while it says that line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "classroom/shell/scenes/title_scene.h"

class DigitField;
class MMButtonApplicator;
class MMFont;
class MMScriptRecord;
class RadioGroup;
class TextLabel;

class AnimationBrowserScene : public TitleScene {
 public:
  static constexpr std::uint16_t kDataRecord = 1521;
  static constexpr std::uint16_t kCategoryListRecord = 1510;
  static constexpr std::uint16_t kSizeListRecord = 1516;
  static constexpr std::uint16_t kAnimationListRecord = 1520;
  static constexpr std::uint16_t kPresenterRecord = 1497;
  static constexpr std::uint16_t kButtonOffPicture = 2395;
  static constexpr std::uint16_t kButtonOnPicture = 2394;
  static constexpr int kCategoryCount = 12;
  static constexpr int kSizeCount = 5;
  static constexpr int kAnimationCount = 3;
  static constexpr std::uint8_t kUnset = 255;

  AnimationBrowserScene();
  ~AnimationBrowserScene() override;

  void Enter() override;
  void Exit() override;
  int HandleKeyCommand(int id) override;

  void SelectCategory(std::int16_t i);
  void SelectSize(std::int16_t i);
  void SelectAnimation(std::int16_t i);
  void Animate();

  std::uint8_t CategoryIndex() const { return categoryIndex_; }
  std::uint8_t SizeIndex() const { return sizeIndex_; }
  std::uint8_t AnimationIndex() const { return animationIndex_; }
  std::uint16_t SoundId() const { return soundId_; }
  std::uint16_t AnimationId() const { return animationId_; }
  // The three lists: 0 categories, 1 sizes, 2 animations; null when not built.
  RadioGroup* List(int n) const { return lists_[static_cast<std::size_t>(n)]; }
  DigitField* NumberField() const { return numberField_; }
  MMButtonApplicator* AnimateButton() const { return animateButton_; }

  // The browser's font: made on entering, deleted on leaving.
  static inline MMFont* BrowserFont = nullptr;

 private:
  static MMFont* MakeFont(const MMScriptRecord& data);
  void AddLabel(const MMScriptRecord& data, int textTag);
  RadioGroup* BuildList(std::uint16_t listRecord, const char* commandName,
                        void (AnimationBrowserScene::*select)(std::int16_t));
  void ReleaseLoaded();

  std::unique_ptr<MMScriptRecord> data_;
  std::uint8_t categoryIndex_ = kUnset;
  std::uint8_t sizeIndex_ = kUnset;
  std::uint8_t animationIndex_ = kUnset;
  std::uint16_t soundId_ = 0xFFFF;
  std::array<RadioGroup*, 3> lists_{};
  DigitField* numberField_ = nullptr;
  MMButtonApplicator* animateButton_ = nullptr;
  std::unique_ptr<MMScriptRecord> categoryRecord_;
  std::unique_ptr<MMScriptRecord> sizeRecord_;
  std::unique_ptr<MMScriptRecord> animationList_;
  std::uint16_t animationId_ = 0xFFFF;
};

extern AnimationBrowserScene* TheAnimationBrowserScene;
