/*
 * Drives the client-file reader with input it must refuse or survive: a valid file whose first
 * line is swapped for a foreign header, and random bytes with or without a valid head. After each
 * read, ExpectUsable checks that the store and worksheet can still be edited, written and read
 * back unchanged.
 */
#include "ClientFileText.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/ClientFile.h"
#include "core/files/FileError.h"
#include "core/messages/CollectingSink.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>

using namespace kelvox;

namespace {

// The store keeps its shape whatever was read, and a case built on it still
// saves and reads back.
void ExpectUsable(TAnswer &store, WSchedList &worksheet)
{
    // Every page count must stay between -1 and kCopies, whatever the read left behind.
    for (int count : store.PgCt()) {
        EXPECT_GE(count, -1);
        EXPECT_LE(count, kCopies);
    }
    store.Set(0, 0, 3, "after");
    TAnswer again;
    WSchedList rows;
    std::istringstream in(Written(store, worksheet));
    ASSERT_TRUE(ReadClientFile(in, again, rows));
    EXPECT_EQ(again.Get(0, 0, 3), "after");
    EXPECT_EQ(rows.Rows, worksheet.Rows);
}

} // namespace

TEST(HostileClientFile, ForeignHeadersAreRefused)
{
    for (const std::string header : {std::string("{\\rtf1\\ansi"), std::string("PK\x03\x04", 4),
                                     std::string("[Settings]"), std::string("\xEF\xBB\xBFKelvox Demo")}) {
        SCOPED_TRACE(header);
        TAnswer store;
        WSchedList worksheet;
        std::string text = Written(store, worksheet);
        // Only the text before the first CRLF is replaced, so the rest of the file stays valid and
        // the header alone decides the refusal.
        text.replace(0, text.find("\r\n"), header);
        const Outcome r = ReadInto(text, store, worksheet);
        EXPECT_EQ(r.Result, false);
        EXPECT_EQ(r.Codes, std::vector<std::uint16_t>{33010});
        ExpectUsable(store, worksheet);
    }
}

TEST(HostileClientFile, BinaryGarbageNeverBreaksTheStore)
{
    // Seed 13 makes all 60 trials repeat exactly. Even trials are up to 4999 bytes of noise; odd
    // ones are a valid prefix cut anywhere, plus 2000 noise bytes.
    std::mt19937 random(13);
    TAnswer store;
    WSchedList clean;
    const std::string valid = Written(store, clean);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        std::string text;
        if (trial % 2 == 0) {
            // Pure noise.
            text.resize(random() % 5000);
            for (char &c : text)
                c = static_cast<char>(random());
        } else {
            // A valid head, noise after a random line.
            text = valid.substr(0, random() % valid.size());
            for (int i = 0; i < 2000; ++i)
                text.push_back(static_cast<char>(random()));
        }
        TAnswer read;
        WSchedList rows;
        ReadInto(text, read, rows);
        // The reader may not invent rows: their count stays at or below the input's byte count.
        EXPECT_LE(rows.Rows.size(), text.size());
        ExpectUsable(read, rows);
    }
}
