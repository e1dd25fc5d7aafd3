#pragma once
// The text form of the blocked-user list as the save record and the host keep it:
// "[a,b,c]", or the empty text for an empty list.

#include <string>
#include <vector>

std::string getVector_stringToString(const std::vector<std::string>& list);
// Reads the text form back: the first and last character are dropped (whatever they
// are), the rest is cut at every ",", and each piece gives its first blank-delimited word
// (an empty item when it has none). An empty piece after the last "," adds nothing.
std::vector<std::string> extractVector_string(const std::string& text);
