// Texts in several letters: inside the engines a letter is the numbered variable
// "SLN(" & character code & ")", which the engine carries as an opaque factor.
#pragma once

#include <string>
#include <vector>

namespace dorvalis {

// Every letter (any character that is not an operator, parenthesis, point, digit, function name
// or the exponent marker of a number) rewritten as "SLN(code)". With origen, also the position
// (in characters, from 1) in s of each character of the result.
std::string SustituyeVariables(const std::string& s, std::vector<int>* origen = nullptr);
// Every "SLN(k)" written back as the character of code k.
std::string SustituyeSln(const std::string& s);

}  // namespace dorvalis
