/*
 * Checks that size and density are read from the leading segments of a JPEG without any image
 * data. Small byte strings are assembled from hand-made segments in different orders, some cut
 * short or malformed, and each is passed to the header reader. A file that gives no size is
 * expected to yield three zeros, while a good file without a mark yields density 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Image.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes segment(unsigned char marker, Bytes payload) {
  // The length field counts its own two bytes but not the two marker bytes. The 15 payload bytes
  // of FRAME give 17, stored high byte first as 0x00 0x11, so a stored length below 2 cannot be
  // valid.
  const std::size_t length = payload.size() + 2;
  Bytes out;
  out.push_back(0xFF);
  out.push_back(marker);
  out.push_back(static_cast<unsigned char>(length >> 8));
  out.push_back(static_cast<unsigned char>(length & 0xFF));
  for (unsigned char b : payload) out.push_back(b);
  return out;
}

Bytes jpeg(std::vector<Bytes> segments) {
  Bytes out{0xFF, 0xD8};
  for (const Bytes& s : segments) {
    for (unsigned char b : s) out.push_back(b);
  }
  return out;
}

// A frame header of 2560 x 1440 (height first), three components.
const Bytes FRAME = segment(0xC0, {8, 0x05, 0xA0, 0x0A, 0x00, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
const Bytes MARK = segment(0xFE, {'d', 'e', 'N', 's', 2});
const Bytes JFIF = segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
const Bytes TABLES = segment(0xDB, Bytes(65, 1));
const Bytes HUFFMAN = segment(0xC4, Bytes(20, 0));   // a marker in the frame range that is no frame
const Bytes SCAN = segment(0xDA, {1, 1, 0, 0, 63, 0});

TEST(PictureHeader, JpegSizeAndDensityMark) {
  struct Case {
    const char* what;
    Bytes bytes;
    int width, height, density;
  };
  const Case cases[] = {
      {"marked", jpeg({MARK, JFIF, TABLES, FRAME, SCAN}), 2560, 1440, 2},
      {"mark after the tables", jpeg({JFIF, TABLES, HUFFMAN, MARK, FRAME, SCAN}), 2560, 1440, 2},
      {"no mark", jpeg({JFIF, TABLES, FRAME, SCAN}), 2560, 1440, 1},
      {"another comment", jpeg({segment(0xFE, {'h', 'e', 'l', 'l', 'o'}), FRAME}), 2560, 1440, 1},
      {"a mark after the frame does not count", jpeg({FRAME, MARK}), 2560, 1440, 1},
      {"the scan before any frame", jpeg({MARK, SCAN, FRAME}), 0, 0, 0},
      {"cut off before the frame", jpeg({MARK, TABLES}), 0, 0, 0},
      {"cut off inside the frame", [] {
         // FRAME is 19 bytes long and six of them are kept: marker, length, precision and the
         // first byte of the height. The width is gone entirely.
         Bytes b = jpeg({MARK, FRAME});
         b.resize(b.size() - FRAME.size() + 6);
         return b;
       }(), 0, 0, 0},
      {"a segment length of zero", jpeg({Bytes{0xFF, 0xE1, 0x00, 0x00}, FRAME}), 0, 0, 0},
      {"garbage after the start", Bytes{0xFF, 0xD8, 0xFF, 0xFE, 0x12}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Despite its name, png_header is given JPEG bytes here and has to recognise them by content.
    const eng::Image::PngHeader h = eng::Image::png_header(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(h.width, c.width) << c.what;
    EXPECT_EQ(h.height, c.height) << c.what;
    EXPECT_EQ(h.density, c.density) << c.what;
  }
}

}  // namespace
