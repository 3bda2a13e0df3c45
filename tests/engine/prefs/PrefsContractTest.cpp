/*
 * Runs the same expectations against the in-memory and the SQLite store, so that either can stand
 * behind the Prefs interface. Each typed test gets a new store from the fixture and speaks to it
 * only through that interface. A separate test covers range-checked reads and their warnings,
 * using the memory store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

// What every Prefs must do, whichever storage is behind it.
template <class Store>
class PrefsContract : public ::testing::Test {
protected:
    std::unique_ptr<Prefs> Make() {
        // The SQLite store comes from a factory that needs a path, so it cannot share the plain
        // construction below.
        if constexpr (std::is_same_v<Store, SqlitePrefs>) {
            return SqlitePrefs::Open(directory.File("prefs.db"));
        } else {
            return std::make_unique<Store>();
        }
    }

    // Must stay above prefs: Make() uses it during initialization, and members are destroyed in
    // reverse, which closes the store before its directory goes.
    test::TempDirectory directory;
    std::unique_ptr<Prefs> prefs = Make();
};

using Stores = ::testing::Types<MemoryPrefs, SqlitePrefs>;
TYPED_TEST_SUITE(PrefsContract, Stores);

TYPED_TEST(PrefsContract, MissingKeysReadTheirDefault) {
    Prefs& prefs = *this->prefs;
    EXPECT_FALSE(prefs.Has("coins"));
    EXPECT_EQ(prefs.GetInt("coins"), 0);
    EXPECT_EQ(prefs.GetInt("coins", -7), -7);
    prefs.SetInt("coins", 0);
    EXPECT_TRUE(prefs.Has("coins")) << "a stored zero is not a missing key";
    EXPECT_EQ(prefs.GetInt("coins", -7), 0);
}

TYPED_TEST(PrefsContract, OverwriteAndDelete) {
    Prefs& prefs = *this->prefs;
    prefs.SetInt("level", 3);
    prefs.SetInt("level", INT_MIN);
    EXPECT_EQ(prefs.GetInt("level"), INT_MIN);
    prefs.SetInt("level", INT_MAX);
    EXPECT_EQ(prefs.GetInt("level"), INT_MAX);
    prefs.DeleteKey("level");
    EXPECT_FALSE(prefs.Has("level"));
    EXPECT_EQ(prefs.GetInt("level", 5), 5);
    prefs.DeleteKey("never-set");  // harmless
    EXPECT_TRUE(prefs.Entries().empty());
}

TYPED_TEST(PrefsContract, EntriesAreSortedByKeyBytes) {
    Prefs& prefs = *this->prefs;
    // Bytes compare as unsigned: 'B' (0x42) comes before 'a' (0x61), and 0xC3 comes last, where a
    // signed char would put it first.
    for (const char* key : {"b", "\xC3\xA9", "a", "B", "a b", ""}) prefs.SetInt(key, 1);
    prefs.DeleteKey("a b");
    prefs.Save();
    const std::vector<std::pair<std::string, int>> expected = {
        {"", 1}, {"B", 1}, {"a", 1}, {"b", 1}, {"\xC3\xA9", 1}};
    EXPECT_EQ(prefs.Entries(), expected);
}

// The wallet's balance is read every frame: a damaged value must say so once, not flood the log.
TEST(PrefsWithin, AValueOutOfRangeIsClampedOnEveryReadAndWarnedOfOncePerValue) {
    MemoryPrefs prefs;
    LogCapture log;
    prefs.SetInt("Coins", INT_MIN);
    prefs.SetInt("Rank", 5);
    // Three reads of the same bad value give one warning. The different bad value stored
    // afterwards, -1, earns a second one, and Rank, being in range, none.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(prefs.GetIntWithin("Coins", 0, 0, INT_MAX), 0);
        EXPECT_EQ(prefs.GetIntWithin("Rank", 1, 1, INT_MAX), 5);
    }
    prefs.SetInt("Coins", -1);
    EXPECT_EQ(prefs.GetIntWithin("Coins", 0, 0, INT_MAX), 0);
    EXPECT_EQ(prefs.GetIntWithin("Coins", 0, 0, INT_MAX), 0);
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"Stored 'Coins' is -2147483648, outside [0, 2147483647]; using 0",
                                        "Stored 'Coins' is -1, outside [0, 2147483647]; using 0"}));
}

}  // namespace
}  // namespace engine
