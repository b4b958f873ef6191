// SDL's heap, with one exception: while a PopulatedSdlBlocks is alive on a thread, the large blocks SDL makes
// on that thread come from map_populated. SDL clears a texture's pixels as soon as it makes them, so those
// pages are touched at once anyway; asking for them together spares a page fault per 4 KiB.
//
// Only calls whose blocks SDL alone gives back belong in such a scope (creating a texture): a window's
// framebuffer, for one, may be handed to Xlib, which frees it with the C library.
#pragma once

namespace plat::sdl {

// Puts SDL's allocation through this file's functions; they hand everything else on to the functions SDL
// had. Safe to call again, and before or after SDL made blocks of its own.
void route_sdl_memory();

class PopulatedSdlBlocks {
 public:
  PopulatedSdlBlocks();
  ~PopulatedSdlBlocks();
  PopulatedSdlBlocks(const PopulatedSdlBlocks&) = delete;
  PopulatedSdlBlocks& operator=(const PopulatedSdlBlocks&) = delete;

 private:
  bool outer_;
};

}  // namespace plat::sdl
