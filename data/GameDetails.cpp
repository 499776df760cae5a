/*
 * Converts configuration text to GameDetails and back through JsonRecord, refusing text by size
 * first, then by syntax, then by top-level type.
 */
#include "data/GameDetails.h"

#include <fmt/format.h>

std::optional<GameDetails> GameDetails::parse(std::string_view text, std::string* error) {
    const auto fail = [&](std::string reason) -> std::optional<GameDetails> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > maxTextBytes) {
        return fail(fmt::format("configuration text of {} bytes is over the limit of {}", text.size(), maxTextBytes));
    }
    // The last argument turns parse exceptions off, so bad syntax yields a discarded value, which
    // is tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("configuration text is not valid JSON");
    if (!j.is_object()) return fail("configuration text is not a JSON object");
    GameDetails details;
    JsonRecord::read(j, details);
    return details;
}

nlohmann::ordered_json GameDetails::toJson() const { return JsonRecord::write(*this); }
