// The login session a request goes out under, so that its reply can be
// dropped once that session has ended: after 退出登录, or once another login
// (of any account) has been stored, a reply asked for by the session before
// belongs to nobody on screen. It pushes no screen, shows nothing, raises no
// alert and writes nothing: the shared client drops it before the error-code
// handling and before any callback (JWHTTPSessionManager).
//
// A request sent while nobody is logged in is under no session and is never
// dropped for this: the launch's checks and the login itself go on.
//
// The drop ends what waits on the request: its caller hears that the
// session ended (ServerError::Kind::SessionEnded), and nothing else. A
// screen that lives on into the next session reads again for it
// (SessionReader, on kChangedNotification).
#pragma once

#include <cstdint>
#include <string>

class ServerSession {
public:
    // Posted on the default centre each time the session changes (`changed`).
    static constexpr const char* kChangedNotification = "QDServerSessionChangedNotification";

    // What a request was sent under: the stored token and the session's
    // number; empty while nobody is logged in.
    struct Mark {
        std::uint64_t number = 0;
        std::string token;

        bool isNone() const { return token.empty(); }
        bool operator==(const Mark&) const = default;
    };

    // The session requests go out under now (read from the stored login).
    static Mark now();
    // A login was stored, or the session removed: every request sent before
    // is another session's. The account layer calls it once it has written
    // or removed the session; kChangedNotification follows.
    static void changed();
    // Whether the session a request was sent under has ended since.
    static bool hasEnded(const Mark& sentUnder);
};
