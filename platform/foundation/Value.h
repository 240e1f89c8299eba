#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sf {

class Value;

// Binary data, kept apart from text so that cleaning and the digest can tell them apart.
struct Data {
    std::vector<std::uint8_t> bytes;
    bool operator==(const Data&) const = default;
};

// The members of a dictionary: one vector of entries kept in ascending byte order of key,
// which fixes the order a digest takes. Lookups search it in halves; the interface is the
// part of std::map the code uses. Inserting or erasing moves later entries, so iterators and
// references into it are only good until the next change.
class Dictionary {
public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = std::pair<std::string, Value>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    Dictionary() = default;
    // Entries in any order; of equal keys the last one stays, as a JSON reader keeps it.
    static Dictionary fromUnordered(std::vector<value_type> entries);

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    std::size_t size() const;
    bool empty() const;
    void reserve(std::size_t count);
    void clear();

    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const;
    std::size_t count(std::string_view key) const;
    iterator lower_bound(std::string_view key);
    const_iterator lower_bound(std::string_view key) const;

    Value& operator[](std::string_view key);
    std::pair<iterator, bool> insert_or_assign(std::string key, Value value);
    // Appends when the key sorts after every present key; otherwise inserts in its place.
    iterator emplace_hint(const_iterator hint, std::string key, Value value);
    // insert_or_assign of many entries (in any order; of equal keys the last) in one pass.
    void merge(std::vector<value_type> entries);
    iterator erase(const_iterator at);
    std::size_t erase(std::string_view key);

    bool operator==(const Dictionary& other) const;

private:
    std::vector<value_type> m_entries;
};

using DictionaryStorage = Dictionary;
using ArrayStorage = std::vector<Value>;

// One dynamically typed value: absent (none), null, boolean, number, text, data,
// dictionary or array. Dictionaries and arrays are shared mutable objects: copying a
// Value copies the reference, so a callee that writes into a dictionary is seen by
// every holder of it. Reading a member of anything that is not a container gives none.
class Value {
public:
    enum class Type { None,
        Null,
        Bool,
        Integer,
        Real,
        String,
        Data,
        Dictionary,
        Array };

    Value() = default;
    Value(std::nullptr_t) = delete;
    Value(bool b)
        : m_storage(b)
    {
    }
    Value(int i)
        : m_storage(static_cast<std::int64_t>(i))
    {
    }
    Value(long i)
        : m_storage(static_cast<std::int64_t>(i))
    {
    }
    Value(long long i)
        : m_storage(static_cast<std::int64_t>(i))
    {
    }
    Value(unsigned i)
        : m_storage(static_cast<std::int64_t>(i))
    {
    }
    Value(double d)
        : m_storage(d)
    {
    }
    Value(const char* s)
        : m_storage(std::string(s))
    {
    }
    Value(std::string s)
        : m_storage(std::move(s))
    {
    }
    Value(std::string_view s)
        : m_storage(std::in_place_type<std::string>, s)
    {
    }
    Value(Data d)
        : m_storage(std::move(d))
    {
    }

    static Value null();
    static Value dictionary();
    static Value dictionary(std::initializer_list<std::pair<const std::string, Value>> entries);
    static Value array();
    static Value array(std::initializer_list<Value> elements);
    // New containers that take these members over.
    static Value dictionary(Dictionary members);
    static Value array(ArrayStorage elements);

    Type type() const;
    bool isNone() const { return type() == Type::None; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const;
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isArray() const { return type() == Type::Array; }
    explicit operator bool() const { return !isNone(); }

    // The text itself, or an empty text for any other type.
    const std::string& string() const;
    // A description text: texts as they are, numbers in shortest decimal form (true is 1),
    // data as "<0a1b2c3d 4e5f>", containers as JSON, null as "<null>", none as "".
    std::string description() const;
    const Data& data() const;

    // Numeric readings in the manner of the platform: a text gives its leading number
    // (0 when it has none), a boolean 0 or 1, anything else 0.
    long long intValue() const;
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    bool boolValue() const;

    // Dictionary access.
    Value operator[](std::string_view key) const;
    Value get(std::string_view key) const { return (*this)[key]; }
    bool contains(std::string_view key) const;
    void set(std::string key, Value value);
    void remove(std::string_view key);
    const DictionaryStorage* dictionaryStorage() const;
    DictionaryStorage* dictionaryStorage();

    // Array access.
    Value at(std::size_t index) const;
    Value operator[](std::size_t index) const { return at(index); }
    Value operator[](int index) const { return index < 0 ? Value() : at(static_cast<std::size_t>(index)); }
    void append(Value value);
    void insert(std::size_t index, Value value);
    void removeAt(std::size_t index);
    void replaceAt(std::size_t index, Value value);
    const ArrayStorage* arrayStorage() const;
    ArrayStorage* arrayStorage();

    // Entries of a dictionary or elements of an array; 0 for anything else.
    std::size_t count() const;
    bool empty() const { return count() == 0; }

    // True when both refer to the same container object (or are equal scalars).
    bool isSameObject(const Value& other) const;
    // Deep equality; an integer and a real of the same value are equal.
    bool operator==(const Value& other) const;

    // A new container with the same members (one level deep); scalars copy as they are.
    Value shallowCopy() const;

    // JSON in and out. parseJson gives none for anything that is not valid JSON (or nested
    // deeper than 256 containers). parseCleanedJson reads the same documents and cleans as it
    // builds: null becomes the empty text, numbers and booleans their decimal text.
    static Value parseJson(std::string_view text);
    static Value parseCleanedJson(std::string_view text);
    std::string toJson(bool pretty = false) const;

private:
    using DictionaryRef = std::shared_ptr<DictionaryStorage>;
    using ArrayRef = std::shared_ptr<ArrayStorage>;
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    using Storage = std::variant<std::monostate, NullTag, bool, std::int64_t, double, std::string, Data,
        DictionaryRef, ArrayRef>;

    explicit Value(Storage storage)
        : m_storage(std::move(storage))
    {
    }

    Storage m_storage;
};

// Dictionary members that need Value complete.
inline Dictionary::iterator Dictionary::begin()
{
    return m_entries.begin();
}
inline Dictionary::iterator Dictionary::end()
{
    return m_entries.end();
}
inline Dictionary::const_iterator Dictionary::begin() const
{
    return m_entries.begin();
}
inline Dictionary::const_iterator Dictionary::end() const
{
    return m_entries.end();
}
inline std::size_t Dictionary::size() const
{
    return m_entries.size();
}
inline bool Dictionary::empty() const
{
    return m_entries.empty();
}
inline void Dictionary::reserve(std::size_t count)
{
    m_entries.reserve(count);
}
inline void Dictionary::clear()
{
    m_entries.clear();
}
inline bool Dictionary::contains(std::string_view key) const
{
    return find(key) != end();
}
inline std::size_t Dictionary::count(std::string_view key) const
{
    return contains(key) ? 1 : 0;
}
inline Dictionary::iterator Dictionary::erase(const_iterator at)
{
    return m_entries.erase(at);
}

// Shortest decimal text of a real number ("1.5", "200", "0.1").
std::string shortestDecimal(double value);

} // namespace sf
