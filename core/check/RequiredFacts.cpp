#include "core/check/RequiredFacts.h"

namespace kelvox {

namespace {

// The forms in the order of the form table.
enum Form {
    GenInfo,
    F18_0,
    F18_1,
    F18_2,
    F18_3,
    F18_4,
    F18_5,
    F18_6,
    F18_7,
    F18_8,
    F18_9,
    F19_0,
    F19_01,
    F19_1,
    F19_2,
    F19_3,
    ConsentToChangeName,
    Affidavit,
    HEA2757,
    ExpenseWorksheet
};

constexpr std::uint32_t Forms(std::initializer_list<Form> forms)
{
    std::uint32_t bits = 0;
    for (const Form form : forms)
        bits |= FormBit(form);
    return bits;
}

// The forms with the caption block: court, person to be adopted, case number
// and name after adoption.
constexpr std::uint32_t kCaptioned =
    Forms({F18_0, F18_1, F18_2, F18_3, F18_4, F18_5, F18_6, F18_7, F18_8, F18_9, F19_0, F19_01, F19_1, F19_2, F19_3});

// clang-format off
constexpr RequiredFact kFacts[] = {
    // General information, where the facts every form shares are typed.
    {0, 0, "County of the probate court", kCaptioned | Forms({ConsentToChangeName, HEA2757}), false},
    {0, 1, "Caption: name of the person to be adopted", kCaptioned | Forms({ConsentToChangeName}), false},
    {0, 3, "Caption: name after adoption", kCaptioned, false},
    {0, 4, "Case number", kCaptioned | Forms({ConsentToChangeName, HEA2757}), false},
    {0, 2, "Probate judge", Forms({F18_1, F18_2, F18_4, F18_5, F18_6, F18_7, F18_8, F19_0, F19_01, F19_1, F19_3,
                                   HEA2757}), false},
    {0, 5, "First petitioner's full name", Forms({F18_0, F18_1, F18_2, F18_5, F18_6, F18_7, F18_8, F18_9, F19_0,
                                                  F19_1, F19_2, F19_3, HEA2757}), false},
    {0, 18, "Present name", Forms({F18_0, F18_1, F18_2, F18_3, F18_8, F19_0, F19_1, F19_2, F19_3,
                                   ConsentToChangeName, Affidavit, HEA2757}), false},
    {0, 19, "Name after adoption", Forms({F18_0, F18_1, F18_2, F18_6, F18_7, F18_8, F19_0, F19_1, F19_2, F19_3,
                                          ConsentToChangeName, Affidavit, HEA2757}), false},
    {0, 26, "Date of birth", Forms({F18_0, F18_2, F18_8, F19_2, Affidavit, HEA2757}), false},
    {0, 28, "Attorney's name", Forms({F18_0, F18_9, F19_0, F19_2, HEA2757}), false},
    {0, 34, "Attorney registration number", Forms({F18_0, F18_9, F19_0, F19_2}), false},
    // The hearing, typed on the entry that sets it and repeated in every notice.
    {3, 4, "Date of hearing", Forms({F18_1, F18_2}), false},
    {3, 5, "Time", Forms({F18_1, F18_2}), false},
    {3, 6, "Place of hearing", Forms({F18_1, F18_2}), false},
    {16, 4, "Date of hearing", Forms({F19_01}), false},
    {16, 5, "Time", Forms({F19_01}), false},
    {16, 6, "Place of hearing", Forms({F19_01}), false},
    // The person each notice and each consent is made out to.
    {5, 2, "Name", Forms({F18_2}), true},
    {6, 4, "Name of the person consenting", Forms({F18_3}), true},
};
// clang-format on

} // namespace

std::span<const RequiredFact> RequiredFacts()
{
    return kFacts;
}

} // namespace kelvox
