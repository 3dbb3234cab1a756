/*
 * Checks the limits put on outside input: JSON text is refused for its depth, size or syntax, and
 * a path is refused unless it names a regular file within a byte limit. The JSON cases are built
 * in memory, while the file cases work in a temporary folder that the fixture makes and removes.
 * Refusals are checked by their error text as well as by the missing result.
 */
#include "base/BoundedJson.h"
#include "base/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

using namespace Beatclash::Platform;

namespace {

std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(BoundedJson, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int want;
    };
    // Depth is the most brackets open at once: in the second text [, { and [ are open around the
    // 2, giving 3.
    const Case cases[] = {
        {"1", 0},
        {"[1, {\"a\": [2]}]", 3},
        {"{\"a\": \"[[[[\\\"[[\"}", 1},  // brackets and an escaped quote inside a string
        {Nested(10), 10},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(JsonNestingDepth(text, 100), want) << text;
}

TEST(BoundedJson, RefusesDeepAndLargeTextsWithoutQuotingThem) {
    std::string error;
    EXPECT_FALSE(ParseBoundedJson(Nested(100000), {}, &error));
    EXPECT_EQ(error, "nested deeper than 64 levels");

    const std::string secret = "{\"accessKey\": \"" + std::string(100, 'k') + "\"}";
    // The text is 117 bytes long, over the limit of 64. The message names the limit but must
    // repeat none of the content.
    EXPECT_FALSE(ParseBoundedJson(secret, {.maxBytes = 64}, &error));
    EXPECT_EQ(error.find("kkk"), std::string::npos);
    EXPECT_NE(error.find("larger than 64 bytes"), std::string::npos);

    EXPECT_FALSE(ParseBoundedJson("{\"accessKey\": kkk}", {}, &error));
    EXPECT_EQ(error, "not valid JSON");

    // Exactly 64 levels still parse, so the limit is inclusive.
    const auto ok = ParseBoundedOrderedJson(Nested(64), {});
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->is_array());
}

class RegularFileTest : public ::testing::Test {
 protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("beatclash-regular-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(RegularFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
    const auto file = dir_ / "a.json";
    std::ofstream(file) << "{\"x\": 1}";
    std::string error;
    EXPECT_EQ(ReadRegularFile(file, 100, error).value_or("?"), "{\"x\": 1}");

    EXPECT_FALSE(ReadRegularFile(file, 4, error));
    EXPECT_EQ(error, "is larger than 4 bytes");

    EXPECT_FALSE(ReadRegularFile(dir_, 100, error));
    EXPECT_EQ(error, "is a folder, not a file");

    // Neither a FIFO without a writer nor a device that never ends may block or be read.
    const auto fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, so a plain blocking open would hang
    // here.
    EXPECT_FALSE(ReadRegularFile(fifo, 100, error));
    EXPECT_EQ(error, "is not a regular file");
    EXPECT_FALSE(ReadRegularFile("/dev/zero", 100, error));
    EXPECT_EQ(error, "is not a regular file");

    EXPECT_FALSE(ReadRegularFile(dir_ / "missing", 100, error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
