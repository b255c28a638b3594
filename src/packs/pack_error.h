#pragma once
// What goes wrong installing, removing or writing a station pack: a message for the
// person who chose the archive, naming it and what was refused.
#include <stdexcept>
#include <string>

class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
