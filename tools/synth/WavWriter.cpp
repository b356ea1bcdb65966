/*
 * Builds the complete WAV image in memory, a 44-byte header followed by interleaved 16-bit
 * samples, and writes it to disk in one call. The header sizes are computed from the frame count
 * before any sample is converted, so the sample loop has to emit exactly that many bytes.
 */
#include "WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace synth {
namespace {

// Low byte first, as WAV requires, whatever the host's byte order.
void put_u32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8U * static_cast<unsigned>(i))) & 0xFFU));
}

void put_u16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFFU));
  out.push_back(static_cast<char>((v >> 8U) & 0xFFU));
}

// Clamping first keeps a loud mix from overflowing 16 bits. Full scale is symmetric: 1.0 gives
// 32767 and -1.0 gives -32767.
std::int16_t to_pcm(double v) {
  const double scaled = std::clamp(v, -1.0, 1.0) * 32767.0;
  return static_cast<std::int16_t>(std::lround(scaled));
}

}  // namespace

bool WavWriter::write(const std::string& path, const StereoBuffer& buffer, int channels, int sample_rate) {
  const auto frames = static_cast<std::uint32_t>(buffer.frames());
  const auto ch = static_cast<std::uint16_t>(channels);
  const std::uint32_t data_bytes = frames * ch * 2U;
  std::vector<char> out;
  out.reserve(44 + data_bytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out the first 8 bytes of the file, hence 36 and not 44.
  put_u32(out, 36U + data_bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put_u32(out, 16U);
  put_u16(out, 1U);
  put_u16(out, ch);
  put_u32(out, static_cast<std::uint32_t>(sample_rate));
  put_u32(out, static_cast<std::uint32_t>(sample_rate) * ch * 2U);
  put_u16(out, static_cast<std::uint16_t>(ch * 2U));
  put_u16(out, 16U);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put_u32(out, data_bytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // Any count other than 1 writes two samples per frame, so channels must be 1 or 2 to agree
    // with the header.
    if (channels == 1) {
      put_u16(out, static_cast<std::uint16_t>(to_pcm((buffer.left[i] + buffer.right[i]) * 0.5)));
    } else {
      put_u16(out, static_cast<std::uint16_t>(to_pcm(buffer.left[i])));
      put_u16(out, static_cast<std::uint16_t>(to_pcm(buffer.right[i])));
    }
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // False if the open or the write failed; after a failed open the write does nothing.
  return static_cast<bool>(file);
}

}  // namespace synth
