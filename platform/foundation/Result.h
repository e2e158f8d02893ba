// A checked result: either the value a call made or the error that stopped
// it, never both, never neither. It replaces error out-parameters, and the
// compiler insists that it is read.
//
//   fnd::Result<RsaKey, std::string> fromFile(path) {
//       if (bad) return fnd::failure("no such file");
//       return key;
//   }
//   auto key = fromFile(path);
//   if (!key) log(key.error());
//   else use(*key);
//
// Reading the value of a failure (or the error of a success) is a programming
// error and throws std::logic_error.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace fnd {

// The error side of a Result under construction (see failure()).
template <class E>
struct Failure {
    E error;
};

template <class E>
Failure<std::decay_t<E>> failure(E&& error) {
    return {std::forward<E>(error)};
}
inline Failure<std::string> failure(const char* error) { return {std::string(error)}; }

template <class T, class E>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <class F>
    requires std::is_constructible_v<E, F> Result(Failure<F> failed)
        : state_(std::in_place_index<1>, E(std::move(failed.error))) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(checked(true)); }
    T& value() & { return std::get<0>(const_cast<State&>(checked(true))); }
    T&& value() && { return std::move(std::get<0>(const_cast<State&>(checked(true)))); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    // The value, or the fallback when the call failed.
    T valueOr(T fallback) const& { return ok() ? std::get<0>(state_) : std::move(fallback); }

    const E& error() const { return std::get<1>(checked(false)); }

private:
    using State = std::variant<T, E>;
    const State& checked(bool wantValue) const {
        if (ok() != wantValue) throw std::logic_error(wantValue ? "Result: no value" : "Result: no error");
        return state_;
    }

    State state_;
};

// A result that carries no value: success, or the error.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F>
    requires std::is_constructible_v<E, F> Result(Failure<F> failed)
        : error_(E(std::move(failed.error))), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const E& error() const {
        if (!failed_) throw std::logic_error("Result: no error");
        return error_;
    }

private:
    E error_{};
    bool failed_ = false;
};

}  // namespace fnd
