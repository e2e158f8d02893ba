// Questions for the page tests, written as their parts: M material text,
// P material picture, S stem text, T stem picture, O wrong option, R right
// option, Q option picture (wrong). Pictures come from the image cache, filled
// beforehand, so they answer at once; their size is in pixels at scale 1.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "platform/netimage/PictureCache.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "questions/pages/YVOptionControl.h"
#include "questions/pages/YVOptionLook.h"
#include "questions/pages/YVPracticeAnswerSink.h"
#include "questions/records/YVXingCeDetail.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {

// The screen behind a page: keeps every record handed over.
class RecordingSink : public YVPracticeAnswerSink {
public:
    bool isFromCuoTiBen() const override { return wrongBook; }
    void lianxiPlistFileWrite(const fnd::Value& record) override { records.push_back(record); }

    bool wrongBook = false;
    std::vector<fnd::Value> records;
};

class QuestionPageTest : public PlatformTest {
public:
    // A picture missing from the cache is asked of a loopback port that
    // refuses at once: its answer ends within the case, not in a later one.
    void TearDown() override {
        EXPECT_TRUE(fnd::RunLoop::main().runUntil(
            [] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }, 30))
            << "picture requests still in flight at the end of the case";
        PlatformTest::TearDown();
    }

    static std::string pictureURL(char kind, int index) {
        return "http://127.0.0.1:9/bank/picture/" + std::string(1, kind) + std::to_string(index) + ".png";
    }

    // A picture of that many pixels in the image cache under the URL.
    // The picture's bytes in the loader's cache and, as a page that showed
    // it leaves it, its pixels kept decoded by the picture cache.
    static void cachePicture(const std::string& url, int width, int height) {
        auto image = ui::Image::imageWithColor(ui::Color::grayColor(), {double(width), double(height)});
        net::ImageLoader::sharedLoader()->imageCache()->storeImageData(image->pngData(), url, false);
        netimage::PictureCache::shared()->memory().forget(url);
        netimage::PictureCache::shared()->memory().keep(url, image, true);
    }

    // funcType "2" single, "3" multiple; extra keys are added to the question.
    static YVXingCeDetailPtr question(std::string_view kinds, const char* funcType,
                                      fnd::Dictionary extra = fnd::Dictionary{}) {
        fnd::Array parts;
        int id = 100;
        for (char kind : kinds) {
            ++id;
            fnd::Dictionary part{{"id", id}};
            bool picture = kind == 'P' || kind == 'T' || kind == 'Q';
            part.set("contentType", picture ? "2" : "1");
            part.set("functionType", kind == 'M' || kind == 'P' ? 0 : kind == 'S' || kind == 'T' ? 1 : 2);
            if (picture) {
                std::string url = pictureURL(kind, id);
                cachePicture(url, 600, 300);
                part.set("content", url);
            } else {
                part.set("content", kind == 'M' ? "<p>2023年某市第一产业增加值为120亿元，同比增长4.5%。</p>"
                                    : kind == 'S' ? "<p>根据材料，下列说法正确的是：</p>"
                                                  : "选项" + std::to_string(id));
            }
            if (kind == 'O' || kind == 'R' || kind == 'Q') part.set("isRight", kind == 'R' ? "1" : "0");
            parts.push_back(part);
        }
        fnd::Dictionary dictionary{{"questionId", "7001"},
                                   {"categoryIds", fnd::Value::array({"31", "32"})},
                                   {"funcType", funcType},
                                   {"questionTitleAnswers", parts},
                                   {"questionResolve", "第一步，<br>读题。"},
                                   {"subjectTitle", "2023年国考行测"},
                                   {"subjectQuestionNo", 12},
                                   {"categoryAllName", "资料分析-增长率"}};
        for (const auto& [key, value] : extra) dictionary.set(key, value);
        return YVXingCeDetail::withDict(fnd::Value(dictionary));
    }

    static std::shared_ptr<ui::ScrollView> scrollView() {
        return std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 320, 504});
    }

    static YVOptionState stateOf(const YVOptionControl& row, bool single) {
        for (auto state :
             {YVOptionState::NotChosen, YVOptionState::Chosen, YVOptionState::Right, YVOptionState::WrongPick}) {
            if (row.imgView->image() == ui::Image::imageNamed(YVOptionLook::markImageName(state, single)) &&
                row.timuLabel->textColor() == YVOptionLook::color(state) &&
                row.tihaoLabel->textColor() == YVOptionLook::color(state))
                return state;
        }
        ADD_FAILURE() << "a row in no state";
        return YVOptionState::NotChosen;
    }

    // The views of the class inside the view, depth first.
    template <class T>
    static std::vector<std::shared_ptr<T>> descendantsOfClass(const ui::View& view) {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : view.subviews()) {
            if (auto match = std::dynamic_pointer_cast<T>(child)) found.push_back(match);
            for (auto& inner : descendantsOfClass<T>(*child)) found.push_back(std::move(inner));
        }
        return found;
    }

    // Where the view stands on the page (pages stack their parts in blocks).
    static ui::Rect onPage(const ui::View& view, const std::shared_ptr<ui::View>& page) {
        return view.convertRectToView(view.bounds(), page);
    }

    // The texts of the view and everything inside it, depth first.
    static std::vector<std::string> texts(const ui::View& view) {
        std::vector<std::string> result;
        if (!view.visibleText().empty()) result.push_back(view.visibleText());
        for (const auto& child : view.subviews())
            for (auto& text : texts(*child)) result.push_back(std::move(text));
        return result;
    }

    template <class Page>
    static std::vector<YVOptionState> states(const Page& page) {
        std::vector<YVOptionState> result;
        for (const auto& row : page.optionRows()) result.push_back(stateOf(*row, page.detail->isSingleChoice()));
        return result;
    }
};

}  // namespace qd::test
