/*
 * Tests the conversion helpers: number readers with the error codes they raise, the FormatFixed
 * round trip, stripping of commas and signs, money formatting, date conversion and reading,
 * line-break encoding per platform, path helpers and the Windows-1252 code page. The Conversions
 * fixture pins today and the Windows platform before each test and restores the running platform
 * afterwards, and its CollectingSink records every message a test raises. Table-driven suites join
 * that fixture to WithParamInterface, so each row runs with the same pinned day and platform.
 * Cases whose text can't be read expect the pinned today back.
 */
#include "core/messages/CollectingSink.h"
#include "core/misc/Misc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

using namespace kelvox;

namespace {

// Pins today and the platform for every conversion test.
class Conversions : public ::testing::Test {
protected:
    // Pinning today fixes the results that fall back to today; the Windows platform fixes
    // separators and line breaks.
    void SetUp() override
    {
        SetTodayForTests(EncodeDate(2026, 12, 11));
        SetPlatform(WindowsPlatform());
    }
    // Putting back the running platform keeps tests outside the fixture, such as the CodePage
    // ones, from seeing Windows settings.
    void TearDown() override
    {
        SetTodayForTests(0);
        SetPlatform(ThisPlatform());
    }
    // A new sink for each test, alive for the whole test, so messages can't carry over between
    // tests.
    CollectingSink sink;
};

struct NumberCase {
    const char *name;
    // Each routine is wrapped as double(string), so one table covers all four readers.
    std::function<double(std::string)> routine;
    const char *text;
    double expected;
    int code; // 0: no message
    // For Str2Float_2 this is the text after stripping; the other readers in the table report an
    // empty caller text.
    const char *callerText;
};

class NumberRoutines : public Conversions, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberRoutines, ConvertOrReport)
{
    const NumberCase &c = GetParam();
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so 1234.57 matches the rounded
    // result.
    EXPECT_DOUBLE_EQ(c.routine(c.text), c.expected);
    if (c.code == 0) {
        EXPECT_TRUE(sink.Messages().empty());
    } else {
        // A failed conversion must raise exactly one message.
        ASSERT_EQ(sink.Messages().size(), 1u);
        EXPECT_EQ(sink.Messages()[0].Code, c.code);
        EXPECT_EQ(sink.Messages()[0].CallerText, c.callerText);
    }
}

const auto P = [](std::string t) { return Str2Float_P(std::move(t)); };
const auto F2 = [](std::string t) { return Str2Float_2(std::move(t)); };
const auto F0 = [](std::string t) { return Str2Float_0(std::move(t)); };
// Str2Int's whole number is widened to double so it fits the shared signature.
const auto I = [](std::string t) { return static_cast<double>(Str2Int(std::move(t))); };

// Str2Float_2 rounds half away from zero on the decimal digits (2.675 gives 2.68, -0.125 gives
// -0.13); "12-34" reads as -1234 because the hyphen moves to the front; Str2Float_P neither rounds
// nor rejects an exponent; Str2Int rejects fractions and values past the int range.
const NumberCase kNumbers[] = {
    {"f2_dollars_rounded", F2, "$1,234.567", 1234.57, 0, ""},
    {"f2_empty", F2, "", 0, 0, ""},
    {"f2_letters", F2, "abc", 0, 21202, "abc"},
    {"f2_parentheses_negative", F2, "(12.50)", -12.5, 0, ""},
    {"f2_half_cent_up", F2, "0.125", 0.13, 0, ""},
    {"f2_decimal_digits_not_binary", F2, "2.675", 2.68, 0, ""},
    {"f2_negative_half", F2, "-0.125", -0.13, 0, ""},
    {"f2_two_points", F2, "1.2.3", 0, 21202, "1.2.3"},
    {"f2_hyphenated", F2, "12-34", -1234, 0, ""},
    {"f2_stripped_text_reported", F2, "$1x", 0, 21202, "1x"},
    {"p_percent", P, "7.5%", 7.5, 0, ""},
    {"p_not_rounded", P, "1.23456", 1.23456, 0, ""},
    {"p_two_points", P, "1.2.3", 0, 21182, ""},
    {"p_exponent", P, "1e3", 1000, 0, ""},
    {"p_lone_sign", P, "-", 0, 21182, ""},
    {"f0_half_up", F0, "2.5", 3, 0, ""},
    {"f0_half_down_negative", F0, "-2.5", -3, 0, ""},
    {"f0_two_points", F0, "1.2.3", 0, 21192, ""},
    {"int_thousands", I, "1,000", 1000, 0, ""},
    {"int_fraction_fails", I, "12.5", 0, 21212, ""},
    {"int_empty", I, "", 0, 0, ""},
    {"int_overflow_fails", I, "99999999999", 0, 21212, ""},
    {"int_two_points", I, "1.2.3", 0, 21212, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, NumberRoutines, ::testing::ValuesIn(kNumbers),
                         [](const auto &info) { return std::string(info.param.name); });

// The amounts the worksheet and the forms hold, read as the round trip through
// FormatFixed reads them: to the bit, the sign of a zero too.
TEST_F(Conversions, Str2Float2MatchesTheRoundTrip)
{
    // The reference reading: strip commas and signs, read, format to two decimals in a 14-wide
    // field, then read that text again; empty text counts as "0.00" and any failed read gives NaN.
    const auto roundTrip = [](const std::string &text) {
        double value = 0;
        const std::string stripped = RemoveCommasAndSigns(text.empty() ? "0.00" : text);
        if (!TryStrToFloat(stripped, value) || !TryStrToFloat(FormatFixed(value, 14, 2, false), value))
            return std::numeric_limits<double>::quiet_NaN();
        return value;
    };
    // Hand-picked texts: signed zeros, exactly half a cent, long integers, a trailing or leading
    // point, and leading zeros.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.00",
                                      "0.005",
                                      "999999999999999",
                                      "1.",
                                      ".5",
                                      "-.25",
                                      "1234567890123.45",
                                      "12345678901234.56",
                                      "0.125",
                                      "2.675",
                                      "1,234.5",
                                      "(0.10)",
                                      "000000000000000001.10"};
    // A fixed seed makes the 20000 random texts the same in every run.
    std::mt19937 random(12);
    for (int i = 0; i < 20000; ++i) {
        // One text in four is negative, with 1 to 17 digits before an optional point.
        std::string text = random() % 4 == 0 ? "-" : "";
        for (int d = 1 + static_cast<int>(random() % 17); d > 0; --d)
            text += static_cast<char>('0' + random() % 10);
        // decimals of 1 adds a point with no digits after it, as in "12."; up to 4 gives three
        // digits.
        if (const int decimals = static_cast<int>(random() % 5); decimals > 0) {
            text += '.';
            for (int d = decimals - 1; d > 0; --d)
                text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    // The same texts are read again with a comma as the decimal separator, every point swapped for
    // it.
    for (const char separator : {'.', ','}) {
        RegionalSettings regional = Regional();
        regional.DecimalSeparator = separator;
        SetRegional(regional);
        for (std::string text : texts) {
            if (separator != '.')
                std::replace(text.begin(), text.end(), '.', separator);
            const double expected = roundTrip(text);
            const double read = Str2Float_2(text);
            // Where the reference can't read the text, Str2Float_2 must return 0.
            if (std::isnan(expected)) {
                EXPECT_EQ(read, 0) << text;
                continue;
            }
            EXPECT_EQ(read, expected) << text;
            // -0.0 equals 0.0 under EXPECT_EQ, so the sign bit is compared on its own.
            EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
        }
        // Messages from unreadable texts aren't checked here; clearing drops them before the next
        // separator.
        sink.Clear();
    }
    // The fixture's teardown doesn't restore the regional settings, so the default is put back
    // here.
    SetRegional(RegionalSettings());
}

TEST_F(Conversions, RemoveCommasAndSigns)
{
    EXPECT_EQ(RemoveCommasAndSigns("$1,234.50"), "1234.50");
    // Parentheses turn into a leading minus, and commas are dropped.
    EXPECT_EQ(RemoveCommasAndSigns("(1,234)"), "-1234");
    EXPECT_EQ(RemoveCommasAndSigns("15%"), "15");
    EXPECT_EQ(RemoveCommasAndSigns("12-34"), "-1234");
    EXPECT_EQ(RemoveCommasAndSigns(""), "");
    // Text without digits or signs comes back unchanged.
    EXPECT_EQ(RemoveCommasAndSigns("a.b"), "a.b");
}

TEST_F(Conversions, Float2Dollar)
{
    EXPECT_EQ(Float2Dollar(0), "0.00");
    EXPECT_EQ(Float2Dollar(1234.5), "1,234.50");
    EXPECT_EQ(Float2Dollar(-1234.5), "-1,234.50");
    EXPECT_EQ(Float2Dollar(1234567.891), "1,234,567.89");
    // Rounding carries through the thousands group: 999.995 becomes 1,000.00.
    EXPECT_EQ(Float2Dollar(999.995), "1,000.00");
    // A negative amount that rounds to zero loses its minus sign.
    EXPECT_EQ(Float2Dollar(-0.001), "0.00");
    // Right-aligned in a field of the given width; the last argument turns on thousands
    // separators.
    EXPECT_EQ(FormatFixed(5, 14, 2, false), "          5.00");
    EXPECT_EQ(FormatFixed(1234567, 12, 2, true), "1,234,567.00");
}

struct DateCase {
    const char *name;
    const char *text;
    const char *converted; // ConvertDate
    int year, month, day;  // Str2Date; 0 = day 0
    std::vector<std::uint16_t> codes;
};

class Dates : public Conversions, public ::testing::WithParamInterface<DateCase> {};

TEST_P(Dates, ConvertAndParse)
{
    const DateCase &c = GetParam();
    // ConvertDate's messages are cleared before Str2Date runs, so the codes compared come from
    // Str2Date alone.
    EXPECT_EQ(ConvertDate(c.text), c.converted);
    sink.Clear();
    // A zero year in the table stands for day 0, the result for empty text.
    const double expected = c.year == 0 ? 0 : EncodeDate(c.year, c.month, c.day);
    EXPECT_DOUBLE_EQ(Str2Date(c.text), expected);
    EXPECT_EQ(sink.Codes(), c.codes);
}

// Rows without a usable month or day fall back to the pinned today with code 21220; a day-first
// layout is kept unchanged by ConvertDate while Str2Date reports 21340; two-digit years are
// windowed, and a missing year takes the current one.
const DateCase kDates[] = {
    {"short_unchanged", "1/5/2020", "1/5/2020", 2020, 1, 5, {}},
    {"long_words", "January 5, 2020", "1/5/2020", 2020, 1, 5, {}},
    {"abbreviation", "Sep 30, 1999", "9/30/1999", 1999, 9, 30, {}},
    {"abbrev_dec", "Dec 25, 2019", "12/25/2019", 2019, 12, 25, {}},
    {"empty", "", "", 0, 0, 0, {}},
    {"no_month", "soon", "12/11/2026", 2026, 12, 11, {21220}},
    {"lowercase_month_is_no_month", "june 5, 2020", "12/11/2026", 2026, 12, 11, {21220}},
    {"other_layout", "5 January 2020", "5 January 2020", 2026, 12, 11, {21340}},
    {"invalid_day", "2/30/2020", "12/11/2026", 2026, 12, 11, {21220}},
    {"two_digit_year", "7/4/76", "7/4/76", 1976, 7, 4, {}},
    {"two_digit_year_recent", "7/4/20", "7/4/20", 2020, 7, 4, {}},
    {"no_year", "3/15", "3/15", 2026, 3, 15, {}},
    {"leap_day", "2/29/2024", "2/29/2024", 2024, 2, 29, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, Dates, ::testing::ValuesIn(kDates),
                         [](const auto &info) { return std::string(info.param.name); });

// The readers behind the field checks: what the conversions would take, read
// without a message, and dates written back in the one form a date field holds.
struct DateReadCase {
    const char *name;
    const char *text;
    const char *field; // DateFieldText of what was read; nullptr: not a date
};

class DateReading : public Conversions, public ::testing::WithParamInterface<DateReadCase> {};

TEST_P(DateReading, ReadsWithoutAMessage)
{
    const DateReadCase &c = GetParam();
    double day = 0;
    // TryReadDate reads without raising anything, unlike ConvertDate and Str2Date.
    const bool read = TryReadDate(c.text, day);
    EXPECT_EQ(read, c.field != nullptr);
    // DateFieldText pads month and day to two digits and the year to four, as in "03/02/2019".
    if (read && c.field)
        EXPECT_EQ(DateFieldText(day), c.field);
    EXPECT_TRUE(sink.Messages().empty());
}

// Today is pinned to 12/11/2026: two-digit years fall between 1976 and 2075.
const DateReadCase kDateReads[] = {
    {"short", "3/2/2019", "03/02/2019"},
    {"already_padded", "03/02/2019", "03/02/2019"},
    {"blanks_around", "  3/2/2019 ", "03/02/2019"},
    {"leap_day", "2/29/2024", "02/29/2024"},
    {"leap_day_of_a_400th_year", "2/29/2000", "02/29/2000"},
    {"no_leap_day_in_2023", "2/29/2023", nullptr},
    {"no_leap_day_in_1900", "2/29/1900", nullptr},
    {"day_and_month_swapped", "31/02/2020", nullptr},
    {"thirteenth_month", "13/1/2020", nullptr},
    {"day_zero", "1/0/2020", nullptr},
    {"two_digit_year_this_century", "12/31/25", "12/31/2025"},
    {"two_digit_year_last_century", "7/4/76", "07/04/1976"},
    {"two_digit_year_beyond_the_window", "7/4/75", "07/04/2075"},
    {"no_year_is_this_year", "3/15", "03/15/2026"},
    {"month_name", "January 5, 2020", "01/05/2020"},
    {"month_abbreviation", "Dec 25, 2019", "12/25/2019"},
    {"hyphens", "3-2-2019", nullptr},
    {"points", "3.2.2019", nullptr},
    {"minus_sign", "-3/2/2019", nullptr},
    {"plus_sign", "+3/2/2019", nullptr},
    {"five_digit_year", "1/1/10000", nullptr},
    {"a_word", "tomorrow", nullptr},
    {"month_name_in_another_layout", "5 January 2020", nullptr},
    {"empty", "", nullptr},
    {"blanks", "   ", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, DateReading, ::testing::ValuesIn(kDateReads),
                         [](const auto &info) { return std::string(info.param.name); });

struct NumberReadCase {
    const char *name;
    const char *text;
    bool read;
    double value;
};

class NumberReading : public Conversions, public ::testing::WithParamInterface<NumberReadCase> {};

TEST_P(NumberReading, ReadsAsTheConversionsWouldWithoutAMessage)
{
    const NumberReadCase &c = GetParam();
    // -1 matches no expected value, so a reader that reports success without writing a value shows
    // up.
    double value = -1;
    EXPECT_EQ(TryReadNumber(c.text, value), c.read);
    if (c.read)
        EXPECT_DOUBLE_EQ(value, c.value);
    // The conversions agree: they report exactly what the reader refuses.
    Str2Float_P(c.text);
    EXPECT_EQ(sink.Messages().size(), c.read ? 0u : 1u);
    sink.Clear();
    // AmountOrZero agrees with Str2Float_2 wherever the text reads and gives 0 where it doesn't,
    // with no message either way.
    EXPECT_DOUBLE_EQ(AmountOrZero(c.text), c.read ? Str2Float_2(c.text) : 0);
    EXPECT_TRUE(sink.Messages().empty());
}

// Empty text reads as 0, while a lone "$" or "-" is refused.
const NumberReadCase kNumberReads[] = {
    {"thousands_separator", "2,000", true, 2000},
    {"dollars_and_cents", "$2,000.00", true, 2000},
    {"plain", "2000", true, 2000},
    {"decimals", "1,234.5", true, 1234.5},
    {"parentheses_negative", "(12.50)", true, -12.5},
    {"minus", "-5", true, -5},
    {"plus", "+5", true, 5},
    {"percent", "15%", true, 15},
    {"blanks_around", " 12 ", true, 12},
    {"empty_is_zero", "", true, 0},
    {"misplaced_separators_and_a_letter", "12,34.5x", false, 0},
    {"two_points", "1.2.3", false, 0},
    {"letters", "abc", false, 0},
    {"dollar_sign_alone", "$", false, 0},
    {"minus_alone", "-", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, NumberReading, ::testing::ValuesIn(kNumberReads),
                         [](const auto &info) { return std::string(info.param.name); });

// Where a conversion still reports, the caller names the field: the message
// then carries it with the text as the field holds it.
TEST_F(Conversions, ReportsNameTheFieldAndItsText)
{
    // The field name passed by a caller is put before the text, joined by ": ".
    const std::string field = "18.2 Notice of Hearing, notice 1, page 2, Costs: Publication";
    EXPECT_DOUBLE_EQ(Str2Float_2("12,34.5x", field), 0);
    EXPECT_DOUBLE_EQ(Str2Float_P("abc%", field), 0);
    EXPECT_DOUBLE_EQ(Str2Float_0("1.2.3", field), 0);
    EXPECT_EQ(Str2Int("12.5", field), 0);
    // An unreadable layout makes Str2Date return the pinned today.
    EXPECT_DOUBLE_EQ(Str2Date("5 January 2020", field), Today());
    EXPECT_EQ(ConvertDate("soon", field), "12/11/2026");
    // Messages arrive in call order, each carrying the text as passed, before any stripping.
    const std::vector<std::pair<std::uint16_t, std::string>> expected = {
        {21202, field + ": 12,34.5x"}, {21182, field + ": abc%"},           {21192, field + ": 1.2.3"},
        {21212, field + ": 12.5"},     {21340, field + ": 5 January 2020"}, {21220, field + ": soon"}};
    std::vector<std::pair<std::uint16_t, std::string>> got;
    for (const RaisedMessage &m : sink.Messages())
        got.emplace_back(m.Code, m.CallerText);
    EXPECT_EQ(got, expected);
}

TEST_F(Conversions, DayCountStartsAt30December1899)
{
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(2020, 1, 5), 43835);
    // ShortDateText writes the count back as M/D/YYYY with no padding.
    EXPECT_EQ(ShortDateText(43835), "1/5/2020");
}

TEST_F(Conversions, EarlyYearsReadBackAsTheSameDay)
{
    // Years with three or four digits are kept as given rather than windowed, so each text names a
    // year below 1000.
    for (const char *text : {"12/3/099", "1/1/0001", "6/30/0950"}) {
        SCOPED_TRACE(text);
        double day = 0, back = 0;
        ASSERT_TRUE(TryParseShortDate(text, day));
        // Reading back the written text must give the same day, so the year can't be windowed on
        // the second read.
        ASSERT_TRUE(TryParseShortDate(ShortDateText(day), back));
        EXPECT_EQ(back, day);
    }
    // The year is padded to four digits, which keeps it from being read back as a two-digit year.
    EXPECT_EQ(ShortDateText(EncodeDate(99, 12, 3)), "12/3/0099");
}

TEST_F(Conversions, LongDateText)
{
    EXPECT_EQ(LongDateText("12/25/2019"), "December 25, 2019");
    EXPECT_EQ(LongDateText("01/05/2020"), "January 5, 2020");
    // Text that isn't a date comes back unchanged, with no message.
    EXPECT_EQ(LongDateText("pending"), "pending");
    EXPECT_EQ(LongDateText(""), "");
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(Conversions, TrimmingAndLineBreaks)
{
    // TrimStr drops trailing blanks only, keeping leading blanks and trailing tabs; TrimLeading
    // drops blanks, tabs and line breaks at the front.
    EXPECT_EQ(TrimStr("  a b  "), "  a b");
    EXPECT_EQ(TrimStr("a\t"), "a\t");
    EXPECT_EQ(TrimLeading("\t\r\n  a "), "a ");
    // On Windows a CR LF becomes " | " and back.
    EXPECT_EQ(EncodeLineBreaks("a\r\nb"), "a | b");
    EXPECT_EQ(EncodeLineBreaks("a\nb"), "a\nb"); // a lone line feed on Windows stays
    EXPECT_EQ(DecodeLineBreaks("a | b | c"), "a\r\nb\r\nc");
    SetPlatform(MacPlatform());
    // On the Mac platform a lone line feed is the line break that gets encoded.
    EXPECT_EQ(EncodeLineBreaks("a\nb"), "a | b");
    EXPECT_EQ(DecodeLineBreaks("a | b"), "a\nb");
}

TEST_F(Conversions, Paths)
{
    // Under the pinned Windows platform the separator is a backslash; an empty path becomes the
    // separator alone.
    EXPECT_EQ(AddPathSeparator("C:\\Data"), "C:\\Data\\");
    EXPECT_EQ(AddPathSeparator("C:\\Data\\"), "C:\\Data\\");
    EXPECT_EQ(AddPathSeparator(""), "\\");
    EXPECT_EQ(RemoveTrailingBackslash("C:\\Data\\"), "C:\\Data");
    EXPECT_EQ(RemoveExtension("send_temp.RTF"), "send_temp");
    EXPECT_EQ(RemoveExtension("a.b.c"), "a.b");
    EXPECT_EQ(RemoveExtension("name"), "name");
    // The cut falls at the last point anywhere in the path, even inside a directory name.
    EXPECT_EQ(RemoveExtension("/home/x.y/name"), "/home/x");
    // The running platform's separator applies from here on.
    SetPlatform(ThisPlatform());
    EXPECT_EQ(AddPathSeparator("/home/a"), "/home/a/");
}

TEST(CodePage, UpperCaseLatinKeepsCaptionsInOneCase)
{
    EXPECT_EQ(UpperCaseLatin("Sofia Marie N\xC3\xBA\xC3\xB1"
                             "ez-Whitaker"),
              "SOFIA MARIE N\xC3\x9A\xC3\x91"
              "EZ-WHITAKER");
    EXPECT_EQ(UpperCaseLatin("\xC3\xBF \xC5\xA1 \xC5\xBE"), "\xC5\xB8 \xC5\xA0 \xC5\xBD"); // ÿ š ž
    EXPECT_EQ(UpperCaseLatin("\xC3\x9F \xC3\xB7 \xE4\xB8\xAD 1-a"),
              "\xC3\x9F \xC3\xB7 \xE4\xB8\xAD 1-A"); // ß ÷ CJK stay
    // Single-byte text is turned into UTF-8, uppercased and turned back, so the same case mapping
    // holds in the code page.
    EXPECT_EQ(Utf8ToWin1252(UpperCaseLatin(Win1252ToUtf8("\xE0\xFE\x9A\x9C"))), "\xC0\xDE\x8A\x8C");
}

TEST(CodePage, Windows1252RoundTripsAndReplacesTheRest)
{
    const std::string utf8 = "Jos\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\x93";
    const std::string ansi = Utf8ToWin1252(utf8);
    EXPECT_EQ(ansi, "Jos\xE9 \x80 \x93q\x94 \x9C");
    EXPECT_EQ(Win1252ToUtf8(ansi), utf8);
    // Each character outside the code page becomes one "?".
    EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD|\xF0\x9F\x98\x80"), "?|?"); // CJK and emoji
    // A malformed byte is replaced by "?" as well, and the characters around it are kept.
    EXPECT_EQ(Utf8ToWin1252("a\xFF"
                            "b"),
              "a?b"); // malformed UTF-8
    // Every one of the 256 bytes must survive the trip to UTF-8 and back.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(one)), one) << b;
    }
}

} // namespace
