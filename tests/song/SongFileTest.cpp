/*
 * Tests the song file: a song model and drum part are encoded into a fixed-layout image,
 * raw-deflated to disk, and read back with checks that reject damaged input. The image is sixteen
 * 4288-byte tab records, then each tab's body (an int32 line count and 255-byte line blocks for
 * note tabs, a flagged drum body for the Drums tab), then a 777-byte trailer. Int32At and BlockAt
 * read that layout directly so the tests can check it byte by byte. The SongFileOnDisk fixture
 * gives each test its own scratch directory for the writes. Failed reads must leave the open song
 * as it was, and failed saves must keep the Modified marks.
 */
#include "song/SongFile.h"
#include "platform/FileIO.h"
#include "song/BuiltInBeats.h"
#include "song/NewSong.h"
#include "song/SongBuilder.h"
#include "song/TextExport.h"
#include "tests/platform/DiskSituations.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Assembles a little-endian int32 by walking bytes 3 down to 0, so the byte at offset+3 ends
// highest; bytes 78 00 00 00 give 120. image.at throws past the end, which fails the test instead
// of reading beyond the image.
int32_t Int32At(const std::vector<uint8_t> &image, size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | image.at(offset + static_cast<size_t>(i));
    return static_cast<int32_t>(v);
}

// A block is a length byte followed by its text; only the length byte goes through at(), so the
// offset itself is range-checked.
std::string BlockAt(const std::vector<uint8_t> &image, size_t offset) {
    return std::string(reinterpret_cast<const char *>(image.data() + offset + 1), image.at(offset));
}

// Compares every song-level field the file carries, so a failed read can be shown to have left the
// whole model untouched.
bool SameSong(const TSongModel &a, const TSongModel &b) {
    return a.Tabs == b.Tabs && a.TabLists == b.TabLists && a.ChordVoicings == b.ChordVoicings && a.Tempo == b.Tempo &&
           a.TimeSignature == b.TimeSignature && a.SongTranspose == b.SongTranspose && a.CurrentTab == b.CurrentTab &&
           a.SongTitle == b.SongTitle && a.SongReserved == b.SongReserved;
}

// Reads the file as raw bytes, because the song file is binary deflate data, not text.
std::string ReadAll(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The ofstream is a temporary, destroyed at the end of the statement, so the bytes are flushed and
// the file closed before the next line reads or changes it.
void WriteAll(const fs::path &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct NewSong {
    TSongModel song;
    TDrumPart drums;
    // Starts from the same reset state a new song has, so each test changes only the fields it
    // checks.
    NewSong() { ResetSongModel(song, drums); }
};

class SongFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and separate tests from sharing a
        // directory.
        dir_ = fs::temp_directory_path() / ("tw_songfile_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier, interrupted run left under the same name, so the
        // directory-count check after a save sees only this test's files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string &name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST(SongImage, NewSongLayoutIsByteExact) {
    NewSong s;
    s.song.SongTitle = "My Song";
    const std::vector<uint8_t> image = EncodeSongImage(s.song, s.drums);
    // 16 records, 15 empty note tabs (int32 0 each), the Drums tab's single byte 0, the trailer.
    constexpr size_t records = 16 * 4288;
    // 16 × 4288 = 68608: the tab records come first, and every offset below is counted from their
    // end.
    ASSERT_EQ(records, 68608u);
    // 15 × 4 is the empty count of each note tab, 1 is the Drums tab's flag byte, and the trailer
    // is tempo (4), time signature (255), transpose (4), current tab (4), title (255) and reserved
    // text (255), 777 bytes in all.
    ASSERT_EQ(image.size(), records + 15 * 4 + 1 + (4 + 255 + 4 + 4 + 255 + 255));
    EXPECT_EQ(image.size(), 69446u);
    EXPECT_EQ(SongImageSize(s.song, s.drums), image.size());
    // Each tab record must match what EncodeInstrumentTab gives for that tab alone, so the records
    // lie in tab order with no padding between them.
    for (size_t tab = 0; tab < 16; ++tab) {
        const std::vector<uint8_t> record(image.begin() + static_cast<long>(tab * 4288),
                                          image.begin() + static_cast<long>((tab + 1) * 4288));
        const TInstrumentTabRecord expected = EncodeInstrumentTab(s.song.Tabs[tab]);
        EXPECT_TRUE(std::equal(record.begin(), record.end(), expected.begin())) << "tab " << tab + 1;
    }
    // Tabs 1 to 9 come before the Drums tab (tab 10), so their counts sit at 68608, 68612 … 68640,
    // and the drum byte lands at 68608 + 9 × 4 = 68644.
    for (size_t tab = 0; tab < 9; ++tab)
        EXPECT_EQ(Int32At(image, records + tab * 4), 0);
    EXPECT_EQ(image[68644], 0); // Drums: no patterns
    // Tab 11's count follows the one drum byte at 68645; tabs 11 to 16 take 6 × 4 bytes, which
    // puts the trailer at 68669.
    EXPECT_EQ(Int32At(image, 68645), 0);
    const size_t trailer = 68669;
    EXPECT_EQ(Int32At(image, trailer), 120);
    EXPECT_EQ(BlockAt(image, trailer + 4), "0404");
    EXPECT_EQ(image[trailer + 4 + 5], 0); // the rest of the block is zero
    EXPECT_EQ(Int32At(image, trailer + 259), 0);
    // The int32 after the transpose is the current tab, which is 1 for a new song.
    EXPECT_EQ(Int32At(image, trailer + 263), 1);
    EXPECT_EQ(BlockAt(image, trailer + 267), "My Song");
    EXPECT_EQ(BlockAt(image, trailer + 522), "");
}

TEST(SongImage, DrumBodyAndLongLines) {
    NewSong s;
    s.song.Lines(6) = {"C, x, 3, 2, 0, 1, 0, Q", std::string(300, 'a'), std::string(254, 'b'), "caf\xC3\xA9"};
    ChooseBuiltInBeat(s.drums, 1);
    s.drums.drumSlots[2] = {"56 Cowbell", 56};
    const std::vector<uint8_t> image = EncodeSongImage(s.song, s.drums);
    EXPECT_EQ(SongImageSize(s.song, s.drums), image.size());
    // Tab 6's body: count 4, then four blocks; the 300-character line holds 255 in its length byte.
    const size_t tab6 = 68608 + 5 * 4;
    EXPECT_EQ(Int32At(image, tab6), 4);
    EXPECT_EQ(image[tab6 + 4 + 255], 255);
    // The fourth block starts 3 × 255 after the first; its length byte counts the encoded bytes,
    // and é is one byte 0xE9 there.
    EXPECT_EQ(image[tab6 + 4 + 3 * 255], 4); // "café" is 4 Windows-1252 bytes
    EXPECT_EQ(image[tab6 + 4 + 3 * 255 + 4], 0xE9);
    // Past tab 6's four blocks, tabs 7 to 9 each add only an empty count before the Drums tab's
    // body.
    const size_t drums = tab6 + 4 + 4 * 255 + 3 * 4; // tabs 7..9 are empty
    // A new song has 0 here (no patterns); with a chosen beat the byte is 1 and a drum body
    // follows.
    EXPECT_EQ(image[drums], 1);
    // Eight drum slots follow, each as a 255-byte caption block; slot 2 (index 2) is the cowbell
    // set above.
    EXPECT_EQ(Int32At(image, drums + 1), 8);
    EXPECT_EQ(BlockAt(image, drums + 5), "36 Bass Drum 1");
    EXPECT_EQ(BlockAt(image, drums + 5 + 2 * 255), "56 Cowbell");
    const size_t store = drums + 5 + 8 * 255;
    // The pattern store's line count, 14 lines for the built-in beat, followed by that many
    // blocks, the first of them the "DPATN" header naming the list item.
    EXPECT_EQ(Int32At(image, store), 14);
    EXPECT_EQ(BlockAt(image, store + 4), "DPATN|0014|" + s.drums.list.Item(0));
    // The pattern list follows the store: one item, the same text the store's header refers to.
    const size_t list = store + 4 + 14 * 255;
    EXPECT_EQ(Int32At(image, list), 1);
    EXPECT_EQ(BlockAt(image, list + 4), s.drums.list.Item(0));

    // Only the 300-character line is too long; the 254-character one fits, and the indices are
    // zero-based, so {6, 1} is the second line.
    EXPECT_EQ(LinesCutBySongFile(s.song), (std::vector<TLineRef>{{6, 1}}));
    TSongModel song;
    TDrumPart part;
    ResetSongModel(song, part);
    ASSERT_TRUE(DecodeSongImage(image, song, part));
    EXPECT_EQ(song.Lines(6)[0], "C, x, 3, 2, 0, 1, 0, Q");
    // The cut line reads back as its first 254 characters, the most a block can hold after its
    // length byte.
    EXPECT_EQ(song.Lines(6)[1], std::string(254, 'a'));
    EXPECT_EQ(song.Lines(6)[2], std::string(254, 'b'));
    EXPECT_EQ(song.Lines(6)[3], "caf\xC3\xA9");
    EXPECT_EQ(part.drumSlots, s.drums.drumSlots);
    EXPECT_EQ(part.store.Lines(), s.drums.store.Lines());
    EXPECT_EQ(part.list.Items(), s.drums.list.Items());
    // The id counter is restored above the one pattern's id, so the next new pattern gets 2.
    EXPECT_EQ(part.ids.Next(), 2);
}

TEST_F(SongFileOnDisk, SaveAndOpenRoundTripWithTheFileRules) {
    NewSong s;
    s.song.Tempo = 96;
    s.song.TimeSignature = "0608";
    s.song.SongTranspose = -3;
    s.song.CurrentTab = 12;
    s.song.SongTitle = "Title";
    s.song.SongReserved = "kept";
    s.song.Lines(1) = {"C, 48, 52, 55, x, x, x, x, x, x, x, Q", "", "*Tempo 90"};
    s.song.Lines(12) = {"E, 0, x, x, x, H"};
    s.song.Tab(12).Volume = 77;
    s.song.Tab(12).Solo = true;
    s.song.Tab(12).Modified = true;
    // A caret and selection are editor state; the open below shows they are not kept from the
    // saved song.
    s.song.Tab(3).SavedCaretLine = 40;
    s.song.Tab(3).SavedHasSelection = true;
    ChooseBuiltInBeat(s.drums, 4);
    ChooseBuiltInBeat(s.drums, 2);
    // A list item with id 41, far above the store's length, checks that the id counter is rebuilt
    // from the ids themselves.
    s.drums.list.SetItem(0, FormatPatternListLine("Big id", 41, TDrumFeel::Regular));
    s.drums.store.AppendGrid(s.drums.list.Item(0), s.drums.grid);

    const std::string path = Path("song.twd");
    std::string error;
    ASSERT_TRUE(WriteSongFile(path, s.song, s.drums, &error)) << error;
    EXPECT_FALSE(s.song.Tab(12).Solo);     // Solo is cleared in memory too
    EXPECT_FALSE(s.song.Tab(12).Modified); // a saved song is unmodified
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1); // no temporary left

    NewSong opened;
    opened.song.Tab(6).Colour = 0x123456; // a colour changed in the running program survives
    ASSERT_EQ(ReadSongFile(path, opened.song, opened.drums), TSongReadResult::Ok);
    EXPECT_EQ(opened.song.Tempo, 96);
    EXPECT_EQ(opened.song.TimeSignature, "0608");
    EXPECT_EQ(opened.song.SongTranspose, -3);
    EXPECT_EQ(opened.song.CurrentTab, 12);
    EXPECT_EQ(opened.song.SongTitle, "Title");
    EXPECT_EQ(opened.song.SongReserved, "kept");
    EXPECT_EQ(opened.song.Lines(1), s.song.Lines(1));
    EXPECT_EQ(opened.song.Lines(12), s.song.Lines(12));
    EXPECT_EQ(opened.song.Tab(12).Volume, 77);
    EXPECT_EQ(opened.song.Tab(6).Colour, 0x123456);
    // A caret set before saving comes back as 0, the first line, and the selection is dropped.
    EXPECT_EQ(opened.song.Tab(3).SavedCaretLine, 0); // the first line
    EXPECT_FALSE(opened.song.Tab(3).SavedHasSelection);
    EXPECT_EQ(opened.song.Tab(10).SavedCaretLine, 0);
    // The drum part's metre is taken from the song's "0608" time signature when the file is read.
    EXPECT_EQ(opened.drums.sigUpper, 6);
    EXPECT_EQ(opened.drums.sigLower, 8);
    EXPECT_EQ(opened.drums.list.Items(), s.drums.list.Items());
    EXPECT_EQ(opened.drums.ids.Next(), 42); // above every id in the list, not the store's length
}

// Inflates with zlib directly: windowBits -15 for a raw stream, 15 for one with the zlib wrapper.
bool Inflate(const std::vector<uint8_t> &in, int windowBits, std::vector<uint8_t> &out) {
    // Zero-initialised so the zalloc, zfree and opaque fields are null and zlib uses its own
    // allocator.
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return false;
    // One call with Z_FINISH into a 1 MiB buffer: a stream that needs more room, or one cut short,
    // does not reach Z_STREAM_END and counts as a failure.
    out.assign(1 << 20, 0);
    zs.next_in = const_cast<Bytef *>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    // total_out is how much actually inflated; the buffer is trimmed to it so it can be compared
    // with the image.
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

TEST_F(SongFileOnDisk, TheFileIsARawDeflateStreamBothWays) {
    NewSong s;
    s.song.SongTitle = "Raw";
    s.song.Lines(3) = {"C, 60, x, x, x, x, x, x, x, x, x, Q"};
    const std::vector<uint8_t> image = EncodeSongImage(s.song, s.drums);
    const std::string path = Path("raw.twd");
    ASSERT_TRUE(WriteSongFile(path, s.song, s.drums));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> out;
    ASSERT_TRUE(Inflate(file, -15, out));
    EXPECT_EQ(out, image);
    // With windowBits 15 zlib expects a two-byte header; the raw stream has none, so inflating
    // that way must fail.
    EXPECT_FALSE(Inflate(file, 15, out)); // no zlib header

    // Another writer's stream: the image in stored blocks of at most 65,535 bytes.
    std::vector<uint8_t> stored;
    // Builds a valid raw deflate stream by hand: each stored block is a header byte (final bit
    // only on the last block, block type 0), LEN little-endian, then NLEN, its one's complement.
    // This image of 69701 bytes splits into 65535 and 4166.
    for (size_t at = 0; at < image.size();) {
        const size_t n = std::min<size_t>(image.size() - at, 65535);
        const bool last = at + n == image.size();
        stored.insert(stored.end(),
                      {uint8_t(last ? 1 : 0), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        stored.insert(stored.end(), image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + n));
        at += n;
    }
    NewSong opened;
    // Reading accepts any valid raw deflate stream of the image, not only the block layout this
    // program's writer produces.
    ASSERT_EQ(ReadSongBytes(stored, opened.song, opened.drums), TSongReadResult::Ok);
    EXPECT_EQ(opened.song.SongTitle, "Raw");
    EXPECT_EQ(opened.song.Lines(3), s.song.Lines(3));
}

// The file as a writer holding the whole image makes it: the image first, then deflated at once.
std::vector<uint8_t> WholeImageDeflated(const TSongModel &song, const TDrumPart &drums) {
    std::vector<uint8_t> compressed;
    // EXPECT_TRUE rather than ASSERT_TRUE, because an ASSERT can only return from a void function
    // and this one returns the bytes.
    EXPECT_TRUE(DeflateRaw(EncodeSongImage(song, drums), compressed));
    return compressed;
}

TEST_F(SongFileOnDisk, TheStreamedFileIsTheWholeImageDeflatedByteForByte) {
    // Four songs of increasing size; the writer deflates in pieces, and the file must still equal
    // a one-shot deflate of the whole image.
    std::vector<std::pair<std::string, NewSong>> songs(4);
    songs[0].first = "new song";
    songs[1].first = "drum patterns, long lines and accents";
    NewSong &mixed = songs[1].second;
    mixed.song.SongTitle = "Caf\xC3\xA9";
    mixed.song.Lines(6) = {"C, x, 3, 2, 0, 1, 0, Q", std::string(300, 'a'), "caf\xC3\xA9 \xE2\x82\xAC"};
    ChooseBuiltInBeat(mixed.drums, 4);
    ChooseBuiltInBeat(mixed.drums, 2);
    mixed.song.Tab(3).Solo = true;
    // Random letters hardly compress: many deflate blocks across the writer's pieces.
    songs[2].first = "lines that hardly compress";
    // A fixed seed gives the same lines on every run, so a mismatch can be reproduced; letters 33
    // to 126 are printable ASCII without the space.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> letter(33, 126);
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 1 to 254, so no line is cut by the file and all of them survive the
        // round trip.
        std::string line(1 + i % 254, ' ');
        for (char &c : line)
            c = static_cast<char>(letter(random));
        songs[2].second.song.Lines(1 + i % 3).push_back(line);
    }
    songs[3].first = "15 tabs of 100,000 lines";
    const std::vector<std::string> kinds = {"C, 3, x, x, x, H", "*TEMPO 100", "G, 0, 0, 0, 0, 0, S", ""};
    // Fifteen note tabs get 100,000 lines each, the Drums tab being skipped; every 50th line
    // varies, e.g. i = 50 on tab 1 takes kinds[(1 + 1) % 4], the guitar line.
    for (int n = 1; n <= kTabCount; ++n) {
        if (songs[3].second.song.Tab(n).Kind == TKind::Drums)
            continue;
        std::vector<std::string> &lines = songs[3].second.song.Lines(n);
        lines.reserve(100000);
        for (size_t i = 0; i < 100000; ++i)
            lines.push_back(i % 50 == 0 ? kinds[(i / 50 + size_t(n)) % kinds.size()] : kinds[0]);
    }
    for (auto &[name, s] : songs) {
        const std::vector<uint8_t> whole = WholeImageDeflated(s.song, s.drums);
        // The same path serves every song, so each write replaces the last file before it is read
        // and compared.
        const std::string path = Path("streamed.twd");
        ASSERT_TRUE(WriteSongFile(path, s.song, s.drums)) << name;
        const std::string file = ReadAll(path);
        EXPECT_TRUE(file.size() == whole.size() && std::memcmp(file.data(), whole.data(), whole.size()) == 0)
            << name << ": " << file.size() << " bytes streamed, " << whole.size() << " from the whole image";
    }
}

TEST_F(SongFileOnDisk, MissingOrCorruptFilesChangeNothing) {
    NewSong open;
    open.song.Lines(2) = {"C, 60, x, x, x, x, x, x, x, x, x, Q"};
    ChooseBuiltInBeat(open.drums, 3);
    // A copy taken before any bad read; each failed read below is compared with it.
    const TSongModel before = open.song;
    const std::vector<std::string> storeBefore = open.drums.store.Lines();

    EXPECT_EQ(ReadSongFile(Path("none.twd"), open.song, open.drums), TSongReadResult::NotFound);

    NewSong other;
    other.song.Lines(5) = {"x"};
    std::vector<uint8_t> compressed;
    ASSERT_TRUE(DeflateRaw(EncodeSongImage(other.song, other.drums), compressed));
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({'n', 'o', 't', ' ', 'd', 'e', 'f', 'l', 'a', 't', 'e'});
    // Half a valid stream: inflation stops before the end of the stream.
    bad.push_back(
        std::vector<uint8_t>(compressed.begin(), compressed.begin() + static_cast<long>(compressed.size() / 2)));
    // A complete stream of an image that ends early.
    std::vector<uint8_t> image = EncodeSongImage(other.song, other.drums);
    // A complete deflate stream whose image is ten bytes short, so the trailer cannot be read in
    // full.
    image.resize(image.size() - 10);
    bad.emplace_back();
    ASSERT_TRUE(DeflateRaw(image, bad.back()));
    // A line count far beyond the image.
    image = EncodeSongImage(other.song, other.drums);
    // 68608 is tab 1's line count; setting its two low bytes to 0xFF claims 65535 lines of 255
    // bytes, far more than the image holds.
    image[68608] = 0xFF;
    image[68609] = 0xFF;
    bad.emplace_back();
    ASSERT_TRUE(DeflateRaw(image, bad.back()));
    // Not a song: an image of zeros (every count 0, so it is read to the end) ...
    bad.emplace_back();
    const NewSong empty; // no lines and no patterns: an image of zeros has its length
    // Same length as a real empty song, so only the content, not the size, can make it wrong.
    const std::vector<uint8_t> zeros(EncodeSongImage(empty.song, empty.drums).size(), 0);
    ASSERT_TRUE(DeflateRaw(zeros, bad.back()));
    // ... a valid song's image with bytes after its trailer ...
    image = EncodeSongImage(other.song, other.drums);
    // Extra bytes after a complete trailer must also be refused, not ignored.
    image.insert(image.end(), {'j', 'u', 'n', 'k'});
    bad.emplace_back();
    ASSERT_TRUE(DeflateRaw(image, bad.back()));
    // ... and a valid song file with bytes after its stream.
    bad.push_back(compressed);
    bad.back().insert(bad.back().end(), {'j', 'u', 'n', 'k'});
    // Every bad input must give Corrupt and leave both the song and the drum store exactly as they
    // were.
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(ReadSongBytes(bad[i], open.song, open.drums), TSongReadResult::Corrupt) << i;
        EXPECT_TRUE(SameSong(open.song, before)) << i;
        EXPECT_EQ(open.drums.store.Lines(), storeBefore) << i;
    }
    // An image that inflates beyond the cap is refused.
    std::vector<uint8_t> big(1 << 20, 0), bomb;
    ASSERT_TRUE(DeflateRaw(big, bomb));
    EXPECT_EQ(ReadSongBytes(bomb, open.song, open.drums, 1 << 16), TSongReadResult::Corrupt);
}

TEST(SongFileLimits, CountsTheFileHoldsAndTheLargestImageOfAFile) {
    // A count beyond the file's 32-bit fields is named before anything is written.
    const struct {
        uint64_t lines;
        const char *error;
    } counts[] = {
        {0, ""},
        {2147483647, ""},
        {2147483648ull, "GUITAR has 2,147,483,648 lines, more than a song file can hold (2,147,483,647)."},
        {UINT64_MAX, "GUITAR has 18,446,744,073,709,551,615 lines, more than a song file can hold (2,147,483,647)."},
    };
    // The limit is 2,147,483,647, the largest int32; counts up to it give no error, and larger
    // ones are named with thousands separators.
    for (const auto &c : counts)
        EXPECT_EQ(SongFileCountError("GUITAR", c.lines), c.error) << c.lines;
    NewSong s;
    s.song.Lines(6) = {"C, x, 3, 2, 0, 1, 0, Q"};
    ChooseBuiltInBeat(s.drums, 1);
    EXPECT_EQ(SongFileLimitError(s.song, s.drums), "");

    const struct {
        uint64_t fileBytes;
        size_t bound;
    } bounds[] = {{0, 0},
                  {1, 1032},
                  {1000, 1032000},
                  {SIZE_MAX / 1032, SIZE_MAX / 1032 * 1032},
                  {SIZE_MAX / 1032 + 1, SIZE_MAX},
                  {UINT64_MAX, SIZE_MAX}};
    // The bound is the file size times 1032, saturating at SIZE_MAX instead of overflowing:
    // SIZE_MAX / 1032 + 1 already gives SIZE_MAX.
    for (const auto &b : bounds)
        EXPECT_EQ(SongImageBound(b.fileBytes), b.bound) << b.fileBytes;
    // The densest streams zlib makes (zeros, at its fastest and its best level) stay within the
    // bound of their own size, so the reader opens whatever any writer can make.
    for (const int level : {1, 9}) {
        for (const size_t size : {size_t(1) << 16, size_t(1) << 24}) {
            const std::vector<uint8_t> zeros(size, 0);
            // compressBound plus a margin is enough for one deflate call with Z_FINISH to end the
            // stream, as the ASSERT below requires.
            std::vector<uint8_t> out(compressBound(static_cast<uLong>(size)) + 64);
            z_stream zs{};
            // windowBits -15 makes the same raw stream the song file uses, at memLevel 9, at level
            // 1 and at level 9.
            ASSERT_EQ(deflateInit2(&zs, level, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
            zs.next_in = const_cast<Bytef *>(zeros.data());
            zs.avail_in = static_cast<uInt>(size);
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
            const size_t compressed = zs.total_out;
            deflateEnd(&zs);
            // Zeros are the input that deflates most densely, so if their size stays within the
            // bound of their compressed size, any writer's file can be opened.
            EXPECT_LE(size, SongImageBound(compressed)) << level << " " << size;
        }
    }
}

TEST_F(SongFileOnDisk, ASongBeyondAnyFixedCapSavesAndOpensAgain) {
    // 72,000 empty lines on every note tab: an image of over 256 MiB from a file of about 1 MiB.
    NewSong s;
    // 72,000 blocks of 255 bytes on each of the 15 note tabs is 275,400,000 bytes, above 256 MiB
    // (268,435,456).
    for (int n = 1; n <= kTabCount; ++n)
        if (s.song.Tab(n).Kind != TKind::Drums)
            s.song.Lines(n).assign(72000, "");
    // The final line differs from the rest, so a read that lost the end of the image would not
    // match.
    s.song.Lines(16).back() = "last";
    ASSERT_GT(SongImageSize(s.song, s.drums), uint64_t(256) << 20);
    const std::string path = Path("big.twd");
    std::string error;
    ASSERT_TRUE(WriteSongFile(path, s.song, s.drums, &error)) << error;
    NewSong opened;
    ASSERT_EQ(ReadSongFile(path, opened.song, opened.drums), TSongReadResult::Ok);
    EXPECT_TRUE(opened.song.TabLists == s.song.TabLists);
}

TEST_F(SongFileOnDisk, AFileOfManyReadsIsCheckedToItsLastByte) {
    // Lines of random letters hardly compress: the file takes several reads and its image several
    // windows, with blocks across their edges.
    NewSong s;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(33, 126);
    // 4000 lines of 250 random characters, alternating between tabs 1 and 2; the file passes 3 <<
    // 18 bytes (768 KiB).
    for (int i = 0; i < 4000; ++i) {
        std::string line(250, ' ');
        for (char &c : line)
            c = static_cast<char>(letter(random));
        s.song.Lines(1 + i % 2).push_back(line);
    }
    const std::string path = Path("long.twd");
    ASSERT_TRUE(WriteSongFile(path, s.song, s.drums));
    const std::string file = ReadAll(path);
    ASSERT_GT(file.size(), size_t(3) << 18);
    NewSong open;
    ASSERT_EQ(ReadSongFile(path, open.song, open.drums), TSongReadResult::Ok);
    EXPECT_TRUE(open.song.TabLists == s.song.TabLists);

    // One byte added, one byte removed, or half the file: each must be found, even when the damage
    // is at the last byte.
    for (const std::string &bad : {file + "j", file.substr(0, file.size() - 1), file.substr(0, file.size() / 2)}) {
        WriteAll(path, bad);
        EXPECT_EQ(ReadSongFile(path, open.song, open.drums), TSongReadResult::Corrupt) << bad.size();
        // A failed read keeps the lines of the earlier successful read.
        EXPECT_TRUE(open.song.TabLists == s.song.TabLists);
    }
}

TEST(SongImage, ValuesFromTheFileAreClamped) {
    NewSong s;
    TInstrumentTab &drums = s.song.Tab(10);
    drums.Channel = 99;
    drums.Volume = 500;
    s.song.Tab(6).Delay = -1000;
    s.song.Tab(6).Transpose = 30;
    s.song.Tempo = 0;
    s.song.CurrentTab = 40;
    ChooseBuiltInBeat(s.drums, 1);
    s.drums.drumSlots[0].caption = "200 Nonsense";
    s.drums.drumSlots[1].caption = "no number";
    std::vector<uint8_t> image = EncodeSongImage(s.song, s.drums);
    // Tab 6 claims to be the drums and a piano with strings; the kind follows the tab's place.
    TInstrumentTab fake = s.song.Tab(6);
    fake.Kind = TKind::Drums;
    fake.HighestString = 0;
    const TInstrumentTabRecord record = EncodeInstrumentTab(fake);
    std::memcpy(image.data() + 5 * 4288, record.data(), record.size());

    struct Sig {
        const char *text;
        const char *expected;
    };
    for (const Sig &sig : {Sig{"0316", "0316"}, Sig{"6564", "0404"}, Sig{"0306", "0404"}, Sig{"0004", "0404"},
                           Sig{"12", "0404"}, Sig{"0364", "0364"}}) {
        // The trailer is the last 777 bytes; its time signature block starts 4 bytes in, after the
        // tempo, so trailer + 4 is the length byte.
        const size_t trailer = image.size() - 777;
        // Only the length byte and the first characters change, so "12" on top of "0004" reads as
        // the two-character "12".
        image[trailer + 4] = static_cast<uint8_t>(std::strlen(sig.text));
        std::memcpy(image.data() + trailer + 5, sig.text, std::strlen(sig.text));
        NewSong out;
        ASSERT_TRUE(DecodeSongImage(image, out.song, out.drums));
        // "6564" has numerator 65, "0306" has denominator 6, "0004" has numerator 0, and "12" is
        // too short: each falls back to "0404", while "0316" and "0364" are kept.
        EXPECT_EQ(out.song.TimeSignature, sig.expected) << sig.text;
        EXPECT_EQ(out.song.Tab(10).Channel, 15);
        EXPECT_EQ(out.song.Tab(10).Volume, 127);
        EXPECT_EQ(out.song.Tab(6).Kind, TKind::Guitar);
        EXPECT_EQ(out.song.Tab(6).HighestString, 5);
        EXPECT_EQ(out.song.Tab(6).Delay, -120);
        EXPECT_EQ(out.song.Tab(6).Transpose, 24);
        // A tempo of 0 comes back as the new song's 120; the 900 below is capped at 500.
        EXPECT_EQ(out.song.Tempo, 120);
        EXPECT_EQ(out.song.CurrentTab, 1);
        // The note is read from the caption's first two characters, so "200 Nonsense" gives 20.
        EXPECT_EQ(out.drums.drumSlots[0].note, 20);                   // "200 Nonsense": the first two characters
        EXPECT_EQ(out.drums.drumSlots[1], MakeDefaultDrumSlots()[1]); // unreadable: the slot keeps its default
    }

    // The other ends of the ranges.
    s.song.Tempo = 900;
    s.song.SongTranspose = -40;
    s.song.CurrentTab = 0;
    s.song.Tab(3).Patch = 300;
    s.song.Tab(3).Balance = -5;
    s.song.Tab(3).Channel = -1;
    s.drums.drumSlots[0].caption = "-5 Below";
    s.drums.drumSlots[3].caption = "046 Open Hi-hat ";
    NewSong out;
    ASSERT_TRUE(DecodeSongImage(EncodeSongImage(s.song, s.drums), out.song, out.drums));
    // The upper limits: tempo 500, song transpose -24, patch 127; a current tab of 0, like 40
    // before it, gives 1.
    EXPECT_EQ(out.song.Tempo, 500);
    EXPECT_EQ(out.song.SongTranspose, -24);
    EXPECT_EQ(out.song.CurrentTab, 1);
    EXPECT_EQ(out.song.Tab(3).Patch, 127);
    EXPECT_EQ(out.song.Tab(3).Balance, 0);
    EXPECT_EQ(out.song.Tab(3).Channel, 0);
    EXPECT_EQ(out.drums.drumSlots[0].note, 0);
    // The caption is rebuilt from the number read and its trimmed text, so "046 Open Hi-hat "
    // becomes "46 Open Hi-hat" with note 46.
    EXPECT_EQ(out.drums.drumSlots[3], (TDrumSlot{"46 Open Hi-hat", 46})); // a leading 0 is dropped, blanks trimmed
}

TEST_F(SongFileOnDisk, AFailedSaveKeepsTheOldFileAndTheMarks) {
    NewSong s;
    s.song.Tab(4).Modified = true;
    std::string error;
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(WriteSongFile(Path("no/such/folder/x.twd"), s.song, s.drums, &error));
    // A file that cannot be written is no compression failure: the path and the system's reason.
    EXPECT_EQ(error, "Save Failed.\n" + Path("no/such/folder/x.twd") + ": No such file or directory");
    // The failed save leaves the tab marked as modified, so the user still sees unsaved work.
    EXPECT_TRUE(s.song.Tab(4).Modified);
}

// The song file, the text export and the tablature text are written alike.
TEST_F(SongFileOnDisk, SavingHonoursWhatIsOnDisk) {
    NewSong s;
    s.song.Lines(1) = {"saved"};
    // Each writer is run through the same disk cases; the callback returns "" on success and the
    // error text otherwise.
    disk::RunDiskSituations(dir_ / "song", {".twd", [&s](const std::string &path) {
                                                s.song.Tab(1).Modified = true;
                                                std::string error;
                                                const bool saved = WriteSongFile(path, s.song, s.drums, &error);
                                                // Modified is set again before every attempt, so
                                                // each case checks its own result: cleared on
                                                // success, kept on failure.
                                                EXPECT_EQ(s.song.Tab(1).Modified, !saved); // a failure keeps the marks
                                                return error;
                                            }});
    // Adapts a writer that returns TTextExportResult and a reason into the string-returning form,
    // with the failure text built by platform::SaveFailedText.
    auto text = [](auto write) {
        return [write](const std::string &path) {
            std::string reason;
            return write(path, &reason) == TTextExportResult::Written ? std::string()
                                                                      : platform::SaveFailedText(path, reason);
        };
    };
    disk::RunDiskSituations(dir_ / "text", {".txt", text([&s](const std::string &path, std::string *reason) {
                                                return WriteTextExport(path, s.song, false, reason);
                                            })});
    disk::RunDiskSituations(dir_ / "tab", {".txt", text([](const std::string &path, std::string *reason) {
                                               return WriteTextFile(path, "e|--3--|\r\nB|--0--|\r\n", false, reason);
                                           })});
}

TEST_F(SongFileOnDisk, SavingKeepsTheOwnerAndGroupWhereAllowed) {
    // chown to another user needs root, so without it the test is skipped instead of failing.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    const fs::path path = dir_ / "theirs.twd";
    WriteAll(path, "old");
    // Numeric ids that need no entries in the user database.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    NewSong s;
    // Saving over a file owned by someone else; afterwards the file must still carry that owner
    // and group.
    ASSERT_TRUE(WriteSongFile(path.string(), s.song, s.drums));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
}

TEST_F(SongFileOnDisk, AFileThatCannotBeReadSaysWhy) {
    NewSong open;
    open.song.Lines(2) = {"kept"};
    std::string reason;
    // A directory with the song file's name: opening succeeds, but reading it fails with the
    // system's reason.
    fs::create_directory(dir_ / "folder.twd");
    EXPECT_EQ(ReadSongFile((dir_ / "folder.twd").string(), open.song, open.drums, kMaxSongImageBytes, &reason),
              TSongReadResult::Unreadable);
    EXPECT_EQ(reason, "Is a directory");
    // An unreadable file changes nothing in the open song.
    EXPECT_EQ(open.song.Lines(2), std::vector<std::string>{"kept"});
}

TEST_F(SongFileOnDisk, AFileWithoutReadPermissionSaysSo) {
    // root can read a file of mode 0000, so the permission case cannot happen for it and the test
    // is skipped.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 0000";
    NewSong open;
    std::string reason;
    ASSERT_TRUE(WriteSongFile(Path("locked.twd"), open.song, open.drums));
    ::chmod(Path("locked.twd").c_str(), 0);
    EXPECT_EQ(ReadSongFile(Path("locked.twd"), open.song, open.drums, kMaxSongImageBytes, &reason),
              TSongReadResult::Unreadable);
    EXPECT_EQ(reason, "Permission denied");
}

TEST(SongImage, LinesTheFileCannotHoldAreNamed) {
    NewSong s;
    s.song.Tab(6).Name = "Guitar 1";
    // Lengths are counted in file bytes after conversion: 254 é's fit in one block, and "x" plus
    // them (255) does not.
    std::string e254; // 254 times "é": 508 bytes of UTF-8, 254 characters in the file
    for (int i = 0; i < 254; ++i)
        e254 += "\xC3\xA9";
    s.song.Lines(6) = {
        std::string(254, 'a'), std::string(255, 'b'),   "caf\xC3\xA9 ?", "arrow \xE2\x86\x92", e254, "x" + e254,
        "euro \xE2\x82\xAC",   "smile \xF0\x9F\x98\x80"};
    s.song.Lines(1) = {"\xFF broken UTF-8"};
    const std::vector<TLineRef> cut = LinesCutBySongFile(s.song);
    // Cut lines are the broken UTF-8 line, 255 b's, the arrow and the emoji (neither has a
    // Windows-1252 byte), and the 255-character "x" line; the "?" line and the euro sign, which
    // has such a byte, fit.
    EXPECT_EQ(cut, (std::vector<TLineRef>{{1, 0}, {6, 1}, {6, 3}, {6, 5}, {6, 7}}));
    const std::string question = LinesCutQuestion(s.song, cut, 4);
    EXPECT_NE(question.find("Guitar 1, line 2\n"), std::string::npos) << question;
    EXPECT_NE(question.find("Guitar 1, line 6\n"), std::string::npos) << question;
    EXPECT_EQ(question.find("line 8"), std::string::npos) << question; // beyond the first four
    EXPECT_NE(question.find("and 1 more\n"), std::string::npos) << question;
    EXPECT_TRUE(question.ends_with("Save anyway?"));
}

TEST(NewSongReset, KeepsTheTitleAndResetsTabsAndDrums) {
    NewSong s;
    s.song.SongTitle = "Keep me";
    s.song.TimeSignature = "0608";
    s.song.Tempo = 200;
    s.song.CurrentTab = 7;
    s.song.Lines(3) = {"x"};
    s.song.ChordVoicings[2] = {"v"};
    s.song.Tab(7).Mute = true;
    s.song.Tab(7).Patch = 99;
    s.song.Tab(7).Colour = 0x42;
    s.song.Tab(7).Bookmarks[0] = 5;
    s.song.Tab(12).Channel = 3;
    s.song.Tab(12).TuningSpelling = "232323232323";
    s.song.Tab(12).Delay = 40;
    s.song.Tab(12).Transpose = -5;
    s.song.Tab(12).Solo = true;
    s.song.Tab(12).SavedCaretLine = 9;
    s.song.Tab(12).SavedHasSelection = true;
    // 107 is set on a tab of every kind checked below and on the Drums tab, so the reset's
    // per-kind defaults can be told apart from the Drums tab, which keeps its value.
    for (int n : {1, 6, 12, 13, 10})
        s.song.Tab(n).DurationCode = 107;
    ChooseBuiltInBeat(s.drums, 6);
    s.drums.drumSlots[4] = {"56 Cowbell", 56};
    ResetSongModel(s.song, s.drums);
    // Each tab's MIDI settings from its defaults, its editor state as a new song starts it.
    const TInstrumentTab &bass = s.song.Tab(12);
    EXPECT_EQ(bass.Channel, bass.DefaultChannel);
    EXPECT_EQ(bass.TuningSpelling, bass.DefaultTuningSpelling);
    EXPECT_EQ(bass.Delay, 0);
    EXPECT_EQ(bass.Transpose, 0);
    EXPECT_FALSE(bass.Solo);
    EXPECT_EQ(bass.SavedCaretLine, -1);
    EXPECT_FALSE(bass.SavedHasSelection);
    EXPECT_EQ(s.song.Tab(1).DurationCode, 3);    // piano: quarter
    EXPECT_EQ(s.song.Tab(6).DurationCode, 4);    // guitar: eighth
    EXPECT_EQ(bass.DurationCode, 2);             // bass: half
    EXPECT_EQ(s.song.Tab(13).DurationCode, 5);   // banjo: sixteenth
    EXPECT_EQ(s.song.Tab(10).DurationCode, 107); // the Drums tab keeps its own
    EXPECT_EQ(s.drums.feel, TDrumFeel::Regular);
    EXPECT_EQ(s.drums.builtInBeat, 0);
    EXPECT_EQ(s.drums.grid.Columns(), 16);
    EXPECT_EQ(s.song.SongTitle, "Keep me");
    EXPECT_EQ(s.song.TimeSignature, "0404");
    EXPECT_EQ(s.song.Tempo, 120);
    EXPECT_EQ(s.song.CurrentTab, 1);
    EXPECT_TRUE(s.song.Lines(3).empty());
    EXPECT_TRUE(s.song.ChordVoicings[2].empty());
    EXPECT_FALSE(s.song.Tab(7).Mute);
    EXPECT_EQ(s.song.Tab(7).Patch, 25);
    EXPECT_EQ(s.song.Tab(7).Volume, 100);
    EXPECT_EQ(s.song.Tab(7).Balance, 64);
    EXPECT_EQ(s.song.Tab(7).Colour, 0x42);
    EXPECT_EQ(s.song.Tab(7).Bookmarks[0], -1);
    EXPECT_EQ(s.drums.sigUpper, 4);
    EXPECT_EQ(s.drums.sigLower, 4);
    // After a 6/8 song is reset to 4/4, a one-bar count-in is four quarter notes of 192 ticks
    // again, not eighths.
    EXPECT_EQ(CountInTicks(s.song, s.drums, TPlaySettings{false, true, 1}), 4 * 192); // quarter notes again
    EXPECT_TRUE(s.drums.list.Empty());
    EXPECT_TRUE(s.drums.store.Empty());
    EXPECT_EQ(s.drums.drumSlots, MakeDefaultDrumSlots());
    // With list and store emptied, the id counter starts again at 1.
    EXPECT_EQ(s.drums.ids.Next(), 1);
    EXPECT_EQ(UntitledSongPath("/home/u/Documents"), "/home/u/Documents/Untitled.twd");
}

} // namespace
