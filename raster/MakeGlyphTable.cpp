// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: draws the view font's glyphs at the device pixel ratios
// the program shows its windows at and writes them, with the advances, as a
// C++ source that the program compiles in (see raster/ViewFont.h).
//
//   lumostake-make-glyph-table OUTPUT FONT RATIO...

#include "raster/GlyphRasterizer.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double RatioOf(const char* text)
{
    double ratio = 0;
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), ratio);
    if (error != std::errc() || end != view.data() + view.size() || !(ratio > 0)) {
        throw std::runtime_error(std::string("not a pixel ratio: ") + text);
    }
    return ratio;
}

std::string Shortest(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string written(text, result.ptr);
    return written.find('.') == std::string::npos ? written + ".0" : written;
}

// Numbers twenty to a line.
class Numbers {
public:
    explicit Numbers(std::ostream& out)
        : out_(out)
    {
    }
    void Add(int value)
    {
        out_ << (count_ % 20 == 0 ? "\n    " : " ") << value << ",";
        ++count_;
    }

private:
    std::ostream& out_;
    long count_ = 0;
};

int Main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: lumostake-make-glyph-table OUTPUT FONT RATIO...\n";
        return 2;
    }
    const std::vector<std::uint8_t> font = ReadFile(argv[2]);
    const std::array<int, 256> advances = lumostake::MeasureAdvances(font);
    for (int advance : advances) {
        if (advance < 0 || advance > 255) {
            throw std::runtime_error("an advance out of range: " + std::to_string(advance));
        }
    }

    std::ostringstream coverage;
    std::ostringstream masks;
    std::ostringstream sets;
    Numbers bytes(coverage);
    long offset = 0;
    std::map<std::vector<std::uint8_t>, long> offsets;
    for (int r = 3; r < argc; ++r) {
        const double ratio = RatioOf(argv[r]);
        const lumostake::GlyphRasterizer rasterizer(font, ratio, advances);
        const std::string name = "kMasks" + std::to_string(r - 3);
        masks << "constexpr GlyphMask " << name << "[] = {\n";
        for (int phase = 0; phase < rasterizer.phases(); ++phase) {
            for (int c = 0; c < 256; ++c) {
                const lumostake::RenderedGlyph glyph = rasterizer.Render(static_cast<unsigned char>(c), phase);
                masks << "    {" << glyph.left << ", " << glyph.top << ", " << glyph.width << ", " << glyph.height
                      << ", ";
                if (glyph.coverage.empty()) {
                    masks << "{}";
                } else {
                    // Glyphs of the same pixels (the box of the characters
                    // the font lacks) share them.
                    auto [stored, added] = offsets.try_emplace(glyph.coverage, offset);
                    if (added) {
                        for (std::uint8_t value : glyph.coverage) {
                            bytes.Add(value);
                        }
                        offset += static_cast<long>(glyph.coverage.size());
                    }
                    masks << "{kCoverage + " << stored->second << ", " << glyph.coverage.size() << "}";
                }
                masks << "},\n";
            }
        }
        masks << "};\n";
        sets << "    {" << Shortest(ratio) << ", " << rasterizer.phases() << ", " << name << "},\n";
    }

    std::ostringstream source;
    source << "// Made by lumostake-make-glyph-table (raster/MakeGlyphTable.cpp) from " << argv[2]
           << "; do not edit.\n"
              "#include \"raster/ViewFont.h\"\n\n"
              "namespace lumostake {\n\n"
              "namespace {\n\n"
              "constexpr std::uint8_t kCoverage[] = {"
           << coverage.str() << "\n};\n\n"
           << masks.str() << "\nconstexpr PreparedGlyphs kSets[] = {\n"
           << sets.str() << "};\n\nconstexpr std::array<std::uint8_t, 256> kAdvances = {";
    Numbers advanceNumbers(source);
    for (int advance : advances) {
        advanceNumbers.Add(advance);
    }
    source << "\n};\n\n"
              "} // namespace\n\n"
              "std::span<const PreparedGlyphs> PreparedGlyphSets()\n{\n    return kSets;\n}\n\n"
              "const std::array<std::uint8_t, 256>& PreparedAdvances()\n{\n    return kAdvances;\n}\n\n"
              "} // namespace lumostake\n";

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << source.str();
    out.close();
    if (!out) {
        throw std::runtime_error(std::string("cannot write ") + argv[1]);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Main(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "lumostake-make-glyph-table: " << error.what() << "\n";
        return 1;
    }
}
