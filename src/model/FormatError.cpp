/*
 * Builds the error for a JSON member that is missing or holds the wrong thing.
 */
#include "src/model/FormatError.h"

namespace Torvane::Model {
namespace {

// An empty found text stands for a missing member.
std::string Describe(const std::string& member, const std::string& expected, const std::string& found) {
    if (found.empty()) {
        return "member \"" + member + "\" is missing; expected " + expected;
    }
    return "member \"" + member + "\" holds " + found + "; expected " + expected;
}

}  // namespace

// The base is initialised first, so Describe reads the strings before they are moved.
FormatError::FormatError(std::string member, std::string expected, std::string found)
    : std::runtime_error(Describe(member, expected, found)),
      _member(std::move(member)),
      _expected(std::move(expected)),
      _found(std::move(found)) {}

// Returns a new error with a longer path: "id" within "card" becomes "card.id".
FormatError FormatError::Within(std::string_view parent) const {
    return FormatError(std::string(parent) + "." + _member, _expected, _found);
}

}  // namespace Torvane::Model
