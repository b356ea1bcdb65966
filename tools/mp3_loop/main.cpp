// tm_mp3_loop: marks <frames> more at each end of a LAME-encoded MP3 as encoder delay and
// padding, in place.
//   tm_mp3_loop <file.mp3> <frames>
// A music loop is encoded with a little of its own end before it and of its start after it
// (tm_synth --loop-context), so the encoder codes the seam in the sound that really surrounds
// it. Decoders that honour the LAME tag drop delay and padding: what is left is the loop, sample
// for sample, and its edges carry none of the ringing of a start from silence.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The LAME tag's own checksum: CRC-16 (polynomial 0x8005, reflected, start 0) over the first
// 190 bytes of the frame that holds it.
std::uint16_t tag_crc(const unsigned char* data, std::size_t size) {
  std::uint16_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    crc = static_cast<std::uint16_t>(crc ^ data[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1U) != 0 ? static_cast<std::uint16_t>((crc >> 1U) ^ 0xA001U) : static_cast<std::uint16_t>(crc >> 1U);
  }
  return crc;
}

std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24U) | (std::uint32_t{p[1]} << 16U) | (std::uint32_t{p[2]} << 8U) | std::uint32_t{p[3]};
}

// Where the first frame starts: after an ID3v2 tag, if there is one.
std::size_t first_frame(const std::vector<unsigned char>& file) {
  if (file.size() >= 10 && std::memcmp(file.data(), "ID3", 3) == 0) {
    const std::size_t size = (std::size_t{file[6]} << 21U) | (std::size_t{file[7]} << 14U) | (std::size_t{file[8]} << 7U) | file[9];
    return 10 + size + ((file[5] & 0x10U) != 0 ? 10 : 0);
  }
  return 0;
}

int fail(const char* path, const char* why) {
  std::fprintf(stderr, "%s: %s\n", path, why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tm_mp3_loop <file.mp3> <frames>\n");
    return 2;
  }
  const char* path = argv[1];
  const long extra = std::strtol(argv[2], nullptr, 10);
  if (extra <= 0) return fail(path, "the frame count must be positive");
  std::vector<unsigned char> file;
  {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t frame = first_frame(file);
  constexpr std::size_t TAG_SIZE = 192;  // the checked part of the frame and its checksum
  if (file.size() < frame + TAG_SIZE) return fail(path, "too short to hold a LAME tag");

  // The Xing/Info header follows the side information, whose size depends on the stream: look
  // for it in the first frame, then skip the fields its flags say are present.
  std::size_t xing = 0;
  for (std::size_t at = frame + 4; at + 8 < frame + TAG_SIZE; ++at) {
    if (std::memcmp(&file[at], "Xing", 4) == 0 || std::memcmp(&file[at], "Info", 4) == 0) {
      xing = at;
      break;
    }
  }
  if (xing == 0) return fail(path, "no Xing/Info header in the first frame");
  const std::uint32_t flags = be32(&file[xing + 4]);
  std::size_t lame = xing + 8;
  if ((flags & 1U) != 0) lame += 4;    // frame count
  if ((flags & 2U) != 0) lame += 4;    // byte count
  if ((flags & 4U) != 0) lame += 100;  // seek table
  if ((flags & 8U) != 0) lame += 4;    // quality
  if (lame + 36 > frame + TAG_SIZE || std::memcmp(&file[lame], "LAME", 4) != 0) return fail(path, "no LAME tag");

  // Delay and padding: two 12-bit counts in three bytes.
  unsigned char* counts = &file[lame + 21];
  const std::uint32_t packed = (std::uint32_t{counts[0]} << 16U) | (std::uint32_t{counts[1]} << 8U) | counts[2];
  const auto delay = static_cast<long>(packed >> 12U) + extra;
  const auto padding = static_cast<long>(packed & 0xFFFU) + extra;
  if (delay > 0xFFF || padding > 0xFFF) return fail(path, "delay or padding would not fit in the LAME tag");
  const auto widened = static_cast<std::uint32_t>((delay << 12) | padding);
  counts[0] = static_cast<unsigned char>(widened >> 16U);
  counts[1] = static_cast<unsigned char>(widened >> 8U);
  counts[2] = static_cast<unsigned char>(widened);

  const std::uint16_t crc = tag_crc(&file[frame], TAG_SIZE - 2);
  file[frame + TAG_SIZE - 2] = static_cast<unsigned char>(crc >> 8U);
  file[frame + TAG_SIZE - 1] = static_cast<unsigned char>(crc);

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return out ? 0 : fail(path, "cannot be written");
}
