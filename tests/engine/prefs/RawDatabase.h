#pragma once

#include <string>

struct sqlite3;

namespace engine::test {

// A second connection to a save file, as another tool would open it. Failures are test failures.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql);
    // The first column of the first row, as text ("" without rows).
    std::string Query(const std::string& sql);
    // Makes every write of the key fail, as a full disk would, until the trigger is dropped.
    void FailWritesOf(const std::string& key);
    void StopFailing();

private:
    sqlite3* handle = nullptr;
};

}  // namespace engine::test
