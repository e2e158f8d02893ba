/*
 * Collects the parts of a form body in call order in parts_, each holding its bytes as a string.
 * File parts are copied from data or read from disk at once. mimeTypeForPath picks a content type
 * from the lowercased extension.
 */
#include "platform/net/MultipartFormData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/foundation/FileUtil.h"

namespace net {

void MultipartFormData::appendPartWithFormData(std::string_view bytes, std::string_view name) {
    // Empty file name and content type mark the part as a plain field.
    parts_.push_back({std::string(name), {}, {}, std::string(bytes)});
}

void MultipartFormData::appendPartWithFileData(const fnd::Data& data, std::string_view name, std::string_view fileName,
                                               std::string_view mimeType) {
    // The data's bytes are copied into the part.
    parts_.push_back(
        {std::string(name), std::string(fileName), std::string(mimeType), std::string(data.begin(), data.end())});
}

ErrorPtr MultipartFormData::appendPartWithFileURL(const std::filesystem::path& file, std::string_view name) {
    // Delegates, using the last path component as the file name and a content type taken from the
    // extension.
    return appendPartWithFileURL(file, name, file.filename().string(), mimeTypeForPath(file));
}

ErrorPtr MultipartFormData::appendPartWithFileURL(const std::filesystem::path& file, std::string_view name,
                                                  std::string_view fileName, std::string_view mimeType) {
    auto bytes = fnd::readFile(file);
    // A failed read returns before push_back, so parts_ stays unchanged.
    if (!bytes) return Error::url(urlerror::FileDoesNotExist, {{"failingURL", file.string()}});
    parts_.push_back({std::string(name), std::string(fileName), std::string(mimeType), std::move(*bytes)});
    return nullptr;
}

std::string mimeTypeForPath(const std::filesystem::path& path) {
    static constexpr std::array<std::pair<const char*, const char*>, 22> kTypes{{
        {"jpg", "image/jpeg"},      {"jpeg", "image/jpeg"},     {"png", "image/png"},
        {"gif", "image/gif"},       {"webp", "image/webp"},     {"bmp", "image/bmp"},
        {"heic", "image/heic"},     {"svg", "image/svg+xml"},   {"mp3", "audio/mpeg"},
        {"m4a", "audio/mp4"},       {"aac", "audio/aac"},       {"wav", "audio/wav"},
        {"amr", "audio/amr"},       {"mp4", "video/mp4"},       {"mov", "video/quicktime"},
        {"txt", "text/plain"},      {"html", "text/html"},      {"json", "application/json"},
        {"pdf", "application/pdf"}, {"zip", "application/zip"}, {"db", "application/octet-stream"},
        {"xml", "application/xml"},
    }};
    // extension() keeps the dot and only the last suffix: "archive.tar.gz" gives ".gz", trimmed to
    // "gz", which is not in the table and so gives octet-stream.
    std::string extension = path.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // Lowercasing makes "photo.PNG" match "png"; a name without an extension leaves an empty
    // string that matches nothing.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [known, type] : kTypes) {
        if (extension == known) return type;
    }
    return "application/octet-stream";
}

}  // namespace net
