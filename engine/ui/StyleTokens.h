#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pieces of style text the sheet reader and the value readers cut values into.
namespace Torvane::Engine::UI::StyleSyntax {

// A fault in one rule or declaration: the reader reports it and drops only that part.
class SyntaxError {
public:
    explicit SyntaxError(std::string message) : _message(std::move(message)) {}
    const std::string& Message() const { return _message; }

private:
    std::string _message;
};

std::string_view Trim(std::string_view text);
bool IsNameChar(char c);
// Splits a value at blanks (or at commas when `separator` is ','), keeping parentheses whole.
std::vector<std::string_view> Split(std::string_view text, char separator);
// "name(a, b)" gives the arguments when the token is a call of `name`.
std::optional<std::vector<std::string_view>> Arguments(std::string_view token, std::string_view name);
// The text in single quotes, for messages.
std::string Quote(std::string_view text);
// The text without the single or double quotes around it, when it has them.
std::string Unquote(std::string_view text);
// Comments inside a selector or value are dropped before reading it.
std::string WithoutComments(std::string_view text);

}  // namespace Torvane::Engine::UI::StyleSyntax
