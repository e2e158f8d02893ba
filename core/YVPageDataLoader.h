// A screen that reads its whole content again after a note or a favourite
// saved elsewhere (`loadData`): the single exam-point lesson page and the
// note detail of one question. The note editor and the favourite-folder
// chooser call it once the server has accepted, after telling it what the
// save left (`studyRecordChanged`).
#pragma once

#include "core/YVStudyRecordHolder.h"

class YVPageDataLoader : public YVStudyRecordHolder {
public:
    virtual void loadData() = 0;
};
