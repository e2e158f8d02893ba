/*
 * Picks the text a failed request shows.
 */
#include "core/EnvelopeText.h"

#include "core/TextFields.h"

std::string envelopeFailureText(const ServerError& error) {
    if (error.failed()) return error.error ? error.error->localizedDescription() : std::string();
    const fnd::Value said = error.reply.safeObjectForKey("error");
    // "respDesc" is read only when "error" is nil.
    return textfields::textOrEmpty(said.isNil() ? error.reply.safeObjectForKey("respDesc") : said);
}
