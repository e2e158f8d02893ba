// The details of one online mock exam, titled "在线模考", where a sign-up
// starts; the phone binding returns to it (its back button pops to it). For
// now the least screen: it shows the mock it was given (title, setter, exam
// time, description, sign-ups); the action button and the sign-up come
// with the online mock exams.
#pragma once

#include <memory>

#include "mocks/lists/QXOnlineMockModel.h"
#include "shell/QXUViewController.h"

class QXOnlineMockDetailsViewController : public QXUViewController {
public:
    void setMOnlineMockModel(const std::shared_ptr<QXOnlineMockModel>& model) { mOnlineMockModel = model; }
    void viewDidLoad() override;

    std::shared_ptr<QXOnlineMockModel> mOnlineMockModel;
};
