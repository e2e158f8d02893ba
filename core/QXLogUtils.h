// Log utilities. Sending the standard error stream to a file is a switch
// the application turns at start; it does nothing.
#pragma once

class QXLogUtils {
public:
    static void switchStderrToFile() {}
};
