/*
 * Implements Value, a variant holding none, null, a flag, a 64-bit integer, a real, text, bytes,
 * or a dictionary or array held through shared pointers. Copying a Value therefore shares its
 * container, and the mutators edit that shared container in place; shallowCopy gives a fresh top
 * level. Conversions read text through its leading decimal number and clamp reals into the long
 * long range. Accessors give empty text, empty bytes, None or 0 for the wrong type instead of
 * failing.
 */
#include "foundation/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sf {

namespace {

// Static empties let string() and data() return a reference even when the Value holds another
// type.
const std::string kEmptyString;
const Data kEmptyData;

// The leading decimal number of a text: blanks, a sign, digits, a fraction, an exponent.
double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    // Only space, tab, newline and carriage return are skipped before the number.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    // Text with no digits, such as "abc", "-" or ".", reads as 0.
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.'))
        return 0;
    // An exponent counts only when it has at least one digit, so "1e" and "2e+" read as 1 and 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && text[e] >= '0' && text[e] <= '9') {
            while (e < text.size() && text[e] >= '0' && text[e] <= '9')
                ++e;
            i = e;
        }
    }
    // Example: "  -12.5e3kg" leaves number as "-12.5e3", which gives -12500.
    std::string_view number = text.substr(start, i - start);
    bool negative = !number.empty() && number[0] == '-';
    // The sign is stripped because from_chars rejects a leading '+'; a minus is applied again at
    // the end.
    if (!number.empty() && (number[0] == '+' || number[0] == '-'))
        number.remove_prefix(1);
    double result = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    // A magnitude beyond double, such as "1e400", becomes infinity, negated if the text had a
    // minus.
    if (ec == std::errc::result_out_of_range)
        result = std::numeric_limits<double>::infinity();
    else if (ec != std::errc())
        return 0;
    return negative ? -result : result;
}

long long clampToLongLong(double value)
{
    // NaN converts to 0.
    if (std::isnan(value))
        return 0;
    // 9.2e18 sits just below 2^63 (about 9.223e18), so every value that reaches the cast fits;
    // 1e19 gives the maximum.
    if (value >= 9.2e18)
        return std::numeric_limits<long long>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

} // namespace

std::string shortestDecimal(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // Integral values under 1e15 print with no fraction or exponent: 3.0 gives "3" and -42.0 gives
    // "-42".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back exactly: 0.1 gives "0.1"
    // and 1e20 gives "1e+20".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

Value Value::null()
{
    return Value(Storage(NullTag {}));
}
Value Value::dictionary()
{
    return Value(Storage(std::make_shared<DictionaryStorage>()));
}
Value Value::array()
{
    return Value(Storage(std::make_shared<ArrayStorage>()));
}

Value Value::dictionary(std::initializer_list<std::pair<const std::string, Value>> entries)
{
    Value dict = dictionary();
    for (const auto& [key, value] : entries)
        dict.set(key, value);
    return dict;
}

Value Value::dictionary(Dictionary members)
{
    return Value(Storage(std::make_shared<DictionaryStorage>(std::move(members))));
}

Value Value::array(ArrayStorage elements)
{
    return Value(Storage(std::make_shared<ArrayStorage>(std::move(elements))));
}

Value Value::array(std::initializer_list<Value> elements)
{
    Value result = array();
    for (const auto& element : elements)
        result.append(element);
    return result;
}

Value::Type Value::type() const
{
    // The case numbers follow the order of the Storage alternatives, so the two must change
    // together.
    switch (m_storage.index()) {
    case 0:
        return Type::None;
    case 1:
        return Type::Null;
    case 2:
        return Type::Bool;
    case 3:
        return Type::Integer;
    case 4:
        return Type::Real;
    case 5:
        return Type::String;
    case 6:
        return Type::Data;
    case 7:
        return Type::Dictionary;
    // Index 8, the last alternative, is the array.
    default:
        return Type::Array;
    }
}

bool Value::isNumber() const
{
    auto t = type();
    // Flags count as numbers here, next to integers and reals.
    return t == Type::Bool || t == Type::Integer || t == Type::Real;
}

const std::string& Value::string() const
{
    if (auto s = std::get_if<std::string>(&m_storage))
        return *s;
    return kEmptyString;
}

const Data& Value::data() const
{
    if (auto d = std::get_if<Data>(&m_storage))
        return *d;
    return kEmptyData;
}

std::string Value::description() const
{
    switch (type()) {
    case Type::None:
        return {};
    case Type::Null:
        return "<null>";
    case Type::Bool:
        // Flags describe as "1" and "0", not as true and false.
        return std::get<bool>(m_storage) ? "1" : "0";
    case Type::Integer:
        return std::to_string(std::get<std::int64_t>(m_storage));
    case Type::Real:
        return shortestDecimal(std::get<double>(m_storage));
    case Type::String:
        return std::get<std::string>(m_storage);
    case Type::Data: {
        static const char* hex = "0123456789abcdef";
        const auto& bytes = std::get<Data>(m_storage).bytes;
        std::string text = "<";
        // Reserves two hex digits per byte, a space per group of four bytes, and the two brackets.
        text.reserve(bytes.size() * 2 + bytes.size() / 4 + 2);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // A space goes before every fourth byte after the first, so bytes 01 02 03 04 05 give
            // "<01020304 05>".
            if (i > 0 && i % 4 == 0)
                text += ' ';
            text += hex[bytes[i] >> 4];
            text += hex[bytes[i] & 0xf];
        }
        text += '>';
        return text;
    }
    case Type::Dictionary:
    case Type::Array:
        // Containers describe as compact JSON.
        return toJson();
    }
    return {};
}

long long Value::intValue() const
{
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_storage) ? 1 : 0;
    case Type::Integer:
        return std::get<std::int64_t>(m_storage);
    case Type::Real:
        return clampToLongLong(std::get<double>(m_storage));
    case Type::String:
        // Text converts through its leading number, so "42abc" gives 42 and "abc" gives 0.
        return clampToLongLong(leadingNumber(std::get<std::string>(m_storage)));
    default:
        return 0;
    }
}

double Value::doubleValue() const
{
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_storage) ? 1 : 0;
    case Type::Integer:
        return static_cast<double>(std::get<std::int64_t>(m_storage));
    case Type::Real:
        return std::get<double>(m_storage);
    case Type::String:
        return leadingNumber(std::get<std::string>(m_storage));
    default:
        return 0;
    }
}

bool Value::boolValue() const
{
    if (type() == Type::String) {
        // Like the platform: "Y", "y", "T", "t" or a non-zero leading number.
        const auto& s = std::get<std::string>(m_storage);
        // Only spaces and tabs are skipped before the letter test. " yes" is true, while "no" and
        // "0.0" are false because their leading number is 0.
        std::size_t i = s.find_first_not_of(" \t");
        if (i != std::string::npos && std::string_view("YyTt").find(s[i]) != std::string_view::npos)
            return true;
        return leadingNumber(s) != 0;
    }
    // Other types follow doubleValue, so None, null, text-free types and containers are false.
    return doubleValue() != 0;
}

// A member comes back as a copy of its Value, and a container member still shares storage with the
// dictionary.
Value Value::operator[](std::string_view key) const
{
    if (auto dict = std::get_if<DictionaryRef>(&m_storage)) {
        auto it = (*dict)->find(key);
        if (it != (*dict)->end())
            return it->second;
    }
    return Value();
}

bool Value::contains(std::string_view key) const
{
    if (auto dict = std::get_if<DictionaryRef>(&m_storage))
        return (*dict)->find(key) != (*dict)->end();
    return false;
}

void Value::set(std::string key, Value value)
{
    auto dict = std::get_if<DictionaryRef>(&m_storage);
    // Does nothing unless this Value is a dictionary.
    if (!dict)
        return;
    // Setting None erases the key, so an absent key and a None member read the same through
    // operator[].
    if (value.isNone())
        (*dict)->erase(key);
    else
        (*dict)->insert_or_assign(std::move(key), std::move(value));
}

void Value::remove(std::string_view key)
{
    if (auto dict = std::get_if<DictionaryRef>(&m_storage)) {
        auto it = (*dict)->find(key);
        if (it != (*dict)->end())
            (*dict)->erase(it);
    }
}

const DictionaryStorage* Value::dictionaryStorage() const
{
    auto dict = std::get_if<DictionaryRef>(&m_storage);
    return dict ? dict->get() : nullptr;
}

DictionaryStorage* Value::dictionaryStorage()
{
    auto dict = std::get_if<DictionaryRef>(&m_storage);
    return dict ? dict->get() : nullptr;
}

Value Value::at(std::size_t index) const
{
    if (auto array = std::get_if<ArrayRef>(&m_storage)) {
        if (index < (*array)->size())
            return (**array)[index];
    }
    return Value();
}

void Value::append(Value value)
{
    // None is not appended; the call is ignored, as it is when this Value is not an array.
    if (auto array = std::get_if<ArrayRef>(&m_storage); array && !value.isNone())
        (*array)->push_back(std::move(value));
}

void Value::insert(std::size_t index, Value value)
{
    // index may equal the size, which appends; a larger index is ignored.
    if (auto array = std::get_if<ArrayRef>(&m_storage); array && !value.isNone() && index <= (*array)->size())
        (*array)->insert((*array)->begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void Value::removeAt(std::size_t index)
{
    if (auto array = std::get_if<ArrayRef>(&m_storage); array && index < (*array)->size())
        (*array)->erase((*array)->begin() + static_cast<std::ptrdiff_t>(index));
}

void Value::replaceAt(std::size_t index, Value value)
{
    if (auto array = std::get_if<ArrayRef>(&m_storage); array && index < (*array)->size() && !value.isNone())
        (**array)[index] = std::move(value);
}

const ArrayStorage* Value::arrayStorage() const
{
    auto array = std::get_if<ArrayRef>(&m_storage);
    return array ? array->get() : nullptr;
}

ArrayStorage* Value::arrayStorage()
{
    auto array = std::get_if<ArrayRef>(&m_storage);
    return array ? array->get() : nullptr;
}

std::size_t Value::count() const
{
    if (auto dict = dictionaryStorage())
        return dict->size();
    if (auto array = arrayStorage())
        return array->size();
    return 0;
}

bool Value::isSameObject(const Value& other) const
{
    // Containers are the same object only when they share storage; other types fall back to
    // equality.
    if (auto a = std::get_if<DictionaryRef>(&m_storage)) {
        auto b = std::get_if<DictionaryRef>(&other.m_storage);
        return b && a->get() == b->get();
    }
    if (auto a = std::get_if<ArrayRef>(&m_storage)) {
        auto b = std::get_if<ArrayRef>(&other.m_storage);
        return b && a->get() == b->get();
    }
    return *this == other;
}

bool Value::operator==(const Value& other) const
{
    auto t = type();
    auto u = other.type();
    // An integer and a real compare by value, so 2 equals 2.0. A flag never equals 1, because Bool
    // fails the type check below.
    if ((t == Type::Integer || t == Type::Real) && (u == Type::Integer || u == Type::Real))
        return doubleValue() == other.doubleValue();
    if (t != u)
        return false;
    switch (t) {
    case Type::Dictionary: {
        const auto& a = *dictionaryStorage();
        const auto& b = *other.dictionaryStorage();
        // The same storage is equal without walking it.
        if (&a == &b)
            return true;
        if (a.size() != b.size())
            return false;
        // Walks both dictionaries in iteration order, so the key and value must match at each
        // position.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i->first != j->first || !(i->second == j->second))
                return false;
        }
        return true;
    }
    case Type::Array: {
        const auto& a = *arrayStorage();
        const auto& b = *other.arrayStorage();
        if (&a == &b)
            return true;
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i]))
                return false;
        }
        return true;
    }
    default:
        // The remaining types compare through the variant: the same alternative with equal
        // contents.
        return m_storage == other.m_storage;
    }
}

Value Value::shallowCopy() const
{
    // Only the top container is new. Its members are copied Values that still share any nested
    // containers.
    if (auto dict = dictionaryStorage())
        return Value(Storage(std::make_shared<DictionaryStorage>(*dict)));
    if (auto array = arrayStorage())
        return Value(Storage(std::make_shared<ArrayStorage>(*array)));
    return *this;
}

} // namespace sf
