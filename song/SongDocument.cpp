/*
 * Keeps the open song in step with its file. Read decodes into copies and replaces the song,
 * drums, both names and the stamp only on success. Write saves the song and takes the file's
 * stamp. Reset empties the song and leaves it with no file. Each success clears every tab's
 * modified mark.
 */
#include "song/SongDocument.h"

#include "song/NewSong.h"
#include "song/SongFile.h"

#include <utility>

bool TSongDocument::AnyTabModified() const {
    for (const auto &tab : Song.Tabs)
        if (tab.Modified)
            return true;
    return false;
}

bool TSongDocument::SongFileChangedOnDisk() const {
    if (SongFilePath.empty())
        return false;
    const platform::FileStamp now = platform::StampOf(SongFilePath);
    // A file that is gone counts as unchanged; any stamp difference from the last read or write
    // counts as changed.
    return now.exists && now != SongFileStamp;
}

void TSongDocument::ClearModifiedMarks() {
    for (auto &tab : Song.Tabs)
        tab.Modified = false;
}

TDocumentResult TSongDocument::Read(const std::string &path) {
    // Decoding into copies leaves Song and Drums untouched on every failure, and the copies supply
    // the current tab colours that reading keeps.
    TSongModel song = Song;
    TDrumPart drums = Drums;
    std::string reason;
    switch (ReadSongFile(path, song, drums, kMaxSongImageBytes, &reason)) {
    case TSongReadResult::NotFound:
        return {.ok = false, .notFound = true, .message = "File not found: " + path};
    case TSongReadResult::Unreadable:
        return {.ok = false, .message = "Can't read " + path + ": " + reason};
    case TSongReadResult::Corrupt:
        // The open song stays as it was, under its own name.
        return {.ok = false, .message = std::string(kCorruptSongMessage)};
    case TSongReadResult::Ok:
        break;
    }
    Song = std::move(song);
    Drums = std::move(drums);
    FileName = path;
    SongFilePath = path;
    SongFileStamp = platform::StampOf(path);
    ClearModifiedMarks();
    return {};
}

TDocumentResult TSongDocument::Write(const std::string &path) {
    std::string error;
    if (!WriteSongFile(path, Song, Drums, &error))
        return {.ok = false, .message = error};
    SongFilePath = path;
    // FileName is not touched here; only the file path and stamp follow the write.
    SongFileStamp = platform::StampOf(path);
    ClearModifiedMarks();
    return {};
}

void TSongDocument::Reset(const std::string &untitledPath) {
    ResetSongModel(Song, Drums);
    Song.CurrentTab = 1;
    FileName = untitledPath;
    SongFilePath.clear();
    SongFileStamp = {};
    ClearModifiedMarks();
}
