// How an option row looks in each state of answering: the colour of its
// letter and text (and of the letter's circle) and its mark picture, one of
// a pair chosen by the question type (single or multiple choice).
//
//   state        colour      mark (single / multiple choice)
//   not chosen   black       content_选项单选未选中 / content_选项多选未选中
//   chosen       #23ACC4     content_选项单选选中   / content_选项多选选中
//   right        #1DC784     content_选项单选正确   / content_选项多选正确
//   wrong pick   #F5617A     content_选项单选错误   / content_选项多选错误
#pragma once

#include <string>

#include "platform/ui/Color.h"

class YVOptionControl;

enum class YVOptionState { NotChosen, Chosen, Right, WrongPick };

class YVOptionLook {
public:
    static std::string markImageName(YVOptionState state, bool singleChoice);
    static ui::Color color(YVOptionState state);
    // Colours the letter, its circle and the text, and sets the mark.
    static void apply(YVOptionControl& row, YVOptionState state, bool singleChoice);

    // The letter of the option at `counter` (1 → "A" … 5 → "E"); "" past
    // the fifth, where a row keeps the letter it was made with.
    static std::string letter(int counter);
};
