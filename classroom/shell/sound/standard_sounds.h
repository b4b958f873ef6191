// The title's standard sounds: script record 33 holds one keyed row for each, keyed by what it says.
#pragma once

#include <cstdint>

constexpr std::uint16_t kStandardSoundsRecord = 33;

enum class StandardSound : int { kWrong, kRight, kClick, kAppear, kPickUp, kPutDown, kKey };

// The sound's id in the sound files; 0xFFFF when the record has no row for it.
std::uint16_t StandardSoundId(StandardSound sound);
// Plays the sound on the button channel, stopping what plays there.
void PlayStandardSound(StandardSound sound);
