#pragma once

// The class store in PostgreSQL, for a school: several classboard processes, on one
// machine or many, name the same database and serve the same classes. The database
// server keeps every run (a run is answered "przyjęto" once its transaction is
// committed), each run once by its class and digest whichever board took it, the
// wrong codes of every board, and the teacher's token as a digest; LISTEN/NOTIFY tells
// each board at once what the others took, so each board's page changes with all.

#include <memory>
#include <string>
#include <string_view>

#include "classboard/store/ClassStore.h"

// Whether --database names a PostgreSQL database (postgresql://… or postgres://…)
// rather than a SQLite file.
bool IsPostgresAddress(std::string_view database);

// The connection's text as it may be printed: a password in it shown as "***".
std::string ShownConnection(std::string_view connection);

// Overwrites, in place, a password within a command-line argument that holds a
// connection's text, so that the list of processes no longer shows it.
void HidePasswordIn(char* argument);

// Connects (at most `connections` links for the board's requests, one more to listen),
// and brings the database's tables to this classboard's layout. Throws StoreUnusable
// with a Polish message, which never holds the password.
std::unique_ptr<ClassStore> OpenPostgresStore(const std::string& connection,
                                              unsigned connections = 8);
