// Marks a PNG with how many of its pixels make one unit of the game's layout, so the game draws a
// picture baked at twice its size at its own size and not twice as large. The mark is a private
// ancillary chunk (deNs: one byte) put right after the header; any older mark is dropped.
//
//   tm_png_density <in.png> <out.png> <pixels per unit>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t be32(const std::vector<unsigned char>& d, std::size_t at) {
  return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) | d[at + 3];
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

int fail(const std::string& why) {
  std::fprintf(stderr, "tm_png_density: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: tm_png_density <in.png> <out.png> <pixels per unit>");
  const int density = std::atoi(argv[3]);
  if (density < 1 || density > 255) return fail("the density must be 1..255");
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (png.size() < 33 || !std::equal(signature, signature + 8, png.begin())) return fail(std::string(argv[1]) + " is no PNG");

  std::vector<unsigned char> out(png.begin(), png.begin() + 8);
  std::size_t at = 8;
  bool marked = false;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = be32(png, at);
    const std::size_t end = at + 12 + length;
    if (end > png.size()) return fail(std::string(argv[1]) + " is cut short");
    const std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
    if (type != "deNs") out.insert(out.end(), png.begin() + static_cast<long>(at), png.begin() + static_cast<long>(end));
    if (type == "IHDR" && !marked) {
      const unsigned char chunk[5] = {'d', 'e', 'N', 's', static_cast<unsigned char>(density)};
      put32(out, 1);
      out.insert(out.end(), chunk, chunk + 5);
      put32(out, crc32(chunk, 5));
      marked = true;
    }
    at = end;
  }
  if (!marked) return fail(std::string(argv[1]) + " has no header");
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return file ? 0 : fail(std::string("cannot write ") + argv[2]);
}
