#pragma once

#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace sf {

// The keyed archiver: one value tree stored under a key, in our own byte format.
//
// Layout: the magic "SFKA", a version byte, the number of keyed entries, then each entry as
// key and value, then a CRC-32 of everything before it (little endian). A value is a tag byte
// followed by its payload: null, false, true, a 64-bit integer, a 64-bit real, a text, binary
// data, a dictionary or an array. Texts and data carry different tags, so each comes back as
// what it was; integers and reals stay apart as well. Lengths and counts are LEB128 numbers.
namespace KeyedArchive {

// Containers may nest this deep; deeper trees (and trees that contain themselves) cannot be
// archived, so that neither writing nor reading can exhaust the stack.
constexpr int kMaxDepth = 256;

// The archive bytes, or an empty text when the value cannot be archived (none, too deep).
std::string archive(const Value& root, const std::string& key);
// The value stored under the key; none when the bytes are not such an archive, are corrupt
// or truncated, or hold no entry of that key.
Value unarchive(std::string_view bytes, const std::string& key);

} // namespace KeyedArchive

} // namespace sf
