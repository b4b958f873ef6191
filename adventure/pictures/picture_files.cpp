// Reading the title's pictures from the disc, and writing scrapbook pages into the installation directory.
#include <optional>

#include "adventure/game.h"
#include "adventure/pictures/bmp_reader.h"
#include "adventure/pictures/page_bmp_writer.h"
#include "adventure/pictures/pcx_reader.h"
#include "adventure/pictures/picture_texts.h"
#include "adventure/saves/unwritten_pages.h"
#include "adventure/texts.h"
#include "platform/files/files.h"

namespace vorrit {

std::optional<std::vector<std::uint8_t>> Game::ReadDataFile(const std::string& name) {
  if (!disc_) return std::nullopt;
  if (config_.on_file_open) config_.on_file_open(name);
  const plat::Resolved resolved = disc_->resolve(name);
  if (!resolved.ok()) return std::nullopt;
  return plat::read_file(resolved.path);
}

bool Game::ReadPcx(const std::string& name, std::span<std::uint8_t> destination, bool with_palette) {
  const auto file = ReadDataFile(name);
  if (!file) {
    ShowError(kPcxCannotOpen);
    return false;
  }
  const PictureLoad load = DecodePcx(*file, PictureTarget{destination, kScreenWidth});
  if (!load.ok) {
    ShowError(load.message);
    return false;
  }
  if (with_palette && load.has_palette) working_palette_ = load.palette;
  return true;
}

bool Game::ReadBmp(const std::string& name, std::span<std::uint8_t> destination, bool with_palette) {
  const auto file = ReadDataFile(name);
  if (!file) {
    ShowError(BmpCannotOpen(name));
    return false;
  }
  const PictureLoad load = DecodeBmp(*file, destination);
  if (!load.ok) {
    ShowError(load.message);
    return false;
  }
  if (with_palette) working_palette_ = load.palette;
  return true;
}

bool Game::ShowPicture(const std::string& name, bool fade) {
  if (fade) {
    while (!FadeOut()) {
    }
  }
  if (!ReadPcx(name, back_buffer_, true)) {
    ShowError(kPictureError);
    return false;
  }
  if (fade) {
    BlitAll();
    FadeIn();
  }
  return true;
}

void Game::ShowBackgroundInPalette(const std::string& name) {
  while (!FadeOut()) {
  }
  ReadPcx(name, back_buffer_, true);
  back_buffer_ = background_;
  BlitAll();
  FadeIn();
}

plat::FileError Game::WritePageBmp(const std::string& name, std::span<const std::uint8_t> page) {
  const std::vector<std::uint8_t> bytes = EncodePageBmp(page, working_palette_);
  // The run's own folder is written through the descriptor it holds, by the page's own name: whatever
  // another account swaps in at the installation folder's name meanwhile, the page goes where the run keeps
  // it, and a folder that is gone is told by the write itself.
  if (run_pages_.made()) {
    const std::optional<std::string> own = plat::join_component(pages_dir_, name);
    const plat::FileError error =
        own && !bytes.empty() ? plat::write_file_atomic(*own, bytes) : plat::FileError::InvalidName;
    if (error != plat::FileError::None)
      ShowError(PaintingNotKept(kPageCannotWrite, own.value_or(name), PageWriteCause(error)));
    return error;
  }
  const plat::PathResolver install(pages_dir_);
  const plat::Resolved target = install.resolve_for_create(name);
  plat::FileError error = plat::FileError::InvalidName;
  std::string path = name;
  if (target.ok() && !bytes.empty()) {
    error = plat::write_file_atomic(target.path, bytes);
    path = target.path;
  } else if (target.error == plat::ResolveError::BadRoot) {
    // The pages' folder itself is gone (a stick taken out, the installation folder moved): the name is not at
    // fault.
    error = plat::FileError::NotFound;
    path = plat::join_path(pages_dir_, name);
  }
  if (error != plat::FileError::None)
    ShowError(PaintingNotKept(kPageCannotWrite, path, PageWriteCause(error)));
  return error;
}

}  // namespace vorrit
