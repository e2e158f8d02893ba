// The application's two RSA keys, found through the settings and loaded once:
//   "security.keysFolder"        folder of the key files; empty = the
//                                development folder ($QD_KEYS_DIR, else
//                                $XDG_DATA_HOME/quorexdurel/dev-keys, else
//                                ~/.local/share/quorexdurel/dev-keys)
//   "security.serverPublicKey"   the server's certificate (DER); requests are encrypted to it
//   "security.clientPrivateKey"  the client's PKCS#12 bundle; replies are decrypted with it
//   "security.clientKeyPassword" the bundle's pass phrase
// File names may be absolute. Keys are never built into the program; a key
// that is missing or cannot be read is reported once in the log (never with
// the pass phrase) and stays empty.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/security/RsaKey.h"

namespace sec {

class KeyStore {
public:
    static KeyStore& shared();

    static std::filesystem::path keysFolder();
    static std::filesystem::path serverPublicKeyPath();
    static std::filesystem::path clientPrivateKeyPath();

    // Loads both keys the first time it is called (or after reset) and reports
    // problems then. True when both keys are there.
    bool load();
    // Each loads the keys first when needed; empty when its key could not be loaded.
    RsaKey serverPublicKey();
    RsaKey clientPrivateKey();
    // What went wrong with each key at the load, one line per key; empty when both loaded.
    std::vector<std::string> problems();

    // Forgets the keys, so that the next use loads them again from the current settings.
    void reset();

private:
    KeyStore() = default;
    void loadLocked();

    std::mutex mutex_;
    bool loaded_ = false;
    RsaKey serverPublicKey_;
    RsaKey clientPrivateKey_;
    std::vector<std::string> problems_;
};

}  // namespace sec
