// What the two shortcut bars share: buttons side by side across the bar's
// width, each with a normal and a selected look (image, caption, caption
// colour), a notification name per button that the owning screen sets while
// it is on screen, and a listener for the status notifications that give a
// button its selected ("1") or normal ("0") look.
//
// A touch-down gives the button its pressed look; a tap ends in the normal
// look and posts the button's name through the facade with no body; a touch
// that is cancelled or lifted outside puts back the look the button had
// before it and posts nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EasyMediator.h"
#include "mocks/bars/QXShortCutButtonSingleView.h"
#include "mocks/bars/ShortCutButtonProtocol.h"
#include "platform/ui/View.h"

class QXShortCutBar : public ui::View, public ShortCutButtonProtocol {
public:
    explicit QXShortCutBar(const ui::Rect& frame);
    ~QXShortCutBar() override;

    // What each button posts, by index; nothing (or no entry) posts nothing.
    void setNotificationList(std::optional<std::vector<std::string>> names) { notificationList_ = std::move(names); }
    const std::optional<std::vector<std::string>>& notificationList() const { return notificationList_; }

    // Gives a button its selected or normal look; other indexes are ignored.
    virtual void setSelectedWithIndex(long index, bool selected);
    bool isShownSelected(long index) const;

    const std::vector<std::shared_ptr<QXShortCutButtonSingleView>>& buttons() const { return buttons_; }

    void didTouchDown(QXShortCutButtonSingleView& button) override;
    void didTouchUpInside(QXShortCutButtonSingleView& button) override;
    void didCancel(QXShortCutButtonSingleView& button) override;
    void handleTouchEvent(long buttonIndex) override;

protected:
    struct Looks {
        std::vector<std::string> normalImages, selectedImages, normalTitles, selectedTitles;
    };
    // Builds one button per look, across the bar's width.
    void buildButtons(Looks looks);
    void showLook(long index, bool selected);
    // Starts the status listener on the names (once while it listens).
    void listenForStatus(const std::vector<std::string>& names);
    void stopListening();
    void statusArrived(const mvc::Notification& notification);

    Looks looks_;
    std::vector<std::shared_ptr<QXShortCutButtonSingleView>> buttons_;
    std::vector<bool> shownSelected_;
    // The look a button had when its touch went down, put back if the touch does not end in a tap.
    std::vector<bool> selectedBeforeTouch_;
    std::optional<std::vector<std::string>> notificationList_;
    std::shared_ptr<EasyMediator> mediator_;
};
