// A profile field edited as one line of text (the nickname, the signature):
// the field starts with the stored value and the keyboard up; an edit that
// types emoji is refused with "暂不支持表情输入" (and the keyboard goes), one
// that would pass the limit with the editor's limit message. Saving removes
// emoji from the text (and shows the cleaned text), refuses an empty text
// or one over the limit, and sends the cleaned, untrimmed text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "account/YVProfileFieldEditorViewController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TextField.h"

class YVTextFieldEditorViewController : public YVProfileFieldEditorViewController, public ui::TextFieldDelegate {
public:
    std::weak_ptr<ui::TextField> nametf;

    void viewDidLoad() override;
    bool textField_shouldChangeCharactersInRange_replacementString(const std::shared_ptr<ui::TextField>& textField,
                                                                   ui::Range range, const std::string& string) override;
    void save() override;
    void submit() { save(); }

    static void outlets(ui::OutletTable<YVTextFieldEditorViewController>& table);

protected:
    virtual std::string fieldKey() const = 0;
    virtual std::size_t limit() const = 0;
    virtual std::string limitMessage() const = 0;
    virtual fnd::Value storedValue(const YVUserInfo& record) const = 0;
    bool reloadsProfileOnSave() const override { return false; }
};

class YVNiChengViewController : public YVTextFieldEditorViewController {
protected:
    std::string fieldKey() const override { return "nickname"; }
    std::size_t limit() const override;
    std::string limitMessage() const override { return "昵称最多可输入12位！"; }
    fnd::Value storedValue(const YVUserInfo& record) const override { return record.nickname; }
};

class YVGeXinQianMingViewController : public YVTextFieldEditorViewController {
protected:
    std::string fieldKey() const override { return "remark"; }
    std::size_t limit() const override;
    std::string limitMessage() const override { return "个性签名最多可输入40位！"; }
    fnd::Value storedValue(const YVUserInfo& record) const override { return record.remark; }
};
