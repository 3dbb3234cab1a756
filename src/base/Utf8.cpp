/*
 * Converts between UTF-8 bytes and code points. Decode reads one sequence and moves the caller's
 * index, ToCodePoints runs it over a whole string and drops what it reports as broken, and Append
 * writes one code point back as bytes.
 */
#include "base/Utf8.h"

namespace Beatclash::Platform::Utf8 {

char32_t Decode(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `at` must be below text.size(), as this read has no bounds check.
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The length from the lead byte and the smallest value that length may carry: anything
    // below it is an overlong form (0xc0 0xaf for '/'), which would smuggle characters past
    // checks made on the bytes.
    int length = 0;
    char32_t smallest = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        smallest = 0x10000;
    }
    if (length == 0 || at + length > text.size()) {
        ++at;
        return BROKEN;
    }
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for two, three or four bytes. For
    // e2 82 ac the code grows from 2 to 0x82 to 0x20ac.
    char32_t code = lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xc0) != 0x80) {
            // Moving one byte lets the byte that broke the sequence be read as a lead itself: c3
            // 41 gives BROKEN, then 'A'.
            ++at;
            return BROKEN;
        }
        code = (code << 6) | (byte(at + k) & 0x3f);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return BROKEN;
    }
    at += length;
    return code;
}

void Append(char32_t code, std::string& out) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codes;
    // Enough room, since a code point takes at least one byte.
    codes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = Decode(text, at);
        if (code != BROKEN) codes += code;
    }
    return codes;
}

}  // namespace Beatclash::Platform::Utf8
