#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

// A programming error inside the engine layer (a bad cast, a call outside its phase).
// Failures that the game treats as data are return values, never this.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by `Ref<T>::operator->` when the target has been destroyed.
class DeadRef : public Error {
public:
    DeadRef() : Error("dereference of a destroyed object") {}
};

// The message of a caught exception: what() for std::exception, a fixed text for anything else.
std::string describeException(const std::exception_ptr& e);

}  // namespace engine
