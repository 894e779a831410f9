#include "platform/json/BoundedJson.h"

#include <cstddef>

namespace platform {

namespace {

using nlohmann::json;

// A first walk over the text that builds nothing: it stops at the first container past the
// limit (so even megabytes of brackets cost no memory) or where the text stops being JSON.
class Checker : public nlohmann::json_sax<json> {
public:
    explicit Checker(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        reason = "it is not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

    std::string reason;

private:
    bool Open() {
        if (++depth_ <= maxDepth_) return true;
        reason = "it nests deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

bool ParseBoundedJson(std::string_view text, json& out, std::string& reason, int maxDepth,
                      const json::parser_callback_t& keep) {
    Checker checker(maxDepth);
    if (!json::sax_parse(text.begin(), text.end(), &checker)) {
        out = json(json::value_t::discarded);
        reason = checker.reason.empty() ? "it is not valid JSON" : checker.reason;
        return false;
    }
    out = json::parse(text.begin(), text.end(), keep, /*allow_exceptions=*/false);
    if (out.is_discarded()) {  // not expected once the walk passed
        reason = "it is not valid JSON";
        return false;
    }
    return true;
}

}  // namespace platform
