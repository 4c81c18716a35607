#include "engine/core/PlainJsonReader.h"

#include "engine/core/Utf8.h"

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

namespace Torvane::Engine {
namespace {

using Json = nlohmann::ordered_json;

// Recursive descent over the text; every Read function leaves `_at` after what it read, and fails
// for anything it does not take the way the parser would.
class PlainJsonReader {
public:
    PlainJsonReader(std::string_view text, int maxDepth)
        : _at(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth) {}

    bool ReadText(Json& value) {
        if (!ReadValue(value, 0)) {
            return false;
        }
        SkipSpace();
        return _at == _end;
    }

private:
    bool ReadValue(Json& value, int depth) {
        SkipSpace();
        if (_at == _end) {
            return false;
        }
        switch (*_at) {
            case '{': return ReadObject(value, depth + 1);
            case '[': return ReadArray(value, depth + 1);
            case '"': {
                std::string_view content;
                if (!ReadString(content)) {
                    return false;
                }
                value = std::string(content);
                return true;
            }
            case 't': return ReadWord("true", value, true);
            case 'f': return ReadWord("false", value, false);
            case 'n': return ReadWord("null", value, nullptr);
            default: return ReadNumber(value);
        }
    }

    bool ReadObject(Json& value, int depth) {
        if (depth > _maxDepth) {
            return false;
        }
        ++_at;
        value = Json::object();
        SkipSpace();
        if (Take('}')) {
            return true;
        }
        const std::size_t first = _pending.size();
        do {
            SkipSpace();
            std::string_view name;
            Json member;
            if (!ReadString(name) || (SkipSpace(), !Take(':')) || !ReadValue(member, depth)) {
                return false;
            }
            _pending.emplace_back(name, std::move(member));
            SkipSpace();
        } while (Take(','));
        if (!Take('}')) {
            return false;
        }
        auto& members = value.get_ref<Json::object_t&>();
        members.reserve(_pending.size() - first);
        for (auto pending = _pending.begin() + static_cast<std::ptrdiff_t>(first); pending != _pending.end();
             ++pending) {
            // A repeated name keeps its first place and takes the last value, as in the parser.
            members[pending->first] = std::move(pending->second);
        }
        _pending.resize(first);
        return true;
    }

    bool ReadArray(Json& value, int depth) {
        if (depth > _maxDepth) {
            return false;
        }
        ++_at;
        value = Json::array();
        auto& elements = value.get_ref<Json::array_t&>();
        SkipSpace();
        if (Take(']')) {
            return true;
        }
        do {
            if (!ReadValue(elements.emplace_back(), depth)) {
                return false;
            }
            SkipSpace();
        } while (Take(','));
        return Take(']');
    }

    // A string without escapes or control characters, in well-formed UTF-8.
    bool ReadString(std::string_view& content) {
        if (!Take('"')) {
            return false;
        }
        const char* begin = _at;
        bool ascii = true;
        for (; _at != _end && *_at != '"'; ++_at) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c < 0x20 || c == '\\') {
                return false;
            }
            ascii = ascii && c < 0x80;
        }
        if (_at == _end) {
            return false;
        }
        content = std::string_view(begin, static_cast<std::size_t>(_at - begin));
        ++_at;
        return ascii || IsUtf8(content);
    }

    template <typename Value>
    bool ReadWord(std::string_view word, Json& value, Value literal) {
        if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        value = literal;
        return true;
    }

    // The parser's number grammar; an integer is unsigned unless it has a minus sign, as in the
    // parser, and one that does not fit 64 bits is left to it.
    bool ReadNumber(Json& value) {
        const char* begin = _at;
        Take('-');
        if (Take('0')) {
            if (_at != _end && IsDigit(*_at)) {
                return false;
            }
        } else if (!SkipDigits()) {
            return false;
        }
        bool integer = true;
        if (Take('.')) {
            integer = false;
            if (!SkipDigits()) {
                return false;
            }
        }
        if (Take('e') || Take('E')) {
            integer = false;
            if (!Take('+')) {
                Take('-');
            }
            if (!SkipDigits()) {
                return false;
            }
        }
        if (!integer) {
            return Convert<double>(begin, value);
        }
        return *begin == '-' ? Convert<std::int64_t>(begin, value) : Convert<std::uint64_t>(begin, value);
    }

    template <typename Number>
    bool Convert(const char* begin, Json& value) const {
        Number number{};
        const auto [end, error] = std::from_chars(begin, _at, number);
        if (error != std::errc() || end != _at) {
            return false;
        }
        value = number;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool SkipDigits() {
        const char* begin = _at;
        while (_at != _end && IsDigit(*_at)) {
            ++_at;
        }
        return _at != begin;
    }

    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) {
            ++_at;
        }
    }

    bool Take(char c) {
        if (_at != _end && *_at == c) {
            ++_at;
            return true;
        }
        return false;
    }

    const char* _at;
    const char* _end;
    int _maxDepth;
    // The members of the objects being read, innermost last, until each object is complete: then
    // they are moved in at their final count. An object's members are pairs with a const name,
    // which its storage copies whole, values and all, each time it grows.
    std::vector<std::pair<std::string_view, Json>> _pending;
};

}  // namespace

std::optional<nlohmann::ordered_json> ReadPlainJson(std::string_view text, int maxDepth) {
    std::optional<Json> value(std::in_place);
    if (!PlainJsonReader(text, maxDepth).ReadText(*value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace Torvane::Engine
