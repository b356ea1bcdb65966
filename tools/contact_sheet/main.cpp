// tm_contact_sheet: lays baked pictures on a labelled grid, written as an SVG that references them.
//   tm_contact_sheet <out.svg> <asset root> <picture.png>...
// The build turns the SVG into a PNG, so one look shows every picture at once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int COLUMNS = 5;
constexpr int CELL_W = 300;
// A cell is larger than its 276x170 picture box: the spare height holds the two text lines under
// the picture and the gap to the next row.
constexpr int CELL_H = 235;
constexpr int PICTURE_W = 276;
constexpr int PICTURE_H = 170;
constexpr int MARGIN = 20;
constexpr int HEADER = 60;
// Small pictures grow to at most twice their size, so an icon isn't stretched to fill the box.
constexpr double MAX_UPSCALE = 2.0;

struct Picture {
  fs::path path;
  std::string name;
  std::string folder;
  int width = 0;
  int height = 0;
};

// Reads the size from the header without decoding the picture. A PNG opens with an 8-byte
// signature and the 8-byte length and type of its first chunk, so the width sits at byte 16 and
// the height at byte 20. A file that is missing, shorter than 24 bytes or without the letters PNG
// gives false and leaves width and height untouched.
bool png_size(const fs::path& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return false;
  // PNG stores numbers with the high byte first: 00 00 01 2C gives 256 + 44 = 300.
  auto be32 = [&head](int at) {
    return static_cast<int>((std::uint32_t{head[at]} << 24U) | (std::uint32_t{head[at + 1]} << 16U) |
                            (std::uint32_t{head[at + 2]} << 8U) | std::uint32_t{head[at + 3]});
  };
  width = be32(16);
  height = be32(20);
  return true;
}

// Makes text fit for SVG content, where a bare & or < would break the XML. Other bytes pass
// through unchanged, so UTF-8 names survive.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A font size at which the label fits its cell.
double label_size(const std::string& label) {
  // The assumed glyph width as a share of the font size. Names of up to 39 characters keep size
  // 11; one of 60 gets 276 / (60 * 0.64), about 7.2.
  constexpr double GLYPH_PER_SIZE = 0.64;
  return std::min(11.0, PICTURE_W / (static_cast<double>(label.size()) * GLYPH_PER_SIZE));
}

// The picture inlined as a data address: the sheet then stands on its own.
std::string data_uri(const fs::path& path) {
  static const char* const ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out = "data:image/png;base64,";
  std::size_t i = 0;
  // Three bytes make 24 bits, written as four 6-bit letters from the top down: "Man" becomes
  // "TWFu". Testing i + 2 avoids subtracting from an unsigned size that may be below 2.
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16U) |
                            (std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8U) |
                            std::uint32_t{static_cast<unsigned char>(bytes[i + 2])};
    for (int k = 3; k >= 0; --k) out += ALPHABET[(v >> (6U * static_cast<unsigned>(k))) & 63U];
  }
  // One or two bytes left over are padded with = to a full group of four: "M" becomes "TQ==" and
  // "Ma" becomes "TWE=".
  if (i < bytes.size()) {
    std::uint32_t v = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16U;
    if (i + 1 < bytes.size()) v |= std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8U;
    out += ALPHABET[(v >> 18U) & 63U];
    out += ALPHABET[(v >> 12U) & 63U];
    out += i + 1 < bytes.size() ? ALPHABET[(v >> 6U) & 63U] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Naming no pictures is allowed and gives a sheet with a heading and no cells filled.
  if (argc < 3) {
    std::fprintf(stderr, "usage: tm_contact_sheet <out.svg> <asset root> <picture.png>...\n");
    return 2;
  }
  const fs::path out_path = fs::absolute(argv[1]);
  const fs::path root = fs::absolute(argv[2]);
  std::vector<Picture> pictures;
  for (int i = 3; i < argc; ++i) {
    Picture p;
    p.path = fs::absolute(argv[i]);
    // One unreadable picture ends the run here, before the output is opened, so an earlier sheet
    // stays as it was.
    if (!png_size(p.path, p.width, p.height)) {
      std::fprintf(stderr, "%s: not a PNG\n", argv[i]);
      return 1;
    }
    const fs::path rel = fs::relative(p.path, root);
    p.name = rel.filename().string();
    p.folder = rel.parent_path().string();
    pictures.push_back(p);
  }
  // Sorting by folder, then name, keeps related pictures together and makes the sheet independent
  // of argument order.
  std::sort(pictures.begin(), pictures.end(),
            [](const Picture& a, const Picture& b) { return std::tie(a.folder, a.name) < std::tie(b.folder, b.name); });

  // Rounds up to whole rows: 11 pictures give (11 + 4) / 5 = 3. The minimum of 1 covers an empty
  // list.
  const int rows = std::max(1, (static_cast<int>(pictures.size()) + COLUMNS - 1) / COLUMNS);
  const int width = MARGIN * 2 + COLUMNS * CELL_W;
  const int height = HEADER + MARGIN + rows * CELL_H;
  std::ofstream svg(out_path, std::ios::trunc);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n"
      << "<defs><pattern id=\"checker\" width=\"16\" height=\"16\" patternUnits=\"userSpaceOnUse\">"
      << "<rect width=\"16\" height=\"16\" fill=\"#d9d4cc\"/><rect width=\"8\" height=\"8\" fill=\"#f4f1ec\"/>"
      << "<rect x=\"8\" y=\"8\" width=\"8\" height=\"8\" fill=\"#f4f1ec\"/></pattern></defs>\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#3b2f2f\"/>\n"
      << "<text x=\"" << MARGIN << "\" y=\"40\" font-family=\"DejaVu Sans\" font-weight=\"bold\" font-size=\"24\" "
      << "fill=\"#f6ebd9\">Tallowmere: every baked picture (" << pictures.size() << ")</text>\n";
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    const int col = static_cast<int>(i) % COLUMNS;
    const int row = static_cast<int>(i) / COLUMNS;
    // The top-left corner of the picture box. Picture 7 falls in column 2, row 1, so x = 20 + 600
    // = 620 and y = 60 + 235 = 295.
    const int x = MARGIN + col * CELL_W;
    const int y = HEADER + row * CELL_H;
    // The tightest of the three limits wins, which keeps the proportions. A 552x170 picture is
    // halved to 276x85; a 64x64 one stops at the cap and becomes 128x128, centred 74 to the right
    // and 21 down.
    const double scale = std::min({static_cast<double>(PICTURE_W) / p.width, static_cast<double>(PICTURE_H) / p.height,
                                   MAX_UPSCALE});
    const double w = p.width * scale;
    const double h = p.height * scale;
    const double px = x + (PICTURE_W - w) / 2.0;
    const double py = y + (PICTURE_H - h) / 2.0;
    // The panel reaches 4 units beyond the box on the left, top and right. The checker goes in
    // before the image, so it shows through wherever the picture is transparent.
    svg << "<rect x=\"" << x - 4 << "\" y=\"" << y - 4 << "\" width=\"" << PICTURE_W + 8 << "\" height=\""
        << CELL_H - 12 << "\" rx=\"6\" fill=\"#4a3d3b\"/>\n"
        << "<rect x=\"" << px << "\" y=\"" << py << "\" width=\"" << w << "\" height=\"" << h
        << "\" fill=\"url(#checker)\"/>\n"
        << "<image x=\"" << px << "\" y=\"" << py << "\" width=\"" << w << "\" height=\"" << h
        << "\" preserveAspectRatio=\"none\" xlink:href=\"" << data_uri(p.path) << "\"/>\n"
        << "<text x=\"" << x + 2 << "\" y=\"" << y + PICTURE_H + 18 << "\" font-family=\"DejaVu Sans\" font-size=\"" << label_size(p.name)
        << "\" font-weight=\"bold\" fill=\"#f6ebd9\">" << escaped(p.name) << "</text>\n"
        << "<text x=\"" << x + 2 << "\" y=\"" << y + PICTURE_H + 34 << "\" font-family=\"DejaVu Sans\" font-size=\"10\" "
        << "fill=\"#cbb9a8\">" << escaped(p.folder) << "  " << p.width << "x" << p.height << "</text>\n";
  }
  svg << "</svg>\n";
  // A stream that failed to open stays failed and ignores later output, so this single check turns
  // it into exit code 1.
  return svg ? 0 : 1;
}
