/*
 * Builds the flip card game's pictures and script records, and the scripted walk that plays it.
 * add_flip_card_data appends its pictures first and remembers where they start, so that records
 * can name them by offset; the activity record then points at the turning animation, and the deals
 * point at the places and the card list, which names the card records. flip_card_tour takes its
 * card clicks from the same FlipCardLayout, so they follow the cards when these are moved.
 */
#include "demo/lumora/words/lumora_demo_flip_cards.h"

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_strings.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

void add_flip_card_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = FlipCardLayout;
  // Taken before the first push, because the picture ids below count from here. The pushes must
  // keep the order of the offsets kBackground to kFirstPicture: with 100 pictures already listed,
  // the face is index 102 and the pairs' pictures are 104 and 105.
  const int first = static_cast<int>(pictures.size());
  Canvas background(640, 480, L::kBackgroundIndex);
  background.text("Find the pairs", 28, -1, 400, 11);
  pictures.push_back(background.picture_spec(false));
  Canvas back(L::kCardWidth, L::kCardHeight, L::kBorderIndex);
  back.rect(4, 4, L::kCardWidth - 4, L::kCardHeight - 4, L::kBackIndex);
  pictures.push_back(back.picture_spec(false));
  Canvas face(L::kCardWidth, L::kCardHeight, L::kBorderIndex);
  face.rect(4, 4, L::kCardWidth - 4, L::kCardHeight - 4, L::kFaceIndex);
  pictures.push_back(face.picture_spec(false));
  pictures.push_back(solid_picture(12, L::kCardHeight, L::kBackIndex));  // the card seen edge on
  for (const std::uint8_t colour : L::kPictureIndex) {
    Canvas picture(60, 60, 0);
    picture.circle(30, 30, 28, colour);
    pictures.push_back(picture.picture_spec(true));
  }
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  constexpr int kBackground = 0, kBack = 1, kFace = 2, kEdge = 3, kFirstPicture = 4;
  const std::int32_t voice = sound_id(kShortVoice);

  auto& activity = script.record(L::kActivityRecord);
  dc::long_row(activity, 0, picture(kBackground));
  dc::long_row(activity, 1, picture(kBackground));
  dc::long_row(activity, 2, picture(kFace));
  activity.tagged(3).text_at(2, "Times");
  dc::short_row(activity, 4, 18);  // a word that fits a card stays inside its frame
  dc::short_row(activity, 5, 11);
  dc::long_row(activity, 6, sound_id(kClickSoundIndex));
  dc::long_row(activity, 7, picture(kBack));
  dc::long_row(activity, 8, L::kFlip);
  dc::long_row(activity, 9, voice);
  script.record(L::kGameRecord);
  dc::id_list(script.record(L::kLanguages), {voice, voice, voice});
  dc::script_item(script.record(L::kPresenterRecord), picture_id(kPresenterIdle),
                  {DemoLayout::kPresenterX, DemoLayout::kPresenterY}, 100);

  // All three deals name the same list of four cards, so the first level has more cards listed
  // than its two places.
  for (int level = 0; level < 3; ++level) {
    auto& deal = script.record(L::kDeals[level]);
    dc::long_row(deal, 0, level == 0 ? L::kTwoPlaces : L::kFourPlaces);
    dc::short_row(deal, 1, 1);  // the first card of a pair shows its word
    dc::short_row(deal, 2, 0);  // the second its picture
    dc::long_row(deal, 3, L::kCardList);
  }
  for (const int x : L::kTwoX)
    dc::point_row(script.record(L::kTwoPlaces), 0, {static_cast<std::int16_t>(x), L::kPlaceY});
  for (const int x : L::kFourX)
    dc::point_row(script.record(L::kFourPlaces), 0, {static_cast<std::int16_t>(x), L::kPlaceY});
  // Indexed by pair, then language. \xDC is a capital U umlaut in Latin-1; the escape ends there
  // because N is no hex digit, while a letter from A to F would be read into it.
  const char* words[2][3] = {{"red sun", "rote Sonne", "soleil rouge"},
                             {"Green leaf", "GR\xDCNES Blatt", "feuille"}};
  for (int pair = 0; pair < 2; ++pair) {
    for (int side = 0; side < 2; ++side) {
      // Pair 1, side 0 gives 4405 + 2 + 0 = 4407. Both cards of a pair get the same picture, words
      // and voice, so the deal's rows, not the card record, tell word from picture.
      const auto id = static_cast<std::uint16_t>(L::kFirstCard + 2 * pair + side);
      dc::long_row(script.record(L::kCardList), 0, id);
      auto& card = script.record(id);
      dc::long_row(card, 0, picture(kFirstPicture + pair));
      for (int language = 0; language < 3; ++language)
        dc::short_row(card, static_cast<std::int16_t>(1 + 2 * language),
                      add_title_string(script, words[pair][language]));
      dc::long_row(card, 8, voice);
      dc::long_row(card, 4, voice);
      dc::long_row(card, 6, voice);
    }
  }
  // Turning: the card seen edge on for a moment, then the end (label 1 up, label 2 down).
  const auto x = static_cast<std::int16_t>(L::kCardWidth / 2 - 6);
  // x is 90 / 2 - 6 = 39, which centres the edge picture; the 6 is half its width of 12 and must
  // change with it. Both labels hold the same frames.
  datakit::AnimationRecordBuilder(script.record(L::kFlip))
      .layers(1)
      .frame(1, 150)
      .layer(0, 0, x, 0)
      .picture(static_cast<std::uint16_t>(picture(kEdge)))
      .frame(0, 1)
      .layer(0, -1, 0, 0)
      .jump(-1)
      .frame(2, 150)
      .layer(0, 0, x, 0)
      .picture(static_cast<std::uint16_t>(picture(kEdge)))
      .frame(0, 1)
      .layer(0, -1, 0, 0)
      .jump(-1);
}

std::pair<std::string, std::string> flip_card_tour() {
  using L = FlipCardLayout;
  TourScript tour(
      "Sign a child in, play the flip cards' second level: a pair that is none, then both pairs.");
  const auto click = TourScript::click;
  // Half the card's 90 by 120 is added, so the click lands in its middle: place 2 gives 465, 180.
  const auto card = [&](int place) { return click(L::kFourX[place] + 45, L::kPlaceY + 60); };
  tour.sign_in_and_open_door('F', 5);
  tour.line(11400, click(320, 240), "cuts the door line short");
  tour.line(13000, click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28),
            "the second level: four cards");
  tour.line(18000, "screenshot flip-cards");
  // Places 0 and 1 are the pair that is none; the later clicks count on 0 matching 2 and 1
  // matching 3.
  tour.line(18500, card(0));
  tour.line(19000, card(1));
  tour.line(23000, card(0));
  tour.line(23500, card(2));
  tour.line(27000, card(1));
  tour.line(27500, card(3));
  tour.line(29000, "screenshot flip-cards-pairs");
  tour.line(40000, click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30), "home");
  tour.line(41000, click(320, 240), "cuts the goodbye short");
  tour.leave_from_hub(45000);
  tour.leaves_progress(3, 1, 2, 1, 1);
  return tour.named("05-flip-cards.script");
}

}  // namespace demo::lumora
