#pragma once

#include <QString>
#include <optional>
#include <variant>

// A value that is a whole number, a floating-point number or a text, as the
// digit cells and the fare-table operations take it. Comparing a text with a
// number converts the text when it reads as a number; otherwise they are
// unequal, without an error.
class TaggedValue {
public:
    TaggedValue()
        : value_(qint64(0))
    {
    }
    TaggedValue(int v)
        : value_(qint64(v))
    {
    }
    TaggedValue(qint64 v)
        : value_(v)
    {
    }
    TaggedValue(double v)
        : value_(v)
    {
    }
    TaggedValue(const QString &text)
        : value_(text)
    {
    }
    TaggedValue(const char *text)
        : value_(QString::fromUtf8(text))
    {
    }

    bool isInteger() const { return std::holds_alternative<qint64>(value_); }
    bool isDouble() const { return std::holds_alternative<double>(value_); }
    bool isText() const { return std::holds_alternative<QString>(value_); }
    bool isNumber() const { return !isText(); }

    qint64 integer() const { return std::get<qint64>(value_); }
    double real() const { return std::get<double>(value_); }
    const QString &text() const { return std::get<QString>(value_); }

    // The empty text only; no number is the empty text.
    bool isEmptyText() const { return isText() && text().isEmpty(); }

    // The number this value stands for: a number itself, or a text that reads
    // as a decimal number (blanks around it allowed); nothing otherwise.
    std::optional<double> numeric() const;

    // True for a number equal to n and for a text that converts to one.
    bool equalsNumber(double n) const;

    // Plain decimal form of a number (120, -5, 9.5), or the text itself.
    QString toText() const;

    // The value as a signed 16-bit integer, rounding halves to even as the
    // file tools of the device did; nothing when it does not fit or is no number.
    std::optional<qint16> toInt16() const;

    bool operator==(const TaggedValue &other) const { return value_ == other.value_; }
    bool operator!=(const TaggedValue &other) const { return !(*this == other); }

private:
    std::variant<qint64, double, QString> value_;
};
