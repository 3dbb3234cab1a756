// The real game given inputs that used to crash it, hang it or report success for output it
// never wrote: each ends at once with its message and the exit code the README lists.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built programs through the shell on awkward files and arguments, and compares exit
// codes, messages and what is left on disk. Every test gets an emptied folder that is also the
// program's working directory, so the relative names in the arguments land there. Game adds the
// headless flags and the asset folder to Run, which builds the command and collects the outcome.
// In these tests 1 marks a file that could not be used, 2 a refused script or argument, and 3 a
// data folder in use.
struct Outcome {
    bool exitedNormally = false;
    int exitCode = -1;
    std::string errors;
};

class BadInputsTest : public ::testing::Test {
 protected:
    // The folder is cleared before the test and not after it, so its files can be looked at after
    // a failure and old ones cannot satisfy a check. Clearing also lets mkfifo and the symlinks be
    // made again, as both fail on a name that exists.
    void SetUp() override {
        dir_ = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "bad-inputs" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    // A cap on the program's memory, as a prefix of its command. AddressSanitizer reserves
    // terabytes of address space for its shadow memory, so under it the address space cannot
    // be capped: the sanitizer's own allocator refuses the large allocation instead, and the
    // resident memory is capped.
    static std::string MemoryLimit(long maxMemoryKiB) {
        if (maxMemoryKiB <= 0) return "";
#if defined(__SANITIZE_ADDRESS__)
        const std::string mib = std::to_string(maxMemoryKiB / 1024);
        return "export ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=" + mib + ":hard_rss_limit_mb=" + mib +
               "\" && ";
#else
        return "ulimit -v " + std::to_string(maxMemoryKiB) + " && ";
#endif
    }

    // Runs a program of the build in the test's folder. `timeout` turns a hang into a failure
    // (exit 124) instead of a stuck test run.
    // `maxMemoryKiB` caps the program's address space, so that a runaway allocation fails.
    Outcome Run(const std::string& program, const std::string& arguments, std::string output = "",
                long maxMemoryKiB = 0) const {
        const fs::path err = dir_ / "stderr.txt";
        if (output.empty()) output = (dir_ / "stdout.txt").string();
        const std::string limit = MemoryLimit(maxMemoryKiB);
        const std::string command = "cd " + dir_.string() + " && " + limit + "timeout 120 " +
                                    std::string(BEATCLASH_BINARY_DIR) + program + " " + arguments + " 2> " +
                                    err.string() + " > " + output;
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        Outcome outcome;
        outcome.exitedNormally = WIFEXITED(status);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return outcome;
    }
    Outcome Game(const std::string& arguments) const {
        return Run("/src/app/beatclash",
                   "--headless --assets " + std::string(BEATCLASH_SOURCE_DIR) + "/assets " + arguments);
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Nested(3) gives "[[[]]]": valid JSON whose only difficulty is its depth, which would exhaust the
// stack of a parser that recursed without a limit.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(BadInputsTest, EachBadInputEndsWithItsMessageAndExitCode) {
    Write("deep-script.json", "{\"steps\": " + Nested(100000) + "}");
    Write("endless-wait.json", R"({"steps": [{"wait": 1e308}]})");
    Write("wide-lane.json", R"({"events": [{"t": 100, "lane": 4294967296, "down": true}]})");
    Write("shot-nowhere.json", R"({"steps": [{"wait": 0.1}, {"screenshot": "no/such/folder/a.png"}, {"wait": 0.1}]})");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_directories(dir_ / "a-folder");

    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        const char* message;
    };
    const std::string play = "--data-dir data --play tutorial --autoplay --fps 1000 ";
    const Case cases[] = {
        {"a folder as the chart", play + "--chart a-folder --report -", 1, "is a folder"},
        {"a device as the chart", play + "--chart /dev/zero --report -", 1, "not a regular file"},
        {"a FIFO as the replay", play + "--input fifo --report -", 1, "not a regular file"},
        {"a device as the replay", play + "--input /dev/zero --report -", 1, "not a regular file"},
        {"a lane past 32 bits", play + "--input wide-lane.json --report -", 1, "lane must be 0-3"},
        {"a report to a full device", play + "--report /dev/full", 1, "cannot write /dev/full"},
        {"a report into a missing folder", play + "--report no/such/folder/r.json", 1, "cannot write no/such/folder"},
        {"a screenshot to a full device", "--data-dir data --screenshot /dev/full --at 0.5", 1, "/dev/full"},
        {"a failed screenshot step", "--data-dir data --script shot-nowhere.json", 1, "could not be written"},
        {"a script nested 100000 deep", "--data-dir data --script deep-script.json", 2, "nested deeper"},
        {"a wait of 1e308 seconds", "--data-dir data --script endless-wait.json", 2, "\"wait\" wants seconds"},
        {"a screenshot hours away", "--data-dir data --screenshot a.png --at 1e7", 2, "--at wants seconds"},
        {"a frame log to a full device", play + "--report r.json --frame-log /dev/full", 1,
         "the frame log /dev/full could not be written: No space left on device"},
    };
    for (const Case& c : cases) {
        const Outcome run = Game(c.arguments);
        EXPECT_TRUE(run.exitedNormally) << c.name << ": killed by a signal\n" << run.errors;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << ":\n" << run.errors;
    }
}

TEST_F(BadInputsTest, AChartWhoseLastNoteIsFarAwayCostsNothingUntilItIsDue) {
    // A chart of our own with one note hours away, one hundred days away, and past a 32-bit
    // millisecond count: it plays over silence that is only a length.
    for (const char* far : {"1.08e7", "8.64e9", "1e10"}) {
        // Names the distance in every failure below. In milliseconds, 1.08e7 is 3 hours, 8.64e9 is
        // 100 days and 1e10 is about 116 days, beyond the 4294967295 that an unsigned 32-bit count
        // can hold.
        SCOPED_TRACE(far);
        // `far` is spliced in as a bare JSON number. The first note, at 1000 ms, is due before the
        // screenshot at 3 seconds, and the second lies far behind it.
        Write("far.json", std::string(R"({"song": {"song": "far", "bpm": 100, "speed": 1, "needsVoices": false,)") +
                              R"("player1": "hero", "player2": "rival", "notes": [{"mustHitSection": true,)" +
                              R"("lengthInSteps": 16, "sectionNotes": [[1000, 0, 0], [)" + far + R"(, 1, 0]]}]}})");
        // Runs without a memory limit and comes first, which establishes that the chart is valid,
        // so a failure of the game cannot be blamed on the file.
        const Outcome check = Run("/src/chart/tool/beatclash-chart", "check far.json");
        EXPECT_EQ(check.exitCode, 0) << "the checker accepts it, and so must the game\n" << check.errors;
        // Under a 4 GiB address-space limit a buffer for the whole song (11 GB for 3e7 ms) fails.
        const Outcome run = Run("/src/app/beatclash",
                                "--headless --assets " + std::string(BEATCLASH_SOURCE_DIR) +
                                    "/assets --data-dir data --play far --chart far.json --autoplay "
                                    "--screenshot shot.png --at 3",
                                "", 4L << 20);
        // The limit passed above is 4L << 20 = 4194304 KiB, which is 4 GiB.
        EXPECT_TRUE(run.exitedNormally) << run.errors;
        EXPECT_EQ(run.exitCode, 0) << run.errors;
    }
}

// The data folder's own settings file that cannot be read leaves the defaults and the game
// starts; a file named with --settings that cannot be read stops the run with its reason,
// since whoever named it wants those settings and not the defaults.
TEST_F(BadInputsTest, SettingsThatCannotBeRead) {
    fs::create_directories(dir_ / "deep");
    Write("deep/settings.json", "{\"a\": " + Nested(100000) + "}");
    Write("list.json", "[1, 2]");
    Write("broken.json", "{\"key\": \"secret");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);

    const Outcome own = Game("--data-dir deep --screenshot shot.png --at 0.5");
    EXPECT_EQ(own.exitCode, 0) << own.errors;
    EXPECT_NE(own.errors.find("nested deeper"), std::string::npos) << own.errors;
    EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
    fs::remove(dir_ / "shot.png");

    struct Case {
        const char* file;
        const char* message;
    };
    const Case named[] = {
        {"no-such.json", "--settings no-such.json cannot be read (No such file or directory)"},
        {"fifo", "--settings fifo cannot be read (is not a regular file)"},
        {"/dev/zero", "--settings /dev/zero cannot be read (is not a regular file)"},
        {"deep/settings.json", "--settings deep/settings.json is not a JSON object (nested deeper"},
        {"list.json", "--settings list.json is not a JSON object"},
        {"broken.json", "--settings broken.json is not a JSON object"},
    };
    for (const Case& c : named) {
        const Outcome run =
            Game(std::string("--data-dir data --settings ") + c.file + " --screenshot shot.png --at 0.5");
        EXPECT_EQ(run.exitCode, 2) << c.file << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.file << ":\n" << run.errors;
        EXPECT_EQ(run.errors.find("secret"), std::string::npos) << "the file's text is never quoted";
        EXPECT_FALSE(fs::exists(dir_ / "shot.png")) << c.file;
    }
}

// Standard output closed while the report is to go there, and a run with no end condition
// stopped by SIGTERM.
TEST_F(BadInputsTest, ClosedStandardOutputAndATermSignalEndHonestly) {
    const std::string game = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash";
    const std::string assets = std::string(BEATCLASH_SOURCE_DIR) + "/assets";
    const std::string closed = "cd " + dir_.string() + " && " + game + " --headless --assets " + assets +
                               " --data-dir data --play tutorial --autoplay --fps 1000 --report - >&- 2> err.txt";
    const int status = std::system(closed.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream err(dir_ / "err.txt");
    const std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(errors.find("standard output is closed"), std::string::npos) << errors;
    std::error_code ec;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "beatclash.lock") &&
                 fs::file_size(dir_ / "data" / "beatclash.lock", ec) > 0)
        << "the report went into the lock file";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string data = (dir_ / "term").string();
        ::execl(game.c_str(), game.c_str(), "--headless", "--assets", assets.c_str(), "--data-dir", data.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Until the game has its store open, then well into the loading screen.
    const fs::path store = dir_ / "term" / "store.sqlite3";
    for (int i = 0; i < 3000 && !fs::exists(store.string() + "-wal"); ++i) ::usleep(10000);
    ::usleep(200000);
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int termStatus = 0;
    ASSERT_EQ(::waitpid(child, &termStatus, 0), child);
    ASSERT_TRUE(WIFEXITED(termStatus)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(termStatus), 0);
    EXPECT_TRUE(fs::exists(store));
    EXPECT_FALSE(fs::exists(store.string() + "-wal")) << "closed, its log folded into the file";
    EXPECT_FALSE(fs::exists(store.string() + "-shm"));
}

TEST_F(BadInputsTest, ASettingsFileIsNeverChangedThroughALinkOrWhenNamedExplicitly) {
    // Gives the permission bits alone, without the file type. stat follows links, so a link would
    // report its target's mode, and if stat fails the zeroed struct gives 0, which matches none of
    // the modes expected below.
    const auto mode = [](const fs::path& file) {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mode & 0777;
    };
    // The mode is set explicitly after writing, because the one a new file gets depends on the
    // umask of whoever runs the tests.
    Write("shared.json", R"({"offline": true})");
    ::chmod(Path("shared.json").c_str(), 0644);
    // Named with --settings, through a link and directly: read, warned about, left as it is.
    fs::create_symlink(dir_ / "shared.json", dir_ / "link.json");
    // Both names lead to the same file. Its mode is checked after each run, so a change made
    // through the link is reported under the link's name.
    for (const char* given : {"link.json", "shared.json"}) {
        const Outcome run = Game(std::string("--data-dir data --settings ") + given + " --screenshot a.png --at 0.2");
        EXPECT_EQ(run.exitCode, 0) << given << "\n" << run.errors;
        EXPECT_NE(run.errors.find("may be read by other users"), std::string::npos) << given << "\n" << run.errors;
        EXPECT_EQ(mode(dir_ / "shared.json"), 0644u) << given;
    }
    // The data folder's own settings file as a link to a file elsewhere: not followed to change it.
    fs::create_directories(dir_ / "linked");
    // Here the link sits at the default place, where the game does tighten a plain file, so this
    // checks the link rule without --settings being involved.
    fs::create_symlink(dir_ / "shared.json", dir_ / "linked" / "settings.json");
    EXPECT_EQ(Game("--data-dir linked --screenshot a.png --at 0.2").exitCode, 0);
    EXPECT_EQ(mode(dir_ / "shared.json"), 0644u);
    // Its own plain file is still made owner-only.
    fs::create_directories(dir_ / "own");
    Write("own/settings.json", R"({"offline": true})");
    ::chmod(Path("own/settings.json").c_str(), 0644);
    EXPECT_EQ(Game("--data-dir own --screenshot a.png --at 0.2").exitCode, 0);
    // From 0644 to 0600: reading by the group and others is taken away, and the owner can still
    // read and write.
    EXPECT_EQ(mode(dir_ / "own" / "settings.json"), 0600u);
}

TEST_F(BadInputsTest, ASecondGameOnTheSameDataFolderStopsAtOnceAndWritesNothing) {
    // A complete first game creates the data folder and its store, so there is something whose
    // size and time can be compared later.
    const Outcome first = Game("--data-dir data --play tutorial --autoplay --fps 1000 --report first.json");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const auto storeFile = dir_ / "data" / "store.sqlite3";
    const auto before = fs::last_write_time(storeFile);
    const auto sizeBefore = fs::file_size(storeFile);

    // A running game holds this lock for as long as it runs; the test holds it the same way.
    const int fd = ::open((dir_ / "data" / "beatclash.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes a lock that is already held fail here at once, where a plain LOCK_EX would
    // wait. The lock belongs to this open of the file, so a game that opens the file itself
    // conflicts with it.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    for (const char* arguments :
         {"--play tutorial --autoplay --fps 1000 --report second.json", "--screenshot a.png --at 0.2"}) {
        // Tried with a song and with a plain screenshot, since the lock has to be checked
        // whichever way the game is started.
        const Outcome second = Game(std::string("--data-dir data ") + arguments);
        EXPECT_EQ(second.exitCode, 3) << arguments << "\n" << second.errors;
        EXPECT_NE(second.errors.find("another game is already running"), std::string::npos) << second.errors;
    }
    EXPECT_FALSE(fs::exists(dir_ / "second.json"));
    // Time and size are both compared, because a write can leave the size of a database file as it
    // was.
    EXPECT_EQ(fs::last_write_time(storeFile), before);
    EXPECT_EQ(fs::file_size(storeFile), sizeBefore);
    ::close(fd);
    // Closing the descriptor released the lock, although the lock file itself is still there: it
    // is the lock that counts, not the file's existence.
    EXPECT_EQ(Game("--data-dir data --screenshot a.png --at 0.2").exitCode, 0) << "the folder is free again";
}

TEST_F(BadInputsTest, ADataFolderNamedLikeAUriIsThatFolder) {
    // The single quotes keep the shell from treating the question mark as a wildcard.
    const Outcome run =
        Game("--data-dir 'file:saves?mode=memory' --play tutorial --autoplay --fps 1000 --report r.json");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::exists(dir_ / "file:saves?mode=memory" / "store.sqlite3"));
    EXPECT_TRUE(fs::exists(dir_ / "file:saves?mode=memory" / "settings.json"));
    // Read as an SQLite URI, the name would end at the question mark and the rest would be
    // options, so a file or folder called "saves" would be the trace of that mistake.
    EXPECT_FALSE(fs::exists(dir_ / "saves"));
}

TEST_F(BadInputsTest, TheChartToolFailsWhenItsOutputCannotBeWritten) {
    const std::string chart = std::string(BEATCLASH_SOURCE_DIR) + "/assets/Song/tutorial/tutorial-easy.json";
    struct Case {
        std::string arguments;
        const char* message;
    };
    // The three rows fail at different points: while writing to a device that is full, when
    // opening an output whose folder is missing, and when reading a folder as a chart.
    const Case cases[] = {
        {"roundtrip " + chart + " /dev/full", "cannot be written to /dev/full"},
        {"roundtrip " + chart + " no/such/folder/out.json", "cannot be written"},
        {"check a-folder", "is a folder"},
    };
    fs::create_directories(dir_ / "a-folder");
    for (const Case& c : cases) {
        const Outcome run = Run("/src/chart/tool/beatclash-chart", c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << "\n" << run.errors;
    }
    // Without an output name the tool writes to standard output, which is sent to the full device
    // here. The failure has to show in the exit code in this case as well.
    const Outcome toFullOutput = Run("/src/chart/tool/beatclash-chart", "roundtrip " + chart, "/dev/full");
    EXPECT_EQ(toFullOutput.exitCode, 1) << toFullOutput.errors;
    struct stat info {};
    // Replacing an output by renaming a finished file over it would leave a regular file in the
    // device's place, so its type is checked after the runs that wrote to it.
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device itself was replaced";
}

}  // namespace
