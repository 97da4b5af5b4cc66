// Opening the tablature window on a long tab: the note list, its closed bars and the ASCII text
// made from a full editor (128000 characters). Texts: a song of chords in bars of four, and the
// same length of blank lines only. Prints min / median / max of five runs each.
#include "dialogs/rules/TablatureRules.h"
#include "song/SongModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kEditorCharacters = 128000;

std::vector<std::string> FillEditor(const std::vector<std::string> &pattern) {
    std::vector<std::string> lines;
    size_t used = 0;
    for (size_t i = 0;; ++i) {
        const std::string &line = pattern[i % pattern.size()];
        if (used + line.size() + 1 > kEditorCharacters)
            return lines;
        used += line.size() + 1;
        lines.push_back(line);
    }
}

void Measure(const char *what, const std::vector<std::string> &lines, const TLineContext &ctx) {
    std::vector<double> ms;
    size_t bars = 0, textLines = 0;
    for (int run = 0; run < 5; ++run) {
        const Clock::time_point start = Clock::now();
        const std::vector<TTabBar> closed = ClosedBars(BuildNoteList(lines, ctx));
        const std::vector<std::string> text = BuildAsciiTab(closed, "Bench", ctx.HighestString, true);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        bars = closed.size();
        textLines = text.size();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-24s %6zu lines %5zu bars %6zu text lines: min %.2f ms, median %.2f ms, max %.2f ms\n", what,
                lines.size(), bars, textLines, ms.front(), ms[ms.size() / 2], ms.back());
}

} // namespace

int main() {
    const TSongModel song;
    const TLineContext guitar = song.LineContext(6);
    Measure("chords, bars of four",
            FillEditor({"C, x, 3, 2, 0, 1, 0, Q", "G, 3, 2, 0, 0, 0, 3, Q", "*Volume 90", "Am, x, 0, 2, 2, 1, 0, E",
                        "F, 1, 3, 3, 2, 1, 1, E", ""}),
            guitar);
    Measure("blank lines only", FillEditor({""}), guitar);
    return 0;
}
