#pragma once

// The class store's layout, described once for every kind of store: each step brings a
// store from one version to the next, and each kind writes the step in its own SQL. A
// store records how many steps it has passed; opening it runs the missing ones, each in
// one transaction with its new version, so a store made by an older classboard is
// brought up to this one in place and keeps every class and run it held.

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class StoreKind { Sqlite, Postgres };

enum class ColumnType {
    Key,    // the row's own number, given by the store as rows are added
    Whole,  // a 64-bit integer
    Text,
};

struct Column {
    std::string_view Name;
    ColumnType Type;
    // What follows the type: constraints written alike in both kinds of SQL.
    std::string_view Rest;
};

struct LayoutChange {
    enum class What { CreateTable, AddColumn } Kind;
    std::string_view Table;
    std::span<const Column> Columns;
    std::string_view Constraints;  // a new table's constraints over several columns
    // Rows that matter only while the database server runs (wrong codes counted): a
    // server that does not log them writes them faster and forgets them at a crash.
    bool Scratch = false;
};

// The steps, the first from the empty store on; their count is ClassStoreSchemaVersion.
std::span<const std::span<const LayoutChange>> LayoutSteps();

// The statements of one step (0 brings an empty store to version 1), for one kind.
std::vector<std::string> LayoutStatements(std::size_t step, StoreKind kind);
