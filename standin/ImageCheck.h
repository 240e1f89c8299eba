#pragma once

#include <cstddef>
#include <string>

namespace standin {

// What an uploaded photo must be before the service keeps it: PNG or JPEG that decodes
// whole, of at most kMaxBytes and kMaxSide × kMaxSide pixels (the limits the app puts on the
// images it fetches). The size is read from the header before anything is decoded, and rows
// are decoded one at a time, so a bomb costs no memory.
namespace ImageCheck {

constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
constexpr unsigned kMaxSide = 4096;

enum class Verdict {
    Accepted,
    TooLarge, // over kMaxBytes, or wider or higher than kMaxSide
    NotAnImage, // neither PNG nor JPEG, or it does not decode
};

Verdict check(const std::string& bytes);

} // namespace ImageCheck

} // namespace standin
