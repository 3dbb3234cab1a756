/*
 * Answers how large a picture is from a tab separated listing, so the picture itself is not
 * opened. The lookup without a listing passes on one parsed at first use; the other finds the path
 * there and compares the listed byte count with the file's before giving the size. PictureSizeLine
 * writes the format ParsePictureSizes reads, so the two must change together.
 */
#include "engine/render/KnownPictureSizes.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "platform/AssetRoots.h"

namespace Beatclash::Platform {
namespace {

template <typename Number>
bool ReadNumber(std::string_view field, Number& value) {
    const char* end = field.data() + field.size();
    const auto [at, error] = std::from_chars(field.data(), end, value);
    // Parsing stops at the first character that does not fit, so the whole field must be used up:
    // "12px" is refused, and so is a height followed by a carriage return.
    return error == std::errc() && at == end;
}

// Widths and heights are whole or have a few decimals: six digits keep them as parsed.
std::string Number(float value) {
    char text[32];
    // The six digits are significant ones, not decimals: 512.25 stays as it is, 1234.567 becomes
    // 1234.57. The fallback "0" makes a line the parser skips, since sizes must be above zero.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

const PictureSizeListing& Listing() {
    static std::once_flag once;
    static PictureSizeListing listing;
    std::call_once(once, [] {
        // Not there in a tree that was never built: every picture is then read.
        const auto file = ResolveAsset(PICTURE_SIZES_FILE);
        if (!file) return;
        std::ifstream in(*file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        listing = ParsePictureSizes(text);
    });
    return listing;
}

}  // namespace

PictureSizeListing ParsePictureSizes(std::string_view text) {
    PictureSizeListing listing;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        // The last line may lack a newline. Without this case npos + 1 would wrap to 0 and the
        // loop would read the same text for ever.
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
        std::string_view fields[4];
        int count = 0;
        for (; count < 4 && !line.empty(); ++count) {
            const std::size_t tab = line.find('\t');
            fields[count] = line.substr(0, tab);
            line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        }
        KnownPictureSize entry;
        // A fifth field leaves text in `line` and refuses the entry. Written as !(x > 0), the test
        // also refuses NaN, which from_chars can read, as it can infinity.
        if (count != 4 || !line.empty() || fields[0].empty() || !ReadNumber(fields[1], entry.bytes) ||
            !ReadNumber(fields[2], entry.size.x) || !ReadNumber(fields[3], entry.size.y) || !(entry.size.x > 0.0f) ||
            !(entry.size.y > 0.0f) || !std::isfinite(entry.size.x) || !std::isfinite(entry.size.y)) {
            continue;
        }
        // A path listed twice keeps its last entry.
        listing[std::string(fields[0])] = entry;
    }
    return listing;
}

std::string PictureSizeLine(std::string_view relative, std::uintmax_t bytes, Vec2 size) {
    return std::string(relative) + '\t' + std::to_string(bytes) + '\t' + Number(size.x) + '\t' + Number(size.y) + '\n';
}

std::optional<Vec2> KnownPictureSizeOf(std::string_view relative, const std::filesystem::path& file) {
    return KnownPictureSizeOf(Listing(), relative, file);
}

std::optional<Vec2> KnownPictureSizeOf(const PictureSizeListing& listing, std::string_view relative,
                                       const std::filesystem::path& file) {
    if (listing.empty()) return std::nullopt;
    const auto entry = listing.find(std::string(relative));
    if (entry == listing.end()) return std::nullopt;
    std::error_code error;
    // The overload with an error code does not throw; a file that cannot be measured counts as not
    // listed.
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error || bytes != entry->second.bytes) return std::nullopt;
    return entry->second.size;
}

}  // namespace Beatclash::Platform
