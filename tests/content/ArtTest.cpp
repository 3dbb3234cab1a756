// The battle art: every picture the game asks for exists and is drawn only with what the
// game's SVG loader understands.
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Beatclash::Platform::XmlDocument;
using Beatclash::Platform::XmlNode;

// Built from the source directory given at compile time, so the tests do not depend on the
// directory they are started from.
const fs::path ASSETS = fs::path(BEATCLASH_SOURCE_DIR) / "assets";

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<fs::path> ArtFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS / "art")) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    return files;
}

// Visits a node before its children, in document order, and the root itself is included.
void Walk(const XmlNode& node, const std::function<void(const XmlNode&)>& visit) {
    visit(node);
    for (const auto& child : node.Children()) Walk(child, visit);
}

TEST(Art, EveryPictureOfTheBattleExists) {
    // With the loops below this makes 67 paths: 10 listed here, 10 for each of the four lanes, 4
    // ratings, 6 grades, 4 faces and 3 random backgrounds.
    std::vector<std::string> wanted{"art/notes/hold_opponent.svg",
                                    "art/notes/hold_end_opponent.svg",
                                    "art/hud/health_bar.svg",
                                    "art/hud/health_bar_player.svg",
                                    "art/hud/health_bar_opponent.svg",
                                    "art/hud/title_frame.svg",
                                    "art/icons/coin.svg",
                                    "art/icons/heart.svg",
                                    "art/effects/hit.svg",
                                    "art/backgrounds/plain.svg"};
    for (const char* lane : {"left", "down", "up", "right"}) {
        for (const char* pattern : {"arrow_%s", "arrow_%s_opponent", "receptor_%s", "receptor_%s_pressed", "hold_%s",
                                    "hold_end_%s", "hold_%s_pressed", "hold_end_%s_pressed"}) {
            // Each pattern holds exactly one %s for the lane. The longest result, such as
            // receptor_right_pressed, has 22 characters; snprintf would cut a name of 64 or more,
            // and the test would then look for the wrong file.
            char name[64];
            std::snprintf(name, sizeof name, pattern, lane);
            wanted.push_back(std::string("art/notes/") + name + ".svg");
        }
        wanted.push_back(std::string("art/effects/hit_") + lane + ".svg");
        wanted.push_back(std::string("art/hud/hold_highlight_") + lane + ".svg");
    }
    for (const char* rating : {"sick", "good", "bad", "shit"})
        wanted.push_back(std::string("art/ratings/") + rating + ".svg");
    for (const char* grade : {"S", "A", "B", "C", "D", "F"})
        wanted.push_back(std::string("art/grades/") + grade + ".svg");
    for (const char* face : {"normal", "losing", "happy", "sad"})
        wanted.push_back(std::string("art/icons/player_") + face + ".svg");
    for (int i = 1; i <= 3; ++i) wanted.push_back("art/backgrounds/random_" + std::to_string(i) + ".svg");
    for (const auto& path : wanted) EXPECT_TRUE(fs::is_regular_file(ASSETS / path)) << path;
}

TEST(Art, PicturesUseOnlyWhatTheSvgLoaderDraws) {
    const std::set<std::string> elements{"svg",     "defs", "g",        "path",    "rect",           "circle",
                                         "ellipse", "line", "polyline", "polygon", "linearGradient", "radialGradient",
                                         "stop"};
    const std::set<std::string> forbiddenAttributes{"style", "class", "filter", "mask", "clip-path"};
    // Matches a whole value such as "50%" or "-10%"; a bare "1" or "0.5" does not pass.
    const std::regex percent(R"(^-?[0-9.]+%$)");
    // Captures the id inside a paint reference: "url(#glow)" gives "glow".
    const std::regex reference(R"(url\(#([A-Za-z0-9_-]+)\))");
    auto files = ArtFiles();
    // Without a lower bound, an empty or moved folder would let the loop below pass with nothing
    // checked.
    ASSERT_GE(files.size(), 60u);
    for (const auto& path : files) {
        auto document = XmlDocument::Parse(ReadFile(path));
        ASSERT_TRUE(document.has_value()) << path;
        XmlNode root = document->Root();
        ASSERT_EQ(root.Name(), "svg") << path;
        auto viewBox = root.Attribute("viewBox");
        ASSERT_TRUE(viewBox.has_value()) << path << " needs a viewBox to scale crisply";
        double x, y, w, h;
        // Reads four numbers separated by blanks: "0 0 64 32" gives a width of 64 and a height of
        // 32. Only the size has to be positive; the origin may lie anywhere.
        std::istringstream(*viewBox) >> x >> y >> w >> h;
        EXPECT_GT(w, 0) << path;
        EXPECT_GT(h, 0) << path;

        // Both sets are filled during the whole walk and compared afterwards, because a shape may
        // refer to a gradient that is defined further down in the file.
        std::set<std::string> gradients, used;
        int shapes = 0;
        Walk(root, [&](const XmlNode& node) {
            const std::string name = node.Name();
            EXPECT_TRUE(elements.count(name)) << path << " uses <" << name << ">";
            for (const auto& attribute : forbiddenAttributes) {
                EXPECT_FALSE(node.Attribute(attribute).has_value()) << path << " uses " << attribute;
            }
            // Lines and polylines are allowed but not counted, so a picture made of nothing else
            // fails the test for having no shapes.
            if (name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "polygon")
                ++shapes;
            if (name == "linearGradient") {
                gradients.insert(node.Attribute("id").value_or(""));
                // The loader reads a bare "1" in bounding-box units as one user unit.
                if (node.Attribute("gradientUnits").value_or("") != "userSpaceOnUse") {
                    for (const char* coordinate : {"x1", "y1", "x2", "y2"}) {
                        auto value = node.Attribute(coordinate);
                        // A coordinate that is left out is fine, since the standard gives it a
                        // default.
                        if (value) {
                            EXPECT_TRUE(std::regex_match(*value, percent))
                                << path << " " << coordinate << "=" << *value;
                        }
                    }
                }
            }
            for (const char* paint : {"fill", "stroke"}) {
                std::smatch match;
                // The match keeps iterators into this string, so the string has to be a named
                // local that outlives it. Plain colours and missing paints do not match and add
                // nothing.
                std::string value = node.Attribute(paint).value_or("");
                if (std::regex_search(value, match, reference)) used.insert(match[1]);
            }
        });
        EXPECT_GT(shapes, 0) << path << " draws nothing";
        for (const auto& id : used) EXPECT_TRUE(gradients.count(id)) << path << " refers to a missing #" << id;
    }
}

}  // namespace
