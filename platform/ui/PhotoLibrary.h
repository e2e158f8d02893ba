// The photo library of this platform: a folder of pictures under the
// application home ("Pictures"). The first time the folder is asked for and
// does not exist, it is made and filled with the sample pictures shipped
// under the resources ("SamplePictures"), so a fresh home always has
// something to choose. Pictures are the folder's JPEG and PNG files, by name.
#pragma once

#include <filesystem>
#include <vector>

namespace ui {

class PhotoLibrary {
public:
    // The library folder, made (and seeded) when missing.
    static std::filesystem::path folder();
    // The pictures in the folder, sorted by file name.
    static std::vector<std::filesystem::path> pictures();
    // Whether the file's extension names a picture the library shows.
    static bool isPictureFile(const std::filesystem::path& path);
};

}  // namespace ui
