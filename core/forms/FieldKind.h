#pragma once

namespace kelvox {

// How a field of a page screen is read and checked, and who fills it.
enum class FieldKind { Text, WholeAmount, Percentage, Amount, Count, Date, Mark, Memo };
enum class FieldMode {
    Typed,       // the user types or ticks it
    Derived,     // the calculation pass fills it; read-only
    Overrideable // the pass fills it until the user overrides it
};

} // namespace kelvox
