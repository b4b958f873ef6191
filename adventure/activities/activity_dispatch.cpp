/*
 * Ties each activity scene's number to its step functions in a constant table, which is searched
 * from the top, so adding a scene means adding a row.
 */
#include "adventure/activities/activity_dispatch.h"

#include "adventure/activities/activity_games.h"

namespace vorrit {

namespace {

// Steps not named stay nullptr, so a caller has to test a step before calling it.
constexpr ActivitySteps kActivities[] = {
    {.scene = 6, .enter = ClothingSetup, .click = ClothingClick},
    {.scene = 18, .draw_state = PlateSetup, .click = PlateClick},
    {.scene = 26, .enter = RugsSetup, .click = RugsClick},
    {.scene = 34, .draw_state = CardSetup, .click = CardClick, .key = CardKey},
    {.scene = 36, .draw_state = SuitcaseSetup, .prompt = SuitcasePrompt, .click = SuitcaseClick},
};

}  // namespace

const ActivitySteps* FindActivity(int scene) {
  for (const ActivitySteps& steps : kActivities)
    if (steps.scene == scene) return &steps;
  return nullptr;
}

}  // namespace vorrit
