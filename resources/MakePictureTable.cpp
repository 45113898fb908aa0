// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: decodes the resources' pictures from their PNG files and
// writes them as ready 32-bit pixels in a C++ source that the program
// compiles in (see resources/Resources.h), so that showing them decodes
// nothing.
//
//   lumostake-make-picture-table OUTPUT NAME=FILE.png...

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    // 0xAARRGGBB a pixel, not premultiplied.
    std::vector<std::uint32_t> pixels;
    bool opaque = true;
};

// Every PNG colour type and depth as eight-bit red, green, blue and alpha;
// the file's own colours, with no gamma or colour correction.
Decoded Decode(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file == nullptr) {
        throw std::runtime_error("cannot read " + path);
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw std::runtime_error("out of memory");
    }
    // Everything the decoding fills in lives from before the jump point, so
    // that an error of the library's leaves nothing half made.
    Decoded decoded;
    std::vector<png_byte> bytes;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error(path + " is not a PNG file that can be read");
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    decoded.width = static_cast<int>(png_get_image_width(png, info));
    decoded.height = static_cast<int>(png_get_image_height(png, info));
    bytes.resize(static_cast<std::size_t>(decoded.width) * 4 * static_cast<std::size_t>(decoded.height));
    rows.reserve(static_cast<std::size_t>(decoded.height));
    for (int y = 0; y < decoded.height; ++y) {
        rows.push_back(bytes.data() + static_cast<std::size_t>(y) * 4 * static_cast<std::size_t>(decoded.width));
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        const std::uint32_t alpha = bytes[at + 3];
        decoded.opaque = decoded.opaque && alpha == 0xFF;
        decoded.pixels.push_back(alpha << 24 | std::uint32_t{bytes[at]} << 16 | std::uint32_t{bytes[at + 1]} << 8
            | std::uint32_t{bytes[at + 2]});
    }
    return decoded;
}

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

int Main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: lumostake-make-picture-table OUTPUT NAME=FILE.png...\n";
        return 2;
    }
    std::ostringstream arrays;
    std::ostringstream lookup;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw std::runtime_error("expected NAME=FILE.png: " + argument);
        }
        const std::string name = argument.substr(0, equals);
        const Decoded picture = Decode(argument.substr(equals + 1));
        const std::string array = "kPixels" + std::to_string(i - 2);
        arrays << "// " << name << ", " << picture.width << " x " << picture.height << ", from "
               << argument.substr(equals + 1) << "\nconstexpr std::uint32_t " << array << "[] = {";
        for (std::size_t p = 0; p < picture.pixels.size(); ++p) {
            arrays << (p % 8 == 0 ? "\n    " : " ") << Hex(picture.pixels[p]) << ",";
        }
        arrays << "\n};\n\n";
        lookup << "    if (name == \"" << name << "\") {\n        return PicturePixels{" << picture.width << ", "
               << picture.height << ", " << (picture.opaque ? "true" : "false") << ", " << array << "};\n    }\n";
    }

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Made by lumostake-make-picture-table (resources/MakePictureTable.cpp); do not edit.\n"
           "#include \"resources/Resources.h\"\n\n"
           "namespace lumostake {\n\n"
           "namespace {\n\n"
        << arrays.str()
        << "} // namespace\n\n"
           "PicturePixels PictureOf(std::string_view name)\n{\n"
        << lookup.str()
        << "    return {};\n}\n\n"
           "} // namespace lumostake\n";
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
        std::cerr << "lumostake-make-picture-table: " << error.what() << "\n";
        return 1;
    }
}
