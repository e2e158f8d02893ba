// The exam-point lesson of a question's category, in its least form until
// the lesson itself is built: titled "考点讲解", it names the category it was
// given (its name when the analysis on record knows it, and its id).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "shell/QXUViewController.h"

class QXMocksAnalyzeDetailViewController : public QXUViewController {
public:
    static constexpr const char* kTitle = "考点讲解";

    void setCategory(long long categoryId, std::string name);
    long long categoryId() const { return categoryId_; }
    // "考点：<name>（编号<id>）", or without the name when there is none.
    std::string categoryText() const;

    void viewDidLoad() override;

private:
    void show();

    long long categoryId_ = 0;
    std::string name_;
    std::shared_ptr<ui::Label> label_;
};
