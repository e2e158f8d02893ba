// The body of a multipart/form-data request as the caller builds it: plain
// fields first (the request's parameters), then the parts the caller's
// block appends (files with their name, file name and content type).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

namespace net {

struct MultipartPart {
    std::string name;
    std::string fileName;  // empty for a plain field
    std::string mimeType;  // empty for a plain field
    std::string bytes;
};

class MultipartFormData {
public:
    // A plain field.
    void appendPartWithFormData(std::string_view bytes, std::string_view name);
    void appendPartWithFileData(const fnd::Data& data, std::string_view name, std::string_view fileName,
                                std::string_view mimeType);
    // A file part read now from the file; its file name is the path's last
    // component and its content type follows the extension. Gives an error
    // (-1100) when the file cannot be read, and appends nothing then.
    ErrorPtr appendPartWithFileURL(const std::filesystem::path& file, std::string_view name);
    ErrorPtr appendPartWithFileURL(const std::filesystem::path& file, std::string_view name, std::string_view fileName,
                                   std::string_view mimeType);

    const std::vector<MultipartPart>& parts() const { return parts_; }

private:
    std::vector<MultipartPart> parts_;
};

// The content type of a file name by its extension ("a.JPG" -> "image/jpeg");
// "application/octet-stream" for an unknown one.
std::string mimeTypeForPath(const std::filesystem::path& path);

}  // namespace net
