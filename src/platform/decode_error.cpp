/*
 * Names a broken station file by its absolute path and, through forFile, throws before any decoder
 * opens a path that is missing or a folder.
 */
#include "platform/decode_error.h"

#include <system_error>

std::filesystem::path DecodeError::fullPath(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path full =
      path.is_absolute() ? path : std::filesystem::absolute(path, ec);
  // When absolute() fails, the path is named as given.
  return ec ? path : full;
}

DecodeError DecodeError::forFile(std::string_view kind, const std::filesystem::path& path) {
  const std::filesystem::path full = fullPath(path);
  DecodeError fail(kind, full.string());
  std::error_code ec;
  const auto status = std::filesystem::status(full, ec);
  if (ec || !std::filesystem::exists(status)) fail("no such file");
  if (std::filesystem::is_directory(status)) fail("it is a folder, not a file");
  return fail;
}
