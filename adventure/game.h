// The adventure title: one window around one 640x480 back buffer. Every piece of the title's state lives in
// this object, so that each test can make a fresh one.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/activities/activity_state.h"
#include "adventure/activities/creative_state.h"
#include "adventure/install_folder.h"
#include "adventure/media/avc_movie.h"
#include "adventure/media/clip_channel.h"
#include "adventure/media/sound_blocks.h"
#include "adventure/media/sprite_blit.h"
#include "adventure/media/zav_clip.h"
#include "adventure/pictures/palette_bytes.h"
#include "adventure/pictures/palette_steps.h"
#include "adventure/printing/print_wait.h"
#include "adventure/progress_record.h"
#include "adventure/saves/run_pages_folder.h"
#include "adventure/saves/unwritten_pages.h"
#include "adventure/story/story_state.h"
#include "adventure/title_random.h"
#include "adventure/world/object_chain.h"
#include "adventure/world/scene_buffer.h"
#include "platform/files/path_resolver.h"
#include "platform/files/run_folder.h"
#include "platform/files/volumes.h"
#include "platform/platform.h"
#include "platform/process/instance.h"

namespace vorrit {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr std::size_t kScreenBytes = kScreenWidth * kScreenHeight;

struct GameConfig {
  std::vector<plat::Volume> volumes;      // searched in order for the disc
  std::string current_directory;          // tried after the volumes
  std::optional<std::string> config_dir;  // the settings folder (else the user's default)
  // Memory the title may take for its buffers; start-up stops with a message when they need more.
  std::size_t memory_available = std::numeric_limits<std::size_t>::max();
  // With options, only one copy runs: a second one ends at once, without a word.
  std::optional<plat::InstanceOptions> single_instance;
  // Called each time a scene has faded in.
  std::function<void(int scene)> on_scene_shown;
  // Called with each name the title opens on the disc.
  std::function<void(const std::string& name)> on_file_open;
  // Called with this run's folder for the scrapbook's pages once it is made, before the start writes pages
  // in.
  std::function<void(const std::string& folder)> on_pages_folder_made;
  // How long a save, a load or the start waits for another computer sharing the installation folder.
  std::chrono::milliseconds shared_folder_wait = plat::kSharedFolderWait;
};

// Cursor states.
enum CursorState : int { kInputDisabled = 0, kInputEnabled = 1, kCursorForQuestion = 3 };

class Game {
 public:
  Game(plat::Platform& platform, GameConfig config);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start-up, the message loop until quit, shut-down; a second copy answers 0 at once. `should_end`, when
  // given, ends the run at once when it answers true (a headless run that reached its end time). Answers the
  // exit code: 1 when an error ended the program (a failed start, a scene's unreadable data), else 0.
  int Run(std::function<bool()> should_end = {});

  // The message loop: a tick every 124 ms and the events between, until the window is destroyed or
  // `should_end` answers true (the window then stays).
  void Loop(const std::function<bool()>& should_end);
  // The window's creation: answers false when start-up failed (its message shown).
  bool Create();
  // One tick of the message loop (every 124 ms).
  void Tick();
  // One input or window event.
  void HandleEvent(const plat::Event& event);
  // The window's destruction; safe to call more than once.
  void Destroy();

  // Helpers shared by every part of the title.
  std::uint32_t RandomNumber(std::uint32_t n);
  std::uint32_t RoundRobin(std::uint32_t n, int i) { return random_.RoundRobin(n, i); }
  void WaitMilliseconds(std::uint32_t ms);
  void FlushInput();

  // Display.
  void SetPalette(bool animate, const PaletteBytes& rgb);
  void BlitRect(int x, int y, int width, int height, int source_x, int source_y);
  void BlitAll() { BlitRect(0, 0, kScreenWidth, kScreenHeight, 0, 0); }
  bool FadeOut();
  void FadeIn();
  // Moves one colour component of a range of working-palette entries; with `set` the screen shows it at once.
  void CyclePalette(const CycleRange& range, bool set);

  // Pictures: a name relative to the disc root; failures show the reader's message.
  bool ReadPcx(const std::string& name, std::span<std::uint8_t> destination, bool with_palette);
  bool ReadBmp(const std::string& name, std::span<std::uint8_t> destination, bool with_palette);
  bool ShowPicture(const std::string& name, bool fade);
  void ShowBackgroundInPalette(const std::string& name);
  // A scrapbook page (600x350) as a BMP file in the installation directory, written whole or not at all. A
  // failure is told (the file, why, and that the painting is not kept) and answered.
  plat::FileError WritePageBmp(const std::string& name, std::span<const std::uint8_t> page);

  // Scenes and zones.
  void ReadSceneData(int scene);
  bool LoadSceneImages();
  int ZoneAtCursor(plat::Point screen_point);
  int HandleZoneClick(int zone);
  void SetZoneCursor();
  void ChangeScene();
  void StopAllChannels();
  int FirstFreeChannel() const;
  int LastFreeChannel() const;

  // Clips on the six channels, still frames and blocking clips.
  int StepChannel(int channel, const ClipRecord* record);
  void StopChannel(int channel);
  int ChannelEndAction(int channel);
  int PlayZav(int channel, const ClipRecord& record);
  bool LoadLoopingClip(int channel, const ClipRecord& record);
  void StepLoopingClip(int channel);
  bool DrawZavFrame(ClipRecord& record, std::span<std::uint8_t> target);
  bool EraseZavSprite(const ClipRecord& record, std::span<std::uint8_t> target);
  // The record's still frame unpacked into `pixels` (width x height bytes); its header, or nullopt.
  std::optional<ZavFrameHeader> DecodeZavFrame(const ClipRecord& record, std::vector<std::uint8_t>& pixels);
  void QueueSilence(int n);
  // The next clip name is a path from the disc root rather than a name in the scene's folder.
  void UseFullClipPath() { full_clip_path_ = true; }
  // A key ends the next blocking clip.
  void SetSkippableClip(bool skippable) { skippable_clip_ = skippable; }
  // Looping channels stand still: one of them, or all.
  void PauseLoopingChannel(int channel) { paused_looping_channel_ = channel; }
  void PauseAllLoopingChannels(bool paused) { all_loopers_paused_ = paused; }

  // Sound blocks on the wave-out device.
  void QueueWaveBlock(std::size_t length, int i);
  void ResetWaveOut();
  void UnprepareWaveBlock(int i);

  // Music: track n of the disc's MIDI files.
  void PlayMidi(int track);
  void StopMidi();
  bool music_playing() const { return music_playing_; }

  // Full-screen movies: a name in the current scene's folder; the tick plays an opened movie to its end.
  bool OpenAvc(const std::string& name);
  bool PlayAvcFrame();
  void CloseAvc();
  void MovieEndAction();
  // Opens a movie to be played by the next tick, with what follows it.
  bool StartMovie(const std::string& name, int follow_up);

  // Bitmap-font text from the glyph sheet.
  bool LoadGlyphSheet();
  bool DrawGlyph(std::uint8_t c, int x, int y, std::uint8_t colour, int row_length,
                 std::span<std::uint8_t> target);
  void DrawText(std::string_view text, int x, int y, std::uint8_t colour, int row_length,
                std::span<std::uint8_t> target);
  void DrawSmallText(std::string_view text, int x, int y, std::uint8_t colour, int row_length,
                     std::span<std::uint8_t> target);
  // 1: a cursor glyph follows drawn text; -1 suppresses it for one drawing; 0 none.
  void SetTextCursorFlag(int flag) { text_cursor_flag_ = flag; }

  // The story: every dispatched zone passes the scene's rules first; clips record progress as they start and
  // hand on to a pending follow-up zone as they end.
  int DoSceneCommand(int& zone);
  void StoryRules(int& zone);
  void BeforeZoneClip(int zone);
  int AfterZoneClip();
  // Scene entry: records changed before the pictures (1: a movie started instead), the state drawn after
  // them, the prompt once the scene has faded in, and the scene's keys (1: taken).
  int EnterScene(int scene);
  int HandleSceneKey(int c);
  // The click-zone mask: the zone under (x, y) becomes `value` (0 removes it).
  bool FillMask(int x, int y, int value);

  // The carried-items bar: zones 80 to 84.
  int MenuBarFreeSpot();
  int FindItemSpot(int item) const;
  int ItemInSpot(int zone) const;
  // Kinds: 0 a single item, 1 piece `item` of collection B, 2 piece `item` of collection A.
  void SetItemSpot(int spot, int item, bool redraw, int kind);
  void ShowItemsBar();
  void ItemRule(int& zone);

  // Hints and short clips: 1 when the clip played (or started), 0 when it could not.
  int GuideHint(int n, std::string_view suffix, bool wait);
  int HeroHint(int n, std::string_view suffix);
  void LetterClip(char c);
  void Cheer();
  void ToolClip(int n);
  void WrongClip(int n);

  // The game flow: title, title card and name entry, the main menu with its save slots.
  int FlowCommand(int& zone);
  int FlowEnterScene(int scene);
  void FlowSceneState();
  void FlowScenePrompt();
  int FlowSceneKey(int key);
  // Whether the flow lets a key or typed character through to the scene: the name card takes only the keys
  // pressed after it showed.
  bool FlowTakesKey(const plat::Event& event) const;
  // Whether the menu could save the game now: one is in progress and not finished.
  bool MenuCanSave() const;
  // Whether the menu's back command has a place to go back to: a game was started or loaded.
  bool MenuCanGoBack() const;
  void TypeNameKey(char c);
  // The name typed on the card is taken: true when the card may lead on to the menu. A game in progress goes
  // on only under the name of the child who began or loaded it; another name leaves it, once the people at
  // the window say it may go unsaved.
  bool TakeCardName();
  // Ends the game in progress unsaved, or what another child did at the menu before any game (a language
  // chosen, pages painted in the book): the menu then offers `name` a new game or its own save, with blank
  // pages.
  void LeaveGame(const std::string& name);
  int MenuCommand(int& zone);
  void NewGame();
  int LoadGame(int& zone);
  enum class SaveResult : std::uint8_t {
    Saved,
    NotSaved,     // no location yet, or a finished game: nothing to keep
    WriteFailed,  // the slot could not be written (told in a box, and why on stderr)
    Declined,     // every slot holds another child's game: the player kept them, or none could make way
  };
  SaveResult SaveGame();
  // The child whose game stands now where the player's game was, when another child's does.
  std::optional<std::string> TakenFromHer(const std::string& player) const;
  int current_slot() const { return current_slot_; }

  // Printing a top-down 8-bit picture in the working palette: asks first; 0 when declined, without a printer
  // or when printing failed (which says so), else 1. `wait` is shown only while the page goes to the printer.
  int PrintPicture(std::span<const std::uint8_t> pixels, int width, int height, const PrintWait& wait = {});
  std::unique_ptr<plat::PrinterDevice> GetPrinterDC();
  int flag_game_mode() const { return flag_game_mode_; }

  const std::array<std::int16_t, kBarSpots>& item_spots() const { return story_.spots; }
  int pending_follow_up() const { return story_.pending_follow_up; }
  int rule_state() const { return story_.rule_state; }
  // Tests set the progress before entering a scene.
  ProgressRecord& mutable_progress() { return progress_; }

  // What tests look at.
  bool quitting() const { return quitting_; }
  bool destroyed() const { return destroyed_; }
  bool ended_by_error() const { return ended_by_error_; }
  int current_scene() const { return current_scene_; }
  int last_location() const { return last_location_; }
  int previous_scene() const { return previous_scene_; }
  bool scene_change_pending() const { return scene_change_pending_; }
  int cursor_state() const { return cursor_state_; }
  bool palette_less() const { return palette_less_; }
  std::string disc_root() const { return disc_ ? disc_->root() : std::string(); }
  // The installation folder as the settings name it.
  const std::string& install_dir() const {
    return install_folder_.name().empty() ? install_dir_ : install_folder_.name();
  }
  // The folder of this run's scrapbook page files.
  // The folder of the page files where it stands now (the run reaches its own through what it holds open).
  std::string pages_dir() const { return plat::shown_host_path(pages_dir_); }
  const ProgressRecord& progress() const { return progress_; }
  const SceneBuffer& scene() const { return scene_; }
  const std::vector<std::uint8_t>& back_buffer() const { return back_buffer_; }
  const std::vector<std::uint8_t>& mask() const { return mask_; }
  const PaletteBytes& working_palette() const { return working_palette_; }
  const std::vector<std::uint8_t>& background() const { return background_; }
  int channel_state(int channel) const { return channels_[static_cast<std::size_t>(channel)].state; }
  bool movie_playing() const { return movie_playing_; }
  int movie_follow_up() const { return movie_follow_up_; }
  const CreativeState& creative() const { return creative_; }

 private:
  // Finds the disc among the volumes; what kept it out of reach (a link another account made, a folder this
  // account cannot enter) goes into `refused_link`, and whom to ask about it into `ask`.
  bool FindDisc(std::string& refused_link, std::string& ask);
  // False with `trouble` empty when no installation is named or there; with it, what keeps the named one
  // from use.
  bool ReadInstallDirectory(std::string& trouble);
  bool InitDisplay();
  bool AllocateBuffers();
  void PrepareInstallFolder();
  // Looks at the installation folder again before the run uses it (install_folder.h).
  void ReachInstallFolder();
  void CheckColourDepth();
  void StartupFailure(const std::string& text);
  void RequestDestroy();
  void ShowError(const std::string& text);
  std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& name);
  std::string DiscFilePath(const std::string& name) const;
  void SetCursorId(int id);
  void ShowCursor(bool visible);
  void AskToClose();
  // Takes a key waiting to skip a clip, with what its press typed; false when none waits.
  bool SkipKeyTaken();
  void ShowLoadingPalette();
  bool ReadScenePicture(const std::string& name, std::span<std::uint8_t> destination, bool with_palette);
  void ClearScenePictures();
  bool StartClip(int channel, const ClipRecord& record);
  void StepChannels();
  void FinishChannel(int channel);
  void StartLoopingClips();
  void DrawRecordsIntoBackground();
  void SceneEntryPrompt();
  void DrawSceneState();
  int IdleActions();
  void DrawBarPicture(const std::string& name, int spot);
  void EraseBarItem(int spot);
  void ShowLoadingClip();
  void PlayMovieToEnd();
  void DisableInput();
  void EnableInput();
  std::string ClipPath(const std::string& name);
  std::optional<ZavClip> OpenClip(const std::string& path);
  bool ReadRecordFrame(const ClipRecord& record, bool last, ZavFrame& frame, std::optional<ZavClip>& clip);
  plat::Rect DrawFrame(const ZavFrame& frame, const ClipRecord& record, std::span<std::uint8_t> target,
                       BlitMode mode);
  void BlitScreenRect(plat::Rect r);
  void DrawWindowText(const std::string& text);
  bool ReadAvcFrame(AvcFrameHeader& header);
  void DrawMoviePicture(const AvcFrameHeader& header, std::span<const std::uint8_t> picture);

  plat::Platform& platform_;
  GameConfig config_;
  std::unique_ptr<plat::SingleInstance> instance_;

  // Fixed buffers, allocated on creation.
  bool buffers_allocated_ = false;
  std::vector<std::uint8_t> mask_, work_, decode_, clean_background_, background_, frame_tables_,
      palette_scratch_;
  SceneBuffer scene_;
  ProgressRecord progress_;
  std::vector<std::uint8_t> back_buffer_;
  PaletteBytes working_palette_{};
  PaletteBytes target_palette_{};
  plat::Point screen_offset_;
  bool display_open_ = false;

  std::string scene_folder_;                // of the scene being loaded or shown
  std::optional<plat::PathResolver> disc_;  // the disc's root
  InstallFolder install_folder_;            // held open from the start
  std::string install_dir_;                 // where what is done in it goes now (ReachInstallFolder)
  RunPagesFolder run_pages_;                // this run's own, in the installation folder
  std::string pages_dir_;           // where the page files are: the run's folder, or the installation folder
  UnwrittenPages unwritten_pages_;  // the scrapbook's page files that could not be written

  int cursor_state_ = kInputDisabled;
  int current_cursor_ = -1;
  bool quitting_ = false;
  bool destroy_requested_ = false;
  bool destroyed_ = false;
  bool ended_by_error_ = false;
  int scene_ready_ = 0;  // 1 once a scene's pictures are in, kShutDownMarker at the end
  bool scene_change_pending_ = false;
  int target_scene_ = 0;
  int current_scene_ = 0;
  int last_location_ = 0;
  int previous_scene_ = 0;
  int idle_ticks_ = 0;
  int idle_threshold_ = 0;
  bool palette_less_ = false;
  bool sound_open_ = false;
  std::array<ClipChannel, kChannels> channels_{};
  SoundBlocks sound_;
  bool full_clip_path_ = false;
  bool skippable_clip_ = false;
  int paused_looping_channel_ = -1;
  bool all_loopers_paused_ = false;

  bool music_playing_ = false;
  bool midi_open_ = false;
  int music_track_ = -1;

  bool movie_playing_ = false;
  int movie_follow_up_ = -1;
  AvcMovie movie_;

  int text_cursor_flag_ = 0;
  bool glyph_sheet_loaded_ = false;
  ObjectChains chains_;
  TitleRandom random_;
  StoryState story_;
  // The bar's pictures that could not be opened: each is told once for the run.
  std::vector<std::string> told_bar_pictures_;
  int current_slot_ = -1;  // the player's save slot, -1 when none
  // The slot's file the game in progress was loaded from or last saved to, empty when none: where it goes
  // back to, told by name when it cannot (a stick pulled while she plays).
  std::string game_slot_;
  // That file as the game found or left it: another child's game put there since took her place.
  std::optional<plat::FileStamp> game_stamp_;
  // Games another child saved while the player was asked, or in the place her game was: not offered to her.
  std::vector<plat::FileStamp> passed_over_;
  // Whether the game in progress was just written by SAVE: leaving during the goodbye loses nothing.
  bool saved_for_goodbye_ = false;
  std::string game_player_;  // the child who began or loaded the game in progress
  // The child whose name the card last took: before any game, the language chosen and the pages painted are
  // that child's.
  std::string card_player_;
  // The language that child chose on the menu, if any: a game loaded then plays in it, not in the save's.
  std::optional<std::uint8_t> menu_language_;
  // What the menu tells once it shows: the player's saves that cannot be read, found as the name was taken.
  std::vector<std::string> unreadable_saves_to_tell_;
  // When the name card began to take the name; keys pressed before it are not typed (none until then).
  std::optional<std::uint32_t> name_card_shown_ms_;
  int flag_game_mode_ = 0;
  CreativeState creative_;    // the scrapbook, the flag game and the postcard while they are shown
  ActivityState activities_;  // the suitcases, clothing, cards, plates and rugs while they are shown

  friend class Story;
  friend class CreativeScenes;
  friend class Activity;
};

}  // namespace vorrit
