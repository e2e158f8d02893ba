// The system messages, the scene "QXSystemMsgMainViewController" of the
// storyboard "QXSystemMsgMain", opened by the user centre's row "系统消息".
// For now an empty screen titled "系统消息"; the messages come with the home
// feed's message screens.
#pragma once

#include "shell/QXUViewController.h"

class QXSystemMsgMainViewController : public QXUViewController {};
