/*
 * Gives tests a plain SQLite connection beside the store's own, to inspect a save, lock it or make
 * its writes fail.
 */
#include "tests/engine/prefs/RawDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace engine::test {

RawDatabase::RawDatabase(const std::string& path) {
    // A missing file is created. A failed open can still leave a handle, which holds the message
    // and has to be closed.
    if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(handle);
}

RawDatabase::~RawDatabase() {
    sqlite3_close(handle);
}

void RawDatabase::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    sqlite3_free(error);
}

std::string RawDatabase::Query(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
        return result;
    }
    if (sqlite3_step(statement) == SQLITE_ROW) {
        // SQL NULL gives no text and leaves the result empty. The text is copied before
        // finalizing, which frees it.
        if (const unsigned char* text = sqlite3_column_text(statement, 0))
            result = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    return result;
}

void RawDatabase::FailWritesOf(const std::string& key) {
    // The key is a test's own literal; quoting it is enough here.
    for (const char* when : {"INSERT", "UPDATE"}) {
        // The triggers are stored in the file, so they bind the store's connection too. Their
        // names are fixed: one key at a time.
        Exec(std::string("CREATE TRIGGER fail_") + when + " BEFORE " + when + " ON prefs WHEN NEW.key = '" +
             key + "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    }
}

void RawDatabase::StopFailing() {
    Exec("DROP TRIGGER fail_INSERT; DROP TRIGGER fail_UPDATE");
}

}  // namespace engine::test
