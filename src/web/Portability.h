#pragma once

// What the game's shared sources use and Emscripten 3.1.6's libc++ and libc
// lack, given to every source of the web build (-include) so that the shared
// sources stay as they are.

#include <unistd.h>

#include <cstring>
#include <type_traits>

#if defined(__cplusplus) && !defined(__cpp_lib_bit_cast)
#include <bit>
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}
}  // namespace std
#endif

// Its lseek refuses this whence with EINVAL, which the record file reads as
// "no hole support": every record counts as holding data.
#ifndef SEEK_DATA
#define SEEK_DATA 3
#endif
