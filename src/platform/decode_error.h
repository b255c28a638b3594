#pragma once
// How a decoder of a station's files says what is wrong with one of them: "cannot read the
// picture P: ..." or "cannot read the sound P: ...", thrown as the load's LoadError, so the
// person who must fix the station sees the file and the fault in one line. Any thread.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/load_error.h"

class DecodeError {
 public:
  // `kind` is what the file should hold, "picture" or "sound"; `name` how the file is named.
  DecodeError(std::string_view kind, const std::string& name)
      : prefix_("cannot read the " + std::string(kind) + " " + name + ": "), name_(name) {}

  [[noreturn]] void operator()(const std::string& what) const { throw LoadError(prefix_ + what); }

  // The error for the file at `path`, named by its full path, once it is known to be a file
  // at all: throws "no such file" or "it is a folder, not a file" otherwise.
  static DecodeError forFile(std::string_view kind, const std::filesystem::path& path);

  // `path` made absolute, as messages name files.
  static std::filesystem::path fullPath(const std::filesystem::path& path);

  const std::string& name() const { return name_; }
  // "cannot read the picture P: ", for messages that are not thrown at once.
  const std::string& prefix() const { return prefix_; }

 private:
  std::string prefix_;
  std::string name_;
};
