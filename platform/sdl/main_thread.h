// SDL's windows, input, cursors and message boxes belong to the main thread; calls from a cothread are handed
// there.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/process/cothread.h"

namespace plat::sdl {

// Runs `work` on the main thread and returns its result.
template <typename Work>
auto on_main(Work&& work) -> std::invoke_result_t<Work&> {
  using Result = std::invoke_result_t<Work&>;
  if (Cothread::current() == nullptr) return work();
  if constexpr (std::is_void_v<Result>) {
    Cothread::call_on_main([&] { work(); });
  } else {
    std::optional<Result> result;
    Cothread::call_on_main([&] { result.emplace(work()); });
    return std::move(*result);
  }
}

}  // namespace plat::sdl
