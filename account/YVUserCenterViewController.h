// The profile editor ("个人资料", the scene "YVUserCenterViewController" of
// the storyboard "Main"): a header with the background picture and the round
// avatar over seven rows (exam regions, nickname, signature, gender, age,
// education, grass-roots experience), each leading by its segue to its
// editor. Each time it is about to show, it reloads the profile ("user/info")
// into the user-defaults record "UserInfo" and redraws from that record. A
// reading sent before the latest accepted change of the profile was
// answered, or older than one already taken, is dropped and writes nothing:
// it would put back what the server held before (`readings`).
//
// Tapping the avatar or the background offers "相册" or "拍摄". A picked
// avatar is scaled to 400 pixels wide, cut to the crop view's starting
// square and uploaded a second later; a picked background goes through the
// crop screen (ratio 1.8) first. Either picture is written to "123.jpg" in
// Documents and sent as the multipart part "files[]" of
// "user/uploadUserIcon" with "type" "1" (avatar) or "2" (background), as
// picked, whatever is tapped before it goes; the new picture's address comes
// back with the reloaded profile. A second picture may go before the first
// is answered: an answer writes nothing of its own (the reading after it,
// ordered by `readings`, does), and the copy in Documents goes only with the
// answer to the picture it holds.
//
// Replies are logged by path, code and text only; the profile record is
// stored without any "password" it may carry.
#pragma once

#include <memory>
#include <string>

#include "account/YVImgEditViewController.h"
#include "account/YVUserInfo.h"
#include "core/ReadingOrder.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CropView.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class YVUserCenterViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::ActionSheetDelegate,
                                   public ui::AlertViewDelegate,
                                   public ui::ImagePickerControllerDelegate,
                                   public YVImgEditViewControllerDelegate {
public:
    static constexpr double kHeaderHeight = 235;
    static constexpr double kAvatarWidth = 400;
    static constexpr double kBackgroundRatio = 1.8;
    static constexpr const char* kCellIdentifier = "YVZhangHuSafeTableViewCell1";

    std::shared_ptr<YVUserInfo> userInfo;
    std::string type;
    std::weak_ptr<ui::TableView> table;
    std::shared_ptr<netimage::URLImageButton> bgImgView;
    std::shared_ptr<netimage::URLImageButton> userImgView;
    std::shared_ptr<ui::CropView> cropView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loaduserInfo();
    void createUI();

    // The order of the profile's readings. There is one profile, read here
    // and changed by the field editors and the pictures, and a reading may
    // land after the screen was left: one order for the process.
    static ReadingOrder& readings();
    // The server accepted these fields: the stored record takes them at once,
    // so that the rows and the field editors show them whatever becomes of
    // the reading after, and readings sent before now are dropped.
    static void fieldsSaved(const fnd::Value& fields);

    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    // The row's title and the value the record gives it.
    std::string titleForRow(long row) const;
    std::string valueForRow(long row) const;

    void changebgImg();
    void changeUserImg();
    void actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet, long buttonIndex) override;
    void takePhoto();
    void LocalPhoto();
    void imagePickerController_didFinishPickingMediaWithInfo(const std::shared_ptr<ui::ImagePickerController>& picker,
                                                             const fnd::Value& info) override;
    void submitBackGroundImg(const ui::ImagePtr& image) override;

    // The picture drawn `size.width` pixels wide at scale 1, keeping its
    // proportions (the height asked for is not used).
    static ui::ImagePtr imageWithImageSimple(const ui::ImagePtr& image, ui::Size size);
    // Writes the picture's PNG bytes to the file `name` in Documents and keeps
    // its path as the one the upload sends.
    static void saveImage(const ui::ImagePtr& image, const std::string& name);
    // The path the next upload sends ("" before any picture was saved).
    static std::string uploadPath();
    // Uploads the picture saved last as the picture `type` names.
    void onPostData();

    static void outlets(ui::OutletTable<YVUserCenterViewController>& table);

private:
    void buildHeader();
    void showPicker(ui::ImagePickerSourceType source);
    // Uploads the picture saved last as the avatar ("1") or the background ("2").
    void upload(const std::string& pictureType);
};
