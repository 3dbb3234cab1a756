// Where saved state lives: the command-line choice, the XDG default, creation.
#include "platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

using Beatclash::Platform::DataDirectory;
namespace fs = std::filesystem;

TEST(DataDirectory, DefaultFollowsXdgDataHomeThenHome) {
    EXPECT_EQ(DataDirectory::DefaultRoot("/xdg/data", "/home/p"), fs::path("/xdg/data/beatclash"));
    EXPECT_EQ(DataDirectory::DefaultRoot(nullptr, "/home/p"), fs::path("/home/p/.local/share/beatclash"));
    // An empty XDG_DATA_HOME counts as unset and falls back to the home directory.
    EXPECT_EQ(DataDirectory::DefaultRoot("", "/home/p"), fs::path("/home/p/.local/share/beatclash"));
    // A relative XDG_DATA_HOME is not valid and is ignored.
    EXPECT_EQ(DataDirectory::DefaultRoot("rel/data", "/home/p"), fs::path("/home/p/.local/share/beatclash"));
}

TEST(DataDirectory, CommandLineOptionWinsInBothSpellings) {
    // The option is found among others, and its value is the argument that follows it.
    const char* separate[] = {"beatclash", "--headless", "--data-dir", "/tmp/a", "--fps", "30"};
    EXPECT_EQ(DataDirectory::FromCommandLine(6, separate).Root(), fs::path("/tmp/a"));
    const char* joined[] = {"beatclash", "--data-dir=/tmp/b"};
    EXPECT_EQ(DataDirectory::FromCommandLine(2, joined).Root(), fs::path("/tmp/b"));
    EXPECT_EQ(DataDirectory::FromCommandLine(2, joined).StoreFile(), fs::path("/tmp/b/store.sqlite3"));
    // This array ends at the option, without the closing null that main's argv has, so the parser
    // must check the count before it reads a value.
    const char* none[] = {"beatclash", "--data-dir"};  // no value: the default
    EXPECT_EQ(DataDirectory::FromCommandLine(2, none).Root(), DataDirectory::DefaultRoot());
}

TEST(DataDirectory, IsCreatedOnFirstUseForItsOwnerOnly) {
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer.
    std::string pattern = (fs::temp_directory_path() / "bc-datadir-XXXXXX").string();
    const fs::path base = mkdtemp(pattern.data());
    // Neither of the two levels exists yet, so the parent has to be created as well.
    const DataDirectory dir(base / "nested" / "beatclash");
    ASSERT_TRUE(dir.EnsureExists());
    EXPECT_TRUE(fs::is_directory(dir.Root()));
    EXPECT_EQ(fs::status(dir.Root()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(dir.EnsureExists());  // a second use finds it

    // A regular file takes the place of the parent directory, so nothing can be created below it.
    // EnsureExists reports this by returning false and does not throw.
    const DataDirectory blocked(base / "file" / "beatclash");
    {
        std::FILE* f = std::fopen((base / "file").c_str(), "w");
        std::fclose(f);
    }
    EXPECT_FALSE(blocked.EnsureExists());
    fs::remove_all(base);
}
