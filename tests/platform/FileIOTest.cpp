/*
 * Tests the platform file layer. WriteFileAtomically is run over the shared disk situation table.
 * ReadWholeFile must give distinct outcomes for regular, oversized, missing and non-regular paths.
 * StampOf must change when the size or the modification time changes. Each test uses its own
 * temporary folder and removes it at the end.
 */
#include "DiskSituations.h"

#include "platform/FileIO.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

fs::path TestFolder() {
    // The process id and test name keep concurrent test processes, and the tests within one run,
    // out of each other's folders.
    return fs::temp_directory_path() / ("tw_fileio_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

} // namespace

TEST(FileWriter, HonoursWhatIsOnDisk) {
    disk::RunDiskSituations(TestFolder(), {".bin", [](const std::string &path) {
                                               // The 100 bytes written exceed the 16-byte limit
                                               // DiskFullDuring imposes, so the full-disk case
                                               // really fails part-way. SaveFailedText must put the
                                               // path in the text and end it with the reason.
                                               const platform::WriteResult r =
                                                   platform::WriteFileAtomically(path, std::string(100, 'x'));
                                               return r ? std::string() : platform::SaveFailedText(path, r.reason);
                                           }});
}

// Only regular files are read: a FIFO would hold the reader for good, a device could be endless.
TEST(FileReader, ReadsRegularFilesOnly) {
    const fs::path dir = TestFolder();
    fs::remove_all(dir);
    fs::create_directories(dir);
    disk::WriteAll(dir / "ten.txt", "0123456789");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::vector<uint8_t> bytes;
    std::string reason;
    EXPECT_EQ(platform::ReadWholeFile((dir / "ten.txt").string(), bytes, 10, &reason), platform::TReadFile::Ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    // The same 10-byte file passes with a limit of 10 and fails with 9, so the limit is inclusive.
    EXPECT_EQ(platform::ReadWholeFile((dir / "ten.txt").string(), bytes, 9), platform::TReadFile::TooBig);
    EXPECT_EQ(platform::ReadWholeFile((dir / "none").string(), bytes, 10), platform::TReadFile::NotFound);
    // A missing parent folder counts as NotFound, just like a missing file.
    EXPECT_EQ(platform::ReadWholeFile((dir / "none" / "x").string(), bytes, 10), platform::TReadFile::NotFound);
    EXPECT_EQ(platform::ReadWholeFile((dir / "fifo").string(), bytes, 10, &reason), platform::TReadFile::Failed);
    EXPECT_EQ(reason, "Not a regular file");
    EXPECT_EQ(platform::ReadWholeFile("/dev/zero", bytes, 10), platform::TReadFile::Failed);
    EXPECT_EQ(platform::ReadWholeFile(dir.string(), bytes, 10, &reason), platform::TReadFile::Failed);
    EXPECT_EQ(reason, "Is a directory");
    fs::remove_all(dir);
}

// What a window compares to see that another program changed its file: size and modification time.
TEST(FileStamp, ChangesWithSizeOrModificationTime) {
    const fs::path dir = TestFolder();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "song.twd").string();
    EXPECT_FALSE(platform::StampOf(path).exists);
    disk::WriteAll(path, "abc");
    const platform::FileStamp first = platform::StampOf(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(platform::StampOf(path), first);
    disk::WriteAll(path, "abcd");
    const platform::FileStamp longer = platform::StampOf(path);
    EXPECT_NE(longer, first);
    // The size is unchanged here, so this checks that the modification time alone changes the
    // stamp.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(5));
    EXPECT_NE(platform::StampOf(path), longer);
    fs::remove_all(dir);
}
