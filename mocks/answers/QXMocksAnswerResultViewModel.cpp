/*
 * Builds the answer sheet's groups for a subject: initMember fetches the exam-hall proxy through
 * the client, collects the answer map's keys as answered indexes, and groupsOf turns each stored
 * part into one group. initWithSubjectId sets subjectId_ before initMember runs, since both
 * lookups use it.
 */
#include "mocks/answers/QXMocksAnswerResultViewModel.h"

#include "core/WQClient.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "platform/foundation/Format.h"

QD_REGISTER_CLASS(QXMocksAnswerResultViewModel);

void QXMocksAnswerResultViewModel::initWithSubjectId(long long subjectId, unsigned long long mode) {
    subjectId_ = subjectId;
    this->mode = mode;
    initMember();
}

void QXMocksAnswerResultViewModel::initMember() {
    auto hall = WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
    // Without the hall proxy the groups are emptied rather than kept from an earlier subject.
    if (!hall) {
        resultDataArray.clear();
        return;
    }
    std::vector<long long> answered;
    if (auto answers = hall->getAnswerMapViewModelWithId(subjectId_)) {
        // The answer map is a std::map, so its keys come out in rising order and each group's
        // indexes stay rising.
        for (const auto& [index, record] : *answers) answered.push_back(index);
    }
    resultDataArray = groupsOf(hall->getMaterialsArrayWithSubjectId(subjectId_), answered);
}

std::vector<QXMocksAnswerResultModelPtr> QXMocksAnswerResultViewModel::groupsOf(
    const std::optional<std::vector<QXOnlineMockMaterialsModelPtr>>& parts, const std::vector<long long>& answered) {
    std::vector<QXMocksAnswerResultModelPtr> groups;
    // No stored parts (nullopt) gives no groups, as does an empty vector.
    if (!parts) return groups;
    for (const auto& part : *parts) {
        // A null part is skipped, so there can be fewer groups than parts.
        if (!part) continue;
        auto group = std::make_shared<QXMocksAnswerResultModel>();
        group->beiginNO = part->beginNo;
        group->endNO = part->endNo;
        group->numberArray = getSectionNumbersWithArray(answered, part->beginNo, part->endNo);
        group->count = static_cast<long long>(group->numberArray.size());
        // The second figure is the part's question count, both ends included: numbers 6 to 10 give
        // 10 + 1 - 6 = 5, so a title reads like "<part> <category>(2/5)".
        group->title = fnd::format("%@ %@(%ld/%ld)", part->partName, part->categoryName, group->count,
                                   part->endNo + 1 - part->beginNo);
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<long long> QXMocksAnswerResultViewModel::getSectionNumbersWithArray(const std::vector<long long>& indexes,
                                                                                long long begeinNO, long long endNO) {
    std::vector<long long> inside;
    for (long long index : indexes) {
        // Indexes are from 0 and numbers from 1, so index i belongs when i + 1 lies in begin..end:
        // begin 6, end 10 keeps indexes 5 to 9.
        if (index >= begeinNO - 1 && index < endNO) inside.push_back(index);
    }
    return inside;
}
