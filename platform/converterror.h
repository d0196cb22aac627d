#pragma once
// The conversion error: a text that is not a number or
// not a date, or a date or time that cannot be encoded. Callers that check
// user input catch it and give their own Dutch message.
#include <stdexcept>
#include <string>

namespace platform {

class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace platform
