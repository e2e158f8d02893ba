// The sample server through its C++ fixture: a form post as the application
// sends it, the envelope and the recorded request, scripted replies, and the
// encrypted binding paths with the development keys (OpenSSL on this side,
// node-forge on the server's).
#include "tests/support/SampleServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"

namespace {

using qd::test::SampleReply;
using qd::test::SampleServer;

// ---- HTTP, straight through libcurl --------------------------------------------

struct HttpReply {
    long status = 0;
    std::string contentType;
    std::string body;
    std::vector<std::string> setCookies;
};

// libcurl may call this several times for one body, so each chunk is appended. Returning size *
// count reports every byte as taken; any other count makes libcurl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<HttpReply*>(target)->body.append(data, size * count);
    return size * count;
}

// libcurl calls this once per header line, including the status line and the blank line that ends
// the headers. Only Set-Cookie lines are kept, matched case-insensitively. For example,
// "Set-Cookie: lang=zh; Path=/\r\n" becomes "lang=zh; Path=/".
size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    std::string line(data, size * count);
    const std::string name = "set-cookie:";
    // The length check requires at least one character after the colon, so a line that is just the
    // header name is skipped.
    if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
        auto value = line.substr(name.size());
        // If the value is all spaces, find_first_not_of gives npos and the whole value is erased.
        value.erase(0, value.find_first_not_of(' '));
        // If the value is all CR/LF, npos + 1 wraps to 0 and the value becomes empty.
        value.erase(value.find_last_not_of("\r\n") + 1);
        static_cast<HttpReply*>(target)->setCookies.push_back(value);
    }
    return size * count;
}

// curl_easy_escape with a null handle percent-encodes everything except letters, digits and
// "-._~". So "{" becomes "%7B" and a space becomes "%20", never "+".
std::string formEscape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

// The length out-parameter keeps any decoded NUL bytes in the result. A "+" stays a "+" and is not
// turned into a space.
std::string percentDecode(const std::string& text) {
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    std::string out(decoded, static_cast<size_t>(length));
    curl_free(decoded);
    return out;
}

// POSTs the one form field `data`, with the given extra header lines.
HttpReply postData(const std::string& url, const std::string& data, const std::vector<std::string>& headerLines = {}) {
    // If the transfer fails, the reply keeps its defaults apart from what libcurl managed to
    // report: status 0 and an empty type unless a response arrived.
    HttpReply reply;
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const auto& line : headerLines) headers = curl_slist_append(headers, line.c_str());
    // CURLOPT_POSTFIELDS does not copy the buffer, so this local string must outlive
    // curl_easy_perform below, which it does. Setting it also makes the request a urlencoded POST.
    const std::string body = "data=" + formEscape(data);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // "*" bypasses any proxy set in the environment, so requests reach the local server directly.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
    CURLcode code = curl_easy_perform(curl);
    // EXPECT rather than ASSERT, so the caller still gets a reply to inspect when the transfer
    // fails.
    EXPECT_EQ(code, CURLE_OK) << curl_easy_strerror(code);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    char* type = nullptr;
    // The returned pointer belongs to the handle, so it is copied into the reply before
    // curl_easy_cleanup frees it. It is null when the response had no Content-Type.
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    if (type) reply.contentType = type;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

// ---- RSA blocks, kept local to this test ------------------------------------------

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bytes = std::string;

// The file is parsed as a DER X.509 certificate, and the key returned is that certificate's public
// key. A missing file or a failed parse gives a null PKey. X509_get_pubkey returns its own
// reference, so freeing the certificate afterwards leaves the key valid.
PKey serverPublicKey(const std::filesystem::path& dir) {
    auto der = fnd::readFile(dir / "server_public_key.der");
    if (!der) return {nullptr, EVP_PKEY_free};
    // The d2i functions advance the pointer they are given, so a local copy is passed in.
    auto* p = reinterpret_cast<const unsigned char*>(der->data());
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, static_cast<long>(der->size())), X509_free);
    return {cert ? X509_get_pubkey(cert.get()) : nullptr, EVP_PKEY_free};
}

// Returns a null PKey when the file is missing, the bundle does not parse, or the pass phrase does
// not unlock it. The bundled certificate is not needed and is freed; X509_free on null does
// nothing.
PKey clientPrivateKey(const std::filesystem::path& dir, const std::string& passPhrase) {
    auto bundle = fnd::readFile(dir / "client_private_key.p12");
    if (!bundle) return {nullptr, EVP_PKEY_free};
    auto* p = reinterpret_cast<const unsigned char*>(bundle->data());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &p, static_cast<long>(bundle->size())),
                                                        PKCS12_free);
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    if (p12) PKCS12_parse(p12.get(), passPhrase.c_str(), &key, &cert, nullptr);
    X509_free(cert);
    return {key, EVP_PKEY_free};
}

// One RSA operation per piece; encrypting takes (B - 11)-byte pieces, decrypting B-byte blocks.
Bytes rsaBlocks(EVP_PKEY* key, const Bytes& input, bool encrypt) {
    // The block size is the modulus length in bytes. PKCS#1 v1.5 padding costs 11 bytes per block.
    // With a 256-byte key, a 300-byte input is encrypted as pieces of 245 + 55 bytes, giving 512
    // bytes of ciphertext.
    const size_t blockSize = static_cast<size_t>(EVP_PKEY_get_size(key));
    const size_t piece = encrypt ? blockSize - 11 : blockSize;
    Bytes out;
    // Empty input runs no iterations and returns an empty string.
    for (size_t offset = 0; offset < input.size(); offset += piece) {
        // A fresh context is made for each piece, and each is initialised and padded before use.
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key, nullptr),
                                                                        EVP_PKEY_CTX_free);
        auto in = reinterpret_cast<const unsigned char*>(input.data() + offset);
        size_t inLength = std::min(piece, input.size() - offset);
        // 1024 bytes holds one output block for keys up to 8192 bits.
        unsigned char block[1024];
        size_t outLength = sizeof block;
        bool ok = (encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get())) == 1 &&
                  EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) == 1 &&
                  (encrypt ? EVP_PKEY_encrypt(ctx.get(), block, &outLength, in, inLength)
                           : EVP_PKEY_decrypt(ctx.get(), block, &outLength, in, inLength)) == 1;
        // Any failed step discards the blocks done so far and returns an empty string. Callers
        // test for that.
        if (!ok) return {};
        out.append(reinterpret_cast<char*>(block), outLength);
    }
    return out;
}

std::string base64Encode(const Bytes& bytes) {
    // EVP_EncodeBlock writes 4 characters per 3 input bytes plus a terminating NUL, hence the + 1.
    // The resize then drops the NUL. For example, 512 bytes give 4 * 171 = 684 characters.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// EVP_DecodeBlock yields 3 bytes per 4 characters and counts "=" padding as zero bytes, so the
// padding is subtracted afterwards. For example, "QQ==" decodes to n = 3, padding 2, leaving 1
// byte.
Bytes base64Decode(const std::string& text) {
    Bytes out(text.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // A negative result means the text is not valid base64, and an empty string is returned.
    if (n < 0) return {};
    size_t padding = text.size() - text.find_last_not_of('=') - 1;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

// Adds nothing to the base class; server() comes from SampleServerTest.
class SampleServerFixture : public qd::test::SampleServerTest {};

TEST_F(SampleServerFixture, FormPostGetsTheEnvelopeAndIsRecordedWithItsHeaders) {
    // The body and header lines match the form in which the application sends a version check.
    auto reply = postData(server().url("version/update"), R"({"versionNo":"28","platform":"2","channelNo":"100"})",
                          {"platform: 2", "device_id: 0a1b2c", "cacheToken:", "userToken: {\"uid\":\"1\"}"});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType.rfind("application/json", 0), 0u) << reply.contentType;
    fnd::Value envelope = fnd::json::parse(reply.body);
    EXPECT_EQ(envelope["respCode"].text(), "000");
    EXPECT_EQ(envelope["data"]["appName"].text(), "QuorexDurel");
    EXPECT_FALSE(envelope["cacheToken"].text().empty());
    // The envelope carries the token under both spellings with the same value.
    EXPECT_EQ(envelope["caheToken"], envelope["cacheToken"]);

    // Only requests to the given path are returned, each with its headers, its parsed data and an
    // encrypted flag.
    fnd::Value requests = server().requests("version/update");
    ASSERT_EQ(requests.count(), 1u);
    const fnd::Value& request = requests.at(0);
    EXPECT_EQ(request["headers"]["platform"].text(), "2");
    EXPECT_EQ(request["headers"]["device_id"].text(), "0a1b2c");
    // The header was sent as "userToken" and is looked up as "usertoken", so recorded header names
    // are lower-cased.
    EXPECT_EQ(request["headers"]["usertoken"].text(), R"({"uid":"1"})");
    EXPECT_EQ(request["data"]["channelNo"].text(), "100");
    // The data field was plain JSON, so the server did not treat it as ciphertext.
    EXPECT_FALSE(request["encrypted"].boolValue());
}

TEST_F(SampleServerFixture, ScriptedRepliesComeOnceEachWithStatusTypeAndCookies) {
    const SampleReply broken = SampleReply::htmlPage(500, "<html>down</html>");
    SampleReply withCookies;
    withCookies.headers = {{"Set-Cookie", "JSESSIONID=abc; Path=/"}, {"Set-Cookie", "lang=zh; Path=/"}};
    withCookies.body = fnd::Dictionary{{"respCode", "958"}, {"respDesc", "请重新登录"}};
    // Queued replies are consumed one per request, in order. Once the queue is empty, the path's
    // default reply with respCode "000" returns, as the third post shows.
    server().setNextReplies("version/update", {broken, withCookies});

    auto first = postData(server().url("version/update"), "{}");
    EXPECT_EQ(first.status, 500);
    EXPECT_EQ(first.contentType, "text/html");
    EXPECT_EQ(first.body, "<html>down</html>");
    auto second = postData(server().url("version/update"), "{}");
    // Two headers with the same name both arrive, in the order they were scripted.
    EXPECT_EQ(second.setCookies, (std::vector<std::string>{"JSESSIONID=abc; Path=/", "lang=zh; Path=/"}));
    EXPECT_EQ(fnd::json::parse(second.body)["respCode"].text(), "958");
    auto third = postData(server().url("version/update"), "{}");
    EXPECT_EQ(fnd::json::parse(third.body)["respCode"].text(), "000");
}

TEST_F(SampleServerFixture, ScenariosUnknownPathsAndReset) {
    // The scenario changes the default reply, so isImportant reads "2" here against "1" after
    // reset.
    server().loadScenario("force-update");
    EXPECT_EQ(fnd::json::parse(postData(server().url("version/update"), "{}").body)["data"]["isImportant"].text(), "2");
    // An unknown path still gets a JSON body: respCode "404" with the path named in respDesc.
    fnd::Value unknown = fnd::json::parse(postData(server().url("no/such/path"), "{}").body);
    EXPECT_EQ(unknown["respCode"].text(), "404");
    EXPECT_NE(unknown["respDesc"].text().find("no/such/path"), std::string::npos);

    // Reset clears both the recorded requests and the loaded scenario.
    server().reset();
    EXPECT_EQ(server().requests().count(), 0u);
    EXPECT_EQ(fnd::json::parse(postData(server().url("version/update"), "{}").body)["data"]["isImportant"].text(), "1");
}

TEST_F(SampleServerFixture, EncryptedBindingPathRoundTripsWithTheDevelopmentKeys) {
    PKey publicKey = serverPublicKey(server().keysDir());
    PKey privateKey =
        clientPrivateKey(server().keysDir(), fnd::Settings::shared().string("security.clientKeyPassword"));
    ASSERT_TRUE(publicKey && privateKey) << "development keys missing or unreadable in " << server().keysDir()
                                         << " (scripts/setup makes them)";

    // Long enough for two request blocks.
    const std::string params = R"({"account":"13800138000","type":1,"code":")" + std::string(260, '7') + R"("})";
    const Bytes cipher = rsaBlocks(publicKey.get(), params, true);
    ASSERT_EQ(cipher.size(), 2u * static_cast<size_t>(EVP_PKEY_get_size(publicKey.get())));
    // The reply data has non-ASCII text and a "%" so that the server's percent-encoding before
    // encryption is exercised.
    fnd::Dictionary data{{"phone", "13800138000"}, {"note", "已绑定 100%"}};
    SampleReply reply;
    reply.body = fnd::Dictionary{{"data", data}};
    server().setNextReply("up5/user/bind", reply);

    // The ciphertext travels as base64, which postData then form-escapes, so "+", "/" and "="
    // arrive percent-encoded.
    fnd::Value envelope = fnd::json::parse(postData(server().url("up5/user/bind"), base64Encode(cipher)).body);
    ASSERT_EQ(envelope["respCode"].text(), "000");
    const fnd::Value request = server().requests("up5/user/bind").at(0);
    EXPECT_TRUE(request["encrypted"].boolValue());
    // dataText is the plaintext the server recovered, byte for byte.
    EXPECT_EQ(request["dataText"].text(), params);
    EXPECT_EQ(request["data"]["type"].integerValue(), 1);

    // The server returns the reply data as base64 blocks encrypted for the client key. Decrypting
    // takes whole B-byte blocks and yields percent-encoded JSON.
    const std::string percentEncoded = rsaBlocks(privateKey.get(), base64Decode(envelope["data"].text()), false);
    ASSERT_FALSE(percentEncoded.empty());
    EXPECT_EQ(percentEncoded.find(' '), std::string::npos);
    EXPECT_EQ(fnd::json::parse(percentDecode(percentEncoded)), fnd::Value(data));
}

TEST(SampleServerPrefix, ServesUnderTheGivenPrefixOnly) {
    // With a prefix, the base path becomes "/api/qxapp_server/". The unprefixed path then gets an
    // HTTP 404 status, unlike the JSON 404 that an unknown path under the base gets.
    SampleServer server({.prefix = "/api"});
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/api/qxapp_server/");
    EXPECT_EQ(fnd::json::parse(postData(server.url("version/checkPlatformStatus"), "{}").body)["status"].text(), "0");
    EXPECT_EQ(postData(server.origin() + "/qxapp_server/version/checkPlatformStatus", "{}").status, 404);
}

}  // namespace
