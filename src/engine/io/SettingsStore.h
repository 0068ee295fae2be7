#pragma once

#include "engine/core/StringMap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

struct sqlite3;

namespace engine::io {

// One stored value; the alternative is its type.
using SettingValue = std::variant<std::int32_t, float, std::u16string>;

namespace detail {
using SettingMap = StringMap<SettingValue>;
}  // namespace detail

// Key/value settings, main thread only. Keys are UTF-8. A set is visible to the next get at once;
// save() makes everything so far durable. Getters of a key held with another type return the default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    bool hasKey(std::string_view key) const { return find(key) != nullptr; }
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0) const;
    std::u16string getString(std::string_view key, std::u16string_view def = u"") const;

    // Each replaces the value and its type.
    void setInt(std::string_view key, std::int32_t value) { put(key, SettingValue(value)); }
    void setFloat(std::string_view key, float value) { put(key, SettingValue(value)); }
    void setString(std::string_view key, std::u16string_view value) { put(key, SettingValue(std::u16string(value))); }

    void deleteKey(std::string_view key) { erase(key); }
    void deleteAll() { eraseAll(); }
    // True when everything so far is durable.
    bool save() { return flush(); }

protected:
    virtual const SettingValue* find(std::string_view key) const = 0;
    virtual void put(std::string_view key, SettingValue value) = 0;
    virtual void erase(std::string_view key) = 0;
    virtual void eraseAll() = 0;
    virtual bool flush() = 0;
};

// For tests: starts with the given values and counts save() calls, so a test can show that a
// setter given an unchanged value does not save.
class MemorySettings : public SettingsStore {
public:
    MemorySettings() = default;
    MemorySettings(std::initializer_list<std::pair<const std::string, SettingValue>> seed) : values_(seed) {}

    int flushCount() const { return flushes_; }

protected:
    const SettingValue* find(std::string_view key) const override;
    void put(std::string_view key, SettingValue value) override;
    void erase(std::string_view key) override;
    void eraseAll() override { values_.clear(); }
    bool flush() override;

private:
    detail::SettingMap values_;
    int flushes_ = 0;
};

// A SQLite file with the table prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT),
// read into memory when opened. save() writes the changed and deleted keys in one transaction. Floats are
// exact in fval; a float row also keeps the float's bits in ival, because REAL turns -0 into 0 and NaN into NULL.
//
// The destructor does NOT save: values set since the last save() are lost, as they would be in a crash.
// The runtime saves on pause and quit.
//
// A file that is not such a database (damaged, foreign, another table shape) is logged and renamed aside,
// with its journal, to "<file>.corrupt" (or "<file>.corrupt.N" when taken); the store starts empty on a
// new file. When the file cannot be opened for another reason (locked, no permission, no folder), or the
// bad file cannot be moved, that is logged and the store works in memory only: save() reports false.
class SqliteSettings : public SettingsStore {
public:
    explicit SqliteSettings(std::string file);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    const std::string& file() const { return file_; }

protected:
    const SettingValue* find(std::string_view key) const override;
    void put(std::string_view key, SettingValue value) override;
    void erase(std::string_view key) override;
    void eraseAll() override;
    bool flush() override;

private:
    bool open();
    int load();  // an SQLite result code
    void close();
    bool setAside();

    std::string file_;
    sqlite3* db_ = nullptr;
    detail::SettingMap values_;
    std::unordered_set<std::string, StringViewHash, std::equal_to<>> dirty_;  // changed or deleted since save
    bool wiped_ = false;                                                      // deleteAll since save
};

}  // namespace engine::io
