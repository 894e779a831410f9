#include "platform/json/BoundedJson.h"

#include <cstddef>

namespace platform {

namespace {

using nlohmann::json;

// Walks the text only to find where it stops being JSON.
class SyntaxErrorFinder : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        where = "at byte " + std::to_string(position);
        return false;
    }

    std::string where;
};

}  // namespace

bool ParseBoundedJson(std::string_view text, json& out, std::string& reason, int maxDepth) {
    bool tooDeep = false;
    // The callback sees each object and array as it opens, with the number of containers
    // around it; refusing a deep one keeps it out of the document while the parser (which
    // does not recurse) reads on to the end.
    const json::parser_callback_t limit = [&](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (!opens || depth < maxDepth) return true;
        tooDeep = true;
        return false;
    };
    out = json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        SyntaxErrorFinder finder;
        json::sax_parse(text.begin(), text.end(), &finder);
        reason = "it is not valid JSON" + (finder.where.empty() ? std::string() : " (" + finder.where + ")");
        return false;
    }
    if (tooDeep) {
        out = json(json::value_t::discarded);
        reason = "it nests deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    return true;
}

}  // namespace platform
