/*
 * Converts between packed pixel rows in memory and PNG data, through two libpng interfaces. The
 * RGB pair works row by row, with libpng errors jumping back to a setjmp. The RGBA pair uses the
 * simplified png_image calls, which report failure by return value. Readers signal failure with an
 * empty vector, the encoder with an empty string.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>

namespace platform {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The direct setjmp call yields zero and writing goes on; a later libpng error returns here
    // with a nonzero value, so this branch cleans up for every step below. A partly written file
    // stays at the path.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed without padding: at width 320, row 2 starts at byte 2 * 320 * 3 = 1920.
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(&rgb[size_t(y) * width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so a full disk may show only here.
    return std::fclose(f) == 0;
}

namespace {

// libpng reports a damaged file by a long jump back to the setjmp: this
// frame holds nothing with a destructor and changes no local the jump
// returns to, and the rows grow in the caller's vector, which a jump leaves
// whole.
bool ReadPngRows(FILE* f, std::vector<uint8_t>& rgb, int& width, int& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    // Another colour type or depth leaves rgb empty but still returns true, with width and height
    // already set.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
        rgb.resize(size_t(width) * size_t(height) * 3);
        for (int y = 0; y < height; ++y) png_read_row(png, &rgb[size_t(y) * size_t(width) * 3], nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> ReadPng(const std::string& path, int& width, int& height) {
    std::vector<uint8_t> rgb;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return rgb;
    // Damage midway leaves the vector at full size with only some rows filled, so it is emptied.
    if (!ReadPngRows(f, rgb, width, height)) rgb.clear();
    std::fclose(f);
    return rgb;
}

std::string EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t length = 0;
    // With a null buffer this call only measures, setting length for the allocation.
    if (!png_image_write_to_memory(&image, nullptr, &length, 0, rgba.data(), 0, nullptr)) return {};
    std::string bytes(length, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &length, 0, rgba.data(), 0, nullptr)) return {};
    bytes.resize(length);
    return bytes;
}

std::vector<uint8_t> ReadPngRgba(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Must precede PNG_IMAGE_SIZE, which counts channels from the format: 10 x 5 pixels need 200
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    width = int(image.width);
    height = int(image.height);
    return rgba;
}

}  // namespace platform
