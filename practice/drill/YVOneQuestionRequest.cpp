/*
 * Builds the "question/getOne" request for one question id, sent by the client road expecting a
 * dictionary reply.
 */
#include "practice/drill/YVOneQuestionRequest.h"

ServerRequest YVOneQuestionRequest::make(const std::string& questionId) {
    return ServerRequest{"question/getOne", fnd::Dictionary{{"questionId", questionId}}, ServerRequest::Road::Client,
                         ServerRequest::Data::Dictionary};
}
