#pragma once

namespace kelvox {

class Case;
class TAnswer;
class TextMeasurer;
class WSchedList;

// The calculation pass over the whole case, in its fixed order. The worksheet
// rows feed the account listing, the measurer its fitting.
void Calculate(Case &theCase, const TextMeasurer &measurer);
void Calculate(TAnswer &answers, const WSchedList &worksheet, const TextMeasurer &measurer);

} // namespace kelvox
