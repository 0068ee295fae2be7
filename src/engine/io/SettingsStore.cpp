#include "engine/io/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

namespace engine::io {

namespace {

constexpr std::string_view kSettingsStoreSender = "SqliteSettings";

// Bitwise for floats, so that -0 replaces 0 and a NaN is not written again and again.
bool sameValue(const SettingValue& a, const SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

struct StmtFree {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFree>;

Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Stmt(s);
}

bool isCorruption(int rc) {
    rc &= 0xFF;
    // SQLITE_ERROR here means the file holds a prefs table of another shape.
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_FORMAT || rc == SQLITE_ERROR;
}

}  // namespace

// ---- SettingsStore

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t def) const {
    const SettingValue* v = find(key);
    const std::int32_t* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    const SettingValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::u16string SettingsStore::getString(std::string_view key, std::u16string_view def) const {
    const SettingValue* v = find(key);
    const std::u16string* s = v ? std::get_if<std::u16string>(v) : nullptr;
    return s ? *s : std::u16string(def);
}

// ---- MemorySettings

const SettingValue* MemorySettings::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemorySettings::put(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemorySettings::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

bool MemorySettings::flush() {
    ++flushes_;
    return true;
}

// ---- SqliteSettings

SqliteSettings::SqliteSettings(std::string file) : file_(std::move(file)) {
    int rc = SQLITE_OK;
    if (open()) {
        rc = load();
        if (rc == SQLITE_OK) return;
    } else {
        rc = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
    }
    logf(LogLevel::Warning, kSettingsStoreSender, "cannot read settings file {}: {}; starting empty", file_,
         sqlite3_errstr(rc));
    close();
    values_.clear();
    if (!isCorruption(rc)) return;  // busy, locked, permissions: not ours to move away; memory only

    if (setAside() && open() && load() == SQLITE_OK) return;
    logf(LogLevel::Error, kSettingsStoreSender, "cannot create settings file {}; settings will not be saved", file_);
    close();
    values_.clear();
}

SqliteSettings::~SqliteSettings() { close(); }

bool SqliteSettings::open() {
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return rc == SQLITE_OK;
}

void SqliteSettings::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteSettings::load() {
    // A damaged page may hold no row we read, so the whole file is checked; settings files are small.
    {
        Stmt check = prepare(db_, "PRAGMA quick_check");
        if (!check) return sqlite3_errcode(db_);
        int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") return SQLITE_CORRUPT;
    }
    int rc = sqlite3_exec(db_,
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, "
                          "fval REAL, sval TEXT)",
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;

    Stmt select = prepare(db_, "SELECT key, kind, ival, fval, sval FROM prefs");
    if (!select) return sqlite3_errcode(db_);
    int skipped = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!keyText) {
            ++skipped;
            continue;
        }
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_int(s, 1)) {
            case kInt: {
                const sqlite3_int64 i = sqlite3_column_int64(s, 2);
                if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
                    ++skipped;
                    continue;
                }
                values_[std::move(key)] = static_cast<std::int32_t>(i);
                break;
            }
            case kFloat: {
                // REAL keeps neither -0 (stored as integer 0) nor NaN (stored as NULL), so ival holds the
                // bits too. They win when they agree with fval, which also holds rows written elsewhere.
                const bool hasReal = sqlite3_column_type(s, 3) != SQLITE_NULL;
                const float real = static_cast<float>(sqlite3_column_double(s, 3));
                float f = hasReal ? real : std::numeric_limits<float>::quiet_NaN();
                if (sqlite3_column_type(s, 2) != SQLITE_NULL) {
                    const auto bits = static_cast<std::uint32_t>(sqlite3_column_int64(s, 2));
                    float exact;
                    std::memcpy(&exact, &bits, sizeof exact);
                    if (hasReal ? exact == real : std::isnan(exact)) f = exact;
                }
                values_[std::move(key)] = f;
                break;
            }
            case kString: {
                const auto* sval = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
                const auto n = static_cast<std::size_t>(sqlite3_column_bytes(s, 4));
                values_[std::move(key)] = sval ? text::toUtf16(std::string_view(sval, n)) : std::u16string();
                break;
            }
            default: ++skipped;
        }
    }
    if (rc != SQLITE_DONE) return rc;
    if (skipped > 0) logf(LogLevel::Warning, kSettingsStoreSender, "{} unreadable rows skipped in {}", skipped, file_);
    return SQLITE_OK;
}

bool SqliteSettings::setAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = file_ + ".corrupt";
    for (int n = 1; fs::exists(aside, ec) && n < 100; ++n) aside = file_ + ".corrupt." + std::to_string(n);
    // An old journal would be replayed into the new file, so it moves with the database.
    for (const char* sidecar : {"", "-journal", "-wal", "-shm"}) {
        if (fs::exists(file_ + sidecar, ec)) fs::rename(file_ + sidecar, aside + sidecar, ec);
    }
    if (fs::exists(file_, ec)) {
        logf(LogLevel::Error, kSettingsStoreSender, "could not move settings file {} aside", file_);
        return false;
    }
    logf(LogLevel::Warning, kSettingsStoreSender, "moved settings file {} to {}", file_, aside);
    return true;
}

const SettingValue* SqliteSettings::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqliteSettings::put(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqliteSettings::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqliteSettings::eraseAll() {
    values_.clear();
    dirty_.clear();
    wiped_ = true;
}

bool SqliteSettings::flush() {
    if (!wiped_ && dirty_.empty()) return true;
    if (!db_) {
        logf(LogLevel::Error, kSettingsStoreSender, "settings not saved: {} is not open", file_);
        return false;
    }
    auto fail = [&](const char* what) {
        logf(LogLevel::Error, kSettingsStoreSender, "settings not saved ({}): {}", what, sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    if (wiped_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("clear");

    Stmt upsert = prepare(db_, "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES(?, ?, ?, ?, ?)");
    Stmt remove = prepare(db_, "DELETE FROM prefs WHERE key = ?");
    if (!upsert || !remove) return fail("prepare");

    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        sqlite3_stmt* s = it == values_.end() ? remove.get() : upsert.get();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        std::string utf8;
        if (it != values_.end()) {
            const SettingValue& v = it->second;
            if (const auto* i = std::get_if<std::int32_t>(&v)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int64(s, 3, *i);
            } else if (const auto* f = std::get_if<float>(&v)) {
                std::uint32_t bits;
                std::memcpy(&bits, f, sizeof bits);
                sqlite3_bind_int(s, 2, kFloat);
                sqlite3_bind_int64(s, 3, bits);
                sqlite3_bind_double(s, 4, static_cast<double>(*f));  // exact: every float is a double
            } else {
                utf8 = text::toUtf8(std::get<std::u16string>(v));
                sqlite3_bind_int(s, 2, kString);
                sqlite3_bind_text64(s, 5, utf8.data(), utf8.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) return fail("write");
    }
    upsert.reset();
    remove.reset();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
    dirty_.clear();
    wiped_ = false;
    return true;
}

}  // namespace engine::io
