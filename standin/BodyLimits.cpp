/*
 * Scans a JSON text once, counting how deeply brackets nest outside strings, and returns the
 * deepest level reached; once that exceeds the limit it returns at once.
 */
#include "standin/BodyLimits.h"

namespace standin::BodyLimits {

int nestingDepth(std::string_view json, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : json) {
        if (inString) {
            // A backslash makes the next character plain, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest)
                deepest = depth;
            if (deepest > limit)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

} // namespace standin::BodyLimits
