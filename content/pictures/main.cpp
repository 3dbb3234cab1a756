// beatclash-picture-sizes ASSETS OUT: lists the size of every SVG and PNG picture under the
// ASSETS folder into OUT (see KnownPictureSizes.h), sized by the same rules the game uses.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/KnownPictureSizes.h"
#include "engine/render/Sprite.h"

namespace fs = std::filesystem;
using namespace Beatclash::Platform;

namespace {

// Binary mode keeps the byte count exact on every platform. A file that cannot be opened gives an
// empty string.
std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: beatclash-picture-sizes ASSETS OUT\n";
        return 2;
    }
    const fs::path root = argv[1], out = argv[2];
    std::vector<std::string> lines;
    std::error_code error;
    // The error_code forms end the loop on a listing failure instead of throwing, which is why the
    // error is looked at again after it.
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const std::string extension = Lowered(it->path().extension().string());
        if (extension != ".svg" && extension != ".png") continue;
        const std::string bytes = ReadWhole(it->path());
        const auto size = PictureSizeFromBytes(bytes, extension == ".svg");
        if (!size) continue;  // the game reports it when a scene asks for it
        // Paths are relative to ASSETS with forward slashes, so the listing does not depend on
        // where the folder lies or on the platform.
        lines.push_back(PictureSizeLine(fs::relative(it->path(), root).generic_string(), bytes.size(), *size));
    }
    if (error) {
        std::cerr << "beatclash-picture-sizes: cannot list " << root << ": " << error.message() << "\n";
        return 1;
    }
    // Directory order is unspecified; sorting makes the same pictures give the same listing.
    std::sort(lines.begin(), lines.end());
    std::string listing;
    // Nothing is put between entries, so any line ending has to come from PictureSizeLine.
    for (const std::string& line : lines) listing += line;
    fs::create_directories(out.parent_path());
    const fs::path temporary = out.string() + ".part";
    {
        // The enclosing block destroys the stream, and so closes the file, before the rename puts
        // it in place of OUT.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << listing;
        if (!file) {
            std::cerr << "beatclash-picture-sizes: cannot write " << temporary << "\n";
            return 1;
        }
    }
    fs::rename(temporary, out);
    return 0;
}
