// The catalogue document that `beatclash --catalogue` prints, over the fixture catalogue.
#include "CatalogueFixture.h"

#include "data/CatalogueError.h"
#include "data/CatalogueJson.h"

#include <fstream>

using namespace Beatclash::Data;
using nlohmann::ordered_json;

// Compares the JSON that CatalogueToJson builds, and the way CountChartNotes refuses a bad chart,
// with what the fixture catalogue and two inline texts should give. Entries are read by position,
// which ties the expectations to the order of the fixture files. ordered_json keeps members in the
// order they were added, so the section names can be compared as a sequence, and comparing whole
// objects checks the order of their members too.
TEST_F(CatalogueTest, TheDocumentListsEverySectionInOrder) {
    const ordered_json catalogue = CatalogueToJson();
    std::vector<std::string> sections;
    for (const auto& [name, value] : catalogue.items()) sections.push_back(name);
    EXPECT_EQ(sections,
              (std::vector<std::string>{"songs", "tabs", "openFromStart", "weeks", "opponents", "skins", "quests"}));

    const ordered_json& tutorial = catalogue["songs"][0];
    EXPECT_EQ(tutorial["id"], 0);
    EXPECT_EQ(tutorial["name"], "tutorial");
    EXPECT_EQ(tutorial["type"], "Normal");
    EXPECT_DOUBLE_EQ(tutorial["lengthSeconds"].get<double>(), 0.5);
    EXPECT_EQ(tutorial["charts"]["easy"], (ordered_json{{"playerNotes", 3}, {"opponentNotes", 2}, {"holds", 1}}));
    EXPECT_EQ(tutorial["charts"]["hard"], (ordered_json{{"playerNotes", 4}, {"opponentNotes", 1}, {"holds", 2}}));

    const ordered_json& lantern = catalogue["songs"][1];
    EXPECT_TRUE(lantern["lengthSeconds"].is_null());  // names no audio
    EXPECT_EQ(lantern["isCutNote"], true);
    EXPECT_EQ(lantern["isCutNoteHorizon"], true);
    // A difficulty without a chart gets no key at all, unlike the missing length above, which is
    // present as null.
    EXPECT_EQ(lantern["charts"].size(), 1u);
    // Lanes 0-3 of a section that is not the player's are the opponent's.
    EXPECT_EQ(lantern["charts"]["normal"], (ordered_json{{"playerNotes", 1}, {"opponentNotes", 2}, {"holds", 0}}));
    EXPECT_FALSE(catalogue["songs"][2]["charts"].contains("easy"));

    // A braced list becomes an object when all its elements are pairs that start with a string,
    // and an array otherwise. Each song here is such a list of pairs, while the braces around the
    // two songs hold objects, so "songs" is an array.
    EXPECT_EQ(catalogue["tabs"][1], (ordered_json{{"name", "Classic"},
                                                  {"songs",
                                                   {{{"name", "Ember Road"}, {"cost", 500}, {"opponent", "Boss05"}},
                                                    {{"name", "Glass"}, {"cost", 0}, {"opponent", "Boss01"}}}}}));
    EXPECT_EQ(catalogue["openFromStart"], (ordered_json{"tutorial", "glass"}));
    EXPECT_EQ(
        catalogue["weeks"][0],
        (ordered_json{
            {"id", 0}, {"type", "Normal"}, {"songs", {"tutorial", "Lantern"}}, {"opponents", {"Boss00", "Boss01"}}}));
    // The id is the position in the list, not the number in the name: Boss05 is the third entry
    // and has id 2.
    EXPECT_EQ(catalogue["opponents"][2], (ordered_json{{"id", 2}, {"name", "Boss05"}, {"display", "Tide"}}));
    EXPECT_EQ(catalogue["skins"][4],
              (ordered_json{{"id", 4}, {"name", "Skin_Star"}, {"cost", 50}, {"type", "LuckyWheel"}}));
    EXPECT_EQ(catalogue["quests"][1], (ordered_json{{"id", 1}, {"amount", 3}, {"title", "QUEST_SPIN_WHEEL"}}));
}

TEST_F(CatalogueTest, ABrokenChartIsAnErrorNamingTheChart) {
    // EXPECT_THROW looks at the type alone, so the inner handler checks the message and then
    // rethrows for the macro to see.
    EXPECT_THROW(
        {
            try {
                CountChartNotes(R"({"song": {"notes": [{"mustHitSection": true, "sectionNotes": [[100, 2]]}]}})",
                                "Song/x/x.json");
            } catch (const CatalogueError& error) {
                // A search from the end limited to position 0 matches only at the start, so the
                // chart's path must be the first thing in the message.
                EXPECT_EQ(std::string(error.what()).rfind("Song/x/x.json: ", 0), 0u) << error.what();
                throw;
            }
        },
        CatalogueError);
    // The text above is valid JSON with unusable content, while this one isn't JSON at all; both
    // must end in the same error type.
    EXPECT_THROW(CountChartNotes("not a chart", "Song/y/y.json"), CatalogueError);
}
