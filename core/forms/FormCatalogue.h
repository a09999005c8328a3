#pragma once

#include "core/forms/PageType.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace kelvox {

inline constexpr int kPageTypes = 35;
inline constexpr int kCopies = 25;
// The zoom height of most pages, and of the panel while no page is shown.
inline constexpr int kZoomHeightOfMostPages = 2500;

// The counter of the store that says how many copies of a page type the case
// holds; None for the pages of one copy.
enum class CopyCounter { None, NoOf18_2, NoOf18_3, NoOf18_4, NoOf18_9, NoOfWorksheet };

// Where Prior or Next leads from a page copy c (Target and Else are page types).
enum class StepKind {
    None,
    Page,       // copy 0 of Target; always shown
    SameCopy,   // copy c of Target; always shown
    NextCopy,   // copy c + 1 of Target; shown while c is not the last copy
    PriorCopy,  // copy c - 1 of Target; shown, and taken, only from copy 1 on
    NextCopyOr, // copy c + 1 of Target while c is not its last copy, else copy 0 of Else; always shown
    LastCopy,   // the last copy of Target; always shown
};
struct Step final {
    StepKind Kind = StepKind::None;
    int Target = 0;
    int Else = 0;
};

// What the program knows about one page type.
struct PageInfo final {
    int Type;
    // Where the page lies, in the words of the case check: its form, the page
    // within the form (empty for one page, and for the listing pages, which a
    // copy names), and what one copy is called (empty for one copy).
    const char *Form;
    const char *Page;
    const char *CopyNoun;
    // The highest answer index: a page copy holds FieldsPerPage + 1 answers.
    int FieldsPerPage;
    // The number in the names of its screen file and template for copy 0, and
    // for the later copies.
    int Screen;
    int LaterScreen;
    // A listing page: an amount of 0 shows and prints as nothing.
    bool Listing;
    // The height the zoom gives its page panel, before the zoom factor.
    int ZoomHeight;
    // The font the merge goes back to after a check box.
    int CheckBoxFont;
    CopyCounter Counter;
    Step Next;
    Step Prior;
};

// Every page type, by its number.
const std::array<PageInfo, kPageTypes> &PageTable();
// Throws std::out_of_range for a number outside 0 to kPageTypes - 1.
const PageInfo &PageOf(int pageType);
inline const PageInfo &PageOf(PageType type)
{
    return PageOf(Number(type));
}

// Highest answer index of a page type (a page copy holds this + 1 answers).
int FieldsPerPage(int pageType);
// The number of the screen file (page<N>.psf) and of the template
// (PAGE<N>.RTF, PAGE<N>.DAT) of a page copy.
int ScreenNumber(int pageType, int copy);
int TemplateNumber(int pageType, int copy);
bool IsListingPage(int pageType);
// The height the zoom gives the page panel of a page type: its row's, and for
// the numbers past the page types that the zoom's table still names, theirs;
// kZoomHeightOfMostPages for any other number.
int ZoomHeightOf(int pageType);

// The help page of a page type, relative to the shipped help folder, with its
// #place: what F1 shows over that page. Any other number gets the contents.
const char *HelpTopic(int pageType);

// The forms of the print dialog and the document.
enum class FormTab { Minors, Adults, Miscellaneous };

struct FormEntry final {
    const char *BoxName;
    const char *Caption;
    const char *Key; // how the form is named on the command line
    FormTab Tab;
    // The pages one copy puts into the document, for every copy the counter
    // gives (once where it is None), and the pages that follow them once.
    CopyCounter Counter;
    std::array<int, 3> Pages;
    int PageCount;
    int After; // a page type, or -1
};

inline constexpr int kFormCount = 20;
using FormSelection = std::array<bool, kFormCount>;

// The forms in the order they go into the document.
const std::array<FormEntry, kFormCount> &FormTable();

// Index of the form named by a key ("18.2", "HEA2757") or its box name, in
// any letter case; -1 when none.
int FindForm(const std::string &name);

// The forms with one copy per person, and the listing whose copies the
// calculation pass decides. A multi-copy tag names one of them on the menu
// and tree items that start their commands.
enum class CopyTag : int {
    Notice18_2 = 4,
    Notice18_2Page2 = 5,
    Consent18_3 = 6,
    JudgmentEntry18_4 = 7,
    Listing18_9 = 12
};

inline constexpr int kMaxCopies = kCopies;

struct CopyForm final {
    CopyTag Tag;
    CopyCounter Counter;
    const char *Name;         // "Form 18.2", in messages and the copy chooser's question
    const char *Key;          // kelvoxctl's name: count:18_2
    int Shown;                // the page type shown of a copy
    bool UserCopies;          // New and Delete add and remove copies
    std::array<int, 2> Pages; // the page types of one copy that New and Delete keep
    int PageCount;
};

const std::array<CopyForm, 5> &CopyFormTable();
// Throws std::out_of_range for a tag that names no multi-copy form.
const CopyForm &CopyFormOf(CopyTag tag);
const CopyForm *FindCopyForm(int tag);
const CopyForm *FindCopyFormByKey(const std::string &key);

// The forms as the Display menu and the window's tree list them. The menu
// and the tree share this structure; each entry says where it shows.
enum class DisplayKind {
    Group,        // a submenu, and a tree item that opens and closes
    Page,         // shows a page copy: Tag is its page tag
    CopyCommands, // New, View and Delete of a multi-copy form: Tag is its multi-copy tag
    ViewCopies,   // View of a multi-copy form: Tag is its multi-copy tag
};
enum class DisplayIn { Both, Menu, Tree };

// The groups of the tree, by the tags of their items.
enum class DisplayGroup : int {
    None = 0,
    Petition18_0 = -1,
    Notice18_2 = -2,
    Consent18_3 = -3,
    JudgmentEntry18_4 = -4,
    Account18_9 = -5,
    Forms19 = -6,
    ForeignAdoption19_2 = -7,
    BirthRecord19_3 = -8,
    Miscellaneous = -9,
    FollowTheseSteps = -10,
    DisplayEditForms = -11,
    Forms18 = -12,
};

struct DisplayEntry final {
    const char *Parent; // the name of the group it lies in; empty at the top of the forms
    DisplayKind Kind;
    DisplayIn In;
    const char *Caption;
    const char *Name; // the item's name, after "mnu" in the menu
    int Tag;          // page tag, multi-copy tag or group tag, by Kind
};

std::span<const DisplayEntry> DisplayTable();
// The index of the group an entry lies in; -1 at the top.
int DisplayParent(int entry);

// What opens when a form's name is chosen in the tree: the first page of
// the form whose group has the given tag. For a multi-copy form Copies is
// its multi-copy tag and PageTag that of copy 0. Empty for a group that is
// no form ("Forms 18.X", "Miscellaneous").
struct FormStart final {
    int PageTag = -1;
    int Copies = 0;
};
std::optional<FormStart> FormGroupStart(int group);
inline bool IsFormGroup(int group)
{
    return FormGroupStart(group).has_value();
}

// The page type whose page the tree marks as the one on the screen: the
// entry of that page, and for a multi-copy form the group of its commands.
// -1 when the tree has none.
int TreeEntryOfPage(int pageType);

} // namespace kelvox
