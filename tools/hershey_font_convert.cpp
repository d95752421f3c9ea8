// hershey-font-convert: turns the Hershey simplex glyph files (Latin "futural.jhf" and
// "cyrillic.jhf" in the jhf format) into a C++ source file holding the stroke table of the
// chart font, indexed by CP866 code, so that the program needs no font file at run time.
//
//   hershey-font-convert LATIN.jhf CYRILLIC.jhf OUTPUT.cpp
//
// A jhf record is: 5 columns glyph number, 3 columns vertex count (the bounds pair included),
// then pairs of characters, each coordinate being its character code minus 'R'. The first pair
// is the left and right bound, " R" lifts the pen. A long record may continue on the next
// line. Each file holds 96 glyphs, the n-th one for the ASCII code 32 + n.
//
// The Cyrillic file lacks a few letters (Й, Ы, Ё, ц, ы, э, ё); they are made from the glyphs
// it has: a letter scaled from capital to small height, a soft sign with a stem beside it, or
// a letter with the breve or the two dots added.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point {
  int x;
  int y;
};
using Stroke = std::vector<Point>;

struct Glyph {
  int left = 0;
  int right = 0;
  std::vector<Stroke> strokes;
  bool present = false;
};

constexpr int kCapTop = -12;
constexpr int kSmallTop = -5;
constexpr int kBaseline = 9;

bool ReadJhf(const std::string& path, std::vector<Glyph>& glyphs) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot open " << path << "\n";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 10)
      continue;
    const int count = std::stoi(line.substr(5, 3));
    std::string data = line.substr(8);
    std::string more;
    while (static_cast<int>(data.size()) < 2 * count && std::getline(in, more))
      data += more;
    if (static_cast<int>(data.size()) < 2 * count) {
      std::cerr << path << ": truncated record\n";
      return false;
    }
    Glyph g;
    g.present = true;
    g.left = data[0] - 'R';
    g.right = data[1] - 'R';
    Stroke current;
    for (int i = 1; i < count; ++i) {
      const char a = data[2 * i];
      const char b = data[2 * i + 1];
      if (a == ' ' && b == 'R') {
        if (!current.empty())
          g.strokes.push_back(current);
        current.clear();
        continue;
      }
      current.push_back({a - 'R', b - 'R'});
    }
    if (!current.empty())
      g.strokes.push_back(current);
    glyphs.push_back(g);
  }
  if (glyphs.size() != 96) {
    std::cerr << path << ": expected 96 glyphs, found " << glyphs.size() << "\n";
    return false;
  }
  return true;
}

// Maps the height between fromTop and the baseline onto the height from toTop, narrowing or
// widening the letter by widthFactor.
Glyph Rescale(const Glyph& g, double fromTop, double toTop, double widthFactor) {
  const double yFactor = (kBaseline - toTop) / (kBaseline - fromTop);
  Glyph out;
  out.present = true;
  out.left = static_cast<int>(std::lround(g.left * widthFactor));
  out.right = static_cast<int>(std::lround(g.right * widthFactor));
  for (const Stroke& s : g.strokes) {
    Stroke t;
    for (const Point& p : s)
      t.push_back({static_cast<int>(std::lround(p.x * widthFactor)),
                   static_cast<int>(std::lround(kBaseline + (p.y - kBaseline) * yFactor))});
    out.strokes.push_back(t);
  }
  return out;
}

Glyph Smaller(const Glyph& g) {
  return Rescale(g, kCapTop, kSmallTop, 0.85);
}

// The strokes of `accented` that lie wholly above `top` (its accent), moved by dy onto `base`.
Glyph WithAccentOf(const Glyph& base, const Glyph& accented, int top, int dy) {
  Glyph out = base;
  for (const Stroke& s : accented.strokes) {
    bool above = true;
    for (const Point& p : s)
      above = above && p.y < top;
    if (!above)
      continue;
    Stroke t;
    for (const Point& p : s)
      t.push_back({p.x, p.y + dy});
    out.strokes.push_back(t);
  }
  return out;
}

// Two small dots centred above the letter, their top at y.
Glyph WithDots(const Glyph& base, int y) {
  Glyph out = base;
  const int centre = (base.left + base.right) / 2;
  for (int x : {centre - 4, centre + 3}) {
    out.strokes.push_back({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}});
  }
  return out;
}

// Ы and ы: the soft sign moved left and a serifed upright stem beside it at barX (the file
// has no glyph of its own for them).
Glyph WithStem(const Glyph& softSign, int shift, int barX, int top, int right) {
  Glyph out;
  out.present = true;
  out.left = softSign.left + shift;
  out.right = right;
  for (const Stroke& s : softSign.strokes) {
    Stroke t;
    for (const Point& p : s)
      t.push_back({p.x + shift, p.y});
    out.strokes.push_back(t);
  }
  out.strokes.push_back({{barX, top}, {barX, kBaseline}});
  out.strokes.push_back({{barX + 1, top}, {barX + 1, kBaseline}});
  out.strokes.push_back({{barX - 2, top}, {barX + 3, top}});
  out.strokes.push_back({{barX - 2, kBaseline}, {barX + 3, kBaseline}});
  return out;
}

// Б without the serif that hangs from the right end of its top bar: at chart sizes the serif
// closes up into the upper bowl of В.
Glyph WithoutTopSerif(const Glyph& g) {
  Glyph out = g;
  for (Stroke& s : out.strokes)
    if (s.size() > 2 && s[0].y == kCapTop && s[1].y == kCapTop)
      s.resize(2);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: hershey-font-convert LATIN.jhf CYRILLIC.jhf OUTPUT.cpp\n";
    return 2;
  }
  std::vector<Glyph> latin, cyrillic;
  if (!ReadJhf(argv[1], latin) || !ReadJhf(argv[2], cyrillic))
    return 1;
  auto cyr = [&](char ascii) -> const Glyph& { return cyrillic.at(ascii - 32); };

  std::vector<Glyph> table(256);
  for (int c = 32; c < 127; ++c)
    table[c] = latin[c - 32];

  // Capital letters А..Я (CP866 0x80..0x9F) in alphabet order; '?' marks a composed one.
  const std::string capitals = "ABVGD[HZI?KLMNOPRSTYFX`JQW]?_CU^";
  // Small letters а..п (0xA0..0xAF) and р..я (0xE0..0xEF).
  const std::string smallFirst = "abvgd{hzieklmnop";
  const std::string smallSecond = "rstyfx?jqw|?~?u}";
  for (int i = 0; i < 32; ++i)
    if (capitals[i] != '?')
      table[0x80 + i] = cyr(capitals[i]);
  for (int i = 0; i < 16; ++i)
    table[0xA0 + i] = cyr(smallFirst[i]);
  for (int i = 0; i < 16; ++i)
    if (smallSecond[i] != '?')
      table[0xE0 + i] = cyr(smallSecond[i]);

  table[0x89] = WithAccentOf(cyr('I'), cyr('e'), kSmallTop, -5);  // Й: И with the breve of й
  table[0x81] = WithoutTopSerif(cyr('B'));                        // Б
  table[0x9B] = WithStem(cyr('_'), -3, 10, kCapTop, 15);          // Ы
  table[0xEB] = WithStem(cyr('~'), -3, 8, kSmallTop, 13);         // ы
  table[0xE6] = Smaller(cyr('`'));                                // ц from Ц
  table[0xED] = Smaller(cyr('C'));                                // э from Э
  table[0xF0] = WithDots(cyr('['), -16);                          // Ё
  table[0xF1] = WithDots(cyr('{'), -9);                           // ё

  std::ostringstream out;
  out << "// Generated by hershey-font-convert from the Hershey simplex glyphs; do not edit.\n"
         "// The Hershey Fonts were originally created by Dr. A. V. Hershey while working at\n"
         "// the U. S. National Bureau of Standards. The format of the font data was\n"
         "// originally created by James Hurt, Cognition, Inc.\n"
         "#include \"platform/graphics_font.h\"\n\n"
         "namespace dietix::platform {\n\n"
         "const std::int8_t kStrokePoints[] = {\n";
  std::vector<int> first(256, 0), count(256, 0);
  int total = 0;
  for (int c = 0; c < 256; ++c) {
    const Glyph& g = table[c];
    if (!g.present)
      continue;
    first[c] = total;
    out << "  // " << c << "\n ";
    bool firstStroke = true;
    for (const Stroke& s : g.strokes) {
      if (!firstStroke) {
        out << " kPenUp, kPenUp,";
        total += 2;
      }
      firstStroke = false;
      for (const Point& p : s) {
        out << " " << p.x << ", " << p.y << ",";
        total += 2;
      }
    }
    out << "\n";
    count[c] = total - first[c];
  }
  out << "  0};\n\nconst StrokeGlyph kStrokeGlyphs[256] = {\n";
  for (int c = 0; c < 256; ++c) {
    const Glyph& g = table[c];
    out << "  {" << (g.present ? 1 : 0) << ", " << g.left << ", " << g.right << ", " << first[c]
        << ", " << count[c] << "},\n";
  }
  out << "};\n\n}  // namespace dietix::platform\n";

  std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file) {
    std::cerr << "cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
