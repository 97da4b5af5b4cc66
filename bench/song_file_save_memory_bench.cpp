// Saving a song file, the path the Save command takes without the window: the memory a save adds
// to the process and its time, for the program's writer (the image deflated piece by piece as it is
// built) next to a writer that builds the whole image in memory first and deflates it at once, in
// the same run and on the same song. 1,000, 10,000 and 100,000 lines on each note tab, with drum
// patterns on the Drums tab; min / median / max over several runs.
//
// Memory: before each save the heap's free pages go back to the system (malloc_trim) and the
// process's peak resident size is reset (clear_refs); the figure is the peak during the save less
// the resident size before it, so it holds everything the save touches: the writer's buffers,
// zlib's state, the compressed bytes and, for the whole-image writer, the image.
// Both writers must write the same bytes at every size.
#include "bench/BigSong.h"
#include "platform/FileIO.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
long StatusKiB(const char *field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stol(line.substr(length + 1));
    return -1;
}

// Sets the peak resident size back to the present one; false where the system does not allow it.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

struct Run {
    double ms = 0;
    double addedMiB = 0;
};

Run Measure(const std::function<void()> &save) {
    malloc_trim(0);
    ResetPeak();
    const long before = StatusKiB("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    save();
    const auto end = std::chrono::steady_clock::now();
    const long peak = StatusKiB("VmHWM");
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            static_cast<double>(peak - before) / 1024.0};
}

// The whole-image writer: the image in one buffer, then deflated at once and written through the
// same safe writer as the program's.
bool SaveWholeImage(const std::string &path, const TSongModel &song, const TDrumPart &drums) {
    std::vector<uint8_t> compressed;
    return DeflateRaw(EncodeSongImage(song, drums), compressed) &&
           static_cast<bool>(platform::WriteFileAtomically(path, compressed));
}

std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t LineCount(const TSongModel &song, const TDrumPart &drums) {
    size_t n = drums.store.Lines().size() + drums.list.Items().size();
    for (const auto &lines : song.TabLists)
        n += lines.size();
    return n;
}

void PrintRow(int linesPerTab, size_t lines, double imageMiB, const char *writer, const std::vector<Run> &runs) {
    std::vector<double> ms, mib;
    for (const Run &run : runs) {
        ms.push_back(run.ms);
        mib.push_back(run.addedMiB);
    }
    const Spread time = SpreadOf(ms), added = SpreadOf(mib);
    std::printf("%9d %9zu %9.1f  %-11s | %7.2f / %7.2f / %7.2f | %8.2f / %8.2f / %8.2f %8.1f\n", linesPerTab, lines,
                imageMiB, writer, added.min, added.median, added.max, time.min, time.median, time.max,
                time.median * 1e6 / static_cast<double>(lines));
}

} // namespace

int main() {
    if (!ResetPeak() || StatusKiB("VmHWM") < 0) {
        std::fprintf(stderr, "the peak resident size cannot be reset or read here\n");
        return 1;
    }
    const std::string base =
        (std::filesystem::temp_directory_path() / ("song_file_save_memory_bench_" + std::to_string(::getpid())))
            .string();
    const std::string streamedPath = base + "_streamed.twd", wholePath = base + "_whole.twd";
    struct Size {
        int linesPerTab;
        int runs;
    };
    bool ok = true;
    std::printf("%9s %9s %9s  %-11s | %-29s | %-32s %8s\n", "lines/tab", "lines", "image MiB", "writer",
                "added MiB (min / median / max)", "save ms (min / median / max)", "ns/line");
    for (const Size size : {Size{1000, 11}, Size{10000, 7}, Size{100000, 5}}) {
        TSongModel song;
        TDrumPart drums;
        FillBigSong(song, drums, size.linesPerTab, size.linesPerTab / 10);
        std::vector<Run> streamed, whole;
        bool saved = true;
        // The two writers take turns, so neither always runs on a warmer cache.
        for (int run = 0; run < size.runs; ++run) {
            auto saveStreamed = [&] { saved = WriteSongFile(streamedPath, song, drums) && saved; };
            auto saveWhole = [&] { saved = SaveWholeImage(wholePath, song, drums) && saved; };
            if (run % 2 == 0) {
                streamed.push_back(Measure(saveStreamed));
                whole.push_back(Measure(saveWhole));
            } else {
                whole.push_back(Measure(saveWhole));
                streamed.push_back(Measure(saveStreamed));
            }
        }
        const bool same = saved && ReadAll(streamedPath) == ReadAll(wholePath);
        ok = ok && same;
        const size_t lines = LineCount(song, drums);
        const double imageMiB = static_cast<double>(SongImageSize(song, drums)) / (1024.0 * 1024.0);
        PrintRow(size.linesPerTab, lines, imageMiB, "streamed", streamed);
        PrintRow(size.linesPerTab, lines, imageMiB, "whole image", whole);
        std::printf("%9s file %.1f KiB%s\n", "", static_cast<double>(std::filesystem::file_size(streamedPath)) / 1024.0,
                    same ? ", the same bytes from both writers" : "   THE WRITERS' FILES DIFFER OR A SAVE FAILED");
    }
    std::filesystem::remove(streamedPath);
    std::filesystem::remove(wholePath);
    return ok ? 0 : 1;
}
