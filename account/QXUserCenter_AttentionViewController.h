// A table screen of the user centre that adds nothing to its base yet; no
// screen opens it.
#pragma once

#include "shell/QXUTableViewController.h"

class QXUserCenter_AttentionViewController : public QXUTableViewController {};
