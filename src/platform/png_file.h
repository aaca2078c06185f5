// Screens as PNG files: screenshots, and the golden screens of the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes RGB bytes, width x height x 3, as an 8-bit RGB PNG.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
// RGB bytes of an 8-bit RGB PNG; empty when the file is missing or of another kind.
std::vector<uint8_t> ReadPng(const std::string& path, int& width, int& height);

// RGBA bytes, width x height x 4, as the bytes of an 8-bit PNG with
// alpha; empty when it cannot be encoded.
std::string EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba);
// Any PNG as RGBA bytes; empty when the file is missing or no PNG.
std::vector<uint8_t> ReadPngRgba(const std::string& path, int& width, int& height);

}  // namespace platform
