// The source folders form layers: each includes only itself and the folders below it, so no
// two folders depend on each other, the engine knows nothing of the game, and only the lower
// rooms include the outside libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. A folder may include itself and any folder listed before it. Every folder of
// src/ that holds code is listed here, or sits inside one that is (chart/tool is part of chart),
// so a new folder has to be given its place.
const std::vector<std::string> LAYERS = {"base",
                                         "platform",
                                         "engine/core",
                                         "engine/render",
                                         "engine/audio",
                                         "engine/resources",
                                         "engine/ui",
                                         "engine/skeleton",
                                         "engine/motion",
                                         "engine/display",
                                         "engine/automation",
                                         "sdk",
                                         "chart",
                                         "persistence",
                                         "data",
                                         "options",
                                         "economy",
                                         "services",
                                         "ads",
                                         "promo",
                                         "gameplay",
                                         "ui/home",
                                         "ui/gameplay",
                                         "devtools",
                                         "server",
                                         "app"};

// The rooms that may include the outside libraries below. Everything above them reaches the
// machine through their headers.
const std::set<std::string> MAY_INCLUDE_OUTSIDE_LIBRARIES = {"base", "platform", "engine"};
const std::regex OUTSIDE_LIBRARY(
    R"re(^\s*#\s*include\s*<(SDL[^>]*|sqlite3\.h|curl/[^>]*|pugixml\.hpp|unicode/[^>]*|fribidi[^>]*|hb[^>]*|harfbuzz/[^>]*|fontconfig/[^>]*|vorbis/[^>]*|soxr\.h|zlib\.h)>)re");

bool IsCode(const fs::path& file) {
    const auto ext = file.extension();
    return ext == ".h" || ext == ".cpp";
}

// The listed layer a folder (relative to src, with '/') belongs to: the longest listed prefix.
std::optional<std::string> LayerOf(const std::string& folder) {
    std::optional<std::string> best;
    for (const auto& layer : LAYERS) {
        if ((folder == layer || folder.rfind(layer + "/", 0) == 0) && (!best || layer.size() > best->size())) {
            best = layer;
        }
    }
    return best;
}

struct Finding {
    std::string file;
    std::string line;
};

struct TreeReport {
    std::vector<Finding> upward;            // an include of a folder above (or beside) its own
    std::vector<Finding> outsideLibraries;  // an outside library included above the lower rooms
    std::set<std::string> unplacedFolders;  // folders with code that no layer covers
};

TreeReport ReadTree(const fs::path& src) {
    std::map<std::string, std::size_t> rank;
    for (std::size_t i = 0; i < LAYERS.size(); ++i) rank[LAYERS[i]] = i;
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+(?:/[a-z]+)*)/[A-Za-z0-9_]+\.h")re");
    TreeReport report;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || !IsCode(entry.path())) continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        const std::string folder = fs::relative(entry.path().parent_path(), src).generic_string();
        const auto layer = LayerOf(folder);
        if (!layer) {
            report.unplacedFolders.insert(folder);
            continue;
        }
        const std::string room = layer->substr(0, layer->find('/'));
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, OUTSIDE_LIBRARY) && !MAY_INCLUDE_OUTSIDE_LIBRARIES.count(room)) {
                report.outsideLibraries.push_back({file, line});
            }
            if (!std::regex_search(line, match, include)) continue;
            const auto target = LayerOf(match[1]);
            if (!target || rank[*target] > rank[*layer]) report.upward.push_back({file, line});
        }
    }
    return report;
}

TEST(IncludeLayersTest, EveryFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
    const auto report = ReadTree(fs::path(BEATCLASH_SOURCE_DIR) / "src");
    for (const auto& folder : report.unplacedFolders) ADD_FAILURE() << "src/" << folder << " has no place in LAYERS";
    for (const auto& up : report.upward) ADD_FAILURE() << up.file << " reaches up: " << up.line;
    for (const auto& out : report.outsideLibraries) {
        ADD_FAILURE() << out.file << " includes an outside library above the engine: " << out.line;
    }
}

// The check itself: a small tree with includes going the wrong way, an outside library in game
// code and an unlisted folder is caught, and the allowed directions are not.
TEST(IncludeLayersTest, WrongWaysAreFoundAndAllowedOnesAreNot) {
    const fs::path root = fs::path(BEATCLASH_BINARY_DIR) / "tree-layers-fixture";
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("persistence/Store.h", "#include \"platform/Log.h\"\n#include \"engine/core/Clock.h\"\n");
    write("economy/Rules.cpp",
          "#include \"economy/Rules.h\"\n#include \"data/Song.h\"\n#include <nlohmann/json.hpp>\n");
    write("data/Song.h", "#include \"persistence/Store.h\"\n  #  include \"economy/Rules.h\"\n");
    write("engine/core/Scene.h", "#include \"engine/ui/Canvas.h\"\n#include <SDL.h>\n");
    write("engine/ui/Canvas.h", "#include \"engine/core/Scene.h\"\n#include \"ui/home/Names.h\"\n");
    write("chart/tool/Main.cpp", "#include \"chart/Song.h\"\n");
    write("gameplay/Draw.cpp", "#include <SDL_ttf.h>\n");
    write("attic/Old.cpp", "#include \"base/Log.h\"\n");
    const auto report = ReadTree(root);
    std::set<std::string> upward, outside;
    for (const auto& up : report.upward) upward.insert(up.file);
    for (const auto& out : report.outsideLibraries) outside.insert(out.file);
    EXPECT_EQ(upward, (std::set<std::string>{"data/Song.h", "engine/core/Scene.h", "engine/ui/Canvas.h"}));
    EXPECT_EQ(outside, (std::set<std::string>{"gameplay/Draw.cpp"}));
    EXPECT_EQ(report.unplacedFolders, (std::set<std::string>{"attic"}));
    fs::remove_all(root);
}

}  // namespace
