// A scene of the storyboard "QXUserAccountSecurity" with no behaviour of its
// own; nothing opens it.
#pragma once

#include "shell/QXUViewController.h"

class QXUserAccountSecurityViewController : public QXUViewController {};
