/*
 * Ties each scene slot to a function that builds its scene when called, so registering builds
 * nothing yet. Each maker hands the new object out twice, as the global pointer to the concrete
 * scene and as the returned TitleScene.
 */
#include "classroom/studio/studio_scenes.h"

#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/studio/movies/movie_scene.h"
#include "classroom/studio/preview/animation_browser_scene.h"
#include "classroom/studio/preview/word_tool_scene.h"
#include "classroom/studio/printing/print_picture_scene.h"
#include "classroom/studio/scene/paint_page_scene.h"

// Each scene also stands in its global while it lives; its destructor clears that.
void RegisterStudioScenes() {
  // The assignment happens only after the constructor returns, so the constructor itself can't
  // count on it.
  SetSceneMaker(kPaintPageSlot, []() -> TitleScene* { return ThePaintPageScene = new PaintPageScene; });
  SetSceneMaker(kMovieSlot, []() -> TitleScene* { return TheMovieScene = new MovieScene; });
  SetSceneMaker(kPrintPictureSlot,
                []() -> TitleScene* { return ThePrintPictureScene = new PrintPictureScene; });
  SetSceneMaker(kAnimationBrowserSlot,
                []() -> TitleScene* { return TheAnimationBrowserScene = new AnimationBrowserScene; });
  SetSceneMaker(kWordToolSlot, []() -> TitleScene* { return TheWordToolScene = new WordToolScene; });
}
