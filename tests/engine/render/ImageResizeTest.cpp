/*
 * Pins down bilinear resizing and image comparison on pictures small enough to work out by hand.
 * Pixels are written as 0xRRGGBBAA, and most inputs are one-row images made by a shared helper.
 * The expected values fix where samples are taken, how results round and how alpha weighs on
 * colour.
 */
#include <gtest/gtest.h>

#include "engine/render/Image.hpp"

namespace {

eng::Image row(std::initializer_list<std::uint32_t> pixels) {
  eng::Image image(static_cast<int>(pixels.size()), 1);
  int x = 0;
  for (std::uint32_t p : pixels) image.set_pixel(x++, 0, p);
  return image;
}

TEST(ImageResize, UpscalesARampWithCentresAligned) {
  const eng::Image out = eng::Image::resize_bilinear(row({0x000000ff, 0xffffffff}), 4, 1);
  ASSERT_EQ(out.width(), 4);
  ASSERT_EQ(out.height(), 1);
  // Output centres at 0.5, 1.5, 2.5, 3.5 sample the source at -0.25 (clamped), 0.25, 0.75, 1.25 (clamped).
  EXPECT_EQ(out.pixel(0, 0), 0x000000ffu);
  // A quarter of the way from 0 to 255 is 63.75, which rounds to 64, or 0x40; three quarters is
  // 191.25, which gives 0xbf.
  EXPECT_EQ(out.pixel(1, 0), 0x404040ffu);
  EXPECT_EQ(out.pixel(2, 0), 0xbfbfbfffu);
  EXPECT_EQ(out.pixel(3, 0), 0xffffffffu);
}

TEST(ImageResize, HalvingAveragesPairs) {
  eng::Image src(4, 2);
  const std::uint32_t colours[4] = {0x102030ff, 0x304050ff, 0xff0000ff, 0x0000ffff};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) src.set_pixel(x, y, colours[x]);
  // Each output centre falls midway between two source pixels: 0x10 and 0x30 give 0x20, while 0
  // and 255 give 127.5, rounded up to 0x80. The two rows are equal, so halving the height changes
  // nothing.
  const eng::Image out = eng::Image::resize_bilinear(src, 2, 1);
  EXPECT_EQ(out.pixel(0, 0), 0x203040ffu);
  EXPECT_EQ(out.pixel(1, 0), 0x800080ffu);
}

TEST(ImageResize, SameSizeIsIdentityAndOnePixelFillsAnySize) {
  eng::Image src(3, 2);
  // The sum runs from 10 to 190, so it stays within the alpha byte. At such low alphas, colours
  // multiplied by alpha and rounded to bytes would not come back exactly.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src.set_pixel(x, y, 0x11223300u + static_cast<std::uint32_t>(x * 40 + y * 100 + 10));
  const eng::Image same = eng::Image::resize_bilinear(src, 3, 2);
  EXPECT_EQ(same.pixels(), src.pixels());

  const eng::Image big = eng::Image::resize_bilinear(row({0x336699ffu}), 5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(big.pixel(x, y), 0x336699ffu);
}

TEST(ImageResize, TransparentNeighboursDoNotDarkenColour) {
  // Between opaque red and fully transparent black the colour stays red; only alpha falls.
  const eng::Image out = eng::Image::resize_bilinear(row({0xff0000ffu, 0x00000000u}), 4, 1);
  // The fourth pixel is left out because it is fully transparent and has no colour to keep.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(out.pixel(x, 0) >> 8, 0xff0000u) << x;
  EXPECT_EQ(out.pixel(1, 0) & 0xff, 0xbfu);
  EXPECT_EQ(out.pixel(3, 0), 0u);
}

TEST(ImageResize, NonPositiveSizesOrEmptySourceGiveEmpty) {
  const eng::Image src = row({0xffffffffu, 0xffffffffu});
  EXPECT_TRUE(eng::Image::resize_bilinear(src, 0, 4).empty());
  EXPECT_TRUE(eng::Image::resize_bilinear(src, 4, -1).empty());
  EXPECT_TRUE(eng::Image::resize_bilinear(eng::Image(), 4, 4).empty());
}

TEST(ImageCompare, CountsPixelsBeyondTolerance) {
  const eng::Image a = row({0x000000ffu, 0x808080ffu, 0xffffffffu});
  const eng::Image b = row({0x020000ffu, 0x808080ffu, 0xf0ffffffu});
  const auto d = eng::Image::compare(a, b, 2);
  EXPECT_TRUE(d.same_size);
  // The first pixel differs by exactly 2, which is still within tolerance; the last differs by
  // 0xff - 0xf0 = 15.
  EXPECT_EQ(d.pixels_over, 1);
  EXPECT_EQ(d.max_channel_delta, 15);
  // A tolerance of 255 accepts any channel difference, so only the size can fail here.
  EXPECT_FALSE(eng::Image::compare(a, row({0u}), 255).same_size);
}

}  // namespace
