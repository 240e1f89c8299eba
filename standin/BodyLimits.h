#pragma once

#include <cstddef>
#include <string_view>

namespace standin {

// What a request body may be before the service parses or logs it.
namespace BodyLimits {

// A command's JSON body; the photo upload comes as a form and has the transport's limit.
constexpr std::size_t kMaxJsonBytes = 256 * 1024;
// Any request, the photo included.
constexpr std::size_t kMaxRequestBytes = 16 * 1024 * 1024;
// Arrays and objects inside one another; the commands use two.
constexpr int kMaxDepth = 32;

// The deepest nesting of arrays and objects in a JSON text, counted without parsing it
// (brackets inside strings do not count). Stops counting past limit.
int nestingDepth(std::string_view json, int limit = kMaxDepth);

} // namespace BodyLimits

} // namespace standin
