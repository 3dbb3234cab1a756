// Exact decimals of note entries: reading JSON numbers, comparing by value, keeping text.
#include "chart/Decimal.h"

#include <gtest/gtest.h>

using Beatclash::Json::Decimal;

TEST(Decimal, ReadsJsonNumbersAndKeepsTheirText) {
    struct Case {
        const char* text;
        double value;
    };
    // Parsing must keep the spelling as well as the value: "5.70" stays "5.70". The 29-digit entry
    // is the largest whole number accepted here, and 1e-40 must not collapse to zero.
    const Case cases[] = {
        {"0", 0.0},          {"-0", 0.0},    {"1000", 1000.0}, {"5.70", 5.7},
        {"-12.5e3", -12500}, {"1E-2", 0.01}, {"0.000", 0.0},   {"79228162514264337593543950335", 7.922816251426434e28},
        {"1e-40", 1e-40}};
    for (const Case& c : cases) {
        const auto d = Decimal::Parse(c.text);
        // ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->Text(), c.text);
        EXPECT_DOUBLE_EQ(d->ToDouble(), c.value) << c.text;
    }
    // Most of these break the JSON number grammar. The last three are well formed but too large;
    // the first of them is just one above the largest value accepted above.
    const char* rejected[] = {"",
                              "-",
                              "01",
                              "1.",
                              ".5",
                              "1e",
                              "+1",
                              "1e+",
                              " 1",
                              "0x10",
                              "NaN",
                              "1,5",
                              "79228162514264337593543950336",
                              "1e29",
                              "1e400"};
    for (const char* text : rejected) EXPECT_FALSE(Decimal::Parse(text)) << text;
}

TEST(Decimal, ComparesByValueNotByText) {
    // Dereferences without a check, so it may be given valid numbers only.
    auto d = [](const char* text) { return *Decimal::Parse(text); };
    EXPECT_EQ(d("1000"), d("1000.0"));
    EXPECT_EQ(d("1000"), d("1e3"));
    EXPECT_EQ(d("-0"), d("0"));
    EXPECT_EQ(d("0.1"), d("1e-1"));
    EXPECT_LT(d("-2"), d("-1.5"));
    // These differ in the 28th decimal place, far beyond what a double can hold.
    EXPECT_LT(d("1.0000000000000000000000000001"), d("1.0000000000000000000000000002"));
    EXPECT_GT(d("20"), d("3.99999"));
    EXPECT_NE(d("0.1"), d("0.10000000000000001"));  // doubles would call these equal
    EXPECT_EQ(Decimal(7), d("7.000"));
}

TEST(Decimal, TruncatesTowardZero) {
    struct Case {
        const char* text;
        std::optional<int> lane;
    };
    // The fraction is cut before the range is checked, so 2147483647.9 still fits while 2147483648
    // gives no lane. The lowest int is written as a subtraction because its digits alone do not
    // fit an int.
    const Case cases[] = {{"5.7", 5},
                          {"-5.7", -5},
                          {"3", 3},
                          {"2147483647.9", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"2147483648", std::nullopt},
                          {"1e20", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Decimal::Parse(c.text)->TruncateToInt32(), c.lane) << c.text;
    EXPECT_TRUE(Decimal::Parse("120.000")->IsWhole());
    EXPECT_FALSE(Decimal::Parse("120.5")->IsWhole());
    EXPECT_EQ(Decimal::Parse("-9223372036854775808")->TruncateToInt64(), INT64_MIN);
    // The shortest text that names the double is kept, not its long binary expansion; a double
    // beyond the decimal range gives no value.
    EXPECT_EQ(Decimal::FromDouble(0.1)->Text(), "0.1");
    EXPECT_FALSE(Decimal::FromDouble(1e300));
}
