#pragma once

// The class store in one SQLite file: a WAL journal with synchronous=FULL, so a run
// answered "przyjęto" survives the process being killed and a power loss alike; every
// run kept in one IMMEDIATE transaction; the file locked for this process alone while
// it runs, so a second classboard on the same store is refused instead of sharing it.

#include <cstdint>
#include <memory>
#include <string>

#include "classboard/store/ClassStore.h"

// Opens the store at `path`, making it (and its folder) when missing. `largestBytes`,
// when not 0, is the most the store may grow to: past it a run is refused as for a full
// disk. Throws StoreUnusable with a Polish message.
std::unique_ptr<ClassStore> OpenSqliteStore(const std::string& path, std::int64_t largestBytes = 0);
