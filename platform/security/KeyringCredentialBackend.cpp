/*
 * Stores, reads and deletes secrets in the Secret Service through the libsecret functions loaded
 * at run time, matching each item by the home and the key name. connect probes the bus and the
 * service before any backend exists, and every call passes its attribute pairs as a
 * null-terminated list.
 */
#include "platform/security/KeyringCredentialBackend.h"

#include <cstdlib>

#include "platform/foundation/Log.h"
#include "platform/security/SecretLibrary.h"

namespace sec {

namespace {

const SecretSchema* schema() {
    // Two string attributes, home and key; the entry with a null name ends the attribute list.
    static const SecretSchema value = {
        "com.quorexdurel.Credential",
        SECRET_SCHEMA_NONE,
        {{"home", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &value;
}

// Logs and frees a libsecret error; true when there was none.
bool succeeded(GError* error, const char* what) {
    if (!error) return true;
    fnd::log("credentials: keyring %@ failed: %@", std::string(what), std::string(error->message));
    g_error_free(error);
    return false;
}

}  // namespace

std::unique_ptr<KeyringCredentialBackend> KeyringCredentialBackend::connect(std::string home) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Without a session bus address there is nothing to ask, so libsecret is not even opened.
    if (!bus || !*bus) return nullptr;
    if (std::string loadError; !SecretLibrary::load(loadError)) {
        fnd::log("credentials: libsecret cannot be opened: %@", loadError);
        return nullptr;
    }
    GError* error = nullptr;
    SecretService* service = libsecret().service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!succeeded(error, "connection") || !service) return nullptr;
    // The service is fetched only to prove that it answers; the backend keeps no reference to it.
    g_object_unref(service);
    return std::unique_ptr<KeyringCredentialBackend>(new KeyringCredentialBackend(std::move(home)));
}

bool KeyringCredentialBackend::set(std::string_view key, std::string_view secret) {
    std::string k(key), s(secret);
    std::string label = "QuorexDurel: " + k;
    GError* error = nullptr;
    gboolean stored =
        libsecret().password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), s.c_str(), nullptr, &error,
                                        "home", home_.c_str(), "key", k.c_str(), nullptr);
    // Succeeds only when no error came back and libsecret reports the item stored.
    return succeeded(error, "store") && stored;
}

std::optional<std::string> KeyringCredentialBackend::get(std::string_view key) {
    std::string k(key);
    GError* error = nullptr;
    gchar* secret =
        libsecret().password_lookup_sync(schema(), nullptr, &error, "home", home_.c_str(), "key", k.c_str(), nullptr);
    // A lookup that finds nothing returns null without an error, which gives nothing as well.
    if (!succeeded(error, "lookup") || !secret) return std::nullopt;
    std::string value(secret);
    // The secret is copied before libsecret's own buffer is freed.
    libsecret().password_free(secret);
    return value;
}

bool KeyringCredentialBackend::remove(std::string_view key) {
    std::string k(key);
    GError* error = nullptr;
    libsecret().password_clear_sync(schema(), nullptr, &error, "home", home_.c_str(), "key", k.c_str(), nullptr);
    // Only an error fails, so clearing a key that has no item still counts as success.
    return succeeded(error, "clear");
}

bool KeyringCredentialBackend::removeAll() {
    GError* error = nullptr;
    // Matching on home alone clears every key stored for this home.
    libsecret().password_clear_sync(schema(), nullptr, &error, "home", home_.c_str(), nullptr);
    return succeeded(error, "clear");
}

}  // namespace sec
