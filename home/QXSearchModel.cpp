/*
 * Builds search hits from reply dictionaries, names their question kinds from a fixed table, and
 * renders each hit's HTML title and source into attributed text at most once.
 */
#include "home/QXSearchModel.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/TextFields.h"
#include "platform/ui/Font.h"
#include "platform/web/HTMLText.h"

QD_REGISTER_CLASS(QXSearchModel);

namespace {

// The code is compared as exact text, so "01" or " 1" match no entry and give no name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kKindNames{{
    {"0", "其它题型"},
    {"1", "判断题"},
    {"2", "单选题"},
    {"3", "多选题"},
}};

// Renders only while the optional is empty; later calls return the stored rendering even if the
// HTML field has since changed. The reference stays valid while the hit lives.
const ui::AttributedString& attributedOnce(std::optional<ui::AttributedString>& kept, const fnd::Value& html) {
    if (!kept) {
        ui::TextAttributes body;
        body.font = ui::Font::systemFontOfSize(14);
        kept = web::HTMLText::attributedString(textfields::textOrEmpty(html), body);
    }
    return *kept;
}

}  // namespace

std::shared_ptr<QXSearchModel> QXSearchModel::modelWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto model = std::make_shared<QXSearchModel>();
    // answers is not in the described list, so it is copied separately below, and only when it is
    // an array.
    textfields::fillDescribedFields(*model, dictionary, textfields::onlyText);
    const fnd::Value& answers = dictionary["answers"];
    if (answers.isArray()) model->answers = answers;
    return model;
}

std::optional<std::string> QXSearchModel::funcTypeName() const {
    if (!funcType.isText()) return std::nullopt;
    for (const auto& [code, name] : kKindNames) {
        if (funcType.text() == code) return std::string(name);
    }
    return std::nullopt;
}

const ui::AttributedString& QXSearchModel::titleAttributedString() {
    return attributedOnce(titleAttributedString_, title);
}

const ui::AttributedString& QXSearchModel::sourceAttributedString() {
    return attributedOnce(sourceAttributedString_, source);
}
