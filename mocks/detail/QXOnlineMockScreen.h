// What the mock's detail screen and its sign-up form have in common: the
// mock they show, which QXMocksDetailsMediator hands over on every use of
// the one screen it keeps; the title on the bar over the form's grey, laid
// out under the bar; and the payment's outcome (success or failure), heard
// for as long as the screen lives, each screen doing its own with it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/EasyMediator.h"
#include "mocks/lists/QXOnlineMockModel.h"
#include "shell/QXUViewController.h"

class QXOnlineMockScreen : public QXUViewController {
public:
    ~QXOnlineMockScreen() override;

    void setMOnlineMockModel(const std::shared_ptr<QXOnlineMockModel>& model) { mOnlineMockModel = model; }
    // Starts hearing the payment's outcome; once only.
    void checkMediator();

    std::shared_ptr<QXOnlineMockModel> mOnlineMockModel;

protected:
    // A new screen of class Screen showing the mock.
    template <class Screen>
    static std::shared_ptr<Screen> withModel(const std::shared_ptr<QXOnlineMockModel>& model) {
        auto screen = std::make_shared<Screen>();
        screen->_init();
        screen->setMOnlineMockModel(model);
        return screen;
    }

    // The title on the bar; the view starts under the bar, on the forms' grey.
    void setUpScreen(const std::string& screenTitle);
    virtual void handlePayNotification(const mvc::Notification& notification) = 0;
    // The mock a payment outcome is for: the one its type names, else the mock on show.
    std::optional<long long> mockOfOutcome(const mvc::Notification& notification) const;
    bool isOutcomeOfShownMock(const mvc::Notification& notification) const {
        return mOnlineMockModel && mockOfOutcome(notification) == mOnlineMockModel->id_;
    }

private:
    std::shared_ptr<EasyMediator> _mpMediator;
};
