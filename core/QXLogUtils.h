// Log utilities.
//
// switchStderrToFile, which the entry point calls once the home folder is
// known, applies the log switches:
//   - the least level logged: $QD_LOG_LEVEL, else the setting "log.level"
//     ("debug", "info", "warning", "error"; info by default);
//   - the log file: $QD_LOG_FILE ("1" on, "0" off), else the setting
//     "log.toFile" (off by default). When on, standard error goes to
//     quorexdurel.log in the state folder (fnd::sandbox::logs()).
// A value it cannot read is reported on standard error and left at its default.
#pragma once

class QXLogUtils {
public:
    static void switchStderrToFile();
};
