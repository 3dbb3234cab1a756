// Where saved state lives: the command-line choice, the XDG defaults, creation, and the move
// of an older data folder's settings and journals.
#include "platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using Beatclash::Platform::DataDirectory;
namespace fs = std::filesystem;

TEST(DataDirectory, DefaultFollowsXdgDataHomeThenHome) {
    // An absolute data folder wins and gets the game's own folder name added. A null or empty
    // value counts as unset, and the path is then built from the home folder.
    EXPECT_EQ(DataDirectory::DefaultRoot("/xdg/data", "/home/p"), fs::path("/xdg/data/beatclash"));
    EXPECT_EQ(DataDirectory::DefaultRoot(nullptr, "/home/p"), fs::path("/home/p/.local/share/beatclash"));
    EXPECT_EQ(DataDirectory::DefaultRoot("", "/home/p"), fs::path("/home/p/.local/share/beatclash"));
    // A relative XDG_DATA_HOME is not valid and is ignored.
    EXPECT_EQ(DataDirectory::DefaultRoot("rel/data", "/home/p"), fs::path("/home/p/.local/share/beatclash"));
}

TEST(DataDirectory, EachFolderFollowsItsXdgVariableThenHome) {
    // One set of environment values and the three folders expected from it. Variables that a row
    // does not name keep the default of their field and count as unset.
    struct Case {
        DataDirectory::Environment environment;
        const char* data;
        const char* config;
        const char* state;
    };
    const Case cases[] = {
        {{.home = "/home/p"},
         "/home/p/.local/share/beatclash",
         "/home/p/.config/beatclash",
         "/home/p/.local/state/beatclash"},
        {{.dataHome = "/x/d", .configHome = "/x/c", .stateHome = "/x/s", .home = "/home/p"},
         "/x/d/beatclash",
         "/x/c/beatclash",
         "/x/s/beatclash"},
        // Relative or empty values are not valid and are ignored, each on its own.
        {{.dataHome = "d", .configHome = "", .stateHome = "/x/s", .home = "/home/p"},
         "/home/p/.local/share/beatclash",
         "/home/p/.config/beatclash",
         "/x/s/beatclash"},
        {{.dataHome = "/x/d", .configHome = "./c", .stateHome = "s/", .home = "/home/p"},
         "/x/d/beatclash",
         "/home/p/.config/beatclash",
         "/home/p/.local/state/beatclash"},
    };
    // The three folders are worked out independently, so one bad variable does not spoil the
    // others: in the third row only the state folder is absolute, and it is still used while the
    // other two fall back to home.
    for (const Case& c : cases) {
        const DataDirectory dir = DataDirectory::Default(c.environment);
        EXPECT_EQ(dir.Root(), fs::path(c.data));
        EXPECT_EQ(dir.ConfigRoot(), fs::path(c.config));
        EXPECT_EQ(dir.StateRoot(), fs::path(c.state));
        // The saved state goes with the data, the settings with the configuration and the journals
        // with the state. The last two hold only while no older copies lie in the data folder,
        // since such copies would be used in place.
        EXPECT_EQ(dir.StoreFile(), fs::path(c.data) / "store.sqlite3");
        EXPECT_EQ(dir.SettingsFile(), fs::path(c.config) / "settings.json");
        EXPECT_EQ(dir.JournalFile("ads.jsonl"), fs::path(c.state) / "ads.jsonl");
    }
}

TEST(DataDirectory, CommandLineOptionWinsInBothSpellings) {
    // The option is found among unrelated ones, and its value is the argument right after it. The
    // first number passed is the argument count and must match the array.
    const char* separate[] = {"beatclash", "--headless", "--data-dir", "/tmp/a", "--fps", "30"};
    EXPECT_EQ(DataDirectory::FromCommandLine(6, separate).Root(), fs::path("/tmp/a"));
    const char* joined[] = {"beatclash", "--data-dir=/tmp/b"};
    EXPECT_EQ(DataDirectory::FromCommandLine(2, joined).Root(), fs::path("/tmp/b"));
    EXPECT_EQ(DataDirectory::FromCommandLine(2, joined).StoreFile(), fs::path("/tmp/b/store.sqlite3"));
    // Everything goes in the one folder.
    EXPECT_EQ(DataDirectory::FromCommandLine(2, joined).SettingsFile(), fs::path("/tmp/b/settings.json"));
    EXPECT_EQ(DataDirectory::FromCommandLine(2, joined).JournalFile("analytics.jsonl"),
              fs::path("/tmp/b/analytics.jsonl"));
    // The option is the last argument, so there is nothing after it to read. The result is
    // compared with DefaultRoot() and not with a fixed path, because it depends on the environment
    // the test runs in.
    const char* none[] = {"beatclash", "--data-dir"};  // no value: the default
    EXPECT_EQ(DataDirectory::FromCommandLine(2, none).Root(), DataDirectory::DefaultRoot());
}

TEST(DataDirectory, IsCreatedOnFirstUseForItsOwnerOnly) {
    // mkdtemp replaces the X's in the string it is given, so the pattern has to be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "bc-datadir-XXXXXX").string();
    const fs::path base = mkdtemp(pattern.data());
    // Neither "nested" nor "beatclash" exists yet, so the missing parent has to be created too.
    const DataDirectory dir(base / "nested" / "beatclash");
    ASSERT_TRUE(dir.EnsureExists());
    EXPECT_TRUE(fs::is_directory(dir.Root()));
    // The mask leaves just the read, write and execute bits, so special mode bits cannot upset the
    // comparison with owner-only access (0700).
    EXPECT_EQ(fs::status(dir.Root()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(dir.EnsureExists());  // a second use finds it

    // The parent of this folder is made a plain file below, so the folder cannot be created.
    // EnsureExists must report that by returning false.
    const DataDirectory blocked(base / "file" / "beatclash");
    {
        std::FILE* f = std::fopen((base / "file").c_str(), "w");
        std::fclose(f);
    }
    EXPECT_FALSE(blocked.EnsureExists());
    fs::remove_all(base);
}

namespace {

// Sets up three separate folders under one temporary base, with only the data folder created. This
// is the state an older installation leaves: everything in one place, and the configuration and
// state folders still to be made by the move.
class OldDataFolder : public ::testing::Test {
 protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bc-olddata-XXXXXX").string();
        base_ = mkdtemp(pattern.data());
        dir_ = DataDirectory(base_ / "data", base_ / "config", base_ / "state");
        fs::create_directories(dir_.Root());
    }
    void TearDown() override { fs::remove_all(base_); }

    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    // A file that cannot be opened gives an empty text, so a comparison with non-empty contents
    // also proves that the file exists.
    static std::string Read(const fs::path& file) {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }

    fs::path base_;
    // Only a placeholder: the real folders depend on the temporary name, which is not known until
    // SetUp.
    DataDirectory dir_{""};
};

}  // namespace

TEST_F(OldDataFolder, SettingsAndJournalsMoveOnceAndTheSavedStateStays) {
    Write(dir_.Root() / "settings.json", R"({"environment":"DEV"})");
    Write(dir_.Root() / "ads.jsonl", "ad\n");
    Write(dir_.Root() / "analytics.jsonl", "event\n");
    Write(dir_.Root() / "analytics.1.jsonl", "older\n");
    Write(dir_.Root() / "store.sqlite3", "state");
    // Before the move the game reads the old copies where they are.
    EXPECT_EQ(dir_.SettingsFile(), dir_.Root() / "settings.json");
    EXPECT_EQ(dir_.JournalFile("ads.jsonl"), dir_.Root() / "ads.jsonl");

    const auto moved = dir_.MoveOldFiles();
    // The result names just the files that were moved, settings first and then the journals,
    // including the numbered analytics journal. The store is not among them because its place is
    // still the data folder.
    EXPECT_EQ(moved, (std::vector<std::string>{"settings.json", "ads.jsonl", "analytics.jsonl", "analytics.1.jsonl"}));
    EXPECT_EQ(Read(dir_.ConfigRoot() / "settings.json"), R"({"environment":"DEV"})");
    EXPECT_EQ(Read(dir_.StateRoot() / "ads.jsonl"), "ad\n");
    EXPECT_EQ(Read(dir_.StateRoot() / "analytics.jsonl"), "event\n");
    EXPECT_EQ(Read(dir_.StateRoot() / "analytics.1.jsonl"), "older\n");
    EXPECT_FALSE(fs::exists(dir_.Root() / "settings.json"));
    EXPECT_FALSE(fs::exists(dir_.Root() / "ads.jsonl"));
    EXPECT_EQ(Read(dir_.StoreFile()), "state");
    // The same object now gives the new paths, so the choice between old and new place is made
    // from the files present at each call and not fixed when the object is built.
    EXPECT_EQ(dir_.SettingsFile(), dir_.ConfigRoot() / "settings.json");
    EXPECT_EQ(dir_.JournalFile("analytics.jsonl"), dir_.StateRoot() / "analytics.jsonl");
    // The new folders are private, like the data folder.
    EXPECT_EQ(fs::status(dir_.StateRoot()).permissions() & fs::perms::all, fs::perms::owner_all);

    EXPECT_TRUE(dir_.MoveOldFiles().empty());  // once
}

TEST_F(OldDataFolder, NothingIsOverwrittenOrLost) {
    // A file already at its new place is the one read; the old copy is left alone.
    fs::create_directories(dir_.ConfigRoot());
    Write(dir_.ConfigRoot() / "settings.json", "new");
    Write(dir_.Root() / "settings.json", "old");
    // The journals' folder cannot be made (a file is in the way): the journal stays and is
    // written where it is.
    Write(base_ / "state", "not a folder");
    Write(dir_.Root() / "analytics.jsonl", "event\n");

    // Both files stay, for different reasons: the settings because their new place is taken, the
    // journal because its folder cannot be made. A failed move is not reported as moved.
    EXPECT_TRUE(dir_.MoveOldFiles().empty());
    EXPECT_EQ(Read(dir_.ConfigRoot() / "settings.json"), "new");
    EXPECT_EQ(Read(dir_.Root() / "settings.json"), "old");
    EXPECT_EQ(dir_.SettingsFile(), dir_.ConfigRoot() / "settings.json");
    EXPECT_EQ(Read(dir_.Root() / "analytics.jsonl"), "event\n");
    // With no copy at the new place, the old journal is still the one in use, so new entries join
    // the existing ones.
    EXPECT_EQ(dir_.JournalFile("analytics.jsonl"), dir_.Root() / "analytics.jsonl");
    EXPECT_EQ(Read(base_ / "state"), "not a folder");
}

TEST(DataDirectory, OneFolderHasNothingToMove) {
    std::string pattern = (fs::temp_directory_path() / "bc-onedata-XXXXXX").string();
    const fs::path base = mkdtemp(pattern.data());
    // Built from one path, the data, configuration and state folders are all the same. The
    // settings file is then already in its place and must not be listed as old, or the move would
    // have the same path as source and target.
    const DataDirectory dir(base);
    std::ofstream(base / "settings.json") << "{}";
    EXPECT_TRUE(dir.OldFiles().empty());
    EXPECT_TRUE(dir.MoveOldFiles().empty());
    EXPECT_EQ(dir.SettingsFile(), base / "settings.json");
    fs::remove_all(base);
}
