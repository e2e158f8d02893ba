#include "core/YVAppInfo.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"

QD_REGISTER_CLASS(YVAppInfo);

namespace {

fnd::Value stored(std::string_view key) { return fnd::UserDefaults::standard().objectForKey(key); }

fnd::Value storedOrEmpty(std::string_view key) {
    fnd::Value value = stored(key);
    return value.isNil() ? fnd::Value("") : value;
}

void store(const fnd::Value& value, std::string_view key) {
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setObject(value, key);
    defaults.synchronize();
}

// The wide-picture width and the tall-picture height.
constexpr double kWideWidth = 300;
constexpr double kTallHeight = 120;

}  // namespace

std::shared_ptr<YVAppInfo> YVAppInfo::appInfo() {
    static const auto shared = std::make_shared<YVAppInfo>();
    return shared;
}

fnd::Value YVAppInfo::userId() const { return storedOrEmpty("UserID"); }
fnd::Value YVAppInfo::username() const { return storedOrEmpty("UserName"); }
fnd::Value YVAppInfo::provinceCount() const { return storedOrEmpty("ProvinceCount"); }
fnd::Value YVAppInfo::sysMsgCount() const { return storedOrEmpty("SysMsgCount"); }
fnd::Value YVAppInfo::status() const { return storedOrEmpty("ISEnableQQWX"); }
fnd::Value YVAppInfo::isEnableChooseCollectField() const { return storedOrEmpty("ISEnableChooseCollectField"); }
fnd::Value YVAppInfo::userPassword() const { return storedOrEmpty("UserPassWorld"); }
fnd::Value YVAppInfo::userInfo() const { return stored("UserInfo"); }
fnd::Value YVAppInfo::provinces() const { return stored("Provinces"); }

void YVAppInfo::setProvinces(const fnd::Value& provinces) { store(provinces, "Provinces"); }
void YVAppInfo::setStatus(const fnd::Value& status) { store(status, "ISEnableQQWX"); }

std::string YVAppInfo::date(const fnd::Value& milliseconds) const {
    // Month, not minutes ("mm"), in the middle.
    return fnd::DateFormatter("yyyy-MM-dd").stringFromDate(fnd::Date{milliseconds.doubleValue() / 1000.0});
}

ui::Size YVAppInfo::sizeWithImage(const ui::ImagePtr& image) const {
    return image ? sizeForImageSize(image->size()) : ui::Size{kWideWidth, kTallHeight};
}

ui::Size YVAppInfo::sizeForImageSize(ui::Size imageSize) {
    const double w = imageSize.width;
    const double h = imageSize.height;
    // Nothing to measure: the box a picture that has not arrived holds.
    if (!(w > 0) || !(h > 0)) return {kWideWidth, kTallHeight};
    // Wider than 2.5 : 1, the width 300 keeps the height under 120. Between
    // 2 : 1 and 2.5 : 1 the width 300 would make the picture taller than the
    // 120 points the pages keep for it and cover what follows, so those take
    // the height 120 as the narrower ones do, proportions kept.
    if (w > kWideWidth / kTallHeight * h) return {kWideWidth, static_cast<float>(kWideWidth * h / w)};
    return {static_cast<float>(kTallHeight * w / h), kTallHeight};
}
