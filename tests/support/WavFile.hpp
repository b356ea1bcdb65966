/*
 * Builds a WAV file in memory, a 44-byte header followed by the samples, and writes it out in one
 * go.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// A mono 16-bit WAV of a quiet tone, seconds long, written to path.
inline void write_wav(const std::string& path, double seconds, int rate = 22050) {
  auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<unsigned char> w(44 + frames * 2);
  // memcpy copies the host's byte order, which is the one WAV uses on little-endian machines.
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&w[at], &v, 4); };
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&w[at], &v, 2); };
  std::memcpy(&w[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
  put32(4, 36 + frames * 2);
  std::memcpy(&w[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, static_cast<std::uint32_t>(rate));
  put32(28, static_cast<std::uint32_t>(rate * 2));
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&w[36], "data", 4);
  put32(40, frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // A step of 0.05 radians per sample is about 175 Hz at 22050 samples a second.
    auto s = static_cast<std::int16_t>(2000 * std::sin(i * 0.05));
    std::memcpy(&w[44 + i * 2], &s, 2);
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(w.data()),
                                              static_cast<std::streamsize>(w.size()));
}

}  // namespace testing_support
