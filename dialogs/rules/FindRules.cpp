/*
 * Implements the editor's find, replace and go-to rules over lines of UTF-8 text. Matching
 * compares bytes, but the code walks whole code points where word edges matter. FindText scans
 * line by line from a place, comparing folded copies unless case must match, and tests word edges
 * on the unfolded line. ReplaceNext builds one edited line from FindText's match, and ReplaceAll
 * repeats that on its own copy of the lines, resuming after each insertion. Folding keeps every
 * byte offset, so a match found in the folded text indexes the original line directly.
 */
#include "dialogs/rules/FindRules.h"

#include <algorithm>

namespace {

// UTF-8 continuation bytes have the bit form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point whose first byte is at `i` (a malformed sequence reads as its first byte).
char32_t CodePointAt(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow and which low bits it contributes.
    // For example, 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    for (size_t k = 1; k <= size_t(extra); ++k) {
        // A truncated or broken sequence stops decoding here and returns the lead byte on its own.
        if (i + k >= s.size() || !IsContinuation(static_cast<unsigned char>(s[i + k])))
            return c;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    return cp;
}

// Letters, digits and "_" make words. Beyond ASCII every character from U+00C0 on counts as a
// letter except the two Latin-1 signs and the general punctuation block (dashes, quotes).
bool IsWordCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c < 0xC0 || c == 0xD7 || c == 0xF7)
        return false;
    return c < 0x2000 || c > 0x206F;
}

bool WordBefore(std::string_view line, size_t at) {
    if (at == 0)
        return false;
    // This steps back over continuation bytes to the lead byte of the character that ends just
    // before `at`.
    size_t i = at - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(line[i])))
        --i;
    return IsWordCharacter(CodePointAt(line, i));
}

// The end of the line counts as no word character.
bool WordAt(std::string_view line, size_t at) { return at < line.size() && IsWordCharacter(CodePointAt(line, at)); }

// Case-blind form that keeps every byte's place: A..Z and the Latin-1 capitals (U+00C0..U+00DE
// but the multiplication sign) become their small letters, which have as many bytes.
std::string Folded(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = char(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                out[i + 1] = char(d + 0x20);
            // The second byte is skipped so it is never read as a lead byte.
            ++i;
        }
    }
    return out;
}

bool HoldsLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string OneLine(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}

} // namespace

std::optional<std::string> SearchTextFromSelection(std::string_view selected) {
    if (HoldsLineBreak(selected))
        return std::nullopt;
    // This counts characters rather than bytes by skipping continuation bytes, so a two-byte
    // letter counts once.
    const auto characters = std::count_if(selected.begin(), selected.end(),
                                          [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); });
    if (characters < 1 || characters > kMaxSeedCharacters)
        return std::nullopt;
    return std::string(selected);
}

std::string TextBetween(const std::vector<std::string> &lines, TTextPlace from, TTextPlace to) {
    if (lines.empty())
        return {};
    // The places are put in order so a backward selection yields the same text as a forward one.
    if (to < from)
        std::swap(from, to);
    const int last = int(lines.size()) - 1;
    auto hold = [&](TTextPlace p) {
        // Each place is held inside the lines: the line to the valid range, and the column to that
        // line's byte length, so substr stays in bounds.
        p.Line = std::clamp(p.Line, 0, last);
        p.Column = std::clamp(p.Column, 0, int(lines[size_t(p.Line)].size()));
        return p;
    };
    from = hold(from);
    to = hold(to);
    if (from.Line == to.Line)
        return lines[size_t(from.Line)].substr(size_t(from.Column), size_t(to.Column - from.Column));
    std::string text = lines[size_t(from.Line)].substr(size_t(from.Column));
    for (int l = from.Line + 1; l < to.Line; ++l)
        text += "\n" + lines[size_t(l)];
    text += "\n" + lines[size_t(to.Line)].substr(0, size_t(to.Column));
    return text;
}

std::optional<TTextMatch> FindText(const std::vector<std::string> &lines, TTextPlace from, std::string_view text,
                                   TFindOptions options) {
    if (text.empty() || HoldsLineBreak(text))
        return std::nullopt;
    const std::string needle = options.MatchCase ? std::string(text) : Folded(text);
    for (int l = std::max(0, from.Line); l < int(lines.size()); ++l) {
        const std::string &line = lines[size_t(l)];
        const std::string hay = options.MatchCase ? line : Folded(line);
        // Only the starting line begins at from.Column, clamped to the line's length; every later
        // line starts at 0.
        size_t at = l == from.Line ? size_t(std::clamp(from.Column, 0, int(line.size()))) : 0;
        // Each retry starts one byte after the previous hit. For example, with WholeWord, "ab" in
        // "cab ab" is rejected at 1 because 'c' comes before it, and is then found at 4.
        for (at = hay.find(needle, at); at != std::string::npos; at = hay.find(needle, at + 1)) {
            // Word edges are tested on the original line; this works because folding leaves the
            // byte positions unchanged.
            if (!options.WholeWord || (!WordBefore(line, at) && !WordAt(line, at + needle.size())))
                return TTextMatch{l, int(at), int(needle.size())};
        }
    }
    return std::nullopt;
}

std::optional<TReplaceStep> ReplaceNext(const std::vector<std::string> &lines, TTextPlace from, std::string_view text,
                                        std::string_view replacement, TFindOptions options) {
    const std::optional<TTextMatch> m = FindText(lines, from, text, options);
    if (!m)
        return std::nullopt;
    // Line breaks in the replacement become blanks, so the edit stays on one line.
    const std::string with = OneLine(replacement);
    std::string line = lines[size_t(m->Line)];
    line.replace(size_t(m->Column), size_t(m->Length), with);
    // The returned place covers the inserted text, so its length is the replacement's byte count,
    // not the match's.
    return TReplaceStep{{m->Line, m->Column, int(with.size())}, std::move(line)};
}

TReplaceAllResult ReplaceAll(const std::vector<std::string> &lines, int firstLine, std::string_view text,
                             std::string_view replacement, TFindOptions options) {
    TReplaceAllResult out;
    // A firstLine past the end gives an empty copy and no replacements; a negative firstLine
    // becomes 0.
    firstLine = std::clamp(firstLine, 0, int(lines.size()));
    out.lines.assign(lines.begin() + firstLine, lines.end());
    TTextPlace from;
    while (const std::optional<TReplaceStep> step = ReplaceNext(out.lines, from, text, replacement, options)) {
        out.lines[size_t(step->inserted.Line)] = step->line;
        ++out.count;
        out.last = step->inserted;
        // The next search starts just after the inserted text. Replacing "C" with "C#" in "C C"
        // gives "C# C#" with a count of 2, and the new "C"s are never met again.
        from = {step->inserted.Line, step->inserted.Column + step->inserted.Length};
    }
    // The copy was searched from index 0, so adding firstLine turns `last` back into the caller's
    // line index. With no replacement, `last` is the default place shifted to firstLine.
    out.last.Line += firstLine;
    return out;
}

std::string NotFoundMessage(std::string_view text) { return "Search phrase \"" + std::string(text) + "\" not found"; }

std::optional<int> GoToLineIndex(int number, int lineCount) {
    // The user's number is 1-based: with 10 lines, 1 gives index 0, and 0 or 11 gives nullopt.
    if (number < 1 || number > lineCount)
        return std::nullopt;
    return number - 1;
}

TTextPlace ReplaceResumePlace(const std::optional<TReplaceLeftOff> &leftOff, TTextPlace caret, bool hasSelection,
                              std::string_view caretLineText) {
    // All four conditions must hold to resume after the last replacement. A moved caret, a
    // selection or a changed line text falls back to the caret.
    if (leftOff && !hasSelection && caret == leftOff->caret && caretLineText == leftOff->line)
        return leftOff->next;
    return caret;
}
