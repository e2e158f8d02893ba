// The little language of --script files: one driver step per line.
//
//   tap "登录"            a tap on the visible view showing exactly the text
//   tap #loginButton      a tap on the view with the accessibility identifier
//   type "13800000000"    typing into the first responder ("\n" is return)
//   wait 1.5              seconds on the run loop
//   background            the application goes to the background
//   foreground            and comes back
//   network offline       the reachability the application sees: offline,
//                         wwan, wifi, or auto (the interfaces again)
//   snapshot out/a.png    the screen as a PNG (the path may be quoted)
//   dump                  the view tree to standard output
//   quit                  the application terminates
//
// Blank lines and lines whose first non-blank character is '#' are
// comments. Quoted texts take the escapes \" \\ \n and \t.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScriptStep {
    enum class Kind { TapText, TapIdentifier, Type, Wait, Background, Foreground, Network, Snapshot, Dump, Quit };
    Kind kind = Kind::Quit;
    // The text, identifier or path.
    std::string text;
    double seconds = 0;
    // 1-based line in the script.
    int line = 0;

    // The step as a script line ("tap \"登录\"") for logs.
    std::string description() const;
    bool operator==(const ScriptStep&) const = default;
};

struct Script {
    std::vector<ScriptStep> steps;
    // One message per bad line: "line 3: unknown step \"jump\"".
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

class ScriptParser {
public:
    static Script parse(std::string_view source);
    // Reads the file; a file that cannot be read gives one error.
    static Script parseFile(const std::string& path);
};

}  // namespace host
