#pragma once
// Restores state when a scope is left by an error: the action runs only then (not on a normal
// exit), and its own errors are swallowed so that the first error goes on.
#include <exception>
#include <utility>

namespace localizer {

template <class Action>
class TFailureGuard {
public:
    explicit TFailureGuard(Action action) : action_(std::move(action)), exceptions_(std::uncaught_exceptions()) {}
    ~TFailureGuard() {
        if (std::uncaught_exceptions() == exceptions_) return;
        try {
            action_();
        } catch (...) {
        }
    }
    TFailureGuard(const TFailureGuard&) = delete;
    TFailureGuard& operator=(const TFailureGuard&) = delete;

private:
    Action action_;
    int exceptions_;
};

}  // namespace localizer
