/*
 * Encodes a Value tree as a binary archive and decodes it back. The layout is a "SFKA" magic, a
 * version byte and a varint entry count, then per entry a length-prefixed key and a tagged value,
 * closed by a little-endian CRC-32 of everything before it. Writer emits tags, 7-bit varints,
 * little-endian fixed-width numbers and length-prefixed blobs. Reader mirrors each one with bounds
 * checks and yields a None Value on any failure. archive() writes exactly one entry; unarchive()
 * checks magic and checksum, parses every entry and returns the one with the matching key.
 */
#include "foundation/KeyedArchive.h"

#include <array>
#include <bit>
#include <cstdint>

namespace sf::KeyedArchive {

namespace {

constexpr std::string_view kMagic = "SFKA";
constexpr std::uint8_t kVersion = 1;
// The CRC-32 trailer fills the last four bytes.
constexpr std::size_t kChecksumSize = 4;

// Each tag is written as one byte, so this order fixes the numbering stored in existing files.
enum class Tag : std::uint8_t { Null = 0,
    False,
    True,
    Integer,
    Real,
    Text,
    Data,
    Dictionary,
    Array };

constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// The common CRC-32 (as in zip and PNG): it catches flipped bits and torn writes.
std::uint32_t crc32(std::string_view bytes)
{
    static constexpr auto table = makeCrcTable();
    // Starting at all ones and inverting at the end gives the standard value: "123456789" yields
    // 0xCBF43926.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
        c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
    std::string& bytes() { return m_out; }

    void tag(Tag t) { m_out.push_back(static_cast<char>(t)); }

    void varint(std::uint64_t n)
    {
        // Seven bits per byte, low group first, with the high bit set on all but the last: 300 is
        // written as 0xAC 0x02.
        while (n >= 0x80) {
            m_out.push_back(static_cast<char>((n & 0x7F) | 0x80));
            n >>= 7;
        }
        m_out.push_back(static_cast<char>(n));
    }

    void fixed(std::uint64_t n, std::size_t size)
    {
        // Low byte first: 0x01020304 with size 4 gives 04 03 02 01. Bits above size bytes are
        // dropped.
        for (std::size_t i = 0; i < size; ++i)
            m_out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    }

    void blob(std::string_view bytes)
    {
        varint(bytes.size());
        m_out.append(bytes);
    }

    // Returns false for a None value or for nesting at kMaxDepth. The partial bytes are then
    // discarded by archive().
    bool value(const Value& v, int depth)
    {
        switch (v.type()) {
        case Value::Type::None:
            return false;
        case Value::Type::Null:
            tag(Tag::Null);
            return true;
        case Value::Type::Bool:
            tag(v.boolValue() ? Tag::True : Tag::False);
            return true;
        case Value::Type::Integer:
            tag(Tag::Integer);
            // A negative integer goes out as its two's-complement pattern, so -1 becomes eight
            // 0xFF bytes.
            fixed(static_cast<std::uint64_t>(v.intValue()), 8);
            return true;
        case Value::Type::Real:
            tag(Tag::Real);
            // The raw IEEE bits are stored, so -0.0 and NaN payloads survive the round trip.
            fixed(std::bit_cast<std::uint64_t>(v.doubleValue()), 8);
            return true;
        case Value::Type::String:
            tag(Tag::Text);
            blob(v.string());
            return true;
        case Value::Type::Data: {
            const auto& bytes = v.data().bytes;
            tag(Tag::Data);
            blob(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            return true;
        }
        case Value::Type::Dictionary:
        case Value::Type::Array:
            // Uses the same limit as Reader, so any tree the writer accepts is one the reader will
            // accept.
            if (depth >= kMaxDepth)
                return false;
            tag(v.isDictionary() ? Tag::Dictionary : Tag::Array);
            // The count precedes the members. Each dictionary member is a key blob followed by its
            // value.
            varint(v.count());
            // A non-null dictionary storage selects the dictionary branch; otherwise the value is
            // an array.
            if (const auto* dict = v.dictionaryStorage()) {
                for (const auto& [key, member] : *dict) {
                    blob(key);
                    if (!value(member, depth + 1))
                        return false;
                }
                return true;
            }
            for (const auto& element : *v.arrayStorage()) {
                if (!value(element, depth + 1))
                    return false;
            }
            return true;
        }
        return false;
    }

private:
    std::string m_out;
};

// Reads untrusted bytes: every length is checked against what is left before it is used,
// so a hostile count can neither over-read nor make a large allocation.
class Reader {
public:
    explicit Reader(std::string_view in)
        : m_in(in)
    {
    }

    bool atEnd() const { return m_pos == m_in.size(); }
    std::size_t remaining() const { return m_in.size() - m_pos; }

    bool byte(std::uint8_t& out)
    {
        if (atEnd())
            return false;
        out = static_cast<std::uint8_t>(m_in[m_pos++]);
        return true;
    }

    bool varint(std::uint64_t& out)
    {
        out = 0;
        // Reads at most ten bytes (shifts 0 to 63). If the tenth byte still has its continuation
        // bit set, the read fails.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!byte(b))
                return false;
            out |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return true;
        }
        return false;
    }

    bool fixed(std::uint64_t& out, std::size_t size)
    {
        if (remaining() < size)
            return false;
        out = 0;
        for (std::size_t i = 0; i < size; ++i)
            out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(m_in[m_pos + i])) << (8 * i);
        m_pos += size;
        return true;
    }

    bool blob(std::string_view& out)
    {
        std::uint64_t size = 0;
        // The size is compared while still 64-bit, so a huge length fails instead of being
        // truncated by the cast.
        if (!varint(size) || size > remaining())
            return false;
        out = m_in.substr(m_pos, static_cast<std::size_t>(size));
        m_pos += static_cast<std::size_t>(size);
        return true;
    }

    // Every member takes at least one byte, which bounds any believable count.
    bool count(std::uint64_t& out) { return varint(out) && out <= remaining(); }

    Value value(int depth)
    {
        std::uint8_t t = 0;
        if (!byte(t))
            return {};
        // An unknown tag byte falls past the switch to the None at the end.
        switch (static_cast<Tag>(t)) {
        case Tag::Null:
            return Value::null();
        case Tag::False:
            return Value(false);
        case Tag::True:
            return Value(true);
        case Tag::Integer: {
            std::uint64_t n = 0;
            // Reinterprets the bits as signed, undoing the writer's cast.
            return fixed(n, 8) ? Value(static_cast<long long>(n)) : Value();
        }
        case Tag::Real: {
            std::uint64_t n = 0;
            return fixed(n, 8) ? Value(std::bit_cast<double>(n)) : Value();
        }
        case Tag::Text: {
            std::string_view text;
            return blob(text) ? Value(text) : Value();
        }
        case Tag::Data: {
            std::string_view bytes;
            if (!blob(bytes))
                return {};
            // Copies the bytes into the Data's own vector.
            return Value(sf::Data { std::vector<std::uint8_t>(bytes.begin(), bytes.end()) });
        }
        case Tag::Dictionary:
            // depth counts the containers already entered. Reaching kMaxDepth yields None, which
            // bounds recursion on hostile input.
            return depth < kMaxDepth ? dictionary(depth) : Value();
        case Tag::Array:
            return depth < kMaxDepth ? array(depth) : Value();
        }
        return {};
    }

private:
    Value dictionary(int depth)
    {
        std::uint64_t n = 0;
        if (!count(n))
            return {};
        Value dict = Value::dictionary();
        for (std::uint64_t i = 0; i < n; ++i) {
            std::string_view key;
            // A repeated key fails the whole dictionary rather than letting the later member
            // replace the earlier one.
            if (!blob(key) || dict.contains(key))
                return {};
            Value member = value(depth + 1);
            // A None member means a nested read failed. The failure travels up unchanged.
            if (member.isNone())
                return {};
            dict.set(std::string(key), std::move(member));
        }
        return dict;
    }

    Value array(int depth)
    {
        std::uint64_t n = 0;
        if (!count(n))
            return {};
        Value result = Value::array();
        for (std::uint64_t i = 0; i < n; ++i) {
            Value element = value(depth + 1);
            if (element.isNone())
                return {};
            result.append(std::move(element));
        }
        return result;
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
};

} // namespace

std::string archive(const Value& root, const std::string& key)
{
    Writer writer;
    writer.bytes().append(kMagic);
    writer.bytes().push_back(static_cast<char>(kVersion));
    // The entry count is always 1 here, while unarchive() accepts any count.
    writer.varint(1);
    writer.blob(key);
    if (!writer.value(root, 0))
        return {};
    // The CRC covers magic, version, count, key and value.
    writer.fixed(crc32(writer.bytes()), kChecksumSize);
    return std::move(writer.bytes());
}

Value unarchive(std::string_view bytes, const std::string& key)
{
    // Anything under nine bytes (four magic, one version, four checksum) is rejected before any
    // parsing.
    if (bytes.size() < kMagic.size() + 1 + kChecksumSize || bytes.substr(0, kMagic.size()) != kMagic)
        return {};
    std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
    std::uint64_t stored = 0;
    // The trailer gets its own Reader, so the body reader never sees the checksum bytes.
    Reader trailer(bytes.substr(body.size()));
    if (!trailer.fixed(stored, kChecksumSize) || stored != crc32(body))
        return {};

    Reader reader(body.substr(kMagic.size()));
    std::uint8_t version = 0;
    std::uint64_t entries = 0;
    // The entry count must not exceed the bytes left, as with containers.
    if (!reader.byte(version) || version != kVersion || !reader.count(entries))
        return {};
    // The whole archive must parse, so a damaged entry elsewhere is not mistaken for a good file.
    Value found;
    for (std::uint64_t i = 0; i < entries; ++i) {
        std::string_view entryKey;
        if (!reader.blob(entryKey))
            return {};
        Value entry = reader.value(0);
        if (entry.isNone())
            return {};
        if (entryKey == key) {
            // A key that appears twice makes the archive invalid rather than having one entry
            // chosen.
            if (!found.isNone())
                return {};
            found = std::move(entry);
        }
    }
    // Bytes left after the last entry reject the file. With no matching key the result stays None.
    return reader.atEnd() ? found : Value();
}

} // namespace sf::KeyedArchive
