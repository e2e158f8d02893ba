// The desktop's file dialog, for a person at a real window to choose a
// picture from anywhere on the machine. It is offered only when the host
// says a person is at a window (setOfferedByHost, from the executable's
// window host) and a dialog program (zenity) is on the PATH; headless runs
// and tests never see it.
//
// The dialog runs as a child process whose output is a descriptor source of
// the main run loop, so the application keeps drawing while it is open. The
// completion runs once on the UI thread with the chosen path, or with
// nothing when the person cancels or the dialog cannot run.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ui {

class FileDialog {
public:
    using Completion = std::function<void(std::optional<std::filesystem::path> chosen)>;

    static void setOfferedByHost(bool offered);
    static bool isAvailable();
    // Asks for one picture file; the dialog starts in `folder`.
    static void choosePicture(const std::string& title, const std::filesystem::path& folder, Completion completion);
};

}  // namespace ui
