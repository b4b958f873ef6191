// The small games of the activity scenes: suitcase pairs (36), clothing sets (6), word cards (34), plate
// choice (18) and rug pairs (26).
#pragma once

namespace vorrit {

class Activity;

void SuitcaseSetup(Activity& a);
void SuitcasePrompt(Activity& a);
int SuitcaseClick(Activity& a, int& zone);

void ClothingSetup(Activity& a);
int ClothingClick(Activity& a, int& zone);

void CardSetup(Activity& a);
int CardClick(Activity& a, int& zone);
int CardKey(Activity& a, int c);

void PlateSetup(Activity& a);
int PlateClick(Activity& a, int& zone);

void RugsSetup(Activity& a);
int RugsClick(Activity& a, int& zone);

}  // namespace vorrit
