#pragma once

#include <cstddef>
#include <string_view>

#include "standin/ImageCheck.h"

namespace standin {

// What a request body may be before the service parses or logs it.
namespace BodyLimits {

// A command's JSON body, and any other body but the photo upload's form.
constexpr std::size_t kMaxJsonBytes = 256 * 1024;
// The photo upload's form: the photo twice (as the signed field and as the file part) and
// the other fields.
constexpr std::size_t kMaxFormBytes = 2 * ImageCheck::kMaxBytes + 64 * 1024;
// Arrays and objects inside one another; the commands use two.
constexpr int kMaxDepth = 32;

// The deepest nesting of arrays and objects in a JSON text, counted without parsing it
// (brackets inside strings do not count). Stops counting past limit.
int nestingDepth(std::string_view json, int limit = kMaxDepth);

} // namespace BodyLimits

} // namespace standin
