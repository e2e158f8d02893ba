// "question/getOne": one question read again from the server after its note,
// favourite or folder changed elsewhere. The question screens send it; an
// accepted answer's "data" is the question's dictionary.
#pragma once

#include <string>

#include "core/ServerRequest.h"

class YVOneQuestionRequest {
public:
    static ServerRequest make(const std::string& questionId);
};
