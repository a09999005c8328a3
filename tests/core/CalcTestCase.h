/*
 * A GoogleTest fixture for calculation tests. Each test gets an answer store, a worksheet with no
 * rows, a measurer with fixed widths and a message collector. The helpers write and read answers
 * by page, copy and index, with copy 0 when none is given. Pass runs one full Calculate over them.
 */
#pragma once

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/calc/Calculate.h"
#include "core/messages/CollectingSink.h"
#include "core/output/TextMeasurer.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvox::test {

// Six pixels a character at 10 points, whatever the family.
class FixedMeasurer final : public TextMeasurer {
public:
    double TextWidth(const std::string &utf8, const std::string &, double pointSize) const override
    {
        // Width grows with the byte count, so "Total" at 10 points is 5 × 0.6 × 10 = 30.
        return static_cast<double>(utf8.size()) * 0.6 * pointSize;
    }
};

// One case, an empty worksheet, and a collector for the messages of the pass.
class CalcCase : public ::testing::Test {
protected:
    CalcCase() { worksheet.Rows.clear(); }

    void Pass() { kelvox::Calculate(answers, worksheet, measurer); }

    void SetG(int index, std::string text) { answers.Set(0, 0, index, std::move(text)); }
    const std::string &T(int page, int copy, int index) const { return answers.Get(page, copy, index); }
    const std::string &T(int page, int index) const { return answers.Get(page, 0, index); }
    void Type(int page, int copy, int index, std::string text) { answers.Set(page, copy, index, std::move(text)); }
    void Type(int page, int index, std::string text) { answers.Set(page, 0, index, std::move(text)); }
    // Writes the text and also sets the answer's override flag, marking it as typed over rather
    // than calculated.
    void Override(int page, int copy, int index, std::string text)
    {
        answers.Set(page, copy, index, std::move(text));
        answers.SetOvRide(page, copy, index, true);
    }

    TAnswer answers;
    WSchedList worksheet;
    FixedMeasurer measurer;
    // Built with the fixture, so it collects the messages raised for the whole test.
    CollectingSink sink;
};

} // namespace kelvox::test
