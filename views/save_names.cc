// Default save names and the comparison of two names.
#include "views/save_names.h"

#include <filesystem>

#include "input/stdin_copy.h"

namespace parvex {

namespace {

constexpr std::string_view kStandardInputSaveName = "stdin";

}  // namespace

std::string DefaultSaveName(std::string_view input_path, std::string_view suffix) {
  if (input_path == kStandardInputLabel) input_path = kStandardInputSaveName;
  std::size_t name_start = input_path.rfind('/');
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  // A leading "." marks a hidden file, not an extension: ".profile" keeps its name.
  std::size_t dot = input_path.find('.', name_start + 1);
  std::string name(input_path.substr(0, dot));
  name.push_back('.');
  name.append(suffix);
  return name;
}

bool SamePathName(std::string_view name, std::string_view other) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::path a = fs::absolute(fs::path(name), ignored).lexically_normal();
  fs::path b = fs::absolute(fs::path(other), ignored).lexically_normal();
  return a == b;
}

}  // namespace parvex
