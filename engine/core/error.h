// The exception types of the engine. Game errors carry their exact message in what().
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// A failure the game reports to its caller; the message is part of the behaviour.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Use of a handle whose object is gone (or was never set).
class NullReferenceError : public Error {
public:
    explicit NullReferenceError(const std::string& what = "Object reference not set: the object is destroyed or unset")
        : Error(what) {}
};

}  // namespace eng
