// The user's own video comments, the scene "QXVideo_MyCommentViewController"
// of the storyboard "QXVideo", made by `newThis` and pushed by the user
// centre's row "我的点评". For now an empty list titled "我的点评"; its pages
// come with the video courses.
#pragma once

#include "shell/QXUTableViewController.h"

class QXVideo_MyCommentViewController : public QXUTableViewController {};
