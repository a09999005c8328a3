#pragma once

#include "core/forms/FieldKind.h"

#include <string>

namespace kelvox {

// The edit kinds of a page screen: the thousands digit of an edit's tag.
namespace EditKinds {

enum Kind { None = 0, Text = 1, WholeAmount = 2, Percentage = 3, Amount = 4, Count = 5 };

int KindOf(int tag);
int AnswerIndexOf(int tag);

// The text an edit of this kind shows for an answer; false when the edit's
// text stays as it is. An answer that is not a number shows as it is.
bool AnswerToText(int kind, int pageType, const std::string &answer, std::string &text);
// The reformat applied when the user leaves the edit; false when none applies,
// and for a text that is not a number: that stays as typed, to be mended.
bool ReformatOnExit(int kind, const std::string &text, std::string &reformatted);
// A date field's text in its one form, MM/DD/YYYY; false when the text is
// empty or no date.
bool ReformatDate(const std::string &text, std::string &reformatted);
// The answer an edit of this kind stores; false when it stores nothing. A
// percentage that is not a number is stored as typed.
bool TextToAnswer(int kind, const std::string &text, std::string &answer);

// How an edit's text is checked: by its kind, or as a date where the screen
// shows a date.
FieldKind CheckedKind(int kind, bool date);

// The shortest decimal text of a number, never in exponent form.
std::string ShortestDecimal(double value);

} // namespace EditKinds

} // namespace kelvox
