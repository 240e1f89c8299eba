/*
 * Converts between JSON text and Value trees. Parsing uses a per-thread simdjson parser, or a
 * private one for large texts or when the shared one could not be sized, and Builder turns the
 * parsed document into Values. A document refused for a number error is read again by the nlohmann
 * SAX FallbackBuilder, which follows the same rules. In cleaned mode, numbers, flags and null all
 * come back as text. Writer goes the other way, appending straight into one string in nlohmann's
 * compact or four-space layout.
 */
#include "foundation/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace sf {

namespace {

// Both readers refuse nesting beyond this many levels: simdjson through allocate, and the fallback
// reader through open.
constexpr std::size_t kMaxJsonDepth = 256;
// Documents up to this size reuse one parser per thread; larger ones get their own, so a
// single huge reply does not keep its buffers alive.
constexpr std::size_t kReusedParserCapacity = 32 * 1024;

// The text cleaning gives a number: decimal, shortest for reals, true as 1.
Value integerText(std::int64_t number)
{
    // 24 bytes hold any int64 in decimal (at most 19 digits plus a sign), so to_chars cannot run
    // out of room.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return Value(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

Value realText(double number)
{
    // Cleaned reals use shortestDecimal, so 3.0 becomes "3" and 0.25 stays "0.25".
    return Value(shortestDecimal(number));
}

Value integer(std::int64_t number, bool cleaned)
{
    return cleaned ? integerText(number) : Value(static_cast<long long>(number));
}
Value real(double number, bool cleaned)
{
    return cleaned ? realText(number) : Value(number);
}
Value boolean(bool value, bool cleaned)
{
    // Cleaned flags become "1" and "0", the same text that description() gives a Bool.
    return cleaned ? Value(value ? "1" : "0") : Value(value);
}
Value null(bool cleaned)
{
    // A cleaned null becomes empty text rather than Null, so its key still appears in the
    // dictionary.
    return cleaned ? Value(std::string()) : Value::null();
}

// Integers beyond 64 bits read as reals, as the fallback reader below gives them.
Value unsignedNumber(std::uint64_t number, bool cleaned)
{
    // Example: 18446744073709551615 exceeds INT64_MAX and comes back as the real
    // 1.8446744073709552e19, or as that real's text when cleaned.
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return integer(static_cast<std::int64_t>(number), cleaned);
    return real(static_cast<double>(number), cleaned);
}

// Builds values from a parsed document; the parser has refused anything nested deeper than
// the cap, so the recursion is bounded.
class Builder {
public:
    explicit Builder(bool cleaned)
        : m_cleaned(cleaned)
    {
    }

    Value build(simdjson::dom::element element)
    {
        using simdjson::dom::element_type;
        switch (element.type()) {
        case element_type::OBJECT:
            return buildDictionary(element.get_object().value_unsafe());
        case element_type::ARRAY: {
            simdjson::dom::array array = element.get_array().value_unsafe();
            ArrayStorage elements;
            elements.reserve(array.size());
            for (auto child : array) {
                // Texts are constructed in place inside the vector, skipping a temporary Value and
                // its move; other elements recurse.
                if (child.is_string())
                    elements.emplace_back(child.get_string().value_unsafe());
                else
                    elements.push_back(build(child));
            }
            return Value::array(std::move(elements));
        }
        case element_type::STRING:
            return Value(element.get_string().value_unsafe());
        case element_type::INT64:
            // Numbers, flags and null go through the helpers above, so the same Builder yields
            // either typed values or texts depending on m_cleaned.
            return integer(element.get_int64().value_unsafe(), m_cleaned);
        case element_type::UINT64:
            return unsignedNumber(element.get_uint64().value_unsafe(), m_cleaned);
        case element_type::DOUBLE:
            return real(element.get_double().value_unsafe(), m_cleaned);
        case element_type::BOOL:
            return boolean(element.get_bool().value_unsafe(), m_cleaned);
        case element_type::NULL_VALUE:
            return null(m_cleaned);
        }
        // Yields None for an element type not listed above.
        return Value();
    }

private:
    struct Field {
        std::string_view key;
        simdjson::dom::element value;
    };

    // The members are put in key order before any is built, so each is built once, in place.
    // The fields of every open object share one scratch stack.
    Value buildDictionary(simdjson::dom::object object)
    {
        // This object's fields occupy m_fields[first, last). Nested objects push their fields
        // above last and shrink back before returning, so this range stays intact.
        const std::size_t first = m_fields.size();
        for (auto field : object)
            m_fields.push_back({ field.key, field.value });
        const std::size_t last = m_fields.size();
        auto begin = m_fields.begin() + static_cast<std::ptrdiff_t>(first);
        auto end = m_fields.begin() + static_cast<std::ptrdiff_t>(last);
        // Keys mostly differ in their first byte: compare that before calling memcmp.
        auto before = [](const Field& a, const Field& b) {
            if (!a.key.empty() && !b.key.empty() && a.key[0] != b.key[0])
                return static_cast<unsigned char>(a.key[0]) < static_cast<unsigned char>(b.key[0]);
            return a.key < b.key;
        };
        // Small objects are insertion-sorted in place, and larger ones use stable_sort. Both keep
        // fields with equal keys in reading order, which the duplicate skip below depends on.
        if (last - first <= 16) {
            for (auto i = begin; i != end; ++i) {
                for (auto j = i; j != begin && before(*j, *(j - 1)); --j)
                    std::iter_swap(j, j - 1);
            }
        } else {
            std::stable_sort(begin, end, before);
        }

        std::vector<Dictionary::value_type> entries;
        entries.reserve(last - first);
        // Example: {"b":1,"a":2,"a":3} sorts to a:2, a:3, b:1. Then a:2 is skipped because the
        // next key is equal, leaving a:3 and b:1.
        for (std::size_t i = first; i < last; ++i) {
            // Of equal keys, the one read last wins.
            if (i + 1 < last && m_fields[i + 1].key == m_fields[i].key)
                continue;
            // Copied, not referenced: building a nested object may grow m_fields and move its
            // elements.
            Field field = m_fields[i];
            // Texts, the most common members, are made in their place without a move.
            if (field.value.is_string())
                entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(field.key),
                    std::forward_as_tuple(field.value.get_string().value_unsafe()));
            else
                entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(field.key),
                    std::forward_as_tuple(build(field.value)));
        }
        // Pops this object's fields, so the enclosing object's range ends where it did before.
        m_fields.resize(first);
        return Value::dictionary(Dictionary::fromUnordered(std::move(entries)));
    }

    bool m_cleaned;
    std::vector<Field> m_fields;
};

// The reader for what the fast one refuses only because a number does not fit 64 bits
// (such an integer reads as a real); it takes the same documents otherwise.
class FallbackBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit FallbackBuilder(bool cleaned)
        : m_cleaned(cleaned)
    {
    }
    // Holds the top-level value once parsing finishes; it stays None if nothing was added.
    Value result;

    bool null() override { return add(sf::null(m_cleaned)); }
    bool boolean(bool value) override { return add(sf::boolean(value, m_cleaned)); }
    bool number_integer(number_integer_t value) override { return add(integer(value, m_cleaned)); }
    bool number_unsigned(number_unsigned_t value) override { return add(unsignedNumber(value, m_cleaned)); }
    bool number_float(number_float_t value, const string_t&) override { return add(real(value, m_cleaned)); }
    bool string(string_t& value) override { return add(Value(std::move(value))); }
    // A handler returning false stops sax_parse, which then reports failure.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Value::dictionary()); }
    bool key(string_t& value) override
    {
        // The key is held until its value arrives in add, which moves it into the dictionary.
        m_key = std::move(value);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool add(Value value)
    {
        // The first value becomes result. Later values go into the innermost open container,
        // either appended or stored under the pending key, where a repeated key replaces the
        // earlier member.
        if (m_stack.empty())
            result = std::move(value);
        else if (auto array = m_stack.back().arrayStorage())
            array->push_back(std::move(value));
        else
            m_stack.back().dictionaryStorage()->insert_or_assign(std::move(m_key), std::move(value));
        return true;
    }
    bool open(Value container)
    {
        // Refusing here ends the parse, so nesting deeper than kMaxJsonDepth fails just as it does
        // in the fast reader.
        if (m_stack.size() >= kMaxJsonDepth)
            return false;
        // The container is attached to its parent before it is filled. The copy pushed on the
        // stack shares its storage, so members added later also appear in the parent.
        add(container);
        m_stack.push_back(std::move(container));
        return true;
    }
    bool close()
    {
        m_stack.pop_back();
        return true;
    }

    bool m_cleaned;
    std::vector<Value> m_stack;
    std::string m_key;
};

Value parseWithFallback(std::string_view text, bool cleaned)
{
    FallbackBuilder builder(cleaned);
    // The final true asks for strict parsing, so any text after the document also fails.
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    return ok ? builder.result : Value();
}

bool prepare(simdjson::dom::parser& parser, std::size_t capacity)
{
    // Sizes the parser for documents up to capacity bytes and at most kMaxJsonDepth levels; false
    // when that could not be allocated.
    return parser.allocate(capacity, kMaxJsonDepth) == simdjson::SUCCESS;
}

Value parse(std::string_view text, bool cleaned)
{
    // A byte-order mark is not part of the document.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // One parser per thread, sized on that thread's first call; reusedReady records whether sizing
    // worked.
    thread_local simdjson::dom::parser reused;
    thread_local bool reusedReady = prepare(reused, kReusedParserCapacity);
    simdjson::dom::parser own;
    simdjson::dom::parser* parser = &reused;
    // Example: a 40000-byte reply exceeds 32768 bytes and goes to own, whose buffers are released
    // when parse returns.
    if (text.size() > kReusedParserCapacity || !reusedReady) {
        if (!prepare(own, text.size()))
            return Value();
        parser = &own;
    }
    // The true argument lets simdjson copy the text into a padded buffer when it needs to read
    // past the text's end.
    auto parsed = parser->parse(text.data(), text.size(), true);
    // Only a number error is retried with the fallback reader; any other error gives None.
    if (parsed.error() == simdjson::NUMBER_ERROR)
        return parseWithFallback(text, cleaned);
    if (parsed.error())
        return Value();
    // A fresh Builder per call, so its scratch field stack starts empty.
    return Builder(cleaned).build(parsed.value_unsafe());
}

// Writes JSON in the form nlohmann's dump gives (compact, or indented by four), straight from
// the values: no intermediate document.
class Writer {
public:
    explicit Writer(bool pretty)
        : m_pretty(pretty)
    {
    }

    void write(const Value& value, int depth)
    {
        // None is written as null too, so every Value produces valid JSON.
        switch (value.type()) {
        case Value::Type::None:
        case Value::Type::Null:
            m_out += "null";
            break;
        case Value::Type::Bool:
            m_out += value.boolValue() ? "true" : "false";
            break;
        case Value::Type::Integer:
            m_out += value.description();
            break;
        case Value::Type::Real:
            writeReal(value.doubleValue());
            break;
        case Value::Type::String:
            writeString(value.string());
            break;
        case Value::Type::Data:
            // Data is written as its description text, for example "<0a0b0c0d 0e>".
            writeString(value.description());
            break;
        case Value::Type::Dictionary:
            writeDictionary(*value.dictionaryStorage(), depth);
            break;
        case Value::Type::Array:
            writeArray(*value.arrayStorage(), depth);
            break;
        }
    }

    std::string take() { return std::move(m_out); }

private:
    void writeReal(double number)
    {
        // NaN and infinities have no JSON form and are written as null. Finite reals use
        // nlohmann's own number formatting, so the output matches its dump.
        if (std::isfinite(number))
            m_out += nlohmann::json(number).dump();
        else
            m_out += "null";
    }

    void writeString(const std::string& text)
    {
        // Pure ASCII skips UTF-8 validation. Text that fails validation is handed whole to
        // nlohmann.
        bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii && !simdjson::validate_utf8(text.data(), text.size())) {
            // Invalid sequences become U+FFFD the way the reference writer replaces them.
            m_out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
        static const char* hex = "0123456789abcdef";
        m_out += '"';
        // run marks the first byte not yet copied, so each stretch of plain bytes is copied with
        // one append.
        std::size_t run = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto c = static_cast<unsigned char>(text[i]);
            // Only control bytes, quotes and backslashes are escaped; every other byte, including
            // valid UTF-8 sequences, passes through unchanged.
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            m_out.append(text, run, i - run);
            run = i + 1;
            switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\b':
                m_out += "\\b";
                break;
            case '\f':
                m_out += "\\f";
                break;
            case '\n':
                m_out += "\\n";
                break;
            case '\r':
                m_out += "\\r";
                break;
            case '\t':
                m_out += "\\t";
                break;
            default:
                m_out += "\\u00";
                m_out += hex[c >> 4];
                m_out += hex[c & 0xf];
            }
        }
        m_out.append(text, run, text.size() - run);
        m_out += '"';
    }

    void newLine(int depth)
    {
        // Compact output puts nothing between tokens, so line breaks and indentation appear only
        // when pretty.
        if (m_pretty) {
            m_out += '\n';
            m_out.append(static_cast<std::size_t>(depth) * 4, ' ');
        }
    }

    void writeDictionary(const Dictionary& members, int depth)
    {
        // Empty containers stay as {} on one line even when pretty.
        if (members.empty()) {
            m_out += "{}";
            return;
        }
        m_out += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first)
                m_out += ',';
            first = false;
            newLine(depth + 1);
            writeString(key);
            m_out += m_pretty ? ": " : ":";
            write(member, depth + 1);
        }
        // The closing brace goes on its own line at the container's own depth.
        newLine(depth);
        m_out += '}';
    }

    void writeArray(const ArrayStorage& elements, int depth)
    {
        if (elements.empty()) {
            m_out += "[]";
            return;
        }
        m_out += '[';
        bool first = true;
        for (const auto& element : elements) {
            if (!first)
                m_out += ',';
            first = false;
            newLine(depth + 1);
            write(element, depth + 1);
        }
        newLine(depth);
        m_out += ']';
    }

    bool m_pretty;
    std::string m_out;
};

} // namespace

Value Value::parseJson(std::string_view text)
{
    return parse(text, false);
}

Value Value::parseCleanedJson(std::string_view text)
{
    // Every scalar comes back as text: {"n":2.0,"ok":true,"x":null} gives n "2", ok "1" and x "".
    return parse(text, true);
}

std::string Value::toJson(bool pretty) const
{
    Writer writer(pretty);
    // Starting at depth 0 indents each nested level by another four spaces.
    writer.write(*this, 0);
    return writer.take();
}

} // namespace sf
