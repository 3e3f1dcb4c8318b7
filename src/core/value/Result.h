#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

// The one shape of a step that can fail: either its value or the reason it
// failed (by default a message to show). A failing function says
// `return Failure { message };`; the caller tests the result, then reads
// value() or error().
template <typename E = QString> struct Failure {
    E error;
};
template <typename E> Failure(E) -> Failure<E>;
Failure(const char *)->Failure<QString>;

template <typename T, typename E = QString> class [[nodiscard]] Result {
public:
    Result(T value)
        : state_(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Failure<E> failure)
        : state_(std::in_place_index<1>, std::move(failure.error))
    {
    }
    template <typename F, typename = std::enable_if_t<!std::is_same_v<F, E> && std::is_constructible_v<E, F>>>
    Result(Failure<F> failure)
        : state_(std::in_place_index<1>, E(std::move(failure.error)))
    {
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T &value() const & { return std::get<0>(state_); }
    T &value() & { return std::get<0>(state_); }
    T &&value() && { return std::get<0>(std::move(state_)); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    // Only when !ok().
    const E &error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// A step that gives nothing back but may fail.
template <typename E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(Failure<E> failure)
        : error_(std::move(failure.error))
    {
    }
    template <typename F, typename = std::enable_if_t<!std::is_same_v<F, E> && std::is_constructible_v<E, F>>>
    Result(Failure<F> failure)
        : error_(E(std::move(failure.error)))
    {
    }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }

    // Only when !ok().
    const E &error() const { return *error_; }

private:
    std::optional<E> error_;
};
