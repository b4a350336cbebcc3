#pragma once
// A function of one connection that gives every distinct row of values a number, so that a
// statement joins a table of answers by that number (one key lookup) instead of comparing the
// values column by column.
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

class Database;

class RowNumbering {
public:
    // Registers `name(v1, ..., vN)` with `arguments` values on the connection. Values the engine
    // takes as equal get the same number (Null and Null, a whole number and the same real,
    // texts and blobs byte for byte), numbers 1, 2, ... in the order the rows are met. A row met
    // for the first time is written by `insert` (?1 its number, ?2 ... the values as stored)
    // and then handed to `first`, which may fill in what the statement reads for it.
    // A failure fails the statement that called the function; failure() gives it.
    RowNumbering(Database& db, const QString& name, int arguments, const QString& insert,
                 std::function<void(std::int64_t)> first);
    ~RowNumbering();
    RowNumbering(const RowNumbering&) = delete;
    RowNumbering& operator=(const RowNumbering&) = delete;

    // The failure of the last row met for the first time, null when there was none; the
    // statement that called the function fails with another error of its own.
    std::exception_ptr failure() const;

    struct State;

private:
    Database& db_;
    QString name_;
    int arguments_;
    State* state_; // owned by the connection's function, which frees it when it is dropped
};

} // namespace platform
