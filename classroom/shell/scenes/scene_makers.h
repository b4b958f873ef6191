// Activity libraries built on the shell name here how to make the scene of their slot; the title makes them
// with its other scenes and deletes them at the end of the run.
#pragma once

class TitleScene;

using SceneMaker = TitleScene* (*)();

// The maker of a slot's scene; a later call for the same slot replaces the earlier one.
void SetSceneMaker(int slot, SceneMaker maker);
// Fills every empty slot that has a maker.
void MakeRegisteredScenes();
// Deletes the scenes made by MakeRegisteredScenes and empties their slots.
void DeleteRegisteredScenes();
