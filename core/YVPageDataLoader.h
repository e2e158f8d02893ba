// A screen that reads its whole content again after a note or a favourite
// saved elsewhere (`loadData`): the single exam-point lesson page and the
// note detail of one question. The note editor and the favourite-folder
// chooser call it once the server has accepted.
#pragma once

class YVPageDataLoader {
public:
    virtual ~YVPageDataLoader() = default;
    virtual void loadData() = 0;
};
