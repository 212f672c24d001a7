// The class store: a run kept once, the layout's version, one classboard at a time.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "TempFolder.h"
#include "classboard/store/PostgresStore.h"
#include "classboard/store/SqliteStore.h"

namespace {

NewRun RunNamed(const std::string& digest) {
    return {"comparebench", "pc", digest, "{}", "2026-12-18T00:00:00Z"};
}

TEST(SqliteStore, KeepsARunSentTwiceOnceWithinItsClassAndApartInAnother) {
    TempFolder folder;
    const std::string path = (folder.Path() / "klasa.sqlite").string();
    auto store = OpenSqliteStore(path);
    const ClassRecord first = store->OpenClass("a", "now");
    const ClassRecord other = store->OpenClass("b", "now");
    EXPECT_TRUE(first.Made);
    EXPECT_TRUE(other.Made);
    const KeepAnswer kept = store->Keep(first.Id, RunNamed("d1"));
    EXPECT_EQ(kept.Outcome, Kept::Stored);
    const KeepAnswer again = store->Keep(first.Id, RunNamed("d1"));
    EXPECT_EQ(again.Outcome, Kept::Duplicate);
    EXPECT_EQ(again.Id, kept.Id);
    EXPECT_EQ(store->Keep(other.Id, RunNamed("d1")).Outcome, Kept::Stored);
    EXPECT_EQ(store->Runs(first.Id).size(), 1u);
    // The same code finds the same class again, revealed as it was left.
    EXPECT_TRUE(store->SetRevealed(first.Id));
    store.reset();
    store = OpenSqliteStore(path);
    const ClassRecord reopened = store->OpenClass("a", "later");
    EXPECT_EQ(reopened.Id, first.Id);
    EXPECT_FALSE(reopened.Made);
    EXPECT_TRUE(reopened.Revealed);
    EXPECT_EQ(store->SchemaVersion(), ClassStoreSchemaVersion);
}

TEST(SqliteStore, RefusesASecondOpeningWhileTheFirstHoldsIt) {
    TempFolder folder;
    const std::string path = (folder.Path() / "klasa.sqlite").string();
    auto store = OpenSqliteStore(path);
    try {
        OpenSqliteStore(path);
        FAIL() << "a second opening was allowed";
    } catch (const StoreUnusable& error) {
        EXPECT_NE(std::string(error.what()).find("jest już otwarty"), std::string::npos);
    }
    store.reset();
    EXPECT_NO_THROW(OpenSqliteStore(path));
}

TEST(SqliteStore, RefusesALayoutNewerThanItsOwn) {
    TempFolder folder;
    const std::string path = (folder.Path() / "klasa.sqlite").string();
    OpenSqliteStore(path).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THROW(OpenSqliteStore(path), StoreUnusable);
}

TEST(SqliteStore, AFullStoreTakesNothingAndKeepsWhatItHad) {
    TempFolder folder;
    auto store = OpenSqliteStore((folder.Path() / "klasa.sqlite").string(), 64 * 1024);
    const ClassRecord record = store->OpenClass("a", "now");
    const std::string large(20000, 'x');
    int stored = 0;
    KeepAnswer answer;
    for (int i = 0; i < 100; ++i) {
        answer = store->Keep(record.Id, {"comparebench", "pc", std::to_string(i), large, "now"});
        if (answer.Outcome != Kept::Stored) {
            break;
        }
        ++stored;
    }
    EXPECT_EQ(answer.Outcome, Kept::Full);
    EXPECT_GT(stored, 0);
    EXPECT_EQ(static_cast<int>(store->Runs(record.Id).size()), stored);
    // A run that fits is still taken after the refusal: the store was left usable.
    EXPECT_NE(store->Keep(record.Id, {"comparebench", "pc", "small", "{}", "now"}).Outcome,
              Kept::Unwritable);
}

// Every form of a password in a connection's text is hidden where it is shown, in the
// list of processes too; what is not a password stays.
TEST(PostgresConnection, HidesEveryFormOfThePassword) {
    const struct {
        const char* connection;
        const char* shown;
    } cases[] = {
        {"postgresql://watki:tajne@host/klasa", "postgresql://watki:***@host/klasa"},
        {"postgresql://host/klasa?password=tajne&sslmode=require",
         "postgresql://host/klasa?password=***&sslmode=require"},
        {"postgresql://host/klasa?pass%77ord=tajne", "postgresql://host/klasa?pass%77ord=***"},
        {"postgresql://host/klasa?%70assword=tajne&user=watki",
         "postgresql://host/klasa?%70assword=***&user=watki"},
        {"postgresql://watki@host/klasa?passfile=/x", "postgresql://watki@host/klasa?passfile=/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownConnection(c.connection), c.shown) << c.connection;
        std::string argument = c.connection;
        HidePasswordIn(argument.data());
        EXPECT_EQ(argument.find("tajne"), std::string::npos) << c.connection;
    }
}

}  // namespace
