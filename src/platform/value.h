#pragma once
// A column value as the record-set layer hands it out: it keeps its kind, and Null stays
// distinct from the empty text.
#include "platform/currency.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace platform {

struct SerialDate {
    double days = 0; // days since 30.12.1899, time as the fraction
    friend bool operator==(SerialDate, SerialDate) = default;
};

class Value {
public:
    enum class Kind { Null, Integer, Real, Text, Money, Date, Blob };

    Value() = default;
    Value(std::nullptr_t) { }
    Value(int v)
        : v_(std::int64_t(v))
    {
    }
    Value(bool) = delete; // Yes/No columns hold -1/0: use fromBool
    Value(long v)
        : v_(v)
    {
    }
    Value(long long v)
        : v_(std::int64_t(v))
    {
    }
    Value(double v)
        : v_(v)
    {
    }
    Value(const QString& v)
        : v_(v)
    {
    }
    Value(QString&& v)
        : v_(std::move(v))
    {
    }
    Value(const char* v)
        : v_(QString::fromUtf8(v))
    {
    }
    Value(Currency v)
        : v_(v)
    {
    }
    Value(SerialDate v)
        : v_(v)
    {
    }
    static Value fromBool(bool yes) { return Value(yes ? -1 : 0); } // Yes/No columns hold -1/0
    // Empty text becomes Null: the system stores empty inputs as Null.
    static Value textOrNull(const QString& text) { return text.isEmpty() ? Value() : Value(text); }

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }

    // The text the program shows for the value: whole numbers without decimals, other
    // numbers in the program locale's form, dates in the local short form, Null as "".
    QString toText() const;
    // Numbers as they are; texts when they are numbers in the locale's or the C form; else nullopt.
    std::optional<double> toDouble() const;
    // Whole numbers only (a real with no fraction counts); else nullopt.
    std::optional<std::int64_t> toInteger() const;
    std::optional<Currency> toCurrency() const;
    // The one Yes/No rule of stored values: Yes exactly when the value is the whole number -1;
    // 0, any other number, a text that is no number and Null are No.
    bool isYes() const;

    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&v_); }
    const double* real() const { return std::get_if<double>(&v_); }
    const QString* text() const { return std::get_if<QString>(&v_); }
    const Currency* money() const { return std::get_if<Currency>(&v_); }
    const SerialDate* date() const { return std::get_if<SerialDate>(&v_); }

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, std::int64_t, double, QString, Currency, SerialDate, QByteArray> v_;
    friend class Recordset;
    friend class Database;
};

} // namespace platform
