// The simple page screen (scene "YVWebShowViewController" of "Main") as push
// messages open it: the id of the system message whose page it shows.
#pragma once

#include <string>

class MessageWebPage {
public:
    virtual ~MessageWebPage() = default;
    virtual void setId1(const std::string& messageId) = 0;
};
