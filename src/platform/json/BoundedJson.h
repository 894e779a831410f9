#pragma once
// Parses JSON that comes from outside the program (the settings file, recordings) with a
// limit on nesting: the parser itself never recurses, but copying, comparing or writing a
// document does, once per level, so a small file of a few thousand nested arrays would
// overflow the stack later on. Any thread.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Deeper than any file of ours, far below the depth at which a copy's recursion would fail.
inline constexpr int kMaxJsonDepth = 64;

// The document in `out`, or false with the reason ("it is not valid JSON (...)", "it nests
// deeper than 64 levels"). `out` is discarded on failure and never deeper than maxDepth.
// `keep`, when given, sees each value as nlohmann's parser callback does, only once the text
// is known to be good, and may take a value for itself and leave it out of the document.
bool ParseBoundedJson(std::string_view text, nlohmann::json& out, std::string& reason, int maxDepth = kMaxJsonDepth,
                      const nlohmann::json::parser_callback_t& keep = nullptr);

}  // namespace platform
