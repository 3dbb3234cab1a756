// The typed layer over the store: booleans, doubles, date-times and objects.
#include "persistence/CustomPlayerPrefs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>

using Beatclash::Platform::DateTime;
using Beatclash::Platform::Store;
namespace fs = std::filesystem;

namespace {

// Checks the typed layer from both sides: a test writes through CustomPlayerPrefs and inspects the
// raw entry in the Store, or plants raw text in the Store and reads it back typed. The fixture
// gives each test a fresh in-memory store, which the static CustomPlayerPrefs calls reach through
// the attachment made in SetUp. The final test works on a real file instead, because only a second
// reader of that file can tell a buffered write from a committed one.
class CustomPlayerPrefsTest : public ::testing::Test {
 protected:
    void SetUp() override {
        store = Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
    }
    // Detaches while the store still exists, since gtest calls TearDown before it destroys the
    // fixture's members.
    void TearDown() override { CustomPlayerPrefs::DetachStore(); }
    std::unique_ptr<Store> store;
};

struct Options {
    float volume = 1.0f;
    std::string name;
    bool operator==(const Options&) const = default;
};
// The JSON library finds the generated functions by argument-dependent lookup, so the macro must
// stand in the same namespace as Options.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Options, volume, name)

}  // namespace

TEST_F(CustomPlayerPrefsTest, BooleansAreTrueOnlyForOne) {
    CustomPlayerPrefs::SetBool("b", true);
    EXPECT_EQ(store->GetInt("b", -1), 1);
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("b"));
    CustomPlayerPrefs::SetBool("b", false);
    EXPECT_EQ(store->GetInt("b", -1), 0);
    for (int stored : {2, -1, 0}) {
        store->SetInt("b", stored);
        EXPECT_FALSE(CustomPlayerPrefs::GetBool("b")) << stored;
        // A default of true does not replace a stored 2, -1 or 0; it applies only when the key is
        // absent.
        EXPECT_FALSE(CustomPlayerPrefs::GetBool("b", true)) << stored;
    }
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("missing"));
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("missing", true));
}

TEST_F(CustomPlayerPrefsTest, DoublesRoundTripThroughG17Text) {
    const double values[] = {0.1, 1.0 / 3.0, -2.5, 1e17, 123456789.123456789, 5e-324, 1.7976931348623157e308, -0.0};
    for (double v : values) {
        CustomPlayerPrefs::SetDouble("d", v);
        // The default 99.0 is not among the values, so a failed parse cannot pass for a round
        // trip.
        const double back = CustomPlayerPrefs::GetDouble("d", 99.0);
        EXPECT_EQ(back, v) << store->GetString("d", "");
        // -0.0 == 0.0 holds, so a lost sign would slip past the equality check above.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    struct Text {
        double value;
        const char* text;
    };
    const Text texts[] = {
        {0.1, "0.10000000000000001"}, {1e17, "1E+17"}, {-2.5, "-2.5"}, {1e-5, "1.0000000000000001E-05"}};
    for (const Text& t : texts) EXPECT_EQ(CustomPlayerPrefs::FormatDouble(t.value), t.text);
    CustomPlayerPrefs::SetDouble("d", std::numeric_limits<double>::infinity());
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("d"), std::numeric_limits<double>::infinity());
    CustomPlayerPrefs::SetDouble("d", std::nan(""));
    EXPECT_TRUE(std::isnan(CustomPlayerPrefs::GetDouble("d")));
}

TEST_F(CustomPlayerPrefsTest, UnreadableDoublesGiveTheDefault) {
    // The text "inf" gives the default although infinity itself round trips, so SetDouble must
    // store infinity under another spelling.
    for (const char* text : {"", "abc", "1.5x", "1,5", "inf", "--1", " "}) {
        store->SetString("d", text);
        EXPECT_EQ(CustomPlayerPrefs::GetDouble("d", 7.25), 7.25) << '"' << text << '"';
    }
    // Blanks around a number are accepted, while a blank alone counts as unreadable.
    store->SetString("d", " 2.5 ");
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("d", 7.25), 2.5);
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("missing"), 0.0);
}

TEST_F(CustomPlayerPrefsTest, DateTimesAreStoredAsThePackedNumber) {
    const DateTime local = *DateTime::FromParts(2024, 3, 5, 14, 7, 9, 0, DateTime::Kind::Local);
    CustomPlayerPrefs::SetDateTime("t", local);
    EXPECT_EQ(store->GetString("t", ""), std::to_string(local.ToBinary()));
    const DateTime back = CustomPlayerPrefs::GetDateTime("t");
    EXPECT_EQ(back.Ticks(), local.Ticks());
    // Only the packed number is stored, so the kind has to come back out of it along with the
    // ticks.
    EXPECT_EQ(back.GetKind(), DateTime::Kind::Local);

    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("missing"), CustomPlayerPrefs::DEFAULT_DATE_TIME);
    const DateTime fallback = *DateTime::FromParts(2000, 1, 1);
    // The last text is a well-formed integer and still gives the fallback, so parsing as a number
    // is not enough.
    for (const char* text : {"", "2024-03-05 14:07:09", "12x", "4611686018427387903"}) {
        store->SetString("t", text);
        EXPECT_EQ(CustomPlayerPrefs::GetDateTime("t", fallback), fallback) << text;
    }
}

TEST_F(CustomPlayerPrefsTest, ObjectsAreJsonAndAMissingObjectIsEmptyText) {
    const Options options{0.5f, "lite"};
    CustomPlayerPrefs::SetObjectValue("o", options);
    // The JSON library sorts object keys, which puts name before volume although the macro lists
    // them the other way round.
    EXPECT_EQ(store->GetString("o", ""), R"({"name":"lite","volume":0.5})");
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue<Options>("o"), options);

    CustomPlayerPrefs::SetObjectValue("o", std::optional<Options>{});
    EXPECT_TRUE(CustomPlayerPrefs::HasKey("o"));
    // The "-" default tells a stored empty text from a missing key.
    EXPECT_EQ(store->GetString("o", "-"), "");
    EXPECT_FALSE(CustomPlayerPrefs::GetObjectValue<Options>("o"));
    EXPECT_FALSE(CustomPlayerPrefs::GetObjectValue<Options>("never written"));
    store->SetString("o", "{not json");
    EXPECT_FALSE(CustomPlayerPrefs::GetObjectValue<Options>("o"));
    // This is valid JSON with a value of the wrong type; the conversion error must also end as an
    // empty result, not as an exception.
    store->SetString("o", R"({"volume":"loud"})");
    EXPECT_FALSE(CustomPlayerPrefs::GetObjectValue<Options>("o"));
}

TEST(CustomPlayerPrefsFile, DeletingFlushesAndSaveImmediatelyCommits) {
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "bc-prefs-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    const fs::path file = dir / "store.sqlite3";
    // An interval far longer than the test: only an explicit flush reaches the file.
    auto store = Store::Open(file, Store::Options{std::chrono::hours(1)});
    CustomPlayerPrefs::AttachStore(*store);
    auto committed = [&] { return Store::Open(file); };  // a second reader sees only commits

    CustomPlayerPrefs::SetInt("a", 1);
    CustomPlayerPrefs::SetInt("b", 2, true);
    EXPECT_EQ(committed()->GetInt("a", 0), 1);  // the flush carried the earlier write too
    CustomPlayerPrefs::SetInt("c", 3);
    EXPECT_FALSE(committed()->HasKey("c"));
    // Deleting flushes everything pending, so the write of "c", still unseen just above, reaches
    // the file together with the removal of "a".
    CustomPlayerPrefs::DeleteKey("a");
    {
        auto seen = committed();
        EXPECT_FALSE(seen->HasKey("a"));
        EXPECT_EQ(seen->GetInt("c", 0), 3);
    }
    CustomPlayerPrefs::DeleteAll();
    EXPECT_EQ(committed()->Count(), 0u);

    // Detach first, then close the store, and only then remove the directory that holds its file.
    CustomPlayerPrefs::DetachStore();
    store.reset();
    fs::remove_all(dir);
}
