// The game's folders form layers: each includes only itself and the folders below it, so no
// two folders depend on each other and the engine (platform) knows nothing of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. A folder may include any folder listed before it. `services/` holds the
// analytics sink interface that state code reports through; it sits beside the layers.
const std::vector<std::string> LAYERS = {"platform", "chart",   "persistence", "data",
                                         "options",  "economy", "ads",         "gameplay"};
const std::set<std::string> BESIDE_THE_LAYERS = {"services"};

struct Upward {
    std::string file;
    std::string included;
};

std::vector<Upward> UpwardIncludes(const fs::path& src) {
    std::map<std::string, std::size_t> rank;
    for (std::size_t i = 0; i < LAYERS.size(); ++i) rank[LAYERS[i]] = i;
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+)/[^"]+")re");
    std::vector<Upward> found;
    for (const auto& layer : LAYERS) {
        const fs::path folder = src / layer;
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, match, include)) continue;
                const std::string target = match[1];
                if (BESIDE_THE_LAYERS.count(target)) continue;
                const auto it = rank.find(target);
                // Anything outside the layered folders (ui, app, ...) sits above all of them.
                if (it == rank.end() || it->second > rank[layer]) {
                    found.push_back({fs::relative(entry.path(), src).string(), line});
                }
            }
        }
    }
    return found;
}

TEST(IncludeLayersTest, EveryFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
    for (const auto& upward : UpwardIncludes(fs::path(BEATCLASH_SOURCE_DIR) / "src")) {
        ADD_FAILURE() << upward.file << " reaches up: " << upward.included;
    }
}

// The check itself: a small tree with one include going the wrong way is caught, and the
// allowed directions are not.
TEST(IncludeLayersTest, AnIncludeGoingUpIsFoundAndOnesGoingDownAreNot) {
    const fs::path root = fs::path(BEATCLASH_BINARY_DIR) / "tree-layers-fixture";
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("persistence/Store.h", "#include \"platform/Log.h\"\n#include \"services/Sink.h\"\n");
    write("economy/Rules.cpp", "#include \"economy/Rules.h\"\n#include \"data/Song.h\"\n");
    write("data/Song.h", "#include \"persistence/Store.h\"\n  #  include \"economy/Rules.h\"\n");
    write("platform/Scenes.h", "#include \"ui/home/Names.h\"\n");
    const auto found = UpwardIncludes(root);
    std::set<std::string> files;
    for (const auto& upward : found) files.insert(upward.file);
    EXPECT_EQ(files, (std::set<std::string>{"data/Song.h", "platform/Scenes.h"}));
    EXPECT_EQ(found.size(), 2u);
    fs::remove_all(root);
}

}  // namespace
