#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Torvane::Model {

// A server record that cannot be built: a required member is missing or holds a value of the
// wrong kind. It names the member (with the path through nested records) and what was expected.
class FormatError : public std::runtime_error {
public:
    // `found` says what the member holds instead; empty when the member is missing.
    FormatError(std::string member, std::string expected, std::string found = {});

    const std::string& Member() const { return _member; }
    const std::string& Expected() const { return _expected; }
    const std::string& Found() const { return _found; }
    bool IsMissing() const { return _found.empty(); }

    // The same error as seen from the record that holds the failed one under `parent`
    // ("data" and "skill.damage" give "data.skill.damage").
    FormatError Within(std::string_view parent) const;

private:
    std::string _member;
    std::string _expected;
    std::string _found;
};

}  // namespace Torvane::Model
