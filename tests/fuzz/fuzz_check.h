#pragma once
// What a harness holds its reader to, beyond not crashing. A broken promise
// aborts, so that libFuzzer keeps the input that broke it and the replay in
// the tests fails on it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace purlane::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Broken(std::string_view promise, std::string_view detail) {
  std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(promise.size()), promise.data());
  if (!detail.empty())
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Hold(bool kept, std::string_view promise, std::string_view detail = {}) {
  if (!kept) Broken(promise, detail);
}

}  // namespace purlane::fuzz
