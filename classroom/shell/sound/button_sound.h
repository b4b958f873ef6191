// The button channel's one-shot sounds: clicks, pick-ups and answers.
#pragma once

#include <cstdint>

// Stops what plays on the button channel and plays the sound there once.
void PlayButtonSound(std::uint16_t soundId);
