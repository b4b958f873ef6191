// Full-screen movies: opened by a handler, played to their end by the tick, then what follows them.
#include <algorithm>

#include "adventure/game.h"
#include "adventure/media/media_texts.h"

namespace vorrit {

namespace {

constexpr std::uint32_t kReadAheadUntilMs = 122;
constexpr std::uint32_t kFrameMs = 124;
constexpr std::size_t kReadAheadBytes = 1500;
constexpr std::uint32_t kSmallPictureBytes = 20001;  // smaller pictures blit only what changed
constexpr std::size_t kFinishedWord = 240;
constexpr std::size_t kStoryByte60 = 60;

bool IsEnter(const plat::Event& event) {
  return event.type == plat::EventType::KeyDown && event.key == plat::Key::Return;
}

}  // namespace

bool Game::OpenAvc(const std::string& name) {
  StopAllChannels();
  ResetWaveOut();
  if (!disc_) return false;
  const plat::Resolved resolved = disc_->resolve(scene_folder_ + name);
  if (!resolved.ok()) return false;
  movie_.file = plat::File();
  if (movie_.file.open(resolved.path, plat::OpenMode::Read) != plat::FileError::None) return false;
  std::array<std::uint8_t, kAvcHeaderBytes> header{};
  if (!movie_.file.read(header).ok()) {
    movie_.file.close();
    return false;
  }
  movie_.header = ParseAvcHeader(header);
  movie_.changed = {0, 0, kScreenWidth, kScreenHeight};
  movie_.frames_read = 0;
  movie_.last_index = 0;  // so a movie of one frame shows nothing
  DisableInput();
  movie_.ring.Start([this](std::span<std::uint8_t> into) { return movie_.file.read(into).bytes; });
  return true;
}

bool Game::StartMovie(const std::string& name, int follow_up) {
  movie_playing_ = OpenAvc(name);
  movie_follow_up_ = follow_up;
  return movie_playing_;
}

// Takes the next frame header from the ring; false at the end of the movie or of its file.
bool Game::ReadAvcFrame(AvcFrameHeader& header) {
  return TakeAvcFrameHeader(movie_, header);
}

bool Game::PlayAvcFrame() {
  plat::Clock& clock = platform_.clock();
  plat::Events& events = platform_.events();
  idle_ticks_ = 0;
  const std::uint32_t began = clock.now_ms();
  events.take(plat::kMouseEvents | plat::kKeyEvents | plat::kTimerEvents);
  // A program that is ending stops its movie as Enter does.
  if (events.ending()) return false;

  AvcFrameHeader header;
  if (!ReadAvcFrame(header)) return false;
  if (header.kind == kAvcByteRuns) QueueSilence(1);
  if (header.sound != 0) {
    const auto sound = movie_.ring.Take(header.sound);
    if (!sound) return false;
    // A block holds 3500 bytes; what a frame brings beyond that is dropped, and a short sound ends in
    // silence.
    auto block = sound_.Block(sound_.index());
    const std::size_t n = std::min(sound->size(), block.size());
    std::copy_n(sound->begin(), n, block.begin());
    std::fill(block.begin() + static_cast<long>(n), block.end(), SoundBlocks::kSilence);
    QueueWaveBlock(SoundBlocks::kQueuedBytes, sound_.index());
    sound_.Advance();
  }
  if (header.palette != 0) {
    const auto palette = movie_.ring.Take(kAvcPaletteBytes);
    if (!palette) return false;
    std::copy(palette->begin(), palette->end(), working_palette_.begin());
    SetPalette(true, working_palette_);
  }
  const auto picture = movie_.ring.Take(header.picture);
  if (!picture) return false;
  switch (header.kind) {
    case kAvcNoPicture:
      return true;
    case kAvcUncompressed:
      ShowError(kUncompressedMovieFrame);
      break;
    case kAvcLineDelta:
      ApplyLineDelta(*picture, back_buffer_);
      break;
    case kAvcByteRuns:
      ApplyByteRuns(*picture, movie_.header.lines, back_buffer_);
      break;
    default:
      ShowError(kBadMovieFrame);
      return false;
  }
  const plat::Rect frame = AvcFrameRect(header);
  if (header.picture < kSmallPictureBytes) {
    BlitScreenRect(AvcShownRect(movie_.changed, frame));
  } else {
    BlitAll();
  }
  movie_.changed = frame;

  while (!plat::time_reached(clock.now_ms(), began + kReadAheadUntilMs) && !events.ending()) {
    if (movie_.ring.Refill(kReadAheadBytes) == 0) clock.wait_until(began + kReadAheadUntilMs);
  }
  // Until the frame's time is up, input is swallowed; Enter ends the movie. A close request is kept for
  // later; the system's own ends the frame's wait.
  std::vector<plat::Event> kept;
  bool enter = false;
  while (!enter && !events.ending()) {
    const std::uint32_t now = clock.now_ms();
    const bool last_look = plat::time_reached(now, began + kFrameMs);
    const auto event = last_look ? events.take(plat::kAllEvents) : events.wait(began + kFrameMs - now);
    if (!event) {
      if (last_look) break;
      continue;
    }
    if (IsEnter(*event)) enter = true;
    if (plat::class_of(event->type) == plat::kWindowEvents) kept.push_back(*event);
  }
  for (const plat::Event& event : kept) events.post(event);
  return !enter;
}

void Game::CloseAvc() {
  ResetWaveOut();
  if (!movie_playing_) return;
  movie_.file.close();
  EnableInput();
}

void Game::PlayMovieToEnd() {
  while (PlayAvcFrame()) {
  }
  CloseAvc();
  scene_change_pending_ = true;
  MovieEndAction();
}

void Game::MovieEndAction() {
  movie_playing_ = false;
  const int code = movie_follow_up_;
  int zone = -1;
  bool follows_on = false;
  switch (code) {
    case 0:
      EnableInput();
      progress_.bytes()[kFinishedWord] = 1;
      progress_.bytes()[kFinishedWord + 1] = 0;
      zone = 38;
      break;
    case 2:
      follows_on = StartMovie("vektob.avc", 11);
      break;
    case 3:
      zone = 5;
      break;
    case 11:
    case 12:
      zone = 15;
      break;
    case 17:
      zone = 38;
      break;
    case 19:
      zone = 27;
      break;
    case 69:
      progress_.bytes()[kStoryByte60] = 1;
      zone = 28;
      break;
    default:  // 13 and 14: the pending change enters the title scene again
      break;
  }
  if (zone != -1) HandleZoneClick(zone);
  if (!follows_on) movie_follow_up_ = -1;
}

}  // namespace vorrit
