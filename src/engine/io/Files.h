#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whole-file operations on UTF-8 paths. None of them throws or logs, so the workers may call them;
// failures come back as false, nullopt or an empty list.
namespace engine::io {

bool exists(std::string_view path);
bool isDirectory(std::string_view path);

// A regular file's bytes; nullopt when it is missing, a directory or unreadable.
std::optional<std::vector<std::uint8_t>> readAll(std::string_view path);
// The same as UTF-8 text, with a leading BOM dropped. The bytes are not validated.
std::optional<std::string> readText(std::string_view path);

// Creates or truncates. Not durable against a crash; use writeAtomic for that.
bool writeAll(std::string_view path, std::span<const std::uint8_t> bytes);
bool writeAll(std::string_view path, std::string_view text);

// Writes "<path>.tmp" in the same folder, flushes it to disk, then renames it over `path`. A crash at any
// point leaves either the old file or the new one, never a mix. A stale "<path>.tmp" is overwritten.
bool writeAtomic(std::string_view path, std::span<const std::uint8_t> bytes);
bool writeAtomic(std::string_view path, std::string_view text);
// writeAtomic for bytes that are still being checked: "<path>.tmp" is written and the disk starts taking it, then
// `check` runs meanwhile; only when it returns true is the file flushed and renamed over `path`, and otherwise the
// temporary file is removed and `path` left as it was. False when the check or the write failed.
bool writeAtomicChecked(std::string_view path, std::span<const std::uint8_t> bytes, const std::function<bool()>& check);
// writeAtomic for a file saved again and again: `head` then `body` (so that the caller need not join them), its
// folder made first when missing. The temporary file's and the folder's names are built in `scratch`, whose room a
// later call reuses, so that saving again under the same path allocates nothing.
bool writeAtomic(std::string_view path, std::span<const std::uint8_t> head, std::span<const std::uint8_t> body,
                 std::string& scratch);

// writeAtomic for several files of one folder at once: every "<path>.tmp" is written and flushed first, then each
// is renamed over its path, and the folder is flushed once at the end. A crash leaves each file old or new. False
// at the first failure, with the temporary files not yet renamed removed.
struct FileContents {
    std::string path;
    std::span<const std::uint8_t> bytes;
};
bool writeAtomicAll(std::span<const FileContents> files);
// How many files the writes above have flushed to disk in this process, for tests of what is written durably.
std::uint64_t fileSyncCount();

// Writes at `offset` without truncating, creating the file when absent; a gap before `offset` reads as zeros.
bool writeAt(std::string_view path, std::uint64_t offset, std::span<const std::uint8_t> bytes);

// True when a file or empty folder was removed, false when there was none (or it could not be removed).
bool remove(std::string_view path);
// A file or a whole folder tree; true when something was removed.
bool removeAll(std::string_view path);

// True when the folder exists afterwards.
bool createDirectories(std::string_view path);

// Regular files in `dir` (and below when `recursive`) whose name ends with `extension` (".txt" or "txt";
// empty for all; case-sensitive), as full paths sorted by byte order. Unreadable folders are skipped.
std::vector<std::string> listFiles(std::string_view dir, std::string_view extension = {}, bool recursive = false);

}  // namespace engine::io
