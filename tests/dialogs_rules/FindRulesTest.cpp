/*
 * Tests the find and replace routines behind a text search. FindText looks for text from a place
 * in a list of lines, with MatchCase and WholeWord options, and gives the line, column and length
 * of the match. ReplaceNext returns the whole changed line and where the inserted text lies, and
 * the caller writes that line back and resumes after the insertion. ReplaceAll does every line
 * from a first line on. Smaller helpers seed the search box from a selection, join selected text,
 * make messages, map go-to-line numbers and choose where a later replace resumes.
 */
#include "dialogs/rules/FindRules.h"

#include <gtest/gtest.h>

namespace {

// Columns and lengths count bytes. Each ü or Ü takes two, so "über" starts at column 11 with
// length 5, and "Über" starts at 17.
const std::vector<std::string> kLines{
    "C, x, 3, 2, 0, 1, 0, Q",     // 0
    "*Tempo 120",                 // 1
    "Cmaj7, x, 3, 2, 0, 0, 0, H", // 2
    "c_2 C2 (C) über Über",       // 3
};

// A case whose expected is nullopt must find nothing.
struct FindCase {
    const char *what;
    TTextPlace from;
    const char *text;
    TFindOptions options;
    std::optional<TTextMatch> expected;
};

// A match is {line, column, length}. With WholeWord, the C in "C2" or "Cmaj7" is passed by, since
// digits and letters join the word, but "(C)" at column 8 is taken. A column past a line's end
// carries on into the next line.
TEST(FindText, MatchesFromThePlaceWithTheOptions) {
    const FindCase cases[] = {
        {"first match from the start", {0, 0}, "C", {}, TTextMatch{0, 0, 1}},
        {"case-blind finds the small c", {1, 0}, "c", {}, TTextMatch{2, 0, 1}},
        {"match case passes the capitals by", {3, 1}, "c", {.MatchCase = true}, std::nullopt},
        {"match case finds the capital", {3, 0}, "C", {.MatchCase = true}, TTextMatch{3, 4, 1}},
        {"starts at the column, not before it", {0, 1}, "C", {}, TTextMatch{2, 0, 1}},
        {"whole word passes Cmaj7 by", {1, 0}, "C", {.WholeWord = true}, TTextMatch{3, 8, 1}},
        {"whole word: digits and _ are word characters", {3, 0}, "c", {.WholeWord = true}, TTextMatch{3, 8, 1}},
        {"whole word at the line's start", {0, 0}, "C", {.WholeWord = true}, TTextMatch{0, 0, 1}},
        {"whole word at the line's end", {0, 0}, "Q", {.WholeWord = true}, TTextMatch{0, 21, 1}},
        {"case-blind Latin-1 letters", {3, 0}, "ÜBER", {}, TTextMatch{3, 11, 5}},
        {"match case keeps Ü apart from ü", {3, 0}, "Über", {.MatchCase = true}, TTextMatch{3, 17, 5}},
        {"a letter beyond ASCII is part of the word", {3, 0}, "ber", {.WholeWord = true}, std::nullopt},
        {"an empty text is never found", {0, 0}, "", {}, std::nullopt},
        {"a text with a line break is never found", {0, 0}, "Q\n*", {}, std::nullopt},
        {"nothing after the last match", {3, 19}, "Über", {}, std::nullopt},
        {"a place past the lines finds nothing", {9, 0}, "C", {}, std::nullopt},
        {"a column past the line's end goes on with the next line", {0, 99}, "120", {}, TTextMatch{1, 7, 3}},
    };
    for (const FindCase &c : cases)
        EXPECT_EQ(FindText(kLines, c.from, c.text, c.options), c.expected) << c.what;
}

TEST(ReplaceNext, ReplacesTheFirstMatchAndSaysWhereTheNewTextIs) {
    const auto step = ReplaceNext(kLines, {0, 1}, "c", "D#", {});
    ASSERT_TRUE(step);
    EXPECT_EQ(step->line, "D#maj7, x, 3, 2, 0, 0, 0, H");
    EXPECT_EQ(step->inserted, (TTextMatch{2, 0, 2}));
    // Going on after the replacement never meets the replacement's own text.
    std::vector<std::string> lines{"C C", "C"};
    TTextPlace from{0, 0};
    std::vector<std::string> seen;
    // Each pass writes the changed line back and restarts after the inserted text. Otherwise the
    // match-case "C" would find the C inside each "C#" again and never stop.
    while (const auto s = ReplaceNext(lines, from, "C", "C#", {.MatchCase = true})) {
        lines[size_t(s->inserted.Line)] = s->line;
        from = {s->inserted.Line, s->inserted.Column + s->inserted.Length};
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"C# C#", "C#"}));
    // A replacement never splits its line.
    EXPECT_EQ(ReplaceNext({"a b"}, {0, 0}, "b", "x\ny", {})->line, "a x y");
    // An empty search text gives no step.
    EXPECT_FALSE(ReplaceNext({"a b"}, {0, 0}, "", "x", {}));
}

struct ReplaceAllCase {
    const char *what;
    std::vector<std::string> lines;
    int firstLine;
    const char *text, *replacement;
    TFindOptions options;
    // Holds only the lines from firstLine to the end; the earlier lines are not returned.
    std::vector<std::string> expected; // lines firstLine..end
    int count;
    // The place of the final replacement, measured in the changed text.
    TTextMatch last;
};

// In "C C" the first C grows to "C#", so the second one, first at column 2, ends up inserted at
// column 3. In "x-x-x" the second removal is at column 2 of "xxx". In "aa", the second "a" becomes
// "aa" at column 2 of "aaaa".
TEST(ReplaceAll, EveryOccurrenceFromTheFirstLineOn) {
    // clang-format off
    const ReplaceAllCase cases[] = {
        {"each occurrence once, growing text", {"C, x, Q", "C C"}, 0, "C", "C#", {}, {"C#, x, Q", "C# C#"}, 3, {1, 3, 2}},
        {"lines before the first stay out", {"C", "C", "x"}, 1, "C", "D", {}, {"D", "x"}, 1, {1, 0, 1}},
        {"whole word and case", {"Cmaj7 C c", "C"}, 0, "C", "G", {.WholeWord = true, .MatchCase = true},
         {"Cmaj7 G c", "G"}, 2, {1, 0, 1}},
        {"an empty replacement removes", {"x-x-x"}, 0, "-", "", {}, {"xxx"}, 2, {0, 2, 0}},
        {"the text made by a replacement is not searched again", {"aa"}, 0, "a", "aa", {}, {"aaaa"}, 2, {0, 2, 2}},
        {"nothing found: lines unchanged", {"abc"}, 0, "z", "y", {}, {"abc"}, 0, {}},
        {"an empty text replaces nothing", {"abc"}, 0, "", "y", {}, {"abc"}, 0, {}},
    };
    // clang-format on
    for (const ReplaceAllCase &c : cases) {
        const TReplaceAllResult r = ReplaceAll(c.lines, c.firstLine, c.text, c.replacement, c.options);
        EXPECT_EQ(r.lines, c.expected) << c.what;
        EXPECT_EQ(r.count, c.count) << c.what;
        // With no replacement made, last holds nothing worth comparing.
        if (c.count > 0) {
            EXPECT_EQ(r.last, c.last) << c.what;
        }
    }
}

// Only a single line of 1 to 29 characters is taken. The 29 ü letters are 58 bytes and are still
// accepted.
TEST(FindSeed, OneLineOfOneTo29CharactersSeedsTheSearchBox) {
    EXPECT_EQ(SearchTextFromSelection(std::string(29, 'a')), std::string(29, 'a'));
    EXPECT_EQ(SearchTextFromSelection(std::string(30, 'a')), std::nullopt);
    EXPECT_EQ(SearchTextFromSelection(""), std::nullopt);
    EXPECT_EQ(SearchTextFromSelection("C\nD"), std::nullopt);
    // Characters, not bytes: 29 two-byte letters still seed.
    std::string umlauts;
    for (int i = 0; i < 29; ++i)
        umlauts += "ü";
    EXPECT_EQ(SearchTextFromSelection(umlauts), umlauts);
}

// The two places may come in either order: from {2, 1} back to {0, 2} gives "c\ndef\ng". Equal
// places or no lines give "".
TEST(FindSeed, TextBetweenJoinsLinesWithLineBreaks) {
    const std::vector<std::string> lines{"abc", "def", "ghi"};
    EXPECT_EQ(TextBetween(lines, {0, 1}, {0, 3}), "bc");
    EXPECT_EQ(TextBetween(lines, {2, 1}, {0, 2}), "c\ndef\ng");
    EXPECT_EQ(TextBetween(lines, {1, 0}, {1, 0}), "");
    EXPECT_EQ(TextBetween({}, {0, 0}, {1, 1}), "");
}

// GoToLineIndex turns a 1-based line number into a 0-based index, and gives nullopt outside 1 to
// the line count. With no lines, nothing is valid.
TEST(FindMessages, NotFoundAndGoToLine) {
    EXPECT_EQ(NotFoundMessage("abc"), "Search phrase \"abc\" not found");
    EXPECT_EQ(GoToLineIndex(1, 10), 0);
    EXPECT_EQ(GoToLineIndex(10, 10), 9);
    EXPECT_EQ(GoToLineIndex(11, 10), std::nullopt);
    EXPECT_EQ(GoToLineIndex(0, 10), std::nullopt);
    EXPECT_EQ(GoToLineIndex(1, 0), std::nullopt);
}

// The search resumes from the left-off place only while the caret stays where it was left, with no
// selection made, on a line whose text is unchanged. Otherwise it starts at the caret.
TEST(ReplaceResumePlace, GoesOnAfterTheLastReplacementUntilTheCaretOrItsLineChanges) {
    // "C" -> "C#" on line 2 left the caret at the line's start; the next search starts after "C#".
    const TReplaceLeftOff left{{2, 0}, "C#maj7, x, 3, 2, 0, 0, 0, H", {2, 2}};
    const struct {
        const char *what;
        std::optional<TReplaceLeftOff> leftOff;
        TTextPlace caret;
        bool hasSelection;
        const char *caretLine;
        TTextPlace expected;
    } cases[] = {
        {"nothing replaced yet", std::nullopt, {2, 0}, false, "C#maj7, x, 3, 2, 0, 0, 0, H", {2, 0}},
        {"caret where it was left", left, {2, 0}, false, "C#maj7, x, 3, 2, 0, 0, 0, H", {2, 2}},
        {"caret moved by hand", left, {2, 3}, false, "C#maj7, x, 3, 2, 0, 0, 0, H", {2, 3}},
        {"caret on another line", left, {0, 0}, false, "C, x, 3, 2, 0, 1, 0, Q", {0, 0}},
        {"a selection made since", left, {2, 0}, true, "C#maj7, x, 3, 2, 0, 0, 0, H", {2, 0}},
        {"the line edited since", left, {2, 0}, false, "Cmaj7, x, 3, 2, 0, 0, 0, H", {2, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceResumePlace(c.leftOff, c.caret, c.hasSelection, c.caretLine), c.expected) << c.what;
}

} // namespace
