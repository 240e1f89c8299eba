#pragma once

#include <cstddef>
#include <random>
#include <string>

// Characters that make up reply documents, with a multi-byte one among them.
inline const std::string kReplyAlphabet = "{}[]\":,0123456789.eE-+truefalsnl \\u\xe4\xb8\xad";

// Applies up to `edits` random edits (replace, erase, insert, cut off) to a reply body.
inline void mutateReply(std::string& body, int edits, std::mt19937& random)
{
    for (int e = 0; e < edits && !body.empty(); ++e) {
        std::size_t at = random() % body.size();
        switch (random() % 4) {
        case 0:
            body[at] = kReplyAlphabet[random() % kReplyAlphabet.size()];
            break;
        case 1:
            body.erase(at, 1 + random() % 8);
            break;
        case 2:
            body.insert(at, 1, kReplyAlphabet[random() % kReplyAlphabet.size()]);
            break;
        default:
            body.resize(at);
            break;
        }
    }
}
