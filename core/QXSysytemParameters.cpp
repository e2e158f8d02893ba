#include "core/QXSysytemParameters.h"

#include "platform/foundation/Bundle.h"

std::string QXSysytemParameters::curClientVersion() {
    fnd::Value version = fnd::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    std::string text = version.isNil() || version.isNull() ? std::string() : version.stringValue();
    return text.empty() ? "无法获取" : text;
}
