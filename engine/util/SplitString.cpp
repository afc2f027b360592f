/*
 * Cuts fields one by one off the front of its own copy of the text.
 */
#include "engine/util/SplitString.h"

void SplitString(std::vector<std::string>& out, std::string text, std::string delimiter) {
    out.clear();
    if (!delimiter.empty()) {
        while (text.size() >= delimiter.size()) {
            const size_t at = text.find(delimiter);
            if (at == std::string::npos) break;
            // A leading or doubled delimiter is found at 0 and adds nothing: "a,,b" gives a and b.
            if (at > 0) out.push_back(text.substr(0, at));
            text.erase(0, at + delimiter.size());
        }
    }
    if (!text.empty()) out.push_back(text);
}
