#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/platform/AtomicFile.hpp"

namespace eng::detail {

// Reads an open file to its end through read_some(buffer, size), which gives the bytes read, 0 at
// the end and less than 0 on an error, starting with room for size_hint bytes. One byte past
// max_bytes at most is read, so that a file growing meanwhile (or one that never ends) is told
// apart from one that fits.
template <class ReadSome>
AtomicFile::ReadResult read_bounded(std::size_t size_hint, std::size_t max_bytes, ReadSome read_some) {
  AtomicFile::ReadResult result;
  std::string bytes;
  bytes.resize(size_hint + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > max_bytes) break;
      bytes.resize(std::min(max_bytes + 1, bytes.size() * 2 + 64));
    }
    const auto n = read_some(bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      result.status = AtomicFile::ReadStatus::Unreadable;
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes) {
    result.status = AtomicFile::ReadStatus::TooLarge;
    return result;
  }
  bytes.resize(got);
  result.status = AtomicFile::ReadStatus::Ok;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace eng::detail
