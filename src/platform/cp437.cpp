/*
 * Both directions share one iconv loop, which cuts the text into characters and appends each one
 * that converts. UTF-8 input is cut by lead byte, code page input byte by byte.
 */
#include "platform/cp437.h"

#include <iconv.h>


namespace platform {

namespace {

// Converts one character at a time so that a character without a
// counterpart is dropped instead of ending the conversion.
std::string Convert(const char* to, const char* from, std::string_view text, bool utf8Input) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    // Without a converter for this pair, only the ASCII characters are kept.
    if (cd == iconv_t(-1)) {
        for (char c : text)
            if (static_cast<unsigned char>(c) < 128) out += c;
        return out;
    }
    size_t at = 0;
    while (at < text.size()) {
        size_t length = 1;
        if (utf8Input) {
            unsigned char lead = static_cast<unsigned char>(text[at]);
            // A lead byte of 0xC3 takes two bytes. A stray continuation byte counts as one, fails
            // to convert and is dropped.
            length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            // A sequence cut off at the end of the text must not be read past it.
            if (at + length > text.size()) length = text.size() - at;
        }
        char in[4], buffer[8];
        text.copy(in, length, at);
        char* inPtr = in;
        char* outPtr = buffer;
        size_t inLeft = length, outLeft = sizeof buffer;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)) out.append(buffer, size_t(outPtr - buffer));
        // Resets the converter, so a failed character leaves no state for the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        at += length;
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) { return Convert("IBM437", "UTF-8", utf8, true); }

std::string Cp437ToUtf8(std::string_view cp437) { return Convert("UTF-8", "IBM437", cp437, false); }

}  // namespace platform
