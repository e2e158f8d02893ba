// Payment return URLs, which any application on the device can send: the
// WeChat and Alipay stand-ins read a result out of them or nothing, never a
// crash. Half the inputs carry the schemes and hosts of real returns, so
// that the reading goes past the first check.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/services/AlipayService.h"
#include "platform/services/WeChatService.h"

namespace {

constexpr const char* kWeChatId = "wx0f1e2d3c4b5a6978";

class Delegate : public services::WeChatDelegate {
public:
    void onResp(const services::WeChatResponse& response) override { (void)response.errCode; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Each input starts from clean stand-ins (they record every call they get).
    services::WeChatService::shared().reset();
    services::AlipayService::shared().reset();
    services::WeChatService::shared().registerApp(kWeChatId);
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string url;
    switch (data[0] % 4) {
    case 0: url = rest; break;
    case 1: url = std::string(kWeChatId) + "://pay/?" + rest; break;
    case 2: url = "quorexdurel://safepay/?" + rest; break;
    default: url = "quorexdurel://platformapi/startapp?" + rest; break;
    }
    Delegate delegate;
    (void)services::WeChatService::shared().handleOpenURL(url, &delegate);
    auto look = [](const fnd::Value& result) { (void)result.description(); };
    services::AlipayService::shared().processOrderWithPaymentResult(url, look);
    services::AlipayService::shared().processAuthResult(url, look);
    (void)services::AlipayService::orderField(rest, "out_trade_no");
    return 0;
}
