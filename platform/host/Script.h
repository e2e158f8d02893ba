// The little language of --script files: one driver step per line.
//
//   tap "登录"            a tap on the visible view showing exactly the text
//   tap #loginButton      a tap on the view with the accessibility identifier
//   tap 120,300           a tap at a point of the screen, in points
//   drag 160,400 160,100 0.5
//                         a finger moved from point to point over the
//                         seconds (0.3 when left out): pans, swipes, sliders
//   drag 160,400 160,100 0.3 rest
//                         the same, the finger resting at the end before it
//                         lifts: the content stays where the finger left it
//   type "13800000000"    typing into the first responder ("\n" is return)
//   key backspace         a key for the first responder: backspace, return,
//                         selectall (the next typing or backspace replaces
//                         all of the text); escape goes back one screen
//   expect "登录" 10      waits until a visible view shows exactly the text
//                         (5 s of run-loop time when left out), else fails
//   expect #loginButton   the same for a visible view with the identifier
//   expect #playButton selected
//                         the same for a selected control (a button showing
//                         its selected state)
//   expect #articleBody drawn
//                         the same for a web view whose page is painted at
//                         the view's size (text, not only the background)
//   expect-not "加载中"   waits until no visible view shows the text (or
//                         has the #identifier), else fails
//   expect-idle 10        waits until no request to the server is in
//                         flight (every reply handled), else fails
//   expect-still 5        waits until nothing on screen moves: no glide,
//                         zoom or page settling, no view animation under way
//   expect-file "/tmp/go" 30
//                         waits until the file exists: a test that acts on
//                         the run from outside (fills its disk) makes it
//                         when done, and the steps after go on from there
//   wait 1.5              seconds on the run loop
//   background            the application goes to the background
//   foreground            and comes back
//   network offline       the reachability the application sees: offline,
//                         wwan, wifi, or auto (the interfaces again)
//   rotate landscape      the device turns (landscape or portrait), as a
//                         hand would; the interface follows if the top
//                         screen allows it
//   notify kName {"k": 1} a facade notification with an optional JSON
//                         object as body, as a screen of the application
//                         sends it (a banner's command, for one)
//   snapshot out/a.png    the screen as a PNG (the path may be quoted)
//   dump                  the view tree to standard output
//   stay                  the run stays open, doing nothing more, until it
//                         is ended from outside (a test that reads the
//                         running process, then ends it)
//   quit                  the application terminates
//
// Blank lines and lines whose first non-blank character is '#' are
// comments. Quoted texts take the escapes \" \\ \n and \t.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace host {

struct ScriptStep {
    enum class Kind {
        TapText,
        TapIdentifier,
        TapPoint,
        Drag,
        Type,
        Key,
        ExpectText,
        ExpectIdentifier,
        ExpectNotText,
        ExpectNotIdentifier,
        ExpectIdle,
        ExpectStill,
        ExpectFile,
        Wait,
        Background,
        Foreground,
        Network,
        Rotate,
        Notify,
        Snapshot,
        Dump,
        Texts,
        Stay,
        Quit
    };
    // Keys as the window host maps them.
    enum class Key { Backspace, Return, SelectAll, Escape };
    static constexpr double kDefaultExpectSeconds = 5;
    static constexpr double kDefaultDragSeconds = 0.3;
    // How long a resting finger stays still before it lifts: longer than a
    // scroll view takes a still finger to have stopped (0.15 s).
    static constexpr double kDragRestSeconds = 0.2;

    Kind kind = Kind::Quit;
    // The text, identifier, key name, notification name or path.
    std::string text;
    // How long a wait, drag or expect takes at most.
    double seconds = 0;
    // 1-based line in the script.
    int line = 0;
    // Where a tap lands or a drag starts, and where a drag ends (points).
    ui::Point from;
    ui::Point to;
    Key key = Key::Return;
    // A drag whose finger rests at its end before lifting.
    bool rest = false;
    // What an expect of an identifier looks for beyond the view on screen:
    // the control selected, or a web view's page painted at the view's size.
    enum class ViewState { Shown, Selected, Drawn };
    ViewState state = ViewState::Shown;
    // A notification's body as JSON text ("" for none).
    std::string body{};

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
